#include "engine/spatialindex.h"

#include "core/records.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Items that would cover more cells than this are asked on every question.
constexpr std::size_t maxCellsPerItem = 64;
// The coarse grid's cells are this many fine cells wide.
constexpr double coarseFactor = 16.0;

// The cell (0 to count - 1) of an offset from the grid's origin; offsets far
// outside the grid, however large, go to the nearest border cell.
int cellOf(double offset, double cellSize, int count)
{
    const double cell = std::floor(offset / cellSize);
    if (!(cell > 0))
        return 0;
    return cell >= double(count - 1) ? count - 1 : int(cell);
}

// Sizes a grid to cells of cellSize over a width x height area from its
// corner and fills it: forEach(add) calls add(cell, value) for each entry,
// the same twice (the first time counts, the second places).
template <class Grid, class ForEach>
void fillCells(Grid &grid, double cellSize, double width, double height, ForEach forEach)
{
    grid.cellSize = cellSize;
    grid.columns = std::clamp(int(width / cellSize) + 1, 1, 4096);
    grid.rows = std::clamp(int(height / cellSize) + 1, 1, 4096);
    grid.start.assign(std::size_t(grid.columns) * grid.rows + 1, 0);
    forEach([&grid](std::size_t cell, std::uint32_t) { ++grid.start[cell + 1]; });
    for (std::size_t i = 1; i < grid.start.size(); ++i)
        grid.start[i] += grid.start[i - 1];
    grid.items.assign(grid.start.back(), 0);
    std::vector<std::uint32_t> fill(grid.start.begin(), grid.start.end() - 1);
    forEach([&grid, &fill](std::size_t cell, std::uint32_t value) { grid.items[fill[cell]++] = value; });
}

// On average a long straight piece passes through about this many cells
// of the grid of long pieces.
constexpr double cellsPerLongPiece = 6.0;

bool live(const punkttype *p) { return isLivePoint(*p); }

void grow(SpatialRect &r, double x, double y)
{
    r.xMin = std::min(r.xMin, x);
    r.yMin = std::min(r.yMin, y);
    r.xMax = std::max(r.xMax, x);
    r.yMax = std::max(r.yMax, y);
}

SpatialRect pointRect(const punkttype *p) { return {p->xp, p->yp, p->xp, p->yp}; }

