// Selecting inside a polygon: the work line, drawn by the surveyor or
// copied from an area.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/ringholds.h"
#include "engine/spatialindex.h"
#include "engine/symbology.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A position this near a vertex of the polygon counts as on it.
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

// The work line's rings (a drawn polygon is one; an area copied by
// area_to_select_polygon keeps its ring ends), read once for all the
// positions asked: its rings indexed for the inside test, its vertices
// sorted by height for the test of a position on a vertex.
class WorkPolygon {
public:
    WorkPolygon()
    {
        std::vector<PlanePoint> vertices;
        std::vector<int> gkods;
        for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
            vertices.push_back({v->xp, v->yp});
            gkods.push_back(v->gkod);
        }
        m_rings = IndexedRings(keyedRings(vertices, gkods));
        // A vertex whose height is no number is near no position.
        std::erase_if(vertices, [](const PlanePoint &v) { return std::isnan(v.y); });
        std::sort(vertices.begin(), vertices.end(), [](const PlanePoint &a, const PlanePoint &b) { return a.y < b.y; });
        m_byHeight = std::move(vertices);
    }

    bool holds(double x, double y) const
    {
        // A position on a vertex of the polygon (one of the area's own
        // points) is not taken.
        return !onVertex(x, y) && m_rings.holds(PlanePoint{x, y});
    }

private:
    static bool near(double x, double y, const PlanePoint &v)
    {
        return (x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) < polygonTolerance;
    }

    // Whether a vertex lies within the tolerance. The squared distance is
    // no less than the square of the difference in height alone, which
    // falls and then grows again along the vertices by height: only the
    // run of vertices where that square is below the tolerance is tried.
    bool onVertex(double x, double y) const
    {
        if (!std::isfinite(y))
            return std::any_of(m_byHeight.begin(), m_byHeight.end(), [&](const PlanePoint &v) { return near(x, y, v); });
        const auto below = [&](const PlanePoint &v) {
            const double dy = y - v.y;
            return dy > 0 && dy * dy >= polygonTolerance;
        };
        for (auto v = std::partition_point(m_byHeight.begin(), m_byHeight.end(), below); v != m_byHeight.end(); ++v) {
            const double dy = y - v->y;
            if (dy < 0 && dy * dy >= polygonTolerance)
                break;
            if (near(x, y, *v))
                return true;
        }
        return false;
    }

    std::vector<PlanePoint> m_byHeight;
    IndexedRings m_rings;
};

}  // namespace

bool inside_work_polygon(double y, double x)
{
    return WorkPolygon().holds(x, y);
}

void select_in_polygon(bool value, bool wholeObjects)
{
    if (workFirst != nullptr) {
        const WorkPolygon polygon;
        for (const SpatialItem *item : documentSpatialIndex().within(workLineBox())) {
            punkttype *p = item->end;
            if (item->kind == SpatialItem::Point && drawn(*p) && isKodeVis(p->pkode) && polygon.holds(p->xp, p->yp))
                setSelected(*p, value);
        }
        if (wholeObjects)
            select_whole_objects(value);
        if (textsShown())
            for (txt_type *t = txtFirst; t != nullptr; t = t->next)
                if (drawn(*t) && isKodeVis(t->pkode) && polygon.holds(t->xp, t->yp))
                    setSelected(*t, value);
    }
    clearWorkLine();
}

void area_to_select_polygon(punkttype *start)
{
    clearWorkLine();
    // The first vertex of the ring being copied: the copy at the end closes
    // the last ring (the only one of an area without holes), as each ring
    // before it closes at its ring end.
    const punkttype *first = nullptr;
    bool ringStarts = true;
    for (punkttype *p = start; p != nullptr; p = p->next) {
        // Deleted vertices are no part of the area as it is drawn.
        if (!selectable(*p))
            continue;
        if (ringStarts)
            first = p;
        ringStarts = p->gkod == gkRingEnd;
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
