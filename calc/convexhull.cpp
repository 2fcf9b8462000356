/*
 * Builds the convex hull of a point set as outward-turned triangles and measures the volume they
 * enclose. convexHull3D rounds the points to an integer grid about their mean, lets HullBuilder
 * find the triangles there by exact sign tests, and then takes the volume from the original
 * coordinates through the triangles' point numbers. HullBuilder starts from four points that span
 * a volume and works off a stack of faces that may have points waiting above them; each added
 * point replaces the faces it sees. Its per-face vectors share one index, and faces() has content
 * only after build has returned Solid.
 */
#include "calc/convexhull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using HullInt = std::int64_t;
using HullWide = __int128;

struct HullPoint {
    HullInt x = 0, y = 0, z = 0;
};

// Six times the signed volume of the tetrahedron (a, b, c, p): positive when
// p lies on the side of the triangle a-b-c that it faces counter-clockwise.
HullWide hullOrientation(const HullPoint &a, const HullPoint &b, const HullPoint &c, const HullPoint &p)
{
    // The cross product of the edges a-b and a-c is dotted with a-p. With a at the origin, b =
    // (1,0,0), c = (0,1,0) and p = (0,0,1) this gives 1; with p = (0,0,-1) it gives -1. Three
    // multiplied differences can soon pass 64 bits, hence the wide type.
    const HullWide bx = b.x - a.x, by = b.y - a.y, bz = b.z - a.z;
    const HullWide cx = c.x - a.x, cy = c.y - a.y, cz = c.z - a.z;
    const HullWide px = p.x - a.x, py = p.y - a.y, pz = p.z - a.z;
    return px * (by * cz - bz * cy) + py * (bz * cx - bx * cz) + pz * (bx * cy - by * cx);
}

bool hullSamePoint(const HullPoint &a, const HullPoint &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool hullCollinear(const HullPoint &a, const HullPoint &b, const HullPoint &c)
{
    // The cross product is also zero when c equals a or b, so such points are passed over in the
    // search for a third corner.
    const HullWide bx = b.x - a.x, by = b.y - a.y, bz = b.z - a.z;
    const HullWide cx = c.x - a.x, cy = c.y - a.y, cz = c.z - a.z;
    return by * cz - bz * cy == 0 && bz * cx - bx * cz == 0 && bx * cy - by * cx == 0;
}

// The incremental hull over the points named by `order`: a first
// tetrahedron, then one outside point at a time, the farthest above a face
// first; the faces it sees go, and a cone of new faces joins it to their
// horizon. Every point waits in the outside set of one face it lies above;
// the points of the faces that go are shared out among the new faces or,
// above none of them, are inside for good.
class HullBuilder {
public:
    explicit HullBuilder(const std::vector<HullPoint> &points) : m_points(points) {}

    HullShape build(const std::vector<int> &order)
    {
        if (!startTetrahedron(order))
            return m_shape;
        std::vector<int> rest;
        rest.reserve(order.size());
        // The four starting corners are dropped; m_faces[1][1] is d, the one corner that face 0
        // lacks.
        for (int i : order)
            if (i != m_faces[0][0] && i != m_faces[0][1] && i != m_faces[0][2] && i != m_faces[1][1])
                rest.push_back(i);
        shareOut(rest, m_alive);
        // A copy, because addPoint rewrites m_alive. Numbers of faces removed meanwhile stay on
        // the stack and are skipped by their m_live flag.
        std::vector<int> pending = m_alive;
        while (!pending.empty()) {
            const int f = pending.back();
            pending.pop_back();
            if (!m_live[std::size_t(f)] || m_outside[std::size_t(f)].empty())
                continue;
            const std::vector<int> fresh = addPoint(m_farthest[std::size_t(f)]);
            // Only new faces can have gained waiting points, so only they are queued.
            pending.insert(pending.end(), fresh.begin(), fresh.end());
        }
        return HullShape::Solid;
    }

    std::vector<std::array<int, 3>> faces() const
    {
        std::vector<std::array<int, 3>> result;
        result.reserve(m_alive.size());
        for (int f : m_alive)
            result.push_back(m_faces[std::size_t(f)]);
        return result;
    }

private:
    HullWide side(int f, int p) const
    {
        const auto &t = m_faces[std::size_t(f)];
        return hullOrientation(m_points[std::size_t(t[0])], m_points[std::size_t(t[1])], m_points[std::size_t(t[2])],
                               m_points[std::size_t(p)]);
    }

    int newFace(int a, int b, int c)
    {
        // These five vectors must grow together to keep one index per face. Face numbers are not
        // reused, and growing may invalidate references into the vectors.
        m_faces.push_back({a, b, c});
        m_live.push_back(1);
        m_outside.emplace_back();
        m_farthest.push_back(-1);
        m_height.push_back(0);
        return int(m_faces.size()) - 1;
    }

    // Each point to the outside set of the first face it lies above.
    void shareOut(const std::vector<int> &points, const std::vector<int> &faces)
    {
        for (int p : points) {
            for (int f : faces) {
                const HullWide h = side(f, p);
                if (h > 0) {
                    m_outside[std::size_t(f)].push_back(p);
                    // The heights are volumes over this face's own triangle, so they rank points
                    // by distance above it but cannot be compared between faces.
                    if (m_farthest[std::size_t(f)] < 0 || h > m_height[std::size_t(f)]) {
                        m_farthest[std::size_t(f)] = p;
                        m_height[std::size_t(f)] = h;
                    }
                    break;
                }
            }
        }
    }

    bool startTetrahedron(const std::vector<int> &order)
    {
        m_shape = HullShape::Collinear;
        if (order.empty())
            return false;
        const int a = order[0];
        int b = -1, c = -1, d = -1;
        for (int i : order)
            if (b < 0 && !hullSamePoint(m_points[i], m_points[a]))
                b = i;
        if (b < 0)
            return false;
        for (int i : order)
            if (c < 0 && !hullCollinear(m_points[a], m_points[b], m_points[i]))
                c = i;
        if (c < 0)
            return false;
        m_shape = HullShape::Flat;
        HullWide height = 0;
        for (int i : order) {
            height = hullOrientation(m_points[a], m_points[b], m_points[c], m_points[i]);
            if (height != 0) {
                d = i;
                break;
            }
        }
        if (d < 0)
            return false;
        // Turn the faces outwards: d must lie behind a-b-c.
        if (height > 0)
            std::swap(b, c);
        // Each edge occurs once in each direction among the four triangles; the horizon search in
        // addPoint relies on this.
        const std::array<int, 3> start[4] = {{a, b, c}, {a, d, b}, {b, d, c}, {c, d, a}};
        for (const auto &t : start)
            m_alive.push_back(newFace(t[0], t[1], t[2]));
        return true;
    }

    // Adds the outside point p; gives the new faces.
    std::vector<int> addPoint(int p)
    {
        std::vector<int> visible, kept;
        // A face in whose plane p lies counts as unseen and is kept.
        for (int f : m_alive)
            (side(f, p) > 0 ? visible : kept).push_back(f);
        // The horizon: edges of seen faces whose reverse no seen face has.
        m_edges.clear();
        for (int f : visible)
            for (int k = 0; k < 3; ++k)
                m_edges.push_back(edgeKey(m_faces[std::size_t(f)][k], m_faces[std::size_t(f)][(k + 1) % 3]));
        std::sort(m_edges.begin(), m_edges.end());
        std::vector<int> fresh, waiting;
        for (int f : visible) {
            // A copy, since newFace below may move the contents of m_faces.
            const std::array<int, 3> t = m_faces[std::size_t(f)];
            for (int k = 0; k < 3; ++k) {
                const int from = t[k], to = t[(k + 1) % 3];
                // The new face keeps the edge's direction, so it matches the reversed edge of the
                // unseen neighbour and faces outwards. As p is strictly above the seen face, it is
                // not in line with the edge, and the triangle has an area.
                if (!std::binary_search(m_edges.begin(), m_edges.end(), edgeKey(to, from)))
                    fresh.push_back(newFace(from, to, p));
            }
            m_live[std::size_t(f)] = 0;
            for (int q : m_outside[std::size_t(f)])
                if (q != p)
                    waiting.push_back(q);
            // Swapping with an empty vector gives up the memory, which clear() would keep as
            // capacity.
            std::vector<int>().swap(m_outside[std::size_t(f)]);
        }
        shareOut(waiting, fresh);
        kept.insert(kept.end(), fresh.begin(), fresh.end());
        m_alive.swap(kept);
        return fresh;
    }

    static std::uint64_t edgeKey(int from, int to)
    {
        // Direction matters: edge 1 to 2 gives 4294967298, its reverse 8589934593.
        return (std::uint64_t(std::uint32_t(from)) << 32) | std::uint32_t(to);
    }

    const std::vector<HullPoint> &m_points;
    std::vector<std::array<int, 3>> m_faces;
    std::vector<char> m_live;
    std::vector<std::vector<int>> m_outside;
    std::vector<int> m_farthest;
    std::vector<HullWide> m_height;
    std::vector<int> m_alive;
    std::vector<std::uint64_t> m_edges;
    HullShape m_shape = HullShape::Collinear;
};

}  // namespace