bool meets(const SpatialRect &a, const SpatialRect &b)
{
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// Whether the straight piece from (ax, ay) to (bx, by) meets the rectangle
// (edges included): its box meets it and the rectangle's corners do not all
// lie strictly on one side of its line.
bool pieceMeets(double ax, double ay, double bx, double by, const SpatialRect &r)
{
    if (std::max(ax, bx) < r.xMin || std::min(ax, bx) > r.xMax || std::max(ay, by) < r.yMin ||
        std::min(ay, by) > r.yMax)
        return false;
    const double dx = bx - ax, dy = by - ay;
    const auto side = [&](double x, double y) { return dx * (y - ay) - dy * (x - ax); };
    const double s1 = side(r.xMin, r.yMin), s2 = side(r.xMax, r.yMin), s3 = side(r.xMin, r.yMax),
                 s4 = side(r.xMax, r.yMax);
    return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}

bool isStraightPiece(const SpatialItem &item)
{
    return item.kind == SpatialItem::Segment || item.kind == SpatialItem::ClosingEdge;
}

// Whether the item meets the rectangle by its box, and a straight piece,
// when asked, by itself.
bool itemMeets(const SpatialItem &item, const SpatialRect &itemBox, const SpatialRect &rect, bool piecesThemselves)
{
    if (!meets(itemBox, rect))
        return false;
    return !piecesThemselves || !isStraightPiece(item) ||
           pieceMeets(item.start->xp, item.start->yp, item.end->xp, item.end->yp, rect);
}

// Grows r by the circle through three points (nothing when they lie on a line).
void growByCircle(SpatialRect &r, const punkttype *a, const punkttype *b, const punkttype *c)
{
    const double bx = b->xp - a->xp, by = b->yp - a->yp, cx = c->xp - a->xp, cy = c->yp - a->yp;
    const double d = 2.0 * (bx * cy - by * cx);
    if (d == 0.0)
        return;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    const double radius = std::hypot(ux, uy);
    grow(r, a->xp + ux - radius, a->yp + uy - radius);
    grow(r, a->xp + ux + radius, a->yp + uy + radius);
}

// The box of the curve object from first to last (live points only).
SpatialRect curveRect(const punkttype *first, const punkttype *last)
{
    SpatialRect r = pointRect(first);
    bool spline = false;
    const punkttype *before = nullptr, *prev = nullptr;
    for (const punkttype *p = first;; p = p->next) {
        if (!live(p)) {
            if (p == last)
                break;
            continue;
        }
        grow(r, p->xp, p->yp);
        if (prev != nullptr && prev->gkod == gkSplineVertex)
            spline = true;
        if (before != nullptr && prev->gkod == gkArcVertex)
            growByCircle(r, before, prev, p);
        before = prev;
        prev = p;
        if (p == last)
            break;
    }
    if (spline) {
        const double margin = 0.25 * std::max(r.xMax - r.xMin, r.yMax - r.yMin);
        r = {r.xMin - margin, r.yMin - margin, r.xMax + margin, r.yMax + margin};
    }
    return r;
}

// The box of an item worked out from its records.
SpatialRect boxFromRecords(const SpatialItem &item)
{
    switch (item.kind) {
    case SpatialItem::Point:
        return pointRect(item.end);
    case SpatialItem::Segment:
    case SpatialItem::ClosingEdge: {
        SpatialRect r = pointRect(item.start);
        grow(r, item.end->xp, item.end->yp);
        return r;
    }
    case SpatialItem::Curve:
        break;
    }
    return curveRect(item.start, item.end);
}

// Forms the items of the live points, one point at a time in list order:
// the point, and the pieces that end at it.
struct ItemWalk {
    punkttype *objectStart = nullptr;
    punkttype *prev = nullptr;  // the live point before
    int vertices = 0;           // of the object so far

    template <class Take>
    void step(punkttype *p, Take take)
    {
        const int g0 = prev == nullptr ? int(gkLonePoint) : int(prev->gkod);
        if (endsObject(g0)) {
            objectStart = p;
            vertices = 0;
        }
        ++vertices;
        take(SpatialItem{SpatialItem::Point, p, p});
        if (g0 == gkVertex)
            take(SpatialItem{SpatialItem::Segment, prev, p});
        // Every closed object closes straight but a whole circle (just the
        // three vertices "3,3,8"; engine/outlinepieces.h).
        const bool wholeCircle = vertices == 3 && g0 == gkArcVertex && objectStart->gkod == gkArcVertex;
        if (p->gkod == gkClosedEnd && !wholeCircle && p != objectStart)
            take(SpatialItem{SpatialItem::ClosingEdge, objectStart, p});
        if ((p->gkod == gkClosedEnd || p->gkod == gkOpenEnd) && (g0 == gkSplineVertex || g0 == gkArcVertex))
            take(SpatialItem{SpatialItem::Curve, objectStart, p});
        prev = p;
    }
};

std::uint64_t mixed(std::uint64_t v)
{
    v ^= v >> 31;
    v *= 0x7fb5d329728ea185ull;
    v ^= v >> 27;
    v *= 0x81dadef4bc2dd44dull;
    return v ^ (v >> 33);
}

// What the items of a live point take from the point itself: its position
// and geometry code.
std::uint64_t pointState(const punkttype *p)
{
    std::uint64_t x, y;
    std::memcpy(&x, &p->xp, sizeof x);
    std::memcpy(&y, &p->yp, sizeof y);
    return mixed(x ^ mixed(y ^ mixed(std::uint64_t(std::uint8_t(p->gkod)) + 1)));
}

punkttype *liveBefore(const punkttype *p)
{
    punkttype *q = p->prev;
    while (q != nullptr && !live(q))
        q = q->prev;
    return q;
}

punkttype *liveAfter(const punkttype *p)
{
    punkttype *q = p->next;
    while (q != nullptr && !live(q))
        q = q->next;
    return q;
}

// The first live point of the object that p belongs to or (when the live
// point before p ends an object) begins.
punkttype *objectStartOf(punkttype *p)
{
    punkttype *first = p;
    for (punkttype *q = liveBefore(p); q != nullptr && !endsObject(q->gkod); q = liveBefore(q))
        first = q;
    return first;
}

constexpr int rankShift = 24;
// More points than this taken in one by one cost more than a pass.
constexpr std::size_t maxPendingInserts = 64;
// Nor are more items kept beside the grid than this.
constexpr std::size_t maxExtraItems = 20000;
// Nor do more changed points than this in one pass cost less than a build.
constexpr std::size_t maxChangedPoints = 2000;
// How far a pass looks ahead among the indexed points for a point of the
// list before taking it as new: the points passed over left the list.
constexpr int lookAhead = 32;
// A pass keeps every this many-th record of the list (documentListMarks).
constexpr std::size_t listMarkStep = 16384;

std::vector<punkttype *> &pendingInserts()
{
    static std::vector<punkttype *> points;
    return points;
}

}  // namespace

