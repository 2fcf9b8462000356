#pragma once
// The items the spatial index (engine/spatialindex.h) holds: in the grid's
// array or kept beside it (worked out after the build), each with its rank
// along the list and whether it is stale, and its box as the index holds
// it. Inline: a pass over the list asks them for every point.

#include "engine/spatialindexboxes.h"
#include "engine/spatialindex.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace spatial {

// Grid item i has rank (i + 1) << rankShift; items worked out later fit in
// between.
inline constexpr int rankShift = 24;
// At least this many items may be kept beside the grid.
inline constexpr std::size_t maxExtraItems = 20000;

}  // namespace spatial

inline bool SpatialIndex::inGrid(const SpatialItem &item) const
{
    return !m_items.empty() && &item >= m_items.data() && &item < m_items.data() + m_items.size();
}

inline const SpatialIndex::Extra &SpatialIndex::extraOf(const SpatialItem &item) const
{
    return reinterpret_cast<const Extra &>(item);
}

inline std::uint64_t SpatialIndex::rankOf(const SpatialItem &item) const
{
    if (inGrid(item))
        return std::uint64_t(&item - m_items.data() + 1) << spatial::rankShift;
    return extraOf(item).rank;
}

inline bool SpatialIndex::staleAt(std::size_t i) const
{
    return std::atomic_ref<char>(const_cast<char &>(m_stale[i])).load(std::memory_order_relaxed) != 0;
}

namespace spatial {

inline std::uint32_t loadStep(const std::uint32_t &step)
{
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t &>(step)).load(std::memory_order_relaxed);
}

inline void storeStep(std::uint32_t &step, std::size_t to)
{
    std::atomic_ref<std::uint32_t>(step).store(std::uint32_t(to), std::memory_order_relaxed);
}

}  // namespace spatial

// Each stale ordinal met leads on by its step; the steps of those met then
// lead straight to where the walk ended, so that the next walk over them
// takes one step.
inline std::size_t SpatialIndex::livePointFrom(std::size_t ordinal, std::size_t &steps) const
{
    using namespace spatial;
    const std::size_t count = m_pointStates.size();
    std::size_t at = ordinal;
    ++steps;
    while (at < count && staleAt(m_pointPlaces[at])) {
        at = loadStep(m_skipAhead[at]);
        ++steps;
    }
    for (std::size_t k = ordinal; k < at;) {
        const std::size_t next = loadStep(m_skipAhead[k]);
        storeStep(m_skipAhead[k], at);
        k = next;
    }
    return at < count ? at : count;
}

inline std::size_t SpatialIndex::livePointBefore(std::size_t ordinal, std::size_t &steps) const
{
    using namespace spatial;
    // One past the ordinal looked at: 0, none is left.
    std::size_t past = std::min(ordinal, m_pointStates.size());
    ++steps;
    while (past > 0 && staleAt(m_pointPlaces[past - 1])) {
        past = loadStep(m_skipBack[past - 1]);
        ++steps;
    }
    for (std::size_t k = std::min(ordinal, m_pointStates.size()); k > past;) {
        const std::size_t next = loadStep(m_skipBack[k - 1]);
        storeStep(m_skipBack[k - 1], past);
        k = next;
    }
    return past > 0 ? past - 1 : noPoint;
}

inline bool SpatialIndex::isStale(const SpatialItem &item) const
{
    if (inGrid(item))
        return m_stale[std::size_t(&item - m_items.data())] != 0;
    return extraOf(item).stale;
}

// The items of one point lie side by side, its Point item first: those
// after it up to the next Point item that end at the same point. Only
// addresses are compared: the point may have left the list.
template <class F>
void SpatialIndex::forItemsOf(const SpatialItem *first, F f) const
{
    f(*first);
    if (inGrid(*first)) {
        for (std::size_t i = std::size_t(first - m_items.data()) + 1;
             i < m_items.size() && m_items[i].kind != SpatialItem::Point && m_items[i].end == first->end; ++i)
            f(m_items[i]);
        return;
    }
    for (std::size_t i = std::size_t(extraOf(*first).place) + 1;
         i < m_extra.size() && m_extra[i].item.kind != SpatialItem::Point && m_extra[i].item.end == first->end; ++i)
        f(m_extra[i].item);
}

inline std::size_t SpatialIndex::roomBeside() const
{
    const std::size_t liveBeside = m_extra.size() - m_staleBeside;
    const std::size_t liveInGrid = m_size - std::min(m_size, liveBeside);
    return std::max(spatial::maxExtraItems, liveInGrid / 2);
}

inline bool SpatialIndex::mayTakeIn(std::size_t points) const
{
    // As many items a point as the grid holds.
    const std::size_t items =
        m_pointStates.empty() ? points : std::size_t(double(points) * double(m_items.size()) / double(m_pointStates.size()));
    return m_extra.size() + items <= roomBeside();
}

inline SpatialRect SpatialIndex::heldBox(const SpatialItem &item) const
{
    if (m_searchList)
        return spatial::boxFromRecords(item);
    if (!inGrid(item))
        return extraOf(item).box;
    // A curve's box is kept, as working it out walks its vertices.
    if (item.kind != SpatialItem::Curve)
        return spatial::boxFromRecords(item);
    const auto it = std::lower_bound(m_curveBoxes.begin(), m_curveBoxes.end(), &item,
                                     [](const auto &entry, const SpatialItem *key) { return entry.first < key; });
    return it->second;
}
