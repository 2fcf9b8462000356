/*
 * Sets the rotation of lone points from the direction points that follow them in the point list.
 * The walk goes over the selected points, and each direction point reaches back to its
 * predecessor, which need not be selected itself.
 */
#include "calc/pointrotation.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/records.h"
#include "engine/noselection.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"

namespace {

// A direction point carries the geometry code of an object end.
constexpr int directionPointGkod = gkObjectEnd;

bool isLonePoint(const punkttype *p) { return p != nullptr && p->slettet == 0 && p->gkod == gkLonePoint; }

}  // namespace

void rotatePkts()
{
    const QString name = QStringLiteral("Punkt rotation ud fra retningspunkt");
    runningCommand.act_funktion = name;
    mainwin::wr_status(name);
    TinfoFrm::info_win(QStringLiteral("Punkter med geom.kode=7 skal være udvalgt"), false);
    if (numSel == 0) {
        err_win(noPointsSelected());
        return;
    }
    UndoStepScope step(name);
    int count = 0;
    bool turned = false;
    for (punkttype *d : selectedPoints()) {
        // The predecessor is taken as it stands in the list, so a deleted point between the two
        // makes the pair be passed over.
        if (d->gkod != directionPointGkod || !isLonePoint(d->prev))
            continue;
        punkttype *p = d->prev;
        ++count;
        if (!uprightRotation(p->xp, p->yp, d->xp, d->yp, p->iRot))
            continue;
        // Only the turned point leaves the selection; its direction point stays selected.
        setSelected(*p, false);
        turned = true;
    }
    if (turned)
        keepUndoStep();
    TinfoFrm::info_win(QStringLiteral("Antal punkter roteret: ") + QString::number(count), false);
}
