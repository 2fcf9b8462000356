#include "terrain/delaunay.h"

#include "core/records.h"
#include "engine/recordpool.h"
#include "engine/ringholds.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

double squaredPlaneLength(const TinVertex &a, const TinVertex &b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// A closed barrier object's rings are closed as the inside test closes
// them (boundaryRings): each ring's edge from its last vertex back to its
// first bars triangle sides too, whether or not the ring was keyed with a
// copy of its first vertex (then the edge has no length: its ends are one
// model point, and it is left out).
// The vertices of the barrier are numbered from first on.
void addClosingEdges(const TinBarrier &barrier, int first, std::vector<std::pair<int, int>> &constraints)
{
    if (!barrier.closed())
        return;
    std::size_t ringStart = 0;
    for (std::size_t k = 0; k < barrier.vertices.size(); ++k) {
        const int gkod = barrier.gkods[k];
        if (gkod != gkRingEnd && gkod != gkClosedEnd)
            continue;
        if (k > ringStart + 1 && squaredPlaneLength(barrier.vertices[ringStart], barrier.vertices[k])
                                     > tinDuplicateDistance * tinDuplicateDistance)
            constraints.emplace_back(first + static_cast<int>(k), first + static_cast<int>(ringStart));
        if (gkod == gkClosedEnd)
            return;
        ringStart = k + 1;
    }
}

}  // namespace

bool inOutPoly(double x, double y, const TinBarrier &polygon)
{
    return ringsHold(PlanePoint{x, y}, boundaryRings(polygon));
}

std::vector<PlaneRing> boundaryRings(const TinBarrier &polygon)
{
    std::vector<PlanePoint> positions;
    positions.reserve(polygon.vertices.size());
    for (const TinVertex &v : polygon.vertices)
        positions.push_back({v.x, v.y});
    return keyedRings(positions, polygon.gkods);
}

TinModel buildTin(const std::vector<TinVertex> &points, const std::vector<TinBarrier> &barriers,
                  const TinSettings &settings, RecordBlock workRoom, const std::atomic<bool> *stop)
{
    TinModel model;
    // The room goes back should the input not be copied for the
    // triangulation, which takes it over.
    struct Room {
        RecordBlock block;
        ~Room()
        {
            if (block.memory != nullptr)
                freeRecordBlock(block);
        }
    } room{workRoom};
    // The barrier vertices follow the points; each is merged into the point
    // it coincides with. Their memory is laid out in one go, not page by
    // page as they are copied.
    std::size_t barrierVertices = 0;
    for (const TinBarrier &barrier : barriers)
        barrierVertices += barrier.vertices.size();
    std::vector<TinVertex> vertices;
    vertices.reserve(points.size() + barrierVertices);
    layOutRecordMemory(vertices.data(), vertices.capacity() * sizeof(TinVertex));
    vertices.insert(vertices.end(), points.begin(), points.end());
    std::vector<std::pair<int, int>> constraints;
    for (const TinBarrier &barrier : barriers) {
        const int first = static_cast<int>(vertices.size());
        for (std::size_t k = 0; k < barrier.vertices.size(); ++k) {
            if (settings.useBarriers && k > 0)
                constraints.emplace_back(static_cast<int>(vertices.size()) - 1, static_cast<int>(vertices.size()));
            vertices.push_back(barrier.vertices[k]);
        }
        if (settings.useBarriers)
            addClosingEdges(barrier, first, constraints);
    }
    const int given = static_cast<int>(vertices.size());
    TinMesh mesh = constrainedDelaunay(std::move(vertices), constraints, tinDuplicateDistance,
                                       std::exchange(room.block, RecordBlock{}), stop);
    if (mesh.stopped) {
        model.stopped = true;
        return model;
    }

    // The vertices that stay, in their order, each moved down in place over
    // those merged away (the one a vertex was merged into lies before it,
    // already at its new place); the triangles renumbered when any went.
    const int made = static_cast<int>(mesh.vertices.size());
    bool merged = false;
    for (int i = 0; i < given && !merged; ++i)
        merged = mesh.mergedInto[i] != i;
    std::vector<int> renumbered(merged ? made : 0, -1);
    int kept = 0;
    for (int i = 0; merged && i < made; ++i) {
        if (i < given && mesh.mergedInto[i] != i) {
            const TinVertex &p = mesh.vertices[i];
            const TinVertex &into = mesh.vertices[renumbered[mesh.mergedInto[i]]];
            if (i < static_cast<int>(points.size()) && (into.x != p.x || into.y != p.y || into.z != p.z))
                ++model.duplicates;
            continue;
        }
        renumbered[i] = kept;
        mesh.vertices[kept++] = mesh.vertices[i];
    }
    if (!merged)
        kept = made;
    mesh.vertices.resize(kept);
    model.vertices = std::move(mesh.vertices);
    model.triangulated = static_cast<int>(mesh.triangles.size());
    const double longest = settings.maxSide * settings.maxSide;
    // The rings of each boundary, read and indexed once for all the
    // triangles.
    std::vector<IndexedRings> boundaries;
    for (const TinBarrier &barrier : barriers)
        if (settings.useBoundary && barrier.closed())
            boundaries.emplace_back(boundaryRings(barrier));
    // The triangles kept are moved up in place over those dropped.
    std::size_t keptTriangles = 0;
    for (const auto &corners : mesh.triangles) {
        const std::array<int, 3> t =
            merged ? std::array<int, 3>{renumbered[corners[0]], renumbered[corners[1]], renumbered[corners[2]]}
                   : corners;
        const TinVertex &a = model.vertices[t[0]];
        const TinVertex &b = model.vertices[t[1]];
        const TinVertex &c = model.vertices[t[2]];
        if (squaredPlaneLength(a, b) > longest || squaredPlaneLength(b, c) > longest
            || squaredPlaneLength(c, a) > longest)
            continue;
        if (settings.useBoundary) {
            const double cx = (a.x + b.x + c.x) / 3.0;
            const double cy = (a.y + b.y + c.y) / 3.0;
            bool inside = false;
            for (const IndexedRings &rings : boundaries)
                if (rings.holds(PlanePoint{cx, cy})) {
                    inside = true;
                    break;
                }
            if (!inside)
                continue;
        }
        mesh.triangles[keptTriangles++] = t;
    }
    mesh.triangles.resize(keptTriangles);
    model.triangles = std::move(mesh.triangles);
    return model;
}
