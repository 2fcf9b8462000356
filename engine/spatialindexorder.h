#pragma once
// The order in which an update of the spatial index (engine/spatialindex.h)
// sets the live points of the list beside the points it holds.

#include "engine/spatialindexboxes.h"
#include "engine/spatialindexcells.h"
#include "engine/spatialindexitems.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The Point items of the index that are not stale, in the order of their
// ranks (the list order when they were worked out), with the state each was
// worked out from. A position is small, so that a look ahead copies it.
//
// A step to the next or the one before passes a run of stale items of the
// grid at once (SpatialIndex::livePointFrom, livePointBefore): after a
// deletion of most of the document the update steps over what went once,
// not once for every point it looks for.
class SpatialIndex::PointOrder {
public:
    struct Position {
        std::size_t ordinal = 0;  // the grid's Point items before it
        std::size_t extra = 0;    // index into m_sortedExtras
    };

    // The grid items it looks at are counted into steps. The items worked
    // out while it lives are not among its positions.
    PointOrder(SpatialIndex &index, std::size_t &steps)
        : m_index(index), m_sortedExtras(index.pointExtrasInOrder()), m_steps(&steps)
    {
    }
    // The same order for another thread, which counts its steps apart.
    PointOrder(const PointOrder &order, std::size_t &steps)
        : m_index(order.m_index), m_sortedExtras(order.m_sortedExtras), m_steps(&steps)
    {
    }

    Position first() const
    {
        Position at;
        at.ordinal = m_index.livePointFrom(0, *m_steps);
        return at;
    }

    // The Point item at a position; nil past the last.
    const SpatialItem *item(const Position &at) const
    {
        if (fromGrid(at))
            return &m_index.m_items[m_index.m_pointPlaces[at.ordinal]];
        return at.extra < m_sortedExtras.size() ? &m_sortedExtras[at.extra]->item : nullptr;
    }

    std::uint64_t state(const Position &at) const
    {
        return fromGrid(at) ? m_index.m_pointStates[at.ordinal] : m_sortedExtras[at.extra]->state;
    }

    void next(Position &at) const
    {
        if (fromGrid(at))
            at.ordinal = m_index.livePointFrom(at.ordinal + 1, *m_steps);
        else
            ++at.extra;
    }

    // Past the last Point item.
    Position end() const
    {
        Position at;
        at.ordinal = m_index.m_pointStates.size();
        at.extra = m_sortedExtras.size();
        return at;
    }

    // Steps back to the Point item before at (the position next() would
    // have left there); false at the first. Safe on a second thread while
    // the first marks items stale: only items before those it has reached
    // are marked meanwhile, and each mark is read whole.
    bool previous(Position &at) const
    {
        const std::size_t before = m_index.livePointBefore(at.ordinal, *m_steps);
        const bool inGrid = before != noPoint;
        const bool extraBefore = at.extra > 0;
        if (!inGrid && !extraBefore)
            return false;
        if (inGrid && (!extraBefore || m_index.rankOf(gridItem(before)) > m_sortedExtras[at.extra - 1]->rank))
            at.ordinal = before;
        else
            --at.extra;
        return true;
    }

    // Whether the point's Point item is among the order's: in the grid and
    // not stale, in the cell of where the point stands (one that moved
    // since is not), or beside the grid. A point the order does not hold
    // is new to the index, and no look ahead for it is needed. The cell's
    // items are counted as steps.
    bool holds(const punkttype *point) const
    {
        const SpatialIndex &index = m_index;
        const SpatialRect at = spatial::pointRect(point);
        bool held = false;
        if (!index.m_items.empty() && spatial::meets(index.m_bounds, at))
            forCellItems(index.m_fine, index.m_bounds, at, [&](std::uint32_t i) {
                ++*m_steps;
                const SpatialItem &item = index.m_items[i];
                held = held || (item.kind == SpatialItem::Point && item.end == point && !index.staleAt(i));
            });
        if (held || m_sortedExtras.empty())
            return held;
        if (m_extraPoints.size() != m_sortedExtras.size()) {
            m_extraPoints.clear();
            for (const Extra *extra : m_sortedExtras)
                m_extraPoints.push_back(extra->item.end);
            std::sort(m_extraPoints.begin(), m_extraPoints.end());
        }
        ++*m_steps;
        return std::binary_search(m_extraPoints.begin(), m_extraPoints.end(), point);
    }

private:
    const SpatialItem &gridItem(std::size_t ordinal) const { return m_index.m_items[m_index.m_pointPlaces[ordinal]]; }

    bool fromGrid(const Position &at) const
    {
        if (at.ordinal >= m_index.m_pointStates.size())
            return false;
        return at.extra >= m_sortedExtras.size() || m_index.rankOf(gridItem(at.ordinal)) < m_sortedExtras[at.extra]->rank;
    }

    const SpatialIndex &m_index;
    const std::vector<const Extra *> &m_sortedExtras;
    std::size_t *m_steps;
    // The points of m_sortedExtras by address, made at the first look for
    // a point beside the grid: each thread's order makes its own.
    mutable std::vector<const punkttype *> m_extraPoints;
};
