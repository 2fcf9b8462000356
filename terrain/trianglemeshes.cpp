/*
 * Carries triangles between the point list and indexed meshes. One path reads a group's closed
 * objects into faces over shared vertices, has the mesh simplified and appends the result as new
 * points; the vertices are 32-bit offsets from an origin, so the same origin must follow them from
 * reading to writing. The other path turns the global mesh arrays into objects or into single
 * points. Writing to the document goes through the active group and the active codes, which is why
 * a stopped run has to put the group back as well.
 */
#include "terrain/trianglemeshes.h"

#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/mesharrays.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Corners closer than this in space are one vertex.
constexpr double mergeDistance = 0.01;

// The vertices stored so far, found again by the cell of mergeDistance they
// fall in (plane cells: corners that close are at most a cell apart in x
// and in y). Positions are compared as the points give them, so a corner
// always finds the vertex it made, whatever the 32-bit rounding did.
class VertexMerger {
public:
    // Both arguments are kept as references and must outlive the merger. The list must be empty at
    // the start and grow only through indexOf(), since an index into it is also used for m_exact.
    VertexMerger(TVertices &vertices, const MeshOrigin &origin) : m_vertices(vertices), m_origin(origin) {}

    int indexOf(const punkttype &p)
    {
        const long long cx = cellOf(p.xp), cy = cellOf(p.yp);
        int found = -1;
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it == m_cells.end())
                    continue;
                for (int i : it->second) {
                    // Indices within a cell ascend, so nothing after this one can be lower than
                    // the match already held.
                    if (found >= 0 && i >= found)
                        break;
                    const Stored &s = m_exact[std::size_t(i)];
                    if (dist3D(s.x, s.y, s.z, p.xp, p.yp, p.zp) < mergeDistance)
                        found = i;
                }
            }
        }
        if (found >= 0)
            return found;
        const int index = int(m_vertices.size());
        // A float near 6,000,000 has steps of 0.5; subtracting the origin in doubles first keeps
        // the small digits of survey coordinates.
        m_vertices.push_back({float(p.xp - m_origin.x), float(p.yp - m_origin.y), float(p.zp - m_origin.z)});
        m_exact.push_back({p.xp, p.yp, p.zp});
        m_cells[key(cx, cy)].push_back(index);
        return index;
    }

private:
    struct Stored {
        double x, y, z;
    };
    // Floor, not a plain cast: truncation would put -0.004 and 0.004 in the same cell and make the
    // cell at zero twice as wide.
    static long long cellOf(double v) { return static_cast<long long>(std::floor(v / mergeDistance)); }
    static std::uint64_t key(long long cx, long long cy)
    {
        // Two distant cells may share a key. That costs only extra comparisons, as the distance
        // test in indexOf() decides.
        return (std::uint64_t(cx) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(cy);
    }

    TVertices &m_vertices;
    const MeshOrigin &m_origin;
    std::vector<Stored> m_exact;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// True when all three indices point into a vertex list of this length; -1 and the length itself
// are both refused.
bool validFace(const TPoint3i &f, std::size_t count)
{
    for (std::int32_t i : {f.X, f.Y, f.Z})
        if (i < 0 || std::size_t(i) >= count)
            return false;
    return true;
}

void appendCorner(NewPoint &point, const TPoint3f &v, const MeshOrigin &origin)
{
    point.x = origin.x + v.X;
    point.y = origin.y + v.Y;
    point.z = origin.z + v.Z;
    appendNumberedPoint(point);
}

void traceSizes(const TFaces &faces, const TVertices &vertices)
{
    traceLog(QStringLiteral("high(vertices) %1").arg(qint64(vertices.size()) - 1));
    traceLog(QStringLiteral("high(faces) %1").arg(qint64(faces.size()) - 1));
}

}  // namespace

