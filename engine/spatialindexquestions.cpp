// The questions of the spatial index: the items whose box, or whose piece
// itself, meets a rectangle, from the grids or from a walk of the list.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindexboxes.h"
#include "engine/spatialindexcells.h"
#include "engine/spatialindexitems.h"
#include "engine/spatialindexwalk.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

SpatialRect SpatialIndex::box(const SpatialItem &item) const { return heldBox(item); }

SpatialAnswer SpatialIndex::within(const SpatialRect &rect, Pieces pieces) const
{
    return itemsMeeting(rect, pieces, Kinds::all);
}

// The items are formed as a build forms them, in the same order, and each
// is taken when it meets the rectangle: the answer of the grid.
void SpatialIndex::walkItems(punkttype *from, const SpatialRect &rect, Pieces pieces, Kinds kinds,
                             SpatialAnswer &answer) const
{
    using namespace spatial;
    const bool themselves = pieces == Pieces::themselves;
    auto own = std::make_shared<std::vector<SpatialItem>>();
    if (kinds == Kinds::points) {
        for (punkttype *p = from; p != nullptr; p = p->next) {
            if (!isLivePoint(*p))
                continue;
            ++m_lookedAt;
            if (meets(pointRect(p), rect))
                own->push_back(SpatialItem{SpatialItem::Point, p, p});
        }
    } else {
        ItemWalk walk;
        for (punkttype *p = from; p != nullptr; p = p->next) {
            if (!isLivePoint(*p))
                continue;
            walk.step(p, [&](const SpatialItem &item) {
                ++m_lookedAt;
                if (keeps(kinds, item.kind) && itemMeets(item, boxFromRecords(item), rect, themselves))
                    own->push_back(item);
            });
        }
    }
    if (own->empty())
        return;
    answer.reserve(answer.size() + own->size());
    for (const SpatialItem &item : *own)
        answer.push_back(&item);
    answer.m_own = std::move(own);
}

// Stale items are passed over before their box is asked: their points may
// have moved or left the list.
//
// A rectangle over much of the grid is answered by a walk of the grid's
// items in their order, the list's, each asked whether it meets the
// rectangle: the walk reads the records one after another and needs no
// sort, where the cells hand out items from all over the list, some more
// than once, to be sorted into list order.
SpatialAnswer SpatialIndex::itemsMeeting(const SpatialRect &rect, Pieces pieces, Kinds kinds) const
{
    if (m_searchList) {
        SpatialAnswer walked;
        walkItems(pktFirst, rect, pieces, kinds, walked);
        return walked;
    }
    using namespace spatial;
    const bool themselves = pieces == Pieces::themselves;
    std::size_t lookedAt = 0;
    const auto answers = [&](std::uint32_t i) {
        ++lookedAt;
        return !m_stale[i] && keeps(kinds, m_items[i].kind) &&
               itemMeets(m_items[i], heldBox(m_items[i]), rect, themselves);
    };
    const bool inGridBounds = !m_items.empty() && meets(m_bounds, rect);
    const std::size_t inCells = inGridBounds ? cellEntries(m_fine, m_bounds, rect) : 0;
    SpatialAnswer items;
    if (inGridBounds && inCells >= m_items.size() / walkFromShare) {
        items.reserve(inCells);
        for (std::uint32_t i = 0; i < m_items.size(); ++i)
            if (answers(i))
                items.push_back(&m_items[i]);
    } else {
        std::vector<std::uint32_t> found;
        auto take = [&](std::uint32_t i) {
            if (answers(i))
                found.push_back(i);
        };
        // A Point item's box is one cell of the fine grid: the points alone
        // ask nothing else.
        if (kinds != Kinds::points) {
            // The compact copy answers first, widened by more than float
            // rounding; what it lets through is asked again from the records.
            const double extent = std::max(m_bounds.xMax - m_bounds.xMin, m_bounds.yMax - m_bounds.yMin);
            const double slack = 1e-6 * (extent + std::fabs(m_bounds.xMin) + std::fabs(m_bounds.yMin)) + 1e-6;
            const SpatialRect wideRect{rect.xMin - m_bounds.xMin - slack, rect.yMin - m_bounds.yMin - slack,
                                       rect.xMax - m_bounds.xMin + slack, rect.yMax - m_bounds.yMin + slack};
            auto askWide = [&](std::uint32_t k) {
                const WideShape &w = m_wideShapes[k];
                const bool may = w.straight ? (themselves ? pieceMeets(w.x0, w.y0, w.x1, w.y1, wideRect)
                                                          : meets({std::min(w.x0, w.x1), std::min(w.y0, w.y1),
                                                                   std::max(w.x0, w.x1), std::max(w.y0, w.y1)},
                                                                  wideRect))
                                            : meets({w.x0, w.y0, w.x1, w.y1}, wideRect);
                if (may)
                    take(m_wide[k]);
                else
                    ++lookedAt;
            };
            if (themselves) {
                // A piece itself meets the rectangle only in a cell it passes through.
                for (const std::uint32_t k : m_wideBoxed)
                    askWide(k);
                if (!m_wide.empty())
                    forCellItems(m_widePaths, SpatialRect{}, wideRect, askWide);
            } else {
                for (std::uint32_t k = 0; k < m_wide.size(); ++k)
                    askWide(k);
            }
        }
        if (inGridBounds) {
            forCellItems(m_fine, m_bounds, rect, take);
            if (kinds != Kinds::points)
                forCellItems(m_coarse, m_bounds, rect, take);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        items.reserve(found.size());
        for (std::uint32_t i : found)
            items.push_back(&m_items[i]);
    }
    std::vector<std::uint32_t> beside;
    forBesideItems(rect, [&](std::uint32_t k) {
        ++lookedAt;
        const Extra &extra = m_extra[k];
        if (!extra.stale && keeps(kinds, extra.item.kind) && itemMeets(extra.item, extra.box, rect, themselves))
            beside.push_back(k);
    });
    m_lookedAt += lookedAt;
    std::sort(beside.begin(), beside.end());
    beside.erase(std::unique(beside.begin(), beside.end()), beside.end());
    for (const std::uint32_t k : beside)
        items.push_back(&m_extra[k].item);
    // Grid and later items together, in the order of the list.
    if (!beside.empty())
        std::sort(items.begin(), items.end(),
                  [this](const SpatialItem *a, const SpatialItem *b) { return rankOf(*a) < rankOf(*b); });
    // The end of the list left out of the index comes after all it holds.
    if (m_walkedFrom != nullptr)
        walkItems(m_walkedFrom, rect, pieces, kinds, items);
    return items;
}

SpatialAnswer SpatialIndex::near(double x, double y, double radius) const
{
    return within({x - radius, y - radius, x + radius, y + radius}, Pieces::themselves);
}

SpatialAnswer SpatialIndex::pointsNear(double x, double y, double radius) const
{
    return pointsWithin({x - radius, y - radius, x + radius, y + radius});
}

SpatialAnswer SpatialIndex::pointsWithin(const SpatialRect &rect) const
{
    return itemsMeeting(rect, Pieces::themselves, Kinds::points);
}

SpatialAnswer SpatialIndex::piecesNear(double x, double y, double radius) const
{
    return piecesWithin({x - radius, y - radius, x + radius, y + radius}, Pieces::themselves);
}

SpatialAnswer SpatialIndex::piecesWithin(const SpatialRect &rect, Pieces pieces) const
{
    return itemsMeeting(rect, pieces, Kinds::pieces);
}
