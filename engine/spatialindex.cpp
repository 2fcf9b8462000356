#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Items that would cover more cells than this are asked on every question.
constexpr std::size_t maxCellsPerItem = 64;

// The cell (0 to count - 1) of an offset from the grid's origin; offsets far
// outside the grid, however large, go to the nearest border cell.
int cellOf(double offset, double cellSize, int count)
{
    const double cell = std::floor(offset / cellSize);
    if (!(cell > 0))
        return 0;
    return cell >= double(count - 1) ? count - 1 : int(cell);
}

bool live(const punkttype *p) { return p->slettet == 0 && !p->orto; }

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

// Forms the items of the live points, one point at a time in list order:
// the point, and the pieces that end at it.
struct ItemWalk {
    punkttype *objectStart = nullptr;
    punkttype *prev = nullptr;  // the live point before

    template <class Take>
    void step(punkttype *p, Take take)
    {
        const int g0 = prev == nullptr ? int(gkLonePoint) : int(prev->gkod);
        if (endsObject(g0))
            objectStart = p;
        take(SpatialItem{SpatialItem::Point, p, p});
        if (g0 == gkVertex)
            take(SpatialItem{SpatialItem::Segment, prev, p});
        if (p->gkod == gkClosedEnd && g0 != gkArcVertex && p != objectStart)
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

// One point's part of the list's sum.
std::uint64_t pointSum(const punkttype *p)
{
    std::uint64_t x, y;
    std::memcpy(&x, &p->xp, sizeof x);
    std::memcpy(&y, &p->yp, sizeof y);
    const auto state = std::uint64_t(std::uint8_t(p->gkod)) | std::uint64_t(p->orto) << 8 |
                       std::uint64_t(std::uint32_t(p->slettet)) << 16;
    return mixed(reinterpret_cast<std::uintptr_t>(p) ^ mixed(x ^ mixed(y ^ mixed(state))));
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

constexpr int rankShift = 24;
// More points than this taken in one by one cost more than building anew.
constexpr std::size_t maxPendingInserts = 64;
// Nor are more items kept beside the grid than this.
constexpr std::size_t maxExtraItems = 20000;

std::vector<punkttype *> &pendingInserts()
{
    static std::vector<punkttype *> points;
    return points;
}

}  // namespace

std::uint64_t listFingerprint()
{
    std::uint64_t sum = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        sum += pointSum(p);
    return sum;
}

void notePointInserted(punkttype *point) { pendingInserts().push_back(point); }

bool SpatialIndex::inGrid(const SpatialItem &item) const
{
    return !m_items.empty() && &item >= m_items.data() && &item < m_items.data() + m_items.size();
}

std::uint64_t SpatialIndex::rankOf(const SpatialItem &item) const
{
    if (inGrid(item))
        return std::uint64_t(&item - m_items.data() + 1) << rankShift;
    return reinterpret_cast<const Extra &>(item).rank;
}

void SpatialIndex::markStale(const SpatialItem &item)
{
    if (inGrid(item))
        m_stale[std::size_t(&item - m_items.data())] = 1;
    else
        reinterpret_cast<Extra &>(const_cast<SpatialItem &>(item)).stale = true;
}

bool SpatialIndex::isStale(const SpatialItem &item) const
{
    if (inGrid(item))
        return m_stale[std::size_t(&item - m_items.data())] != 0;
    return reinterpret_cast<const Extra &>(item).stale;
}

SpatialRect SpatialIndex::box(const SpatialItem &item) const
{
    if (!inGrid(item))
        return reinterpret_cast<const Extra &>(item).box;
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
    const auto it = std::lower_bound(m_curveBoxes.begin(), m_curveBoxes.end(), &item,
                                     [](const auto &entry, const SpatialItem *key) { return entry.first < key; });
    return it->second;
}

void SpatialIndex::build()
{
    m_items.clear();
    m_items.reserve(std::size_t(numPkt) * 2);
    m_curveBoxes.clear();
    m_extra.clear();
    m_fingerprint = 0;
    // The items in list order.
    ItemWalk walk;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        m_fingerprint += pointSum(p);
        if (live(p))
            walk.step(p, [this](const SpatialItem &item) { m_items.push_back(item); });
    }
    m_stale.assign(m_items.size(), 0);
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
    m_cellSize = std::max(std::sqrt(width * height / cells), std::max(width, height) / 4096.0);
    m_columns = std::clamp(int(width / m_cellSize) + 1, 1, 4096);
    m_rows = std::clamp(int(height / m_cellSize) + 1, 1, 4096);

    auto cellRange = [this](const SpatialRect &r, int &c0, int &r0, int &c1, int &r1) {
        c0 = cellOf(r.xMin - m_bounds.xMin, m_cellSize, m_columns);
        c1 = cellOf(r.xMax - m_bounds.xMin, m_cellSize, m_columns);
        r0 = cellOf(r.yMin - m_bounds.yMin, m_cellSize, m_rows);
        r1 = cellOf(r.yMax - m_bounds.yMin, m_cellSize, m_rows);
    };
    m_wide.clear();
    m_cellStart.assign(std::size_t(m_columns) * m_rows + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint32_t> fill;
        if (pass == 1) {
            for (std::size_t i = 1; i < m_cellStart.size(); ++i)
                m_cellStart[i] += m_cellStart[i - 1];
            m_cellItems.assign(m_cellStart.back(), 0);
            fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
        }
        for (std::uint32_t i = 0; i < m_items.size(); ++i) {
            int c0, r0, c1, r1;
            cellRange(box(m_items[i]), c0, r0, c1, r1);
            if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > maxCellsPerItem) {
                if (pass == 0)
                    m_wide.push_back(i);
                continue;
            }
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col) {
                    const std::size_t cell = std::size_t(row) * m_columns + col;
                    if (pass == 0)
                        ++m_cellStart[cell + 1];
                    else
                        m_cellItems[fill[cell]++] = i;
                }
        }
    }
}

