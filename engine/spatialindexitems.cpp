/*
 * Replaces the items of a run of points without rebuilding the grid: old items are only marked
 * stale, and fresh ones go into m_extra with ranks that fit between those of the neighbouring
 * points. The ranks carry the list order, since a place in m_extra says nothing about it. Settling
 * comes last, as it may move the extras and so end the life of pointers to them.
 */
#include "engine/spatialindexitems.h"

#include "engine/spatialindexwalk.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

void SpatialIndex::markStale(const SpatialItem &item)
{
    // An item marked twice must lower the counts only once.
    if (isStale(item))
        return;
    --m_size;
    if (item.kind == SpatialItem::Point)
        --m_heldPoints;
    if (inGrid(item)) {
        std::atomic_ref<char>(m_stale[std::size_t(&item - m_items.data())]).store(1, std::memory_order_relaxed);
    } else {
        const_cast<Extra &>(extraOf(item)).stale = true;
        ++m_staleBeside;
    }
}

std::uint64_t SpatialIndex::lastRankOf(const SpatialItem *first) const
{
    std::uint64_t rank = 0;
    forItemsOf(first, [this, &rank](const SpatialItem &item) { rank = std::max(rank, rankOf(item)); });
    return rank;
}

bool SpatialIndex::replaceItems(std::vector<Held> &run, std::uint64_t low, std::uint64_t high)
{
    using namespace spatial;
    std::vector<SpatialItem> fresh;
    fresh.reserve(run.size() * 2);
    ItemWalk walk;
    walk.prev = liveBefore(run.front().point);
    for (const Held &held : run)
        walk.step(held.point, [&fresh](const SpatialItem &item) { fresh.push_back(item); });
    // Nothing has been changed yet, so a refusal leaves the index as it was. The order of the
    // tests matters: high - low would wrap if high were below low. A step of 0 would give several
    // items the same rank.
    if (high <= low || (high - low) / (fresh.size() + 1) == 0 || m_extra.size() + fresh.size() > roomBeside())
        return false;
    for (const Held &held : run)
        if (held.items != nullptr)
            forItemsOf(held.items, [this](const SpatialItem &item) { markStale(item); });
    // Ranks are spread evenly, strictly between low and high: with 100, 200 and three fresh items
    // the step is 25, giving 125, 150 and 175.
    const std::uint64_t step = (high - low) / (fresh.size() + 1);
    std::uint64_t rank = low;
    m_size += fresh.size();
    auto held = run.begin();
    for (const SpatialItem &item : fresh) {
        Extra &extra = m_extra.emplace_back();
        extra.place = std::uint32_t(m_extra.size() - 1);
        extra.item = item;
        rank += step;
        extra.rank = rank;
        switch (item.kind) {
        case SpatialItem::Point:
            ++m_heldPoints;
            extra.box = pointRect(item.end);
            extra.state = pointState(item.end);
            m_newPointExtras.push_back(&extra);
            (held++)->items = &extra.item;
            break;
        case SpatialItem::Segment:
        case SpatialItem::ClosingEdge:
            extra.box = pointRect(item.start);
            grow(extra.box, item.end->xp, item.end->yp);
            break;
        case SpatialItem::Curve:
            extra.box = curveRect(item.start, item.end);
            break;
        }
    }
    return true;
}

const std::vector<const SpatialIndex::Extra *> &SpatialIndex::pointExtrasInOrder()
{
    const auto byRank = [](const Extra *a, const Extra *b) { return a->rank < b->rank; };
    std::erase_if(m_pointExtras, [](const Extra *extra) { return extra->stale; });
    std::erase_if(m_newPointExtras, [](const Extra *extra) { return extra->stale; });
    // Those of one replacement come in order, and so do most replacements
    // of one pass.
    if (!std::is_sorted(m_newPointExtras.begin(), m_newPointExtras.end(), byRank))
        std::sort(m_newPointExtras.begin(), m_newPointExtras.end(), byRank);
    // What was there is already in rank order, so merging the sorted new part is enough.
    const std::size_t old = m_pointExtras.size();
    m_pointExtras.insert(m_pointExtras.end(), m_newPointExtras.begin(), m_newPointExtras.end());
    m_newPointExtras.clear();
    std::inplace_merge(m_pointExtras.begin(), m_pointExtras.begin() + std::ptrdiff_t(old), m_pointExtras.end(), byRank);
    return m_pointExtras;
}

void SpatialIndex::settleBeside()
{
    if (m_staleBeside > spatial::maxExtraItems && m_staleBeside > m_extra.size() / 2) {
        StableVector<Extra> kept;
        std::vector<const Extra *> movedTo(m_extra.size(), nullptr);
        for (const Extra &extra : m_extra) {
            if (extra.stale)
                continue;
            Extra &moved = kept.push_back(extra);
            moved.place = std::uint32_t(kept.size() - 1);
            movedTo[extra.place] = &moved;
        }
        // Stale entries go first, as movedTo is null for them. The old extras must still exist
        // here, since their place is the key: if 1 to 3 of five are stale, place 4 becomes 1.
        for (std::vector<const Extra *> *points : {&m_pointExtras, &m_newPointExtras}) {
            std::erase_if(*points, [](const Extra *extra) { return extra->stale; });
            for (const Extra *&extra : *points)
                extra = movedTo[extra->place];
        }
        std::swap(m_extra, kept);
        m_staleBeside = 0;
        // The beside grid holds places in m_extra, which have just changed, so it is filled again
        // from the start.
        m_beside = Beside{};
    }
    fillBesideGrid();
}