// Walks the point list once, remembering the vertices of up to four preceding corners of the
// current object, and makes faces when a closing point arrives. Each live point of the group is
// stored as a vertex, even if its object yields no face. What the two lists held before is lost.
void toTriangles(int group, TFaces &faces, TVertices &vertices, MeshOrigin *origin)
{
    faces.clear();
    vertices.clear();
    MeshOrigin start;
    if (origin) {
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            if (isLivePoint(*p) && p->grp == group) {
                // Whole numbers from the group's first live point; an undefined height counts as 0
                // so that it does not spoil each vertex's z.
                start = {std::round(p->xp), std::round(p->yp), isUndef(p->zp) ? 0.0 : std::round(p->zp)};
                break;
            }
        }
        *origin = start;
    }
    VertexMerger merger(vertices, start);
    int p1 = -1, p2 = -1, p3 = -1, p4 = -1;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!isLivePoint(*p) || p->grp != group)
            continue;
        const int v = merger.indexOf(*p);
        if (p->gkod != gkClosedEnd) {
            p4 = p3;
            p3 = p2;
            p2 = p1;
            p1 = v;
            // An object ended in another way makes no face, and its corners must not run on into
            // the next object.
            if (endsObject(p->gkod))
                p1 = p2 = p3 = p4 = -1;
            continue;
        }
        // For a triangle a, b, c this gives (a, b, c); for a quad a, b, c, d it gives (b, c, d).
        // An object of fewer than three points has no p2 and is passed over.
        if (p2 >= 0)
            faces.push_back({p2, p1, v});
        // The other half of a quad: (d, a, b). An outline a, b, c, a that repeats its first point
        // has v equal to p3 and no p4, so it stays one triangle.
        if (p2 >= 0 && ((p3 >= 0 && v != p3) || p4 >= 0))
            faces.push_back({v, p3, p2});
        p1 = p2 = p3 = p4 = -1;
    }
    if (traceOn) {
        traceLog(QStringLiteral("toTriangles %1 %2 %3").arg(group).arg(vertices.size()).arg(faces.size()));
        for (std::size_t i = 0; i < vertices.size(); ++i)
            traceLog(QStringLiteral("%1 %2 %3 %4").arg(i).arg(vertices[i].X).arg(vertices[i].Y).arg(vertices[i].Z));
        for (const TPoint3i &f : faces)
            traceLog(QStringLiteral("%1 %2 %3").arg(f.X).arg(f.Y).arg(f.Z));
    }
}

// Appends three points for each valid face and returns false when progress says stop. The points
// appended by then stay, and the active group remains the new one, so undoing both is left to the
// caller.
bool addMeshTriangles(int group, const TFaces &faces, const TVertices &vertices, const MeshOrigin &origin,
                      platform::WorkProgress *progress)
{
    aktGrp = group;
    QString corner, last;
    makeKode(corner, aktKode, QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, aktKode, QStringLiteral("8"), QStringLiteral("0"));
    getOprind(curOprind);
    NewPoint point = activeNewPoint();
    point.oprind = curOprind;
    qint64 done = 0;
    for (const TPoint3i &f : faces) {
        if (progress && !progress->advance(done++))
            return false;
        if (!validFace(f, vertices.size()))
            continue;
        // One point record serves all corners; only the third carries the code made with 8, which
        // ends the object.
        point.kode = corner;
        appendCorner(point, vertices[std::size_t(f.X)], origin);
        appendCorner(point, vertices[std::size_t(f.Y)], origin);
        point.kode = last;
        appendCorner(point, vertices[std::size_t(f.Z)], origin);
    }
    // Reports the full count, so a stop during the last face is heard too.
    return !progress || progress->advance(done);
}

