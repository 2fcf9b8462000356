// Selecting near a line.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/planegeometry.h"
#include "engine/spacegeometry.h"
#include "engine/spatialindex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far a foot may lie outside a segment's box and still count.
constexpr double footTolerance = 0.001;

// The vertices of the line that starts at start: start, the next vertex,
// and each one after while the vertex before has code 1.
std::vector<punkttype *> lineVertices(punkttype *start)
{
    std::vector<punkttype *> vertices{start};
    for (punkttype *p = start->next; p != nullptr; p = p->next) {
        if (!selectable(*p))
            continue;
        // Stored before its code is tested, so the end vertex is part of the line. The closing
        // edge of an area is not, as the first vertex is not repeated.
        vertices.push_back(p);
        if (p->gkod != gkVertex)
            break;
    }
    return vertices;
}

// Starts inside out, with min above max, so that the first point added sets both limits.
struct Box3 {
    double min[3] = {99999999.0, 99999999.0, 99999999.0};
    double max[3] = {-99999999.0, -99999999.0, -99999999.0};
    void add(const punkttype &p)
    {
        const double v[3] = {p.xp, p.yp, p.zp};
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v[i]);
            max[i] = std::max(max[i], v[i]);
        }
    }
    void widen(double by)
    {
        for (int i = 0; i < 3; ++i) {
            min[i] -= by;
            max[i] += by;
        }
    }
};

// Whether v lies strictly between a and b, the range widened by the foot
// tolerance.
bool withinSpan(double v, double a, double b)
{
    // Without the tolerance a line parallel to an axis would have an empty span: with a and b both
    // 5, a foot at 5 passes because 4.999 < 5 < 5.001.
    return std::min(a, b) - footTolerance < v && v < std::max(a, b) + footTolerance;
}

XYZType position(const punkttype &p) { return {p.xp, p.yp, p.zp}; }

// Tests the foot on each piece in turn, comparing squares to spare the root. For a piece from (0,
// 0) to (10, 0) and distance 5, the point (4, 3) is near, as 9 < 25. The point (12, 0) is not: its
// foot lies beyond 10.001, though the end is only 2 away. A point at exactly the distance is not
// near.
bool nearInPlane(const punkttype &p, const std::vector<punkttype *> &line, double distance)
{
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const punkttype &a = *line[i], &b = *line[i + 1];
        double fx = 0.0, fy = 0.0;
        if (!perpFoot(p.xp, p.yp, a.xp, a.yp, b.xp, b.yp, fx, fy))
            continue;
        if (withinSpan(fx, a.xp, b.xp) && withinSpan(fy, a.yp, b.yp) &&
            (p.xp - fx) * (p.xp - fx) + (p.yp - fy) * (p.yp - fy) < distance * distance)
            return true;
    }
    return false;
}

bool nearInSpace(const punkttype &p, const std::vector<punkttype *> &line, double distance)
{
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const punkttype &a = *line[i], &b = *line[i + 1];
        // Two vertices at one place give no direction to drop a perpendicular on, so the piece is
        // passed over.
        if (a.xp == b.xp && a.yp == b.yp && a.zp == b.zp)
            continue;
        XYZType foot;
        perpFoot3D(position(a), position(b), position(p), foot);
        if (withinSpan(foot.x, a.xp, b.xp) && withinSpan(foot.y, a.yp, b.yp) && withinSpan(foot.z, a.zp, b.zp) &&
            std::sqrt((p.xp - foot.x) * (p.xp - foot.x) + (p.yp - foot.y) * (p.yp - foot.y) +
                      (p.zp - foot.z) * (p.zp - foot.z)) < distance)
            return true;
    }
    return false;
}

}  // namespace

void select_along_line(punkttype *start, double distance, bool use3d)
{
    traceLog(QStringLiteral(" >> select_along_line"));
    const std::vector<punkttype *> line = lineVertices(start);
    Box3 box;
    for (const punkttype *v : line)
        box.add(*v);
    // Makes room for points beside the outermost vertices: x from 0 to 10 with distance 2 becomes
    // -2 to 12.
    box.widen(distance);

    // The points strictly inside the box, from the spatial index; deleted
    // and orto points, whose positions are no plane positions, never.
    std::vector<punkttype *> candidates;
    const SpatialRect rect{box.min[0], box.min[1], box.max[0], box.max[1]};
    for (const SpatialItem *item : documentSpatialIndex().pointsWithin(rect)) {
        punkttype *p = item->end;
        // The plane test also decides the candidates for 3D, so the space test below can only
        // narrow them.
        if (box.min[0] < p->xp && p->xp < box.max[0] && box.min[1] < p->yp && p->yp < box.max[1] &&
            nearInPlane(*p, line, distance))
            candidates.push_back(p);
    }
    if (!use3d) {
        for (punkttype *p : candidates)
            setSelected(*p, true);
    } else {
        // The height range is checked first, which spares the foot calculation for points far
        // above or below the line.
        for (punkttype *p : candidates)
            if (box.min[2] <= p->zp && p->zp <= box.max[2] && nearInSpace(*p, line, distance))
                setSelected(*p, true);
        int treated = 0;
        // Adds the points around each vertex. The foot tests miss those that lie past an end of
        // the line or on the outer side of a bend, where no piece has a foot within its span. This
        // pass belongs to 3D only.
        for (const punkttype *v : line) {
            select_by_distance(v->xp, v->yp, v->zp, distance, true);
            ++treated;
            traceLog(QStringLiteral("i ") + QString::number(treated));
        }
    }
    traceLog(QStringLiteral(" << select_along_line"));
}