// Beyond maxPendingInserts the next question makes a pass over the list
// anyway: the points need not be kept.
void notePointInserted(punkttype *point)
{
    std::vector<punkttype *> &pending = pendingInserts();
    if (pending.size() <= maxPendingInserts)
        pending.push_back(point);
}

// The Point items of the index that are not stale, in the order of their
// ranks (the list order when they were worked out), with the state each was
// worked out from. A position is small, so that a look ahead copies it.
class SpatialIndex::PointOrder {
public:
    struct Position {
        std::size_t grid = 0;     // index into m_items
        std::size_t ordinal = 0;  // Point items of the grid before it
        std::size_t extra = 0;    // index into m_sortedExtras
    };

    explicit PointOrder(const SpatialIndex &index) : m_index(index)
    {
        for (const Extra &extra : index.m_extra)
            if (!extra.stale && extra.item.kind == SpatialItem::Point)
                m_sortedExtras.push_back(&extra);
        std::sort(m_sortedExtras.begin(), m_sortedExtras.end(),
                  [](const Extra *a, const Extra *b) { return a->rank < b->rank; });
    }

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
            settle(at);
        } else {
            ++at.extra;
        }
    }

    // Past the last Point item.
    Position end() const
    {
        return Position{m_index.m_items.size(), m_index.m_pointStates.size(), m_sortedExtras.size()};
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
        const bool extraBefore = at.extra > 0;
        if (!inGrid && !extraBefore)
            return false;
        if (inGrid && (!extraBefore || m_index.rankOf(items[grid]) > m_sortedExtras[at.extra - 1]->rank)) {
            at.grid = grid;
            at.ordinal = ordinal;
        } else {
            --at.extra;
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
    std::vector<const Extra *> m_sortedExtras;
};

bool SpatialIndex::inGrid(const SpatialItem &item) const
{
    return !m_items.empty() && &item >= m_items.data() && &item < m_items.data() + m_items.size();
}

const SpatialIndex::Extra &SpatialIndex::extraOf(const SpatialItem &item) const
{
    return reinterpret_cast<const Extra &>(item);
}

std::uint64_t SpatialIndex::rankOf(const SpatialItem &item) const
{
    if (inGrid(item))
        return std::uint64_t(&item - m_items.data() + 1) << rankShift;
    return extraOf(item).rank;
}

bool SpatialIndex::staleAt(std::size_t i) const
{
    return std::atomic_ref<char>(const_cast<char &>(m_stale[i])).load(std::memory_order_relaxed) != 0;
}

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

bool SpatialIndex::isStale(const SpatialItem &item) const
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
    for (std::size_t i = std::size_t(&extraOf(*first) - m_extra.data()) + 1;
         i < m_extra.size() && m_extra[i].item.kind != SpatialItem::Point && m_extra[i].item.end == first->end; ++i)
        f(m_extra[i].item);
}

std::uint64_t SpatialIndex::lastRankOf(const SpatialItem *first) const
{
    std::uint64_t rank = 0;
    forItemsOf(first, [this, &rank](const SpatialItem &item) { rank = std::max(rank, rankOf(item)); });
    return rank;
}

SpatialRect SpatialIndex::box(const SpatialItem &item) const
{
    if (m_searchList)
        return boxFromRecords(item);
    if (!inGrid(item))
        return extraOf(item).box;
    // A curve's box is kept, as working it out walks its vertices.
    if (item.kind != SpatialItem::Curve)
        return boxFromRecords(item);
    const auto it = std::lower_bound(m_curveBoxes.begin(), m_curveBoxes.end(), &item,
                                     [](const auto &entry, const SpatialItem *key) { return entry.first < key; });
    return it->second;
}

