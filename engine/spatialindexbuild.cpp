// The spatial index worked out anew over the whole point list, and given up.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/recordpool.h"
#include "engine/spatialindexboxes.h"
#include "engine/spatialindexcells.h"
#include "engine/spatialindexitems.h"
#include "engine/spatialindexshown.h"
#include "engine/spatialindexwalk.h"
#include "platform/usablecpus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

void SpatialIndex::build()
{
    m_searchList = false;
    walkTheEndFrom(nullptr, 0);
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
    m_heldPoints = 0;
    std::vector<std::uint64_t>().swap(m_pointStates);
    m_pointPlaces.reset();
    m_skipAhead.reset();
    m_skipBack.reset();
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
    walkTheEndFrom(nullptr, 0);
}

void SpatialIndex::walkTheEndFrom(punkttype *from, std::size_t points)
{
    m_walkedFrom = from;
    m_walkedPoints = from != nullptr ? points : 0;
}

bool SpatialIndex::endsWalkedEnd(const punkttype *from)
{
    const punkttype *before = spatial::liveBefore(from);
    return before == nullptr || endsObject(before->gkod);
}

void SpatialIndex::searchTheList()
{
    release();
    m_searchList = true;
}

void SpatialIndex::setTwoThreadsFrom(std::size_t points) { m_twoThreadsFrom = points; }

unsigned SpatialIndex::buildThreads() const
{
    return m_buildThreads != 0 ? m_buildThreads : platform::usableCpus();
}

void SpatialIndex::setBuildPieces(unsigned threads, std::size_t piece)
{
    m_buildThreads = threads;
    m_buildPiece = std::max<std::size_t>(piece, 1);
}

