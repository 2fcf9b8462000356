#pragma once
// The point picks of the click timings: a click at a world position under
// the view of bench/benchview.h, and the check, made untimed after a pick,
// that it confirmed the point a walk of the list finds there.

#include "bench/benchcodetable.h"
#include "calc/selection.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"

#include <QPoint>
#include <QString>

#include <cstdlib>

namespace bench {

// The settings every click timing runs under: the code table of
// bench/benchcodetable.h in the numeric code system, axes in "NE" order, a
// tolerance of 4 pixels, and the accept-point window confirming at once
// ("Acceptér auto").
inline void setUpClicks()
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    makeCodeTable();
    MainWindowHooks hooks;
    hooks.autoAcceptOn = [] { return true; };
    setMainWindowHooks(hooks);
    pickTolPix = 4;
}

// The map pixel of the last click.
inline QPoint clickPixel;

// Clicks at world position (x, y).
inline void clickAt(double x, double y)
{
    int px, py;
    worldToScreen(x, y, px, py);
    clickPixel = QPoint(px, py);
}

// Whether link is the point a point pick at the last click should confirm
// (the first candidate, as the accept window confirms at once): it lies
// strictly inside the tolerance square, or is a lone point (hit by its
// symbol), and no shown point before it in the list lies inside; and
// whether objectNr is the number of its object, counted here from the
// head over the shown points.
inline bool pickedRightly(const punkttype *link, int objectNr)
{
    if (link == nullptr)
        return false;
    const auto inside = [](const punkttype *p) {
        int px, py;
        worldToScreen(p->xp, p->yp, px, py);
        return std::abs(px - clickPixel.x()) < pickTolPix && std::abs(py - clickPixel.y()) < pickTolPix;
    };
    if (!inside(link) && link->gkod != gkLonePoint)
        return false;
    int objects = 0, previous = gkOpenEnd;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        if (endsObject(previous))
            ++objects;
        previous = p->gkod;
        if (p == link)
            return objects == objectNr;
        if (isShownLivePoint(*p) && inside(p))
            return false;
    }
    return false;
}

}  // namespace bench
