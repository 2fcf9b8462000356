/*
 * Reduces a triangle mesh towards a wanted number of triangles by merging the two ends of cheap
 * edges, the cost being the summed squared distances to the planes of the triangles merged so far.
 * simplifyMesh drops faces with bad indices, may scale the mesh to unit size, and copies it into a
 * Simplifier. Its run makes rounds with a rising error limit, testing each candidate edge for
 * outline and flipped triangles before it collapses. The arrays are written back only when
 * progress has not stopped the work. Vertices find their triangles through ranges in a shared
 * reference list, which is rebuilt every fifth round.
 */
#include "terrain/meshsimplify.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
Vec3 operator-(const Vec3 &a, const Vec3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(const Vec3 &a, const Vec3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(const Vec3 &a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot3(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector of length 0 is divided by 0.001 instead.
Vec3 normalised(const Vec3 &v)
{
    double len = std::sqrt(dot3(v, v));
    if (len <= 0.0)
        len = 0.001;
    return v * (1.0 / len);
}

// The sine of the turn below which a border vertex lies on a straight
// stretch of the outline (single-precision coordinates hold about 1e-7).
constexpr double straightTolerance = 1e-5;

// Triangles of a round between two reports of the progress.
constexpr std::size_t progressTriangles = 4096;

// The upper triangle of a symmetric 4 × 4 matrix, row by row.
struct Quadric {
    // With the plane (a, b, c, d) the order is aa, ab, ac, ad, bb, bc, bd, cc, cd, dd, so the 3 ×
    // 3 part used for solving is 0 1 2 / 1 4 5 / 2 5 7 and the last column is 3 6 8 9.
    std::array<double, 10> m{};

    // For a unit normal, value(p) is the squared distance from p to the plane. The plane z = 2 is
    // (0, 0, 1, -2), giving m[7] = 1, m[8] = -2 and m[9] = 4; at z = 5 the value is 25 - 20 + 4 =
    // 9, the square of 3.
    static Quadric ofPlane(double a, double b, double c, double d)
    {
        return {{a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d}};
    }
    // Adding two quadrics adds their squared distances, so one quadric of ten numbers stands for
    // any number of planes.
    Quadric operator+(const Quadric &o) const
    {
        Quadric r;
        for (std::size_t i = 0; i < m.size(); ++i)
            r.m[i] = m[i] + o.m[i];
        return r;
    }
    double value(const Vec3 &p) const
    {
        return m[0] * p.x * p.x + 2 * m[1] * p.x * p.y + 2 * m[2] * p.x * p.z + 2 * m[3] * p.x +
               m[4] * p.y * p.y + 2 * m[5] * p.y * p.z + 2 * m[6] * p.y + m[7] * p.z * p.z + 2 * m[8] * p.z + m[9];
    }
    // The determinant of the 3 × 3 matrix of the named coefficients.
    double det(int a11, int a12, int a13, int a21, int a22, int a23, int a31, int a32, int a33) const
    {
        auto e = [this](int i) { return m[std::size_t(i)]; };
        return e(a11) * e(a22) * e(a33) + e(a13) * e(a21) * e(a32) + e(a12) * e(a23) * e(a31) -
               e(a13) * e(a22) * e(a31) - e(a11) * e(a23) * e(a32) - e(a12) * e(a21) * e(a33);
    }
};

struct Triangle {
    std::array<int, 3> v{};
    std::array<double, 4> err{};  // edges v[k]→v[k+1], then their minimum
    // Set when a collapse has moved one of the corners; the triangle is then passed over for the
    // rest of the round, which spreads the collapses over the mesh.
    bool dirty = false;
    bool deleted = false;
    // The normal of the triangle at the start. Collapses do not update it, so flips measures the
    // turn against the original surface and small turns cannot add up unnoticed.
    Vec3 n;
};

struct MeshVertex {
    Vec3 p;
    // 0 or 1; collapseError adds the values of both ends, so a sum of 0 means neither lies on the
    // border.
    int border = 0;
    // A border vertex where the outline turns (or meets more than two border
    // edges): it never moves.
    bool corner = false;
    // The vertex's triangles are m_refs[tstart] up to tstart + tcount. While pack runs, tcount is
    // instead a mark for "used" and tstart the new index.
    int tstart = 0;
    int tcount = 0;
    Quadric q;
};

// One use of a vertex: the index of the triangle and which of its three corners (0 to 2) the
// vertex is. The index holds only until the triangles are compacted.
struct Ref {
    int tid = 0;
    int tvertex = 0;
};

class Simplifier {
public:
    // The indices in faces must lie within vertices, as later accesses are unchecked; simplifyMesh
    // removes the others first.
    Simplifier(const TFaces &faces, const TVertices &vertices)
    {
        m_vertices.reserve(vertices.size());
        for (const TPoint3f &p : vertices) {
            MeshVertex v;
            v.p = {p.X, p.Y, p.Z};
            m_vertices.push_back(v);
        }
        m_triangles.reserve(faces.size());
        for (const TPoint3i &f : faces) {
            Triangle t;
            t.v = {f.X, f.Y, f.Z};
            m_triangles.push_back(t);
        }
    }

    // Changes positions only. The quadrics are built from the positions in the first round, so
    // scaling belongs before run or after it.
    void scaleBy(double s)
    {
        for (MeshVertex &v : m_vertices)
            v.p = v.p * s;
    }

    // False when progress stopped the work.
    bool run(int targetCount, double aggressiveness, const MeshSimplifyProgress &progress)
    {
        const int startCount = int(m_triangles.size());
        const std::int64_t toRemove = std::int64_t(startCount) - targetCount;
        int deletedCount = 0;
        std::vector<bool> marks0, marks1;
        // At most 100 rounds, so a mesh whose remaining edges are too costly or refused ends with
        // more triangles than targetCount.
        for (int iteration = 0; iteration < 100 && targetCount < startCount - deletedCount; ++iteration) {
            if (progress && !progress(deletedCount, toRemove))
                return false;
            // Between two refreshes deleted triangles stay in place, since the references hold
            // triangle indices.
            if (iteration % 5 == 0)
                refresh(iteration);
            for (Triangle &t : m_triangles)
                t.dirty = false;
            // With an aggressiveness of 7 the limit is 3^7 · 1e-9, about 2.2e-6, in round 0 and
            // 13^7 · 1e-9, about 0.063, in round 10: the flattest places go first.
            const double threshold = 0.000000001 * std::pow(double(iteration + 3), aggressiveness);
            for (std::size_t ti = 0; ti < m_triangles.size(); ++ti) {
                if (progress && ti % progressTriangles == progressTriangles - 1 &&
                    !progress(deletedCount, toRemove))
                    return false;
                if (m_triangles[ti].err[3] > threshold || m_triangles[ti].deleted || m_triangles[ti].dirty)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    if (m_triangles[ti].err[std::size_t(k)] >= threshold)
                        continue;
                    const int i0 = m_triangles[ti].v[std::size_t(k)];
                    const int i1 = m_triangles[ti].v[std::size_t((k + 1) % 3)];
                    MeshVertex &v0 = m_vertices[std::size_t(i0)];
                    const MeshVertex &v1 = m_vertices[std::size_t(i1)];
                    // Merging an inner vertex with a border vertex could pull the outline inwards
                    // or out of shape, so both must be of the same kind.
                    if (v0.border != v1.border)
                        continue;
                    // On the border only an edge of the outline collapses,
                    // and only into a corner or along a straight stretch, so
                    // that the outline keeps its shape.
                    if (v0.border && ((v0.corner && v1.corner) || !outlineEdge(i0, i1)))
                        continue;
                    // The error is known already; the call is repeated for the position p, which
                    // is not stored.
                    Vec3 p;
                    collapseError(i0, i1, p);
                    marks0.assign(std::size_t(v0.tcount), false);
                    marks1.assign(std::size_t(v1.tcount), false);
                    // Both ends move to p, so the triangles around each are tested. A refusal
                    // changes nothing in the mesh, and the next edge of the triangle gets its try.
                    if (flips(p, i1, i0, marks0) || flips(p, i0, i1, marks1))
                        continue;
                    // Position, quadric and corner mark must be in place before reattach, which
                    // computes the new edge errors from them.
                    v0.p = p;
                    v0.q = v0.q + v1.q;
                    v0.corner = v0.corner || v1.corner;
                    // reattach appends the surviving references to the end of m_refs. If they fit
                    // in the old range they are copied there, else the vertex takes over the new
                    // range. Two vertices with 6 triangles each, 2 of them shared, leave 4 + 4 =
                    // 8, more than 6, so the range moves.
                    const int start = int(m_refs.size());
                    reattach(i0, i0, marks0, deletedCount);
                    reattach(i0, i1, marks1, deletedCount);
                    const int count = int(m_refs.size()) - start;
                    MeshVertex &moved = m_vertices[std::size_t(i0)];
                    if (count <= moved.tcount) {
                        if (count > 0)
                            std::copy(m_refs.begin() + start, m_refs.end(), m_refs.begin() + moved.tstart);
                    } else {
                        moved.tstart = start;
                    }
                    moved.tcount = count;
                    // The triangle has vanished with its edge, so its other edges must not be
                    // tried.
                    break;
                }
                // Checked after each triangle, as a round could otherwise go far past the target.
                // An inner edge usually takes two triangles with it, so the result can be one
                // below: 101 becomes 99 for a target of 100.
                if (targetCount >= startCount - deletedCount)
                    break;
            }
        }
        pack();
        // A stop at this last report still counts, and simplifyMesh then leaves without writing
        // the result.
        return !progress || progress(deletedCount, toRemove);
    }

    // Needs the packed state that run leaves behind, where the corner indices match the vertex
    // positions.
    void write(TFaces &faces, TVertices &vertices) const
    {
        faces.clear();
        faces.reserve(m_triangles.size());
        for (const Triangle &t : m_triangles)
            faces.push_back({t.v[0], t.v[1], t.v[2]});
        vertices.clear();
        vertices.reserve(m_vertices.size());
        for (const MeshVertex &v : m_vertices)
            vertices.push_back({float(v.p.x), float(v.p.y), float(v.p.z)});
    }

    const std::vector<MeshVertex> &vertices() const { return m_vertices; }

private:
    const Vec3 &pos(int v) const { return m_vertices[std::size_t(v)].p; }

    // Returns the cost of merging i0 and i1 and sets p to the place for the merged vertex. It
    // changes nothing in the mesh, so it serves both for rating edges and for making the collapse.
    double collapseError(int i0, int i1, Vec3 &p) const
    {
        const Quadric q = m_vertices[std::size_t(i0)].q + m_vertices[std::size_t(i1)].q;
        const int border = m_vertices[std::size_t(i0)].border + m_vertices[std::size_t(i1)].border;
        // The determinant is 0 when the planes do not fix a single point. On level ground at z = 0
        // only m[7] differs from 0; both ends and the midpoint then cost 0, and the midpoint is
        // taken.
        const double det = q.det(0, 1, 2, 1, 4, 5, 2, 5, 7);
        if (det != 0.0 && border == 0) {
            // Cramer's rule for the point where the gradient is zero. Each determinant leaves one
            // column out of the 3 × 4 matrix 0 1 2 3 / 1 4 5 6 / 2 5 7 8, which is why the signs
            // alternate.
            p.x = -1.0 / det * q.det(1, 2, 3, 4, 5, 6, 5, 7, 8);
            p.y = 1.0 / det * q.det(0, 2, 3, 1, 5, 6, 2, 7, 8);
            p.z = -1.0 / det * q.det(0, 1, 3, 1, 4, 6, 2, 5, 8);
            return q.value(p);
        }
        const Vec3 p1 = pos(i0), p2 = pos(i1), p3 = (p1 + p2) * 0.5;
        // A corner of the outline stays where it is.
        if (m_vertices[std::size_t(i0)].corner || m_vertices[std::size_t(i1)].corner) {
            p = m_vertices[std::size_t(i0)].corner ? p1 : p2;
            return q.value(p);
        }
        const double e1 = q.value(p1), e2 = q.value(p2), e3 = q.value(p3);
        const double e = std::min({e1, e2, e3});
        // The later candidate wins on equal values.
        p = e3 == e ? p3 : (e2 == e ? p2 : p1);
        return e;
    }

    // Whether moving vertex to p flips or flattens one of its triangles;
    // marks the triangles that vanish with the edge to other.
    bool flips(const Vec3 &p, int other, int vertex, std::vector<bool> &marks) const
    {
        const MeshVertex &v = m_vertices[std::size_t(vertex)];
        for (int k = 0; k < v.tcount; ++k) {
            const Ref &r = m_refs[std::size_t(v.tstart + k)];
            const Triangle &t = m_triangles[std::size_t(r.tid)];
            if (t.deleted)
                continue;
            // The two corners that stay put while this vertex moves to p.
            const int id1 = t.v[std::size_t((r.tvertex + 1) % 3)];
            const int id2 = t.v[std::size_t((r.tvertex + 2) % 3)];
            if (id1 == other || id2 == other) {
                marks[std::size_t(k)] = true;
                continue;
            }
            const Vec3 d1 = normalised(pos(id1) - p);
            const Vec3 d2 = normalised(pos(id2) - p);
            // Seen from p, the two other corners lie within about 2.6 degrees of one line, so the
            // triangle would be a sliver with an unreliable normal.
            if (std::fabs(dot3(d1, d2)) > 0.999)
                return true;
            const Vec3 n = normalised(cross(d1, d2));
            marks[std::size_t(k)] = false;
            // A cosine below 0.2 is a turn of more than about 78 degrees from the starting normal.
            if (dot3(n, t.n) < 0.2)
                return true;
        }
        return false;
    }

    // Whether the edge from a to b lies on the outline: one live triangle
    // holds both.
    bool outlineEdge(int a, int b) const
    {
        const MeshVertex &v = m_vertices[std::size_t(a)];
        int shared = 0;
        for (int k = 0; k < v.tcount; ++k) {
            const Triangle &t = m_triangles[std::size_t(m_refs[std::size_t(v.tstart + k)].tid)];
            if (!t.deleted && std::find(t.v.begin(), t.v.end(), b) != t.v.end() &&
                std::find(t.v.begin(), t.v.end(), a) != t.v.end())
                ++shared;
        }
        return shared == 1;
    }

    // Hands the live triangles of vertex over to i0, with fresh errors, and deletes the marked
    // ones. run calls it for both ends; a triangle they share is deleted in the first call and
    // skipped in the second, so deletedCount counts it once.
    void reattach(int i0, int vertex, const std::vector<bool> &marks, int &deletedCount)
    {
        const MeshVertex v = m_vertices[std::size_t(vertex)];
        for (int k = 0; k < v.tcount; ++k) {
            const Ref r = m_refs[std::size_t(v.tstart + k)];
            Triangle &t = m_triangles[std::size_t(r.tid)];
            if (t.deleted)
                continue;
            if (marks[std::size_t(k)]) {
                t.deleted = true;
                ++deletedCount;
                continue;
            }
            t.v[std::size_t(r.tvertex)] = i0;
            t.dirty = true;
            Vec3 p;
            t.err[0] = collapseError(t.v[0], t.v[1], p);
            t.err[1] = collapseError(t.v[1], t.v[2], p);
            t.err[2] = collapseError(t.v[2], t.v[0], p);
            t.err[3] = std::min({t.err[0], t.err[1], t.err[2]});
            m_refs.push_back(r);
        }
    }

    // Moves triangles to new indices, which makes m_refs stale: refresh rebuilds it afterwards,
    // and pack no longer needs it.
    void compactTriangles()
    {
        std::erase_if(m_triangles, [](const Triangle &t) { return t.deleted; });
    }

    // Normals, quadrics and border marks are made in round 0 only. Later rounds must keep the
    // quadrics, which by then carry the planes of triangles that have gone; only the references
    // are rebuilt.
    void refresh(int iteration)
    {
        if (iteration > 0)
            compactTriangles();
        if (iteration == 0) {
            for (MeshVertex &v : m_vertices)
                v.q = Quadric{};
            for (Triangle &t : m_triangles) {
                const Vec3 p0 = pos(t.v[0]), p1 = pos(t.v[1]), p2 = pos(t.v[2]);
                // A triangle of zero area gets the normal 0: it adds nothing to the quadrics, and
                // flips refuses to move its corners unless it vanishes with the edge.
                t.n = normalised(cross(p1 - p0, p2 - p0));
                const Quadric q = Quadric::ofPlane(t.n.x, t.n.y, t.n.z, -dot3(t.n, p0));
                for (int c : t.v)
                    m_vertices[std::size_t(c)].q = m_vertices[std::size_t(c)].q + q;
            }
            for (Triangle &t : m_triangles) {
                Vec3 p;
                for (int k = 0; k < 3; ++k)
                    t.err[std::size_t(k)] = collapseError(t.v[std::size_t(k)], t.v[std::size_t((k + 1) % 3)], p);
                t.err[3] = std::min({t.err[0], t.err[1], t.err[2]});
            }
        }
        // The references: each vertex's triangles, side by side.
        for (MeshVertex &v : m_vertices)
            v.tcount = 0;
        for (const Triangle &t : m_triangles)
            for (int c : t.v)
                ++m_vertices[std::size_t(c)].tcount;
        // Turns counts into ranges: counts of 2, 3 and 1 give the starts 0, 2 and 5. tcount goes
        // back to 0 to serve as the fill position below, and ends at its full value again.
        int start = 0;
        for (MeshVertex &v : m_vertices) {
            v.tstart = start;
            start += v.tcount;
            v.tcount = 0;
        }
        m_refs.assign(m_triangles.size() * 3, Ref{});
        // Leaves room for the references that collapses append before the next refresh.
        m_refs.reserve(m_triangles.size() * 6);
        for (std::size_t ti = 0; ti < m_triangles.size(); ++ti) {
            for (int c = 0; c < 3; ++c) {
                MeshVertex &v = m_vertices[std::size_t(m_triangles[ti].v[std::size_t(c)])];
                m_refs[std::size_t(v.tstart + v.tcount)] = {int(ti), c};
                ++v.tcount;
            }
        }
        // Last, because findBorder walks the references just built.
        if (iteration == 0)
            findBorder();
    }

    // A vertex is on the border when a neighbour shares only one of its
    // triangles with it.
    void findBorder()
    {
        std::vector<int> ids, counts;
        for (MeshVertex &v : m_vertices)
            v.border = 0;
        for (std::size_t vi = 0; vi < m_vertices.size(); ++vi) {
            const MeshVertex &v = m_vertices[vi];
            ids.clear();
            counts.clear();
            // Counts how often each vertex occurs in the triangles around this one. Inside a
            // closed fan each neighbour occurs twice; at an outline vertex with 3 triangles, two
            // of its 4 neighbours occur once.
            for (int k = 0; k < v.tcount; ++k) {
                const Triangle &t = m_triangles[std::size_t(m_refs[std::size_t(v.tstart + k)].tid)];
                for (int id : t.v) {
                    const auto it = std::find(ids.begin(), ids.end(), id);
                    if (it == ids.end()) {
                        ids.push_back(id);
                        counts.push_back(1);
                    } else {
                        ++counts[std::size_t(it - ids.begin())];
                    }
                }
            }
            for (std::size_t j = 0; j < ids.size(); ++j)
                if (counts[j] == 1)
                    m_vertices[std::size_t(ids[j])].border = 1;
            // The neighbours along the outline share one triangle with the
            // vertex; two of them on a straight line leave it free to slide
            // along that line, anything else makes it a corner.
            std::vector<int> along;
            for (std::size_t j = 0; j < ids.size(); ++j)
                if (counts[j] == 1 && ids[j] != int(vi))
                    along.push_back(ids[j]);
            if (along.empty())
                continue;
            bool straight = false;
            if (along.size() == 2) {
                const Vec3 d1 = normalised(pos(along[0]) - v.p), d2 = normalised(pos(along[1]) - v.p);
                const Vec3 c = cross(d1, d2);
                // The negative dot product demands opposite directions; without it an outline
                // folding back on itself, whose sine is also near 0, would pass as straight.
                straight = dot3(d1, d2) < 0.0 && std::sqrt(dot3(c, c)) < straightTolerance;
            }
            m_vertices[vi].corner = !straight;
        }
    }

    // Drops deleted triangles and unused vertices and renumbers the rest.
    void pack()
    {
        compactTriangles();
        for (MeshVertex &v : m_vertices)
            v.tcount = 0;
        for (const Triangle &t : m_triangles)
            for (int c : t.v)
                m_vertices[std::size_t(c)].tcount = 1;
        int used = 0;
        for (std::size_t i = 0; i < m_vertices.size(); ++i) {
            if (m_vertices[i].tcount == 0)
                continue;
            m_vertices[i].tstart = used;
            // used never exceeds i, so no position is overwritten before it is read. Only p moves:
            // tstart must stay at the old index, where the loop below looks up the new number. If
            // vertex 1 of 0, 1, 2 is unused, vertex 2 gets the number 1.
            m_vertices[std::size_t(used)].p = m_vertices[i].p;
            ++used;
        }
        for (Triangle &t : m_triangles)
            for (int &c : t.v)
                c = m_vertices[std::size_t(c)].tstart;
        m_vertices.resize(std::size_t(used));
    }

    std::vector<Triangle> m_triangles;
    std::vector<MeshVertex> m_vertices;
    std::vector<Ref> m_refs;
};

// The largest extent of the vertices in x, y or z.
double largestExtent(const TVertices &vertices)
{
    if (vertices.empty())
        return 0.0;
    TPoint3f lo = vertices.front(), hi = vertices.front();
    for (const TPoint3f &p : vertices) {
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
    }
    return std::max({double(hi.X) - lo.X, double(hi.Y) - lo.Y, double(hi.Z) - lo.Z});
}

}  // namespace

bool simplifyMesh(TFaces &faces, TVertices &vertices, int targetCount, double aggressiveness, bool scale,
                  const MeshSimplifyProgress &progress)
{
    const auto valid = [n = std::int32_t(vertices.size())](std::int32_t i) { return i >= 0 && i < n; };
    std::erase_if(faces, [&valid](const TPoint3i &f) { return !valid(f.X) || !valid(f.Y) || !valid(f.Z); });
    // Meshes too small to reduce, or already below the target, count as done; apart from the faces
    // removed above they stay as they are.
    if (faces.size() <= 4 || vertices.size() < 5 || targetCount < 4 || faces.size() < std::size_t(targetCount))
        return true;
    // An extent of 0, when scaling is off or all points coincide, skips the scaling and so the
    // division by it.
    const double extent = scale ? largestExtent(vertices) : 0.0;
    const bool scaled = extent != 0.0 && extent != 1.0;
    Simplifier simplifier(faces, vertices);
    // The limits in run are absolute squared distances, so the size of the mesh matters. Scaled
    // from an extent of 1000 to 1, a deviation of 1 unit from a plane costs 0.001² = 1e-6.
    if (scaled)
        simplifier.scaleBy(1.0 / extent);
    if (!simplifier.run(targetCount, aggressiveness, progress))
        return false;
    if (scaled)
        simplifier.scaleBy(extent);
    simplifier.write(faces, vertices);
    return true;
}
