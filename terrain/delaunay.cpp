#include "terrain/delaunay.h"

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

}  // namespace

bool inOutPoly(double x, double y, const TinBarrier &polygon)
{
    bool inside = false;
    const auto &v = polygon.vertices;
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        if (polygon.gkods[k] == 6)
            continue;
        const double x1 = v[k].x, y1 = v[k].y, x2 = v[k + 1].x, y2 = v[k + 1].y;
        if (((y1 < y && y <= y2) || (y2 < y && y <= y1)) && x > x1 + (y - y1) / (y2 - y1) * (x2 - x1))
            inside = !inside;
    }
    return inside;
}

TinModel buildTin(const std::vector<TinVertex> &points, const std::vector<TinBarrier> &barriers,
                  const TinSettings &settings)
{
    TinModel model;
    // The barrier vertices follow the points; each is merged into the point
    // it coincides with.
    std::vector<TinVertex> vertices = points;
    std::vector<std::pair<int, int>> constraints;
    for (const TinBarrier &barrier : barriers) {
        for (std::size_t k = 0; k < barrier.vertices.size(); ++k) {
            if (settings.useBarriers && k > 0)
                constraints.emplace_back(static_cast<int>(vertices.size()) - 1, static_cast<int>(vertices.size()));
            vertices.push_back(barrier.vertices[k]);
        }
    }
    const int given = static_cast<int>(vertices.size());
    TinMesh mesh = constrainedDelaunay(std::move(vertices), constraints, tinDuplicateDistance);

    // The vertices that stay, in their order; the triangles renumbered.
    std::vector<int> renumbered(mesh.vertices.size(), -1);
    model.vertices.reserve(mesh.vertices.size());
    for (int i = 0; i < static_cast<int>(mesh.vertices.size()); ++i) {
        if (i < given && mesh.mergedInto[i] != i) {
            const TinVertex &p = mesh.vertices[i];
            const TinVertex &kept = mesh.vertices[mesh.mergedInto[i]];
            if (i < static_cast<int>(points.size()) && (kept.x != p.x || kept.y != p.y || kept.z != p.z))
                ++model.duplicates;
            continue;
        }
        renumbered[i] = static_cast<int>(model.vertices.size());
        model.vertices.push_back(mesh.vertices[i]);
    }
    model.triangulated = static_cast<int>(mesh.triangles.size());
    const double longest = settings.maxSide * settings.maxSide;
    std::vector<const TinBarrier *> boundaries;
    for (const TinBarrier &barrier : barriers)
        if (barrier.closed())
            boundaries.push_back(&barrier);
    model.triangles.reserve(mesh.triangles.size());
    for (const auto &t : mesh.triangles) {
        const TinVertex &a = mesh.vertices[t[0]];
        const TinVertex &b = mesh.vertices[t[1]];
        const TinVertex &c = mesh.vertices[t[2]];
        if (squaredPlaneLength(a, b) > longest || squaredPlaneLength(b, c) > longest
            || squaredPlaneLength(c, a) > longest)
            continue;
        if (settings.useBoundary) {
            const double cx = (a.x + b.x + c.x) / 3.0;
            const double cy = (a.y + b.y + c.y) / 3.0;
            bool inside = false;
            for (const TinBarrier *polygon : boundaries)
                if (inOutPoly(cx, cy, *polygon)) {
                    inside = true;
                    break;
                }
            if (!inside)
                continue;
        }
        model.triangles.push_back({renumbered[t[0]], renumbered[t[1]], renumbered[t[2]]});
    }
    return model;
}
