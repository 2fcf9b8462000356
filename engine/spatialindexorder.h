#pragma once
// The order in which an update of the spatial index (engine/spatialindex.h)
// sets the live points of the list beside the points it holds.

#include "engine/spatialindexitems.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The Point items of the index that are not stale, in the order of their
// ranks (the list order when they were worked out), with the state each was
// worked out from. A position is small, so that a look ahead copies it.
class SpatialIndex::PointOrder {
public:
    struct Position {
        std::size_t grid = 0;     // index into m_items
        std::size_t ordinal = 0;  // Point items of the grid before it
        std::size_t extra = 0;    // index into m_sortedExtras
        // What the walk back from grid found, kept while grid stays (steps
        // back among the items beside the grid): the grid's Point item
        // before grid that is not stale, whether there is one, and its
        // ordinal. Where many stale items lie before grid (a file deleted
        // at the tail of the list, another appended beside the grid), a
        // step back does not walk them again.
        bool backKnown = false, backFound = false;
        std::size_t backGrid = 0, backOrdinal = 0;
    };

    // The items worked out while it lives are not among its positions.
    explicit PointOrder(SpatialIndex &index) : m_index(index), m_sortedExtras(index.pointExtrasInOrder()) {}

    Position first() const
    {
        Position at;
        settle(at);
        return at;
    }

    // The Point item at a position; nil past the last.
    const SpatialItem *item(const Position &at) const
    {
        const bool grid = fromGrid(at);
        if (!grid && at.extra >= m_sortedExtras.size())
            return nullptr;
        return grid ? &m_index.m_items[at.grid] : &m_sortedExtras[at.extra]->item;
    }

    std::uint64_t state(const Position &at) const
    {
        return fromGrid(at) ? m_index.m_pointStates[at.ordinal] : m_sortedExtras[at.extra]->state;
    }

    void next(Position &at) const
    {
        if (fromGrid(at)) {
            ++at.grid;
            ++at.ordinal;
            at.backKnown = false;
            settle(at);
        } else {
            ++at.extra;
        }
    }

    // Past the last Point item.
    Position end() const
    {
        Position at;
        at.grid = m_index.m_items.size();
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
        const std::vector<SpatialItem> &items = m_index.m_items;
        std::size_t grid = at.grid, ordinal = at.ordinal;
        bool inGrid = false;
        if (at.backKnown) {
            grid = at.backGrid;
            ordinal = at.backOrdinal;
            inGrid = at.backFound;
        } else {
            while (grid > 0) {
                --grid;
                if (items[grid].kind != SpatialItem::Point)
                    continue;
                --ordinal;
                if (!m_index.staleAt(grid)) {
                    inGrid = true;
                    break;
                }
            }
        }
        const bool extraBefore = at.extra > 0;
        if (!inGrid && !extraBefore)
            return false;
        if (inGrid && (!extraBefore || m_index.rankOf(items[grid]) > m_sortedExtras[at.extra - 1]->rank)) {
            at.grid = grid;
            at.ordinal = ordinal;
            at.backKnown = false;
        } else {
            --at.extra;
            at.backKnown = true;
            at.backFound = inGrid;
            at.backGrid = grid;
            at.backOrdinal = ordinal;
        }
        return true;
    }

private:
    // Moves the grid index on to the next Point item that is not stale.
    void settle(Position &at) const
    {
        const std::vector<SpatialItem> &items = m_index.m_items;
        for (; at.grid < items.size(); ++at.grid) {
            if (items[at.grid].kind != SpatialItem::Point)
                continue;
            if (!m_index.m_stale[at.grid])
                break;
            ++at.ordinal;
        }
    }

    bool fromGrid(const Position &at) const
    {
        if (at.grid >= m_index.m_items.size())
            return false;
        return at.extra >= m_sortedExtras.size() ||
               m_index.rankOf(m_index.m_items[at.grid]) < m_sortedExtras[at.extra]->rank;
    }

    const SpatialIndex &m_index;
    const std::vector<const Extra *> &m_sortedExtras;
};
