// A point linked into the list taken into the spatial index on its own,
// without a pass over the list.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindexboxes.h"
#include "engine/spatialindexcells.h"
#include "engine/spatialindexitems.h"
#include "engine/spatialindexwalk.h"

#include <cstdint>
#include <vector>

// Nothing moved since the index last looked: a grid Point item lies in the
// fine cell of its point.
const SpatialItem *SpatialIndex::pointItemOf(const punkttype *point) const
{
    const SpatialItem *found = nullptr;
    const SpatialRect at = spatial::pointRect(point);
    if (!m_items.empty() && spatial::meets(m_bounds, at))
        forCellItems(m_fine, m_bounds, at, [&](std::uint32_t i) {
            if (m_items[i].kind == SpatialItem::Point && m_items[i].end == point && !m_stale[i])
                found = &m_items[i];
        });
    if (found != nullptr)
        return found;
    forBesideItems(at, [&](std::uint32_t k) {
        const Extra &extra = m_extra[k];
        if (!extra.stale && extra.item.kind == SpatialItem::Point && extra.item.end == point)
            found = &extra.item;
    });
    return found;
}

bool SpatialIndex::addInserted(punkttype *point)
{
    using namespace spatial;
    if (!isLivePoint(*point))
        return false;
    // The points whose items change: from the start of the object before
    // the new point (unless that object ended before it) to the end of the
    // object after it, which may now begin or end elsewhere.
    punkttype *first = objectStartOf(point);
    punkttype *last = point;
    for (punkttype *q = liveAfter(point); q != nullptr; q = liveAfter(q)) {
        last = q;
        if (endsObject(q->gkod))
            break;
    }
    // Each point's own cell, however far apart the points of the objects lie.
    std::vector<Held> run;
    for (punkttype *q = first;; q = liveAfter(q)) {
        run.push_back(Held{q, pointItemOf(q)});
        if (q == last)
            break;
    }
    std::uint64_t low = 0, high = ~std::uint64_t(0) >> 1;
    if (const punkttype *left = liveBefore(first)) {
        const SpatialItem *items = pointItemOf(left);
        if (items == nullptr)
            return false;
        low = lastRankOf(items);
    }
    if (const punkttype *right = liveAfter(last)) {
        const SpatialItem *items = pointItemOf(right);
        if (items == nullptr)
            return false;
        high = rankOf(*items);
    }
    if (!replaceItems(run, low, high))
        return false;
    settleBeside();
    return true;
}
