/*
 * Finds points and texts that lie on another one by walking the document's linked lists and
 * setting selected flags. That flag is both result and filter: an object selected by an earlier
 * one no longer serves as a starting point, so the order of the list decides which of a pair
 * counts as the first. Neighbours come from the spatial index for points and from a list sorted by
 * x for texts.
 */
#include "calc/doublepoints.h"

#include "calc/selection.h"
#include "calc/selectwalks.h"
#include "core/mainwindowhooks.h"
#include "engine/planegeometry.h"
#include "engine/spatialindex.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shows the count of points done now and then, and lets the window paint
// (but not take clicks or keys, which could change the list meanwhile).
void showProgress(int done)
{
    if (done % 100 != 0)
        return;
    mainwin::wr_status(QString::number(done) + QStringLiteral(" Punkter behandlet..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void selectDoublePoints(const DoubleOptions &o)
{
    const SpatialIndex &index = documentSpatialIndex();
    int done = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        // With A, B and C on one spot, A selects B and C, which are then passed over here;
        // otherwise B would select A back despite notFirst.
        if (!p->vis || !selectable(*p) || p->selected)
            continue;
        showProgress(++done);
        if (o.pointObjectsOnly && p->gkod != gkLonePoint)
            continue;
        for (const SpatialItem *item : index.pointsNear(p->xp, p->yp, std::max(o.plane, 0.0))) {
            punkttype *q = item->end;
            if (q == p || !drawn(*q))
                continue;
            if (o.pointObjectsOnly && q->gkod != gkLonePoint)
                continue;
            const double d = dist2D(p->xp, p->yp, q->xp, q->yp);
            const double dz = o.checkHeight ? std::abs(p->zp - q->zp) : 0.0;
            // Both limits are strict, so a plane or height of 0 selects nothing, not even
            // identical points.
            if (o.plane > d && o.height > dz && (!o.samePktnr || p->pktnr == q->pktnr)) {
                setSelected(*q, true);
                if (!o.notFirst)
                    setSelected(*p, true);
            }
        }
    }
}

void selectDoubleTexts(const DoubleOptions &o)
{
    // The drawn texts by x, to find those near one without trying them all.
    std::vector<txt_type *> byX;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (drawn(*t))
            byX.push_back(t);
    std::sort(byX.begin(), byX.end(), [](const txt_type *a, const txt_type *b) { return a->xp < b->xp; });
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (!t->vis || t->selected)
            continue;
        // A text outside this range of x is already too far off: with plane 0.001 and x 5, only
        // 4.999 to 5.001 is tried.
        auto first = std::lower_bound(byX.begin(), byX.end(), t->xp - o.plane,
                                      [](const txt_type *a, double x) { return a->xp < x; });
        for (auto it = first; it != byX.end() && (*it)->xp <= t->xp + o.plane; ++it) {
            txt_type *u = *it;
            if (u == t || !(dist2D(t->xp, t->yp, u->xp, u->yp) < o.plane))
                continue;
            setSelected(*u, true);
            if (!o.notFirst)
                setSelected(*t, true);
        }
    }
}