void SpatialIndex::fillGrid(Grid &grid, double cellSize, const std::vector<std::uint32_t> *only,
                            std::vector<std::uint32_t> &tooWide) const
{
    const SpatialRect &bounds = m_bounds;
    const double width = std::max(bounds.xMax - bounds.xMin, 1e-9);
    const double height = std::max(bounds.yMax - bounds.yMin, 1e-9);
    tooWide.clear();
    const std::size_t count = only ? only->size() : m_items.size();
    auto itemAt = [only](std::size_t k) { return only ? (*only)[k] : std::uint32_t(k); };
    bool counting = true;
    fillCells(grid, cellSize, width, height, [&](auto add) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t i = itemAt(k);
            const SpatialRect r = box(m_items[i]);
            const int c0 = cellOf(r.xMin - bounds.xMin, cellSize, grid.columns);
            const int c1 = cellOf(r.xMax - bounds.xMin, cellSize, grid.columns);
            const int r0 = cellOf(r.yMin - bounds.yMin, cellSize, grid.rows);
            const int r1 = cellOf(r.yMax - bounds.yMin, cellSize, grid.rows);
            if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > maxCellsPerItem) {
                if (counting)
                    tooWide.push_back(i);
                continue;
            }
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col)
                    add(std::size_t(row) * grid.columns + col, i);
        }
        counting = false;
    });
}

template <class F>
void SpatialIndex::forCellItems(const Grid &grid, const SpatialRect &bounds, const SpatialRect &rect, F f)
{
    const int c0 = cellOf(rect.xMin - bounds.xMin, grid.cellSize, grid.columns);
    const int c1 = cellOf(rect.xMax - bounds.xMin, grid.cellSize, grid.columns);
    const int r0 = cellOf(rect.yMin - bounds.yMin, grid.cellSize, grid.rows);
    const int r1 = cellOf(rect.yMax - bounds.yMin, grid.cellSize, grid.rows);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            const std::size_t cell = std::size_t(row) * grid.columns + col;
            for (std::uint32_t k = grid.start[cell]; k < grid.start[cell + 1]; ++k)
                f(grid.items[k]);
        }
}

// The cells of a grid from (0, 0) that the straight piece from (x0, y0) to
// (x1, y1) passes through, each column it crosses with the rows of the
// piece's stretch in it, all widened by slack; f gets each cell's number.
template <class F>
static void forPathCells(int columns, int rows, double cellSize, double x0, double y0, double x1, double y1,
                         double slack, F f)
{
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0, dy = y1 - y0;
    const auto yAt = [&](double x) { return y0 + std::clamp((x - x0) / dx, 0.0, 1.0) * dy; };
    const int c0 = cellOf(x0 - slack, cellSize, columns), c1 = cellOf(x1 + slack, cellSize, columns);
    for (int col = c0; col <= c1; ++col) {
        // An upright piece has its whole height in every column it is near.
        const bool upright = !(dx > 0.0);
        const double ya = col == c0 || upright ? y0 : yAt(col * cellSize);
        const double yb = col == c1 || upright ? y1 : yAt((col + 1) * cellSize);
        const int r0 = cellOf(std::min(ya, yb) - slack, cellSize, rows);
        const int r1 = cellOf(std::max(ya, yb) + slack, cellSize, rows);
        for (int row = r0; row <= r1; ++row)
            f(std::size_t(row) * columns + col);
    }
}

void SpatialIndex::fillWidePaths()
{
    m_wideBoxed.clear();
    double length = 0.0;
    std::size_t straight = 0;
    for (std::uint32_t k = 0; k < m_wideShapes.size(); ++k) {
        const WideShape &w = m_wideShapes[k];
        if (!w.straight) {
            m_wideBoxed.push_back(k);
            continue;
        }
        length += std::fabs(double(w.x1) - w.x0) + std::fabs(double(w.y1) - w.y0);
        ++straight;
    }
    const double width = std::max(m_bounds.xMax - m_bounds.xMin, 1e-9);
    const double height = std::max(m_bounds.yMax - m_bounds.yMin, 1e-9);
    const double cellSize =
        std::max(length / (std::max<std::size_t>(straight, 1) * cellsPerLongPiece), m_coarse.cellSize);
    // Wider than float rounding of the shapes.
    const double slack = 1e-6 * (std::max(width, height) + std::fabs(m_bounds.xMin) + std::fabs(m_bounds.yMin)) + 1e-6;
    Grid &grid = m_widePaths;
    fillCells(grid, cellSize, width, height, [&](auto add) {
        for (std::uint32_t k = 0; k < m_wideShapes.size(); ++k) {
            const WideShape &w = m_wideShapes[k];
            if (w.straight)
                forPathCells(grid.columns, grid.rows, grid.cellSize, w.x0, w.y0, w.x1, w.y1, slack,
                             [&](std::size_t cell) { add(cell, k); });
        }
    });
}

