#pragma once
// Finds points closer than a given distance to points added before, in the
// plane: a hash grid of cells of twice the distance, so that a point's twin
// lies in its own cell or in the neighbours towards the two nearer cell
// borders (four cells). The table is open-addressed; each cell heads a chain
// of the points added to it.

#include "terrain/constraineddelaunay.h"

#include <cmath>
#include <cstdint>
#include <vector>

class PointMerger {
public:
    PointMerger(double distance, std::size_t expected) : m_cell(2.0 * distance), m_limit(distance * distance)
    {
        std::size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        m_keys.assign(size, emptyKey);
        m_heads.assign(size, -1);
        m_entries.reserve(expected);
    }

    // The index of an added point closer than the distance to (x, y), or -1.
    int find(const std::vector<TinVertex> &vertices, double x, double y) const
    {
        const double fx = x / m_cell;
        const double fy = y / m_cell;
        const std::int64_t cx = static_cast<std::int64_t>(std::floor(fx));
        const std::int64_t cy = static_cast<std::int64_t>(std::floor(fy));
        const std::int64_t nx = fx - static_cast<double>(cx) < 0.5 ? cx - 1 : cx + 1;
        const std::int64_t ny = fy - static_cast<double>(cy) < 0.5 ? cy - 1 : cy + 1;
        const std::int64_t cells[4][2] = {{cx, cy}, {nx, cy}, {cx, ny}, {nx, ny}};
        for (const auto &c : cells) {
            const std::size_t slot = lookup(key(c[0], c[1]));
            for (int e = m_keys[slot] == emptyKey ? -1 : m_heads[slot]; e >= 0; e = m_entries[e].next) {
                const TinVertex &v = vertices[m_entries[e].index];
                const double dx = v.x - x;
                const double dy = v.y - y;
                if (dx * dx + dy * dy < m_limit)
                    return m_entries[e].index;
            }
        }
        return -1;
    }
    // Adds the point of this index.
    void add(const TinVertex &v, int index)
    {
        const std::uint64_t k = key(static_cast<std::int64_t>(std::floor(v.x / m_cell)),
                                    static_cast<std::int64_t>(std::floor(v.y / m_cell)));
        std::size_t slot = lookup(k);
        if (m_keys[slot] == emptyKey) {
            if (++m_used * 2 > m_keys.size()) {
                grow();
                slot = lookup(k);
            }
            m_keys[slot] = k;
        }
        m_entries.push_back({index, m_heads[slot]});
        m_heads[slot] = static_cast<int>(m_entries.size()) - 1;
    }

private:
    static constexpr std::uint64_t emptyKey = ~std::uint64_t{0};
    struct Entry {
        int index;
        int next;
    };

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

    double m_cell;
    double m_limit;
    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_heads;
    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
};