// Reads the group, asks for a factor, simplifies in memory and appends the result under a group
// number asked for afterwards. Up to that last step the document is untouched, so the earlier
// returns need no undoing.
void simplifyTriangles(int group)
{
    TFaces faces;
    TVertices vertices;
    MeshOrigin origin;
    toTriangles(group, faces, vertices, &origin);
    traceSizes(faces, vertices);
    // The target is (faces - 1) div factor, and below 4 nothing is
    // simplified: a larger factor than (faces - 1) div 4 does nothing.
    const qint64 faceCount = qint64(faces.size());
    // With 101 faces the factors run from 1 to 25, and 25 gives the target 4. For a handful of
    // faces the quotient is 0, and the max keeps the range from being empty.
    const NumberRange factors = NumberRange::from(1, double(std::max<qint64>(1, (faceCount - 1) / 4)));
    int factor = 2;
    bool ok = false;
    inputInt(factor, 2, QStringLiteral("Indtast faktor"), ok);
    // Cancelled, the factor is left as it was; an answer that is no whole
    // number gives undefInt.
    if (!ok && !isUndefInt(factor))
        return;
    if (!ok || !numberWithin(factor, factors)) {
        err_win(numberFieldMessage(QStringLiteral("Faktor"), factors) +
                QStringLiteral(" (gruppen har ") +
                countText(faceCount, QStringLiteral("trekant"), QStringLiteral("trekanter")) +
                QStringLiteral("; en større faktor forenkler intet)"));
        return;
    }
    const int target = int((faceCount - 1) / factor);
    {
        // The enclosing block ends this progress before the next question is put to the user.
        platform::WorkProgress progress(QStringLiteral("Simplificér"), QStringLiteral("Simplificerer trekanter ..."),
                                        std::max<qint64>(0, faceCount - target), mainwin::window());
        const bool done = simplifyMesh(faces, vertices, target, 7.0, true,
                                       [&progress](std::int64_t removed, std::int64_t) {
                                           return progress.advance(removed);
                                       });
        if (!done)
            return;
    }
    traceSizes(faces, vertices);
    int newGroup = 0;
    maxGroup(newGroup);
    ++newGroup;
    const std::optional<int> typedGroup = inputWholeNumber(QStringLiteral("Indtast gruppenr. for nye trekanter"),
                                                           newGroup, NumberRange::wholeFrom(0, 999999));
    if (!typedGroup)
        return;
    newGroup = *typedGroup;
    // Stopped half-way, the document and the active group are as they were.
    DocumentRollback rollback;
    // Must be read before addMeshTriangles(), which overwrites aktGrp; the rollback is followed by
    // setting it back separately.
    const int activeGroup = aktGrp;
    platform::WorkProgress progress(QStringLiteral("Simplificér"), QStringLiteral("Danner trekanter ..."),
                                    qint64(faces.size()), mainwin::window());
    if (!addMeshTriangles(newGroup, faces, vertices, origin, &progress) || !progress.finish()) {
        rollback.restore();
        aktGrp = activeGroup;
    }
}

// Makes an object of each face in the global mesh: a fourth index of -1 marks a triangle, another
// a quad. A face with an index outside the vertices is skipped whole.
void facesToObjects()
{
    const std::size_t n = meshVertices.size();
    auto valid = [n](int i) { return i >= 0 && std::size_t(i) < n; };
    for (const TriangleType &f : meshFaces) {
        if (!valid(f.i) || !valid(f.j) || !valid(f.k) || (f.n != -1 && !valid(f.n)))
            continue;
        const XYZType &a = meshVertices[std::size_t(f.i)];
        const XYZType &b = meshVertices[std::size_t(f.j)];
        const XYZType &c = meshVertices[std::size_t(f.k)];
        if (f.n == -1) {
            addTriangle(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
        } else {
            const XYZType &d = meshVertices[std::size_t(f.n)];
            addQuad(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z, true);
        }
    }
}

void verticesToPkts()
{
    // Colours are used only when there is exactly one for each vertex; otherwise the points are
    // made without them.
    const bool colours = meshColors.size() == meshVertices.size();
    for (std::size_t i = 0; i < meshVertices.size(); ++i) {
        const XYZType &v = meshVertices[i];
        addPkt(v.x, v.y, v.z, QStringLiteral("0"), QStringLiteral("-"));
        if (colours) {
            // pktNew must be read straight after addPkt(), while it is this vertex's point. Its
            // values are fetched, three are changed and the set is written back, so the others
            // stay as they were.
            PointValues values = valuesOf(*pktNew);
            values.rval1 = meshColors[i].r;
            values.rval2 = meshColors[i].g;
            values.rval3 = meshColors[i].b;
            setValues(*pktNew, values);
        }
    }
}
