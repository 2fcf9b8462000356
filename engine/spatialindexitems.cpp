#include "engine/spatialindexitems.h"

#include "engine/spatialindexwalk.h"

#include <vector>

void SpatialIndex::markStale(const SpatialItem &item)
{
    if (isStale(item))
        return;
    --m_size;
    if (inGrid(item))
        std::atomic_ref<char>(m_stale[std::size_t(&item - m_items.data())]).store(1, std::memory_order_relaxed);
    else
        const_cast<Extra &>(extraOf(item)).stale = true;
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
    ItemWalk walk;
    walk.prev = liveBefore(run.front().point);
    for (const Held &held : run)
        walk.step(held.point, [&fresh](const SpatialItem &item) { fresh.push_back(item); });
    if (high <= low || (high - low) / (fresh.size() + 1) == 0 ||
        m_extra.size() + fresh.size() > m_extra.capacity())
        return false;
    for (const Held &held : run)
        if (held.items != nullptr)
            forItemsOf(held.items, [this](const SpatialItem &item) { markStale(item); });
    const std::uint64_t step = (high - low) / (fresh.size() + 1);
    std::uint64_t rank = low;
    m_size += fresh.size();
    auto held = run.begin();
    for (const SpatialItem &item : fresh) {
        Extra &extra = m_extra.emplace_back();
        extra.item = item;
        rank += step;
        extra.rank = rank;
        switch (item.kind) {
        case SpatialItem::Point:
            extra.box = pointRect(item.end);
            extra.state = pointState(item.end);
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
