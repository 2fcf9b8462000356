#include "terrain/delaunay.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The distinct points of the model, found through a hash grid of cells of
// twice the duplicate distance: a point's twin lies in its own cell or in
// the neighbours towards the two nearer cell borders (four cells). The
// table is open-addressed; each cell heads a chain of points through next.
class PointMerger {
public:
    explicit PointMerger(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        m_keys.assign(size, emptyKey);
        m_heads.assign(size, -1);
        m_next.reserve(expected);
    }

    // The index of the model point within the duplicate distance of (x, y),
    // or -1.
    int find(const std::vector<TinVertex> &vertices, double x, double y) const
    {
        const double fx = x / cellSize;
        const double fy = y / cellSize;
        const std::int64_t cx = static_cast<std::int64_t>(std::floor(fx));
        const std::int64_t cy = static_cast<std::int64_t>(std::floor(fy));
        const std::int64_t nx = fx - static_cast<double>(cx) < 0.5 ? cx - 1 : cx + 1;
        const std::int64_t ny = fy - static_cast<double>(cy) < 0.5 ? cy - 1 : cy + 1;
        constexpr double limit = tinDuplicateDistance * tinDuplicateDistance;
        for (const auto &[i, j] : {std::pair{cx, cy}, std::pair{nx, cy}, std::pair{cx, ny}, std::pair{nx, ny}}) {
            const std::size_t slot = lookup(key(i, j));
            for (int p = m_keys[slot] == emptyKey ? -1 : m_heads[slot]; p >= 0; p = m_next[p]) {
                const double dx = vertices[p].x - x;
                const double dy = vertices[p].y - y;
                if (dx * dx + dy * dy < limit)
                    return p;
            }
        }
        return -1;
    }
    // Adds the model point of this index (indices come in order 0, 1, ...).
    void add(const TinVertex &v, int index)
    {
        const std::uint64_t k = key(static_cast<std::int64_t>(std::floor(v.x / cellSize)),
                                    static_cast<std::int64_t>(std::floor(v.y / cellSize)));
        std::size_t slot = lookup(k);
        if (m_keys[slot] == emptyKey) {
            if (++m_used * 2 > m_keys.size()) {
                grow();
                slot = lookup(k);
            }
            m_keys[slot] = k;
        }
        m_next.push_back(m_heads[slot]);
        m_heads[slot] = index;
    }

private:
    static constexpr double cellSize = 2.0 * tinDuplicateDistance;
    static constexpr std::uint64_t emptyKey = ~std::uint64_t{0};

    static std::uint64_t key(std::int64_t i, std::int64_t j)
    {
        return (static_cast<std::uint64_t>(i) << 32) ^ (static_cast<std::uint64_t>(j) & 0xFFFFFFFFu);
    }
    // The slot of the key, or the empty slot where it would go.
    std::size_t lookup(std::uint64_t k) const
    {
        const std::size_t mask = m_keys.size() - 1;
        std::size_t slot = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (m_keys[slot] != emptyKey && m_keys[slot] != k)
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow()
    {
        std::vector<std::uint64_t> keys(m_keys.size() * 2, emptyKey);
        std::vector<int> heads(m_keys.size() * 2, -1);
        std::swap(keys, m_keys);
        std::swap(heads, m_heads);
        for (std::size_t s = 0; s < keys.size(); ++s)
            if (keys[s] != emptyKey) {
                const std::size_t slot = lookup(keys[s]);
                m_keys[slot] = keys[s];
                m_heads[slot] = heads[s];
            }
    }

    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_heads;
    std::vector<int> m_next;
    std::size_t m_used = 0;
};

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

    TinMesh mesh = constrainedDelaunay(std::move(vertices), constraints);
    const double longest = settings.maxSide * settings.maxSide;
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
        model.triangles.push_back(t);
    }
    return model;
}