// Nothing moved since the index last looked: a grid Point item lies in the
// fine cell of its point.
const SpatialItem *SpatialIndex::pointItemOf(const punkttype *point) const
{
    const SpatialItem *found = nullptr;
    const SpatialRect at = pointRect(point);
    if (!m_items.empty() && meets(m_bounds, at))
        forCellItems(m_fine, m_bounds, at, [&](std::uint32_t i) {
            if (m_items[i].kind == SpatialItem::Point && m_items[i].end == point && !m_stale[i])
                found = &m_items[i];
        });
    if (found != nullptr)
        return found;
    for (const Extra &extra : m_extra)
        if (!extra.stale && extra.item.kind == SpatialItem::Point && extra.item.end == point)
            return &extra.item;
    return nullptr;
}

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
    std::vector<Extra>().swap(m_extra);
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
}

void SpatialIndex::searchTheList()
{
    release();
    m_searchList = true;
}

void SpatialIndex::buildGrid()
{
    m_items.clear();
    m_items.reserve(std::size_t(numPkt) * 2);
    m_pointStates.clear();
    m_pointStates.reserve(std::size_t(numPkt));
    m_curveBoxes.clear();
    m_extra.clear();
    m_extra.reserve(maxExtraItems);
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
    // The items in list order.
    ItemWalk walk;
    m_marks.clear();
    std::size_t records = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (records++ % listMarkStep == 0)
            m_marks.push_back(p);
        if (live(p)) {
            m_pointStates.push_back(pointState(p));
            walk.step(p, [this](const SpatialItem &item) { m_items.push_back(item); });
        }
    }
    m_stale.assign(m_items.size(), 0);
    m_size = m_items.size();
    for (const SpatialItem &item : m_items)
        if (item.kind == SpatialItem::Curve)
            m_curveBoxes.emplace_back(&item, curveRect(item.start, item.end));

    // The grid: about two items a cell over the box of all points.
    m_bounds = {0.0, 0.0, 0.0, 0.0};
    bool first = true;
    for (const SpatialItem &item : m_items) {
        const SpatialRect r = box(item);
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
        const SpatialRect r = box(item);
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

SpatialAnswer SpatialIndex::within(const SpatialRect &rect, Pieces pieces) const
{
    return itemsMeeting(rect, pieces, false);
}

// The items are formed as a build forms them, in the same order, and each
// is taken when it meets the rectangle: the answer of the grid.
SpatialAnswer SpatialIndex::itemsOfTheList(const SpatialRect &rect, Pieces pieces, bool pointsOnly) const
{
    const bool themselves = pieces == Pieces::themselves;
    auto own = std::make_shared<std::vector<SpatialItem>>();
    ItemWalk walk;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!live(p))
            continue;
        walk.step(p, [&](const SpatialItem &item) {
            if ((!pointsOnly || item.kind == SpatialItem::Point) &&
                itemMeets(item, boxFromRecords(item), rect, themselves))
                own->push_back(item);
        });
    }
    SpatialAnswer answer;
    answer.reserve(own->size());
    for (const SpatialItem &item : *own)
        answer.push_back(&item);
    answer.m_own = std::move(own);
    return answer;
}

