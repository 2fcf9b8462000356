#include "terrain/delaunay.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// The distinct points of the model, found through a hash grid of cells of
// the duplicate distance: a point's twin lies in its cell or a neighbour.
class PointMerger {
public:
    explicit PointMerger(std::size_t expected) { m_cells.reserve(expected); }

    // The index of the model point within the duplicate distance of (x, y),
    // or -1.
    int find(const std::vector<TinVertex> &vertices, double x, double y) const
    {
        const std::int64_t cx = cell(x);
        const std::int64_t cy = cell(y);
        constexpr double limit = tinDuplicateDistance * tinDuplicateDistance;
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i)
            for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
                auto [first, last] = m_cells.equal_range(key(i, j));
                for (auto it = first; it != last; ++it) {
                    const TinVertex &v = vertices[it->second];
                    const double dx = v.x - x;
                    const double dy = v.y - y;
                    if (dx * dx + dy * dy < limit)
                        return it->second;
                }
            }
        return -1;
    }
    void add(const TinVertex &v, int index) { m_cells.emplace(key(cell(v.x), cell(v.y)), index); }

private:
    static std::int64_t cell(double value) { return static_cast<std::int64_t>(std::floor(value / tinDuplicateDistance)); }
    static std::uint64_t key(std::int64_t i, std::int64_t j)
    {
        return (static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(j);
    }
    std::unordered_multimap<std::uint64_t, int> m_cells;
};

double planeLength(const TinVertex &a, const TinVertex &b) { return std::hypot(b.x - a.x, b.y - a.y); }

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
    std::vector<TinVertex> vertices;
    vertices.reserve(points.size());
    PointMerger merger(points.size());
    auto indexOf = [&](const TinVertex &p) {
        const int found = merger.find(vertices, p.x, p.y);
        if (found >= 0)
            return found;
        vertices.push_back(p);
        merger.add(p, static_cast<int>(vertices.size()) - 1);
        return static_cast<int>(vertices.size()) - 1;
    };
    for (const TinVertex &p : points) {
        const std::size_t before = vertices.size();
        const TinVertex &kept = vertices[indexOf(p)];
        if (vertices.size() == before && (kept.x != p.x || kept.y != p.y || kept.z != p.z))
            ++model.duplicates;
    }
    std::vector<std::pair<int, int>> constraints;
    for (const TinBarrier &barrier : barriers) {
        int previous = -1;
        for (const TinVertex &v : barrier.vertices) {
            const int index = indexOf(v);
            if (settings.useBarriers && previous >= 0 && previous != index)
                constraints.emplace_back(previous, index);
            previous = index;
        }
    }

    TinMesh mesh = constrainedDelaunay(vertices, constraints);
    model.vertices = std::move(mesh.vertices);
    model.triangulated = static_cast<int>(mesh.triangles.size());
    std::vector<const TinBarrier *> boundaries;
    for (const TinBarrier &barrier : barriers)
        if (barrier.closed())
            boundaries.push_back(&barrier);
    model.triangles.reserve(mesh.triangles.size());
    for (const auto &t : mesh.triangles) {
        const TinVertex &a = model.vertices[t[0]];
        const TinVertex &b = model.vertices[t[1]];
        const TinVertex &c = model.vertices[t[2]];
        if (planeLength(a, b) > settings.maxSide || planeLength(b, c) > settings.maxSide
            || planeLength(c, a) > settings.maxSide)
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
        model.triangles.push_back(t);
    }
    return model;
}