ConvexHull convexHull3D(const std::vector<XYZType> &points)
{
    ConvexHull hull;
    if (points.empty())
        return hull;
    double mx = 0, my = 0, mz = 0;
    for (const XYZType &p : points) {
        mx += p.x;
        my += p.y;
        mz += p.z;
    }
    const double n = double(points.size());
    mx /= n;
    my /= n;
    mz /= n;
    std::vector<HullPoint> grid;
    grid.reserve(points.size());
    // A coordinate 2.347 above the mean becomes 235. Grid and input share their numbering, so the
    // faces index both.
    for (const XYZType &p : points)
        grid.push_back({std::llround((p.x - mx) * 100.0), std::llround((p.y - my) * 100.0),
                        std::llround((p.z - mz) * 100.0)});

    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    HullBuilder builder(grid);
    hull.shape = builder.build(order);
    if (hull.shape != HullShape::Solid)
        return hull;
    hull.faces = builder.faces();
    hull.volume = enclosedVolume(points, hull.faces);
    return hull;
}

double enclosedVolume(const std::vector<XYZType> &points, const std::vector<std::array<int, 3>> &faces)
{
    if (faces.empty())
        return 0.0;
    // Differences from a hull corner keep the numbers small when the coordinates are large; faces
    // that contain this corner add zero.
    const XYZType &o = points[std::size_t(faces.front()[0])];
    double sum = 0.0;
    for (const auto &f : faces) {
        const XYZType &a = points[std::size_t(f[0])], &b = points[std::size_t(f[1])], &c = points[std::size_t(f[2])];
        const double ax = a.x - o.x, ay = a.y - o.y, az = a.z - o.z;
        const double bx = b.x - o.x, by = b.y - o.y, bz = b.z - o.z;
        const double cx = c.x - o.x, cy = c.y - o.y, cz = c.z - o.z;
        sum += ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
    }
    return sum / 6.0;
}
