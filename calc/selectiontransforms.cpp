/*
 * Turns the selected points and texts about one centre: each kind is gathered into its own list,
 * and both lists are rotated by the same angle, converted once from the configured unit to
 * radians.
 */
#include "calc/selectiontransforms.h"

#include "core/records.h"
#include "engine/angleunits.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"

#include <vector>

void rotate_selected(double cx, double cy, double angle)
{
    std::vector<punkttype *> points;
    for (punkttype *p : selectedLivePoints())
        points.push_back(p);
    std::vector<txt_type *> texts;
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    }
    const double radians = angleToRad(angle);
    rotatePoints(points, cx, cy, radians);
    rotateTexts(texts, cx, cy, radians);
    dataChanged = true;
}
