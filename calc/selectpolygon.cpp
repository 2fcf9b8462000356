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

// Whether a position lies within the tolerance of one of many vertices.
// The squared distance is no less than the square of the difference in
// height alone, which falls and then grows again along the vertices sorted
// by height: only the run of them where that square is below the
// tolerance is tried. The run is found from a table of where each of as
// many height bands as vertices begins among them, stepping from there to
// its first vertex.
class VerticesByHeight {
public:
    explicit VerticesByHeight(std::vector<PlanePoint> vertices)
    {
        // A vertex at a height that is no finite number is near no
        // position.
        std::erase_if(vertices, [](const PlanePoint &v) { return !std::isfinite(v.y); });
        std::sort(vertices.begin(), vertices.end(), [](const PlanePoint &a, const PlanePoint &b) { return a.y < b.y; });
        m_vertices = std::move(vertices);
        if (m_vertices.empty())
            return;
        m_low = m_vertices.front().y;
        const double span = m_vertices.back().y - m_low;
        m_bands = m_vertices.size();
        m_scale = span > 0 && std::isfinite(double(m_bands) / span) ? double(m_bands) / span : 0.0;
        m_bandStarts.assign(m_bands + 1, m_vertices.size());
        for (std::size_t i = m_vertices.size(); i-- > 0;)
            m_bandStarts[bandOf(m_vertices[i].y)] = i;
        for (std::size_t b = m_bands; b-- > 0;)
            m_bandStarts[b] = std::min(m_bandStarts[b], m_bandStarts[b + 1]);
    }

    bool near(double x, double y) const
    {
        // (No vertex is near a height that is no finite number.)
        if (m_vertices.empty() || !std::isfinite(y))
            return false;
        const auto below = [&](std::size_t i) {
            const double dy = y - m_vertices[i].y;
            return dy > 0 && dy * dy >= polygonTolerance;
        };
        std::size_t first = m_bandStarts[bandOf(y)];
        while (first > 0 && !below(first - 1))
            --first;
        while (first < m_vertices.size() && below(first))
            ++first;
        for (std::size_t i = first; i < m_vertices.size(); ++i) {
            const PlanePoint &v = m_vertices[i];
            const double dy = y - v.y;
            if (dy < 0 && dy * dy >= polygonTolerance)
                break;
            if ((x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) < polygonTolerance)
                return true;
        }
        return false;
    }

private:
    std::size_t bandOf(double y) const
    {
        const double at = std::floor((y - m_low) * m_scale);
        return !(at > 0) ? 0 : at >= double(m_bands - 1) ? m_bands - 1 : std::size_t(at);
    }

    std::vector<PlanePoint> m_vertices;  // by height
    double m_low = 0, m_scale = 0;
    std::size_t m_bands = 0;
    std::vector<std::size_t> m_bandStarts;  // the first vertex of each band or a later one
};

// The work line's rings (a drawn polygon is one; an area copied by
// area_to_select_polygon keeps its ring ends), read once for all the
// positions asked: its rings indexed for the inside test, its vertices
// by height for the test of a position on a vertex.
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
        m_vertices = VerticesByHeight(std::move(vertices));
    }

    bool holds(double x, double y) const
    {
        // A position on a vertex of the polygon (one of the area's own
        // points) is not taken.
        return !m_vertices.near(x, y) && m_rings.holds(PlanePoint{x, y});
    }

private:
    VerticesByHeight m_vertices{{}};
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