std::vector<const SpatialItem *> SpatialIndex::within(const SpatialRect &rect) const
{
    if (m_extra.empty())
        return itemsMeeting(rect);
    // Grid and later items together, in the order of the list.
    std::vector<const SpatialItem *> items = itemsMeeting(rect);
    std::sort(items.begin(), items.end(),
              [this](const SpatialItem *a, const SpatialItem *b) { return rankOf(*a) < rankOf(*b); });
    return items;
}

std::vector<const SpatialItem *> SpatialIndex::itemsMeeting(const SpatialRect &rect) const
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i : m_wide)
        if (meets(box(m_items[i]), rect))
            found.push_back(i);
    if (!m_items.empty() && meets(m_bounds, rect)) {
        const int c0 = cellOf(rect.xMin - m_bounds.xMin, m_cellSize, m_columns);
        const int c1 = cellOf(rect.xMax - m_bounds.xMin, m_cellSize, m_columns);
        const int r0 = cellOf(rect.yMin - m_bounds.yMin, m_cellSize, m_rows);
        const int r1 = cellOf(rect.yMax - m_bounds.yMin, m_cellSize, m_rows);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                const std::size_t cell = std::size_t(row) * m_columns + col;
                for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                    if (meets(box(m_items[m_cellItems[k]]), rect))
                        found.push_back(m_cellItems[k]);
            }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<const SpatialItem *> items;
    items.reserve(found.size());
    for (std::uint32_t i : found)
        if (!m_stale[i])
            items.push_back(&m_items[i]);
    for (const Extra &extra : m_extra)
        if (!extra.stale && meets(extra.box, rect))
            items.push_back(&extra.item);
    return items;
}

