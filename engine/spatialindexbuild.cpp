// The spatial index worked out anew over the whole point list, and given up.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindexboxes.h"
#include "engine/spatialindexcells.h"
#include "engine/spatialindexitems.h"
#include "engine/spatialindexshown.h"
#include "engine/spatialindexwalk.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

void SpatialIndex::build()
{
    m_searchList = false;
    try {
        buildGrid();
    } catch (const std::bad_alloc &) {
        // A grid built in part would miss items: none is kept.
        searchTheList();
        throw;
    }
}

void SpatialIndex::release()
{
    // Swapped with empty ones, so that the memory goes back.
    std::vector<SpatialItem>().swap(m_items);
    m_size = 0;
    std::vector<char>().swap(m_stale);
    std::vector<std::uint64_t>().swap(m_pointStates);
    m_extra.clear();
    std::vector<const Extra *>().swap(m_pointExtras);
    std::vector<const Extra *>().swap(m_newPointExtras);
    m_beside = Beside{};
    m_staleBeside = 0;
    std::vector<std::pair<const SpatialItem *, SpatialRect>>().swap(m_curveBoxes);
    m_fine = Grid{};
    m_coarse = Grid{};
    std::vector<std::uint32_t>().swap(m_wide);
    std::vector<WideShape>().swap(m_wideShapes);
    m_widePaths = Grid{};
    std::vector<std::uint32_t>().swap(m_wideBoxed);
    m_bounds = SpatialRect{};
    std::vector<TailPoint>().swap(m_tailPoints);
    std::vector<std::int8_t>().swap(m_tailCodes);
    std::vector<punkttype *>().swap(m_marks);
    m_shown.reset();
}

void SpatialIndex::searchTheList()
{
    release();
    m_searchList = true;
}

void SpatialIndex::setTwoThreadsFrom(std::size_t points) { m_twoThreadsFrom = points; }

void SpatialIndex::buildGrid()
{
    using namespace spatial;
    m_items.clear();
    m_items.reserve(std::size_t(numPkt) * 2);
    m_pointStates.clear();
    m_pointStates.reserve(std::size_t(numPkt));
    m_curveBoxes.clear();
    m_extra.clear();
    m_pointExtras.clear();
    m_newPointExtras.clear();
    m_beside = Beside{};
    m_staleBeside = 0;
    // Room for the helper's share of an update, with some to spare for
    // points added later.
    const std::size_t tail = std::size_t(numPkt) >= m_twoThreadsFrom ? std::size_t(numPkt) * 5 / 8 + 16 : 0;
    if (m_tailPoints.size() != tail) {
        m_tailPoints.assign(tail, TailPoint{});
        m_tailCodes.assign(tail, 0);
        if (tail == 0) {
            m_tailPoints.shrink_to_fit();
            m_tailCodes.shrink_to_fit();
        }
    }
    // The items in list order, and the shown points between the marks.
    ItemWalk walk;
    m_marks.clear();
    m_shown.reset();
    std::vector<ShownShare> shares;
    ShownShare share;
    std::size_t records = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (records++ % listMarkStep == 0) {
            if (!m_marks.empty()) {
                shares.push_back(share);
                share = ShownShare{};
            }
            m_marks.push_back(p);
        }
        countForward(share, p);
        if (isLivePoint(*p)) {
            m_pointStates.push_back(pointState(p));
            walk.step(p, [this](const SpatialItem &item) { m_items.push_back(item); });
        }
    }
    if (!m_marks.empty())
        shares.push_back(share);
    m_shown = shownCountsOf(m_marks, std::move(shares));
    m_stale.assign(m_items.size(), 0);
    m_size = m_items.size();
    for (const SpatialItem &item : m_items)
        if (item.kind == SpatialItem::Curve)
            m_curveBoxes.emplace_back(&item, curveRect(item.start, item.end));

    // The grid: about two items a cell over the box of all points.
    m_bounds = {0.0, 0.0, 0.0, 0.0};
    bool first = true;
    for (const SpatialItem &item : m_items) {
        const SpatialRect r = heldBox(item);
        if (first) {
            m_bounds = r;
            first = false;
        }
        grow(m_bounds, r.xMin, r.yMin);
        grow(m_bounds, r.xMax, r.yMax);
    }
    const double width = std::max(m_bounds.xMax - m_bounds.xMin, 1e-9);
    const double height = std::max(m_bounds.yMax - m_bounds.yMin, 1e-9);
    const double cells = std::max(1.0, double(m_items.size()) / 2.0);
    const double fineSize = std::max(std::sqrt(width * height / cells), std::max(width, height) / 4096.0);
    std::vector<std::uint32_t> wide;
    fillGrid(m_fine, fineSize, nullptr, wide);
    fillGrid(m_coarse, fineSize * coarseFactor, &wide, m_wide);
    // Long pieces crossing the map are many in line work; a question reads
    // them from a compact copy instead of from their records.
    m_wideShapes.clear();
    m_wideShapes.reserve(m_wide.size());
    for (const std::uint32_t i : m_wide) {
        const SpatialItem &item = m_items[i];
        const bool straight = isStraightPiece(item);
        const SpatialRect r = heldBox(item);
        const auto f = [](double v, double origin) { return float(v - origin); };
        if (straight)
            m_wideShapes.push_back({f(item.start->xp, m_bounds.xMin), f(item.start->yp, m_bounds.yMin),
                                    f(item.end->xp, m_bounds.xMin), f(item.end->yp, m_bounds.yMin), true});
        else
            m_wideShapes.push_back({f(r.xMin, m_bounds.xMin), f(r.yMin, m_bounds.yMin), f(r.xMax, m_bounds.xMin),
                                    f(r.yMax, m_bounds.yMin), false});
    }
    fillWidePaths();
}
