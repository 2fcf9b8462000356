#include "calc/intersect3d.h"

#include "engine/spacegeometry.h"

#include <cmath>

namespace {

XYZType spaceDifference(const XYZType &a, const XYZType &b)
{
    XYZType r;
    vecSub(r, a, b);
    return r;
}

XYZType spaceAlong(const XYZType &from, const XYZType &direction, double t)
{
    return {from.x + t * direction.x, from.y + t * direction.y, from.z + t * direction.z};
}

XYZType spaceCross(const XYZType &a, const XYZType &b)
{
    XYZType r;
    vecCross(r, a, b);
    return r;
}

// Two directions closer to parallel than this (the sine of their angle)
// count as parallel.
constexpr double parallelSine3D = 1e-9;
// Points closer than this coincide.
constexpr double samePoint3D = 1e-6;

// The point where the edge from a (signed distance da) to b (db) crosses
// the plane.
XYZType edgeCrossing3D(const XYZType &a, const XYZType &b, double da, double db)
{
    return spaceAlong(a, spaceDifference(b, a), da / (da - db));
}

double planeDistance3D(const Plane3D &plane, const XYZType &p)
{
    return vecDot(plane.normal, spaceDifference(p, plane.point));
}

// The kept part of a triangle with one corner in the plane and the two
// others on either side: the corner in the plane, the corner behind and
// the crossing of the edge between the two others, in the triangle's turn.
Triangle3D splitTriangleAtCorner(const Triangle3D &t, const double d[3])
{
    int on = 0;
    while (d[on] != 0.0)
        ++on;
    const int next = (on + 1) % 3, last = (on + 2) % 3;
    const XYZType x = edgeCrossing3D(t[next], t[last], d[next], d[last]);
    if (d[next] < 0.0)
        return {t[on], t[next], x};
    return {t[on], x, t[last]};
}

void cutTriangleByPlane(const Triangle3D &t, const Plane3D &plane, std::vector<Triangle3D> &out)
{
    XYZType corners[4] = {t[0], t[1], t[2], {}};
    switch (clipTrianglePlane(corners, plane.normal, plane.point)) {
    case clipQuadKept:
        out.push_back({corners[0], corners[1], corners[2]});
        out.push_back({corners[0], corners[2], corners[3]});
        return;
    case clipUndecided: {
        const double d[3] = {planeDistance3D(plane, t[0]), planeDistance3D(plane, t[1]), planeDistance3D(plane, t[2])};
        out.push_back(splitTriangleAtCorner(t, d));
        return;
    }
    default:  // the part kept, or the whole triangle on one side
        out.push_back({corners[0], corners[1], corners[2]});
        return;
    }
}

}  // namespace

std::optional<Plane3D> planeThrough(const XYZType &p, const XYZType &q, const XYZType &r)
{
    const XYZType pq = spaceDifference(q, p), pr = spaceDifference(r, p);
    const XYZType n = spaceCross(pq, pr);
    const double length = vecLength(n);
    const double scale = vecLength(pq) * vecLength(pr);
    if (scale <= 0.0 || length <= parallelSine3D * scale)
        return std::nullopt;
    return Plane3D{p, {n.x / length, n.y / length, n.z / length}};
}

std::optional<XYZType> lineMeetsPlane(const Plane3D &plane, const XYZType &l1, const XYZType &l2)
{
    const XYZType d = spaceDifference(l2, l1);
    const double length = vecLength(d);
    const double across = vecDot(plane.normal, d);
    if (length <= 0.0 || std::fabs(across) <= parallelSine3D * length)
        return std::nullopt;
    return spaceAlong(l1, d, vecDot(plane.normal, spaceDifference(plane.point, l1)) / across);
}

XYZType footOnPlane(const Plane3D &plane, const XYZType &q)
{
    return spaceAlong(q, plane.normal, -planeDistance3D(plane, q));
}

std::optional<ClosestApproach> closestApproach(const XYZType &a1, const XYZType &a2, const XYZType &b1,
                                               const XYZType &b2)
{
    const XYZType da = spaceDifference(a2, a1), db = spaceDifference(b2, b1);
    const double aa = vecDot(da, da), bb = vecDot(db, db);
    if (aa <= samePoint3D * samePoint3D || bb <= samePoint3D * samePoint3D)
        return std::nullopt;
    const XYZType n = spaceCross(da, db);
    const double denom = vecDot(n, n);  // aa·bb - (da·db)²
    if (denom <= parallelSine3D * parallelSine3D * aa * bb)
        return std::nullopt;
    const XYZType ab = spaceDifference(b1, a1);
    // a1 + s·da and b1 + t·db joined at right angles to both lines.
    const double s = vecDot(spaceCross(ab, db), n) / denom;
    const double t = vecDot(spaceCross(ab, da), n) / denom;
    ClosestApproach result;
    result.onFirst = spaceAlong(a1, da, s);
    result.onSecond = spaceAlong(b1, db, t);
    result.distance = vecLength(spaceDifference(result.onSecond, result.onFirst));
    return result;
}

bool insideFace(const XYZType &s, const std::vector<XYZType> &face)
{
    if (face.size() < 3)
        return false;
    if (inTriangle3D(s, face[0], face[1], face[2]))
        return true;
    return face.size() >= 4 && inTriangle3D(s, face[0], face[2], face[3]);
}

std::vector<Triangle3D> cutFaceByPlane(const std::vector<XYZType> &face, const Plane3D &plane)
{
    std::vector<Triangle3D> out;
    if (face.size() < 3)
        return out;
    cutTriangleByPlane({face[0], face[1], face[2]}, plane, out);
    if (face.size() >= 4)
        cutTriangleByPlane({face[0], face[3], face[2]}, plane, out);
    return out;
}