bool SpatialIndex::addInserted(punkttype *point)
{
    if (!live(point) || m_extra.size() > maxExtraItems)
        return false;
    // The points whose items change: from the start of the object before
    // the new point (unless that object ended before it) to the end of the
    // object after it, which may now begin or end elsewhere.
    punkttype *before = liveBefore(point);
    punkttype *first = point;
    if (before != nullptr && !endsObject(before->gkod)) {
        first = before;
        for (punkttype *q = liveBefore(first); q != nullptr && !endsObject(q->gkod); q = liveBefore(q))
            first = q;
    }
    // The object after the point, whether the point goes on into it or ends
    // its own before it.
    punkttype *last = point;
    for (punkttype *q = liveAfter(point); q != nullptr; q = liveAfter(q)) {
        last = q;
        if (endsObject(q->gkod))
            break;
    }
    std::vector<const punkttype *> range;
    SpatialRect area = pointRect(first);
    for (punkttype *q = first;; q = liveAfter(q)) {
        range.push_back(q);
        grow(area, q->xp, q->yp);
        if (q == last)
            break;
    }
    std::sort(range.begin(), range.end());
    auto inRange = [&range](const punkttype *p) { return std::binary_search(range.begin(), range.end(), p); };

    // Their old items go; the new ones fit between the items of the live
    // points on either side.
    for (const SpatialItem *item : itemsMeeting(area))
        if (inRange(item->end) || inRange(item->start))
            markStale(*item);
    std::uint64_t low = 0, high = ~std::uint64_t(0) >> 1;
    if (const punkttype *left = liveBefore(first))
        for (const SpatialItem *item : itemsMeeting(pointRect(left)))
            if (item->end == left)
                low = std::max(low, rankOf(*item));
    if (const punkttype *right = liveAfter(last)) {
        std::uint64_t lowest = high;
        for (const SpatialItem *item : itemsMeeting(pointRect(right)))
            if (item->end == right)
                lowest = std::min(lowest, rankOf(*item));
        high = lowest;
    }
    std::vector<SpatialItem> fresh;
    ItemWalk walk;
    walk.prev = liveBefore(first);
    for (punkttype *q = first;; q = liveAfter(q)) {
        walk.step(q, [&fresh](const SpatialItem &item) { fresh.push_back(item); });
        if (q == last)
            break;
    }
    if (high <= low || (high - low) / (fresh.size() + 1) == 0)
        return false;
    const std::uint64_t step = (high - low) / (fresh.size() + 1);
    std::uint64_t rank = low;
    for (const SpatialItem &item : fresh) {
        Extra &extra = m_extra.emplace_back();
        extra.item = item;
        rank += step;
        extra.rank = rank;
        switch (item.kind) {
        case SpatialItem::Point:
            extra.box = pointRect(item.end);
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
    m_fingerprint += pointSum(point);
    return true;
}

std::vector<const SpatialItem *> SpatialIndex::near(double x, double y, double radius) const
{
    return within({x - radius, y - radius, x + radius, y + radius});
}

const SpatialIndex &documentSpatialIndex()
{
    static SpatialIndex index;
    static bool built = false;
    static unsigned builtAt = 0, checkedAt = 0;
    std::vector<punkttype *> &pending = pendingInserts();
    auto rebuild = [&pending]() -> const SpatialIndex & {
        index.build();
        pending.clear();
        built = true;
        builtAt = pointListEdits;
        checkedAt = pointListSnapshots;
        return index;
    };
    if (!built || builtAt != pointListEdits || pending.size() > maxPendingInserts)
        return rebuild();
    if (checkedAt != pointListSnapshots) {
        // A command may have moved points after its snapshot.
        std::uint64_t expected = index.fingerprint();
        for (const punkttype *p : pending)
            expected += pointSum(p);
        if (listFingerprint() != expected)
            return rebuild();
        checkedAt = pointListSnapshots;
    }
    for (punkttype *p : pending)
        if (!index.addInserted(p))
            return rebuild();
    pending.clear();
    return index;
}

std::vector<const SpatialItem *> documentItemsNearPixel(int px, int py, int pixels)
{
    double x0, y0, x1, y1, x, y;
    screenToWorld(px - pixels, py - pixels, x0, y0);
    screenToWorld(px + pixels, py + pixels, x1, y1);
    screenToWorld(px, py, x, y);
    return documentSpatialIndex().near(x, y, std::hypot(x1 - x0, y1 - y0));
}
