// Selecting inside a polygon: the work line, drawn by the surveyor or
// copied from an area.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/spatialindex.h"
#include "engine/symbology.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions this near a vertex, or a ray this near a vertex's height, need
// care.
constexpr double polygonTolerance = 0.001;

SpatialRect workLineBox()
{
    SpatialRect box{workFirst->xp, workFirst->yp, workFirst->xp, workFirst->yp};
    for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
        box.xMin = std::min(box.xMin, v->xp);
        box.yMin = std::min(box.yMin, v->yp);
        box.xMax = std::max(box.xMax, v->xp);
        box.yMax = std::max(box.yMax, v->yp);
    }
    return box;
}

}  // namespace

bool inside_work_polygon(double y, double x)
{
    double rayY = y;
    bool raised = false;
    int crossings = 0;
    for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
        const punkttype *w = v->next != nullptr ? v->next : workFirst;
        const double x0 = v->xp, y0 = v->yp, x1 = w->xp, y1 = w->yp;
        if ((x - x0) * (x - x0) + (y - y0) * (y - y0) < polygonTolerance)
            return false;
        if (v->gkod == gkRingEnd)
            continue;
        if (!raised && (std::abs(y - y0) < polygonTolerance || std::abs(y - y1) < polygonTolerance)) {
            rayY += polygonTolerance;
            raised = true;
        }
        if ((y0 < rayY && rayY < y1) || (y1 < rayY && rayY < y0)) {
            // Where the edge crosses the ray's line; the ray runs east
            // without end, past any polygon.
            const double crossX = x0 + (rayY - y0) * (x1 - x0) / (y1 - y0);
            if (crossX > x)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
}

void select_in_polygon(bool value, bool wholeObjects)
{
    if (workFirst != nullptr) {
        for (const SpatialItem *item : documentSpatialIndex().within(workLineBox())) {
            punkttype *p = item->end;
            if (item->kind == SpatialItem::Point && drawn(*p) && isKodeVis(p->pkode) &&
                inside_work_polygon(p->yp, p->xp))
                setSelected(*p, value);
        }
        if (wholeObjects)
            select_whole_objects(value);
        if (textsShown())
            for (txt_type *t = txtFirst; t != nullptr; t = t->next)
                if (drawn(*t) && isKodeVis(t->pkode) && inside_work_polygon(t->yp, t->xp))
                    setSelected(*t, value);
    }
    clearWorkLine();
}

void area_to_select_polygon(punkttype *start)
{
    clearWorkLine();
    const punkttype *first = nullptr;
    for (punkttype *p = start; p != nullptr; p = p->next) {
        // Deleted vertices are no part of the area as it is drawn.
        if (p->slettet != 0 || p->orto)
            continue;
        if (first == nullptr)
            first = p;
        appendWorkCopy(*p);
        traceXYZ(QString::number(numWork) + QStringLiteral(" "), p->xp, p->yp, p->zp);
        if (p->gkod == gkClosedEnd)
            break;
    }
    if (first != nullptr)
        addWorkPkt(first->pktnr, first->xp, first->yp, first->zp);
    if (numWork < 3)
        err_win(QStringLiteral("For få punkter defineret !"));
}