// Stale items are passed over before their box is asked: their points may
// have moved or left the list.
SpatialAnswer SpatialIndex::itemsMeeting(const SpatialRect &rect, Pieces pieces, bool pointsOnly) const
{
    if (m_searchList)
        return itemsOfTheList(rect, pieces, pointsOnly);
    const bool themselves = pieces == Pieces::themselves;
    std::vector<std::uint32_t> found;
    auto take = [&](std::uint32_t i) {
        if (!m_stale[i] && (!pointsOnly || m_items[i].kind == SpatialItem::Point) &&
            itemMeets(m_items[i], box(m_items[i]), rect, themselves))
            found.push_back(i);
    };
    // A Point item's box is one cell of the fine grid: the points alone ask
    // nothing else.
    if (!pointsOnly) {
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
    if (!m_items.empty() && meets(m_bounds, rect)) {
        forCellItems(m_fine, m_bounds, rect, take);
        if (!pointsOnly)
            forCellItems(m_coarse, m_bounds, rect, take);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    SpatialAnswer items;
    items.reserve(found.size());
    for (std::uint32_t i : found)
        items.push_back(&m_items[i]);
    bool later = false;
    for (const Extra &extra : m_extra)
        if (!extra.stale && (!pointsOnly || extra.item.kind == SpatialItem::Point) &&
            itemMeets(extra.item, extra.box, rect, themselves)) {
            items.push_back(&extra.item);
            later = true;
        }
    // Grid and later items together, in the order of the list.
    if (later)
        std::sort(items.begin(), items.end(),
                  [this](const SpatialItem *a, const SpatialItem *b) { return rankOf(*a) < rankOf(*b); });
    return items;
}

bool SpatialIndex::replaceItems(std::vector<Held> &run, std::uint64_t low, std::uint64_t high)
{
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

bool SpatialIndex::addInserted(punkttype *point)
{
    if (!live(point))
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
    return replaceItems(run, low, high);
}

bool SpatialIndex::update()
{
    // The live points of the list are set beside the indexed points in
    // order. A point the index holds with the same position and geometry
    // code keeps its items; indexed points passed over left the list (or
    // died), and their items go; a point that moved, changed code, is new
    // or follows points that went, marks its surroundings for new items:
    // from the start of its object to the first object end after it.
    //
    // In a long list a second thread reads the records of the list's tail,
    // from the last one backwards, while this one takes the head and sets
    // it beside the index: the helper reads half of the records, this
    // thread the rest. The helper only reads the list; what it found
    // (point, state, geometry code) is set beside the index here, after the
    // head, in list order.
    const PointOrder order(*this);
    PointOrder::Position at = order.first();
    std::vector<Held> run;  // the live points from the start of the current object (or marked run) on
    const SpatialItem *beforeRun = nullptr;  // the items of the live point before run
    int lastGkod = gkLonePoint;              // the geometry code of run's last point
    bool marked = false, openAfterChange = false;
    std::size_t changes = 0;
    auto replaceRun = [&](std::uint64_t high) {
        return replaceItems(run, beforeRun == nullptr ? 0 : lastRankOf(beforeRun), high);
    };
    // One live point of the list in order; false when the index cannot
    // follow (the caller builds it again).
    auto visit = [&](punkttype *p, std::uint64_t state, int gkod) {
        Held held{p, nullptr};
        bool changed = true;
        // Most points are the next indexed point, as they were.
        if (const SpatialItem *next = order.item(at); next != nullptr && next->end == p) {
            held.items = next;
            changed = order.state(at) != state;
            order.next(at);
        } else {
            PointOrder::Position probe = at;
            for (int k = 0; k <= lookAhead; ++k) {
                const SpatialItem *item = order.item(probe);
                if (item == nullptr)
                    break;
                if (item->end == p) {
                    bool went = false;
                    for (; order.item(at) != item; order.next(at), went = true)
                        forItemsOf(order.item(at), [this](const SpatialItem &gone) { markStale(gone); });
                    held.items = item;
                    changed = went || order.state(at) != state;
                    order.next(at);
                    break;
                }
                order.next(probe);
            }
        }

        const bool beginsObject = run.empty() || endsObject(lastGkod);
        if (beginsObject && !openAfterChange) {
            // The run before p is complete.
            if (marked && !changed) {
                if (!replaceRun(rankOf(*held.items)))
                    return false;
                marked = false;
            }
            if (!marked) {
                if (!run.empty())
                    beforeRun = run.back().items;
                run.clear();
            }
        }
        run.push_back(held);
        lastGkod = gkod;
        if (changed) {
            if (++changes > maxChangedPoints)
                return false;
            marked = true;
            openAfterChange = true;
        } else if (openAfterChange && endsObject(gkod)) {
            openAfterChange = false;
        }
        return true;
    };

    // Leading points as the index holds them, in its order, need no visit:
    // they are followed, keeping where their last object began, up to the
    // first point that is not; the visits then begin at the start of the
    // object that point belongs to or follows.
    struct Lead {
        bool on = true;
        PointOrder::Position objectAt;           // the object's first point in the order
        punkttype *objectStart = nullptr;        // and in the list
        const SpatialItem *beforeObject = nullptr;  // the items of the live point before it
        const SpatialItem *last = nullptr;       // the items of the last point followed
        int lastGkod = gkOpenEnd;
    } lead;
    auto followOrVisit = [&](punkttype *p, std::uint64_t state, int gkod) {
        if (lead.on) {
            if (const SpatialItem *next = order.item(at);
                next != nullptr && next->end == p && order.state(at) == state) {
                if (endsObject(lead.lastGkod)) {
                    lead.objectStart = p;
                    lead.objectAt = at;
                    lead.beforeObject = lead.last;
                }
                lead.last = next;
                lead.lastGkod = gkod;
                order.next(at);
                return true;
            }
            lead.on = false;
            if (lead.objectStart != nullptr) {
                at = lead.objectAt;
                beforeRun = lead.beforeObject;
                for (punkttype *q = lead.objectStart; q != p; q = q->next)
                    if (live(q) && !visit(q, pointState(q), q->gkod))
                        return false;
            }
        }
        return visit(p, state, gkod);
    };

    // The helper's share: this many undeleted records (numPkt counts them)
    // from the tail, at most as many as its buffers hold (laid out by build).
    // As it reads, it sets its points beside the indexed points from the
    // last one backwards, as long as each is the point indexed there and as
    // it was: those points (unchanged, of the list's tail) need no visit
    // here once the visits have come to them with nothing left open.
    std::size_t share =
        std::size_t(numPkt) >= m_twoThreadsFrom ? std::min(m_tailPoints.size(), std::size_t(numPkt) / 2) : 0;
    std::size_t tailCount = 0;
    punkttype *tailFront = nullptr;  // the first record of the helper's share (nil: none)
    std::size_t unchangedTail = 0;   // m_tailPoints[0, unchangedTail) are as indexed, in order
    std::vector<punkttype *> tailMarks;
    // What the helper threw (no memory for its marks): thrown again here
    // once it has ended.
    std::exception_ptr tailFailure;
    std::jthread helper;
    auto readTailPart = [this, share, &order, &tailCount, &tailFront, &unchangedTail, &tailMarks] {
        std::size_t undeleted = 0, n = 0, records = 0;
        punkttype *front = nullptr;
        PointOrder::Position at = order.end();
        bool matching = true;
        for (punkttype *q = pktLast; q != nullptr && undeleted < share; q = q->prev) {
            if (live(q)) {
                const std::uint64_t state = pointState(q);
                m_tailPoints[n] = TailPoint{q, state};
                m_tailCodes[n] = q->gkod;
                ++n;
                if (matching) {
                    PointOrder::Position before = at;
                    matching = order.previous(before) && order.item(before)->end == q && order.state(before) == state;
                    if (matching) {
                        at = before;
                        unchangedTail = n;
                    }
                }
            }
            if (q->slettet == 0)
                ++undeleted;
            if (++records % listMarkStep == 0)
                tailMarks.push_back(q);
            front = q;
        }
        tailCount = n;
        tailFront = front;
    };
    auto readTail = [readTailPart, &tailFailure] {
        try {
            readTailPart();
        } catch (...) {
            tailFailure = std::current_exception();
        }
    };
    if (share > 0) {
        try {
            helper = std::jthread(readTail);
        } catch (const std::system_error &) {
            share = 0;  // no thread to be had: this one reads the whole list
        }
    }
    // The head meanwhile: the undeleted records before the helper's share.
    m_marks.clear();
    std::size_t records = 0;
    auto markRecord = [this, &records](punkttype *q) {
        if (records++ % listMarkStep == 0)
            m_marks.push_back(q);
    };
    punkttype *p = pktFirst;
    if (share > 0) {
        const std::size_t head = std::size_t(numPkt) - share;
        for (std::size_t undeleted = 0; p != nullptr && undeleted < head; p = p->next) {
            markRecord(p);
            if (live(p) && !followOrVisit(p, pointState(p), p->gkod))
                return false;
            if (p->slettet == 0)
                ++undeleted;
        }
        helper.join();
        if (tailFailure)
            std::rethrow_exception(tailFailure);
    }
    // Then on to the helper's first record: the deleted records before it.
    // A count of points that does not match the list shows here, when the
    // head ran past that record: the index is built anew.
    for (; p != tailFront; p = p->next) {
        if (p == nullptr)
            return false;
        markRecord(p);
        if (live(p) && !followOrVisit(p, pointState(p), p->gkod))
            return false;
    }
    m_marks.insert(m_marks.end(), tailMarks.rbegin(), tailMarks.rend());
    // The helper's points in list order. Once the visits, with nothing left
    // open, stand at the indexed point that is the next one of its
    // unchanged tail, the rest are the indexed points as they were, in
    // order. That need not be the first of them: after points that went
    // just before it, the visit of the first steps over their items, and
    // the run it opens is closed a few points on.
    bool restUnchanged = false;
    for (std::size_t k = tailCount; k-- > 0;) {
        if (k < unchangedTail && !marked && !openAfterChange) {
            const SpatialItem *next = order.item(at);
            if (next != nullptr && next->end == m_tailPoints[k].point && order.state(at) == m_tailPoints[k].state) {
                restUnchanged = true;
                break;
            }
        }
        if (!followOrVisit(m_tailPoints[k].point, m_tailPoints[k].state, m_tailCodes[k]))
            return false;
    }
    if (restUnchanged)
        return true;

    if (marked && !replaceRun(~std::uint64_t(0) >> 1))
        return false;
    for (; order.item(at) != nullptr; order.next(at))
        forItemsOf(order.item(at), [this](const SpatialItem &gone) { markStale(gone); });
    return true;
}

void SpatialIndex::setTwoThreadsFrom(std::size_t points) { m_twoThreadsFrom = points; }

SpatialAnswer SpatialIndex::near(double x, double y, double radius) const
{
    return within({x - radius, y - radius, x + radius, y + radius}, Pieces::themselves);
}

SpatialAnswer SpatialIndex::pointsNear(double x, double y, double radius) const
{
    return itemsMeeting({x - radius, y - radius, x + radius, y + radius}, Pieces::themselves, true);
}

namespace {

// The document's index and the state of the list it was last brought up to.
struct DocumentIndex {
    SpatialIndex index;
    bool built = false;
    unsigned generation = 0, edits = 0, snapshots = 0;
};

DocumentIndex &documentIndex()
{
    static DocumentIndex theIndex;
    return theIndex;
}

std::function<void(const QString &)> &noIndexTeller()
{
    static std::function<void(const QString &)> tell;
    return tell;
}

}  // namespace

void setNoIndexTeller(std::function<void(const QString &)> tell) { noIndexTeller() = std::move(tell); }

void resetDocumentSpatialIndex()
{
    documentIndex() = DocumentIndex{};
    pendingInserts().clear();
    noIndexTeller() = nullptr;
}

const std::vector<punkttype *> &documentListMarks()
{
    static const std::vector<punkttype *> none;
    const DocumentIndex &d = documentIndex();
    // Records are freed, and links other than insertPkt's changed, only
    // with a new generation or a raised pointListEdits.
    if (!d.built || d.generation != documentGeneration || d.edits != pointListEdits)
        return none;
    return d.index.listMarks();
}

const SpatialIndex &documentSpatialIndex()
{
    DocumentIndex &d = documentIndex();
    SpatialIndex &index = d.index;
    bool &built = d.built;
    unsigned &generation = d.generation, &edits = d.edits, &snapshots = d.snapshots;
    std::vector<punkttype *> &pending = pendingInserts();
    auto seen = [&]() -> const SpatialIndex & {
        pending.clear();
        generation = documentGeneration;
        edits = pointListEdits;
        snapshots = pointListSnapshots;
        return index;
    };
    auto rebuild = [&]() -> const SpatialIndex & {
        index.build();
        built = true;
        return seen();
    };
    try {
        if (!built || generation != documentGeneration)
            return rebuild();
        // Nothing to bring up to the list: each question walks it.
        if (index.searchesTheList())
            return seen();
        if (edits != pointListEdits || snapshots != pointListSnapshots || pending.size() > maxPendingInserts)
            return index.update() ? seen() : rebuild();
        for (punkttype *p : pending)
            if (!index.addInserted(p))
                return index.update() ? seen() : rebuild();
        return seen();
    } catch (const std::bad_alloc &) {
        // An index brought up to the list in part would miss items: the
        // questions walk the list until the next document.
        traceLog(QStringLiteral("documentSpatialIndex: no memory for the index of %1 points, the list is searched")
                     .arg(numPkt));
        index.searchTheList();
        built = true;
        if (const auto &tell = noIndexTeller())
            tell(noIndexMessage);
        return seen();
    }
}

namespace {

// The world position of map pixel (px, py) and the world length of the
// diagonal of the square of `pixels` pixels around it.
struct PixelReach {
    double x = 0.0, y = 0.0, radius = 0.0;
};

PixelReach reachOfPixel(int px, int py, int pixels)
{
    double x0, y0, x1, y1;
    PixelReach reach;
    screenToWorld(px - pixels, py - pixels, x0, y0);
    screenToWorld(px + pixels, py + pixels, x1, y1);
    screenToWorld(px, py, reach.x, reach.y);
    reach.radius = std::hypot(x1 - x0, y1 - y0);
    return reach;
}

}  // namespace

SpatialAnswer documentItemsNearPixel(int px, int py, int pixels)
{
    const PixelReach reach = reachOfPixel(px, py, pixels);
    return documentSpatialIndex().near(reach.x, reach.y, reach.radius);
}

SpatialAnswer documentPointsNearPixel(int px, int py, int pixels)
{
    const PixelReach reach = reachOfPixel(px, py, pixels);
    return documentSpatialIndex().pointsNear(reach.x, reach.y, reach.radius);
}