void SpatialIndex::buildGrid()
{
    using namespace spatial;
    m_items.clear();
    m_pointStates.clear();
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
    // One pass over the list on this thread: the marks, the shown points
    // between them, the live points counted, and the first of each piece of
    // them with the walk as it stood there; the items of the pieces are
    // then formed side by side, each piece from where the walk stood.
    std::size_t live = 0;
    std::vector<punkttype *> pieceFirst;
    std::vector<ItemWalk> walkAt;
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
            if (live++ % m_buildPiece == 0) {
                walkAt.push_back(walk);
                pieceFirst.push_back(p);
            }
            walk.step(p, [](const SpatialItem &) {});
        }
    }
    if (!m_marks.empty())
        shares.push_back(share);
    m_shown = shownCountsOf(m_marks, std::move(shares));

    const unsigned threads = buildThreads();
    const std::size_t pieces = walkAt.size();
    const auto livePiece = [&](std::size_t k) {
        const std::size_t first = k * m_buildPiece;
        return std::pair(first, std::min(live, first + m_buildPiece));
    };
    // f(p, i) for each live point p of piece k, i its number among them.
    const auto forPieceLive = [&](std::size_t k, auto f) {
        const auto [first, end] = livePiece(k);
        std::size_t i = first;
        for (punkttype *p = pieceFirst[k]; i < end; p = p->next)
            if (isLivePoint(*p))
                f(p, i++);
    };
    // The items of each piece counted, the states of its points, the box
    // of all its items and the boxes of its curves in their order: the
    // grid is laid out before the items are formed.
    std::vector<std::size_t> itemsBefore(pieces + 1, 0);
    std::vector<SpatialRect> pieceBounds(pieces);
    std::vector<std::vector<SpatialRect>> curveRects(pieces);
    m_pointStates.resize(live);
    m_pointPlaces = std::make_unique_for_overwrite<std::uint32_t[]>(live);
    m_skipAhead = std::make_unique_for_overwrite<std::uint32_t[]>(live);
    m_skipBack = std::make_unique_for_overwrite<std::uint32_t[]>(live);
    spreadOverThreads(pieces, threads, [&](std::size_t k) {
        ItemWalk w = walkAt[k];
        std::size_t items = 0;
        SpatialRect &bounds = pieceBounds[k];
        bounds = pointRect(pieceFirst[k]);
        forPieceLive(k, [&](punkttype *p, std::size_t i) {
            m_pointStates[i] = pointState(p);
            m_skipAhead[i] = std::uint32_t(i + 1);
            m_skipBack[i] = std::uint32_t(i);
            grow(bounds, p->xp, p->yp);
            w.step(p, [&](const SpatialItem &item) {
                ++items;
                if (item.kind != SpatialItem::Curve)
                    return;
                const SpatialRect r = curveRect(item.start, item.end);
                curveRects[k].push_back(r);
                grow(bounds, r.xMin, r.yMin);
                grow(bounds, r.xMax, r.yMax);
            });
        });
        itemsBefore[k + 1] = items;
    });
    for (std::size_t k = 0; k < pieces; ++k)
        itemsBefore[k + 1] += itemsBefore[k];
    const std::size_t itemCount = itemsBefore.back();

    // The grid: about two items a cell over the box of all items.
    m_bounds = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < pieces; ++k) {
        const SpatialRect &r = pieceBounds[k];
        if (k == 0)
            m_bounds = r;
        grow(m_bounds, r.xMin, r.yMin);
        grow(m_bounds, r.xMax, r.yMax);
    }
    const double width = std::max(m_bounds.xMax - m_bounds.xMin, 1e-9);
    const double height = std::max(m_bounds.yMax - m_bounds.yMin, 1e-9);
    const double cells = std::max(1.0, double(itemCount) / 2.0);
    const double fineSize = std::max(std::sqrt(width * height / cells), std::max(width, height) / 4096.0);
    sizeGrid(m_fine, fineSize);

    // The items in list order, formed by as many groups of consecutive
    // pieces as there are threads, each item counted into the cells of the
    // fine grid as it is formed, while its records are at hand.
    // Fresh memory is cleared page by page by the system, which the resize
    // would have one thread wait for: it is laid out on several first.
    if (m_items.capacity() < itemCount) {
        std::vector<SpatialItem>().swap(m_items);
        m_items.reserve(itemCount);
        layOutRecordMemory(m_items.data(), m_items.capacity() * sizeof(SpatialItem));
    }
    m_items.resize(itemCount);
    const std::size_t groups = std::clamp<std::size_t>(pieces, 1, std::max(1u, threads));
    const std::size_t fineCells = std::size_t(m_fine.columns) * m_fine.rows;
    CellCount fine;
    for (std::size_t g = 0; g <= groups; ++g)
        fine.starts.push_back(itemsBefore[pieces * g / groups]);
    fine.places.resize(groups);
    fine.wide.resize(groups);
    fine.oneCell = std::make_unique_for_overwrite<std::uint32_t[]>(itemCount);
    std::vector<std::vector<std::pair<const SpatialItem *, SpatialRect>>> curves(groups);
    spreadOverThreads(groups, threads, [&](std::size_t g) {
        std::vector<std::uint32_t> &counts = fine.places[g];
        counts.assign(fineCells, 0);
        for (std::size_t k = pieces * g / groups; k < pieces * (g + 1) / groups; ++k) {
            ItemWalk w = walkAt[k];
            std::size_t j = itemsBefore[k];
            auto nextCurve = curveRects[k].begin();
            forPieceLive(k, [&](punkttype *p, std::size_t i) {
                w.step(p, [&](const SpatialItem &item) {
                    if (item.kind == SpatialItem::Point)
                        m_pointPlaces[i] = std::uint32_t(j);
                    SpatialItem *out = &m_items[j];
                    *out = item;
                    SpatialRect r;
                    if (item.kind == SpatialItem::Curve) {
                        r = *nextCurve++;
                        curves[g].emplace_back(out, r);
                    } else {
                        r = boxFromRecords(item);
                    }
                    if (!countInCells(m_fine, m_bounds, r, counts.data(), fine.oneCell[j]))
                        fine.wide[g].push_back(std::uint32_t(j));
                    ++j;
                });
            });
        }
    });
    m_stale.assign(m_items.size(), 0);
    m_size = m_items.size();
    m_heldPoints = live;
    for (const auto &groupCurves : curves)
        m_curveBoxes.insert(m_curveBoxes.end(), groupCurves.begin(), groupCurves.end());

    std::vector<std::uint32_t> wide;
    placeCounted(m_fine, fine, nullptr, wide);
    fine = CellCount{};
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
