#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

SpatialRect SpatialIndex::box(const SpatialItem &item) const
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
    const auto it = std::lower_bound(m_curveBoxes.begin(), m_curveBoxes.end(), &item,
                                     [](const auto &entry, const SpatialItem *key) { return entry.first < key; });
    return it->second;
}

void SpatialIndex::build()
{
    m_items.clear();
    m_items.reserve(std::size_t(numPkt) * 2);
    m_curveBoxes.clear();
    m_orto.clear();
    // The items in list order.
    punkttype *objectStart = nullptr;
    punkttype *prev = nullptr;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->orto && p->slettet == 0)
            m_orto.push_back(p);
        if (!live(p))
            continue;
        const int g0 = prev == nullptr ? int(gkLonePoint) : int(prev->gkod);
        if (endsObject(g0))
            objectStart = p;
        m_items.push_back({SpatialItem::Point, p, p});
        if (g0 == gkVertex)
            m_items.push_back({SpatialItem::Segment, prev, p});
        if (p->gkod == gkClosedEnd && g0 != gkArcVertex && p != objectStart)
            m_items.push_back({SpatialItem::ClosingEdge, objectStart, p});
        if ((p->gkod == gkClosedEnd || p->gkod == gkOpenEnd) && (g0 == gkSplineVertex || g0 == gkArcVertex))
            m_items.push_back({SpatialItem::Curve, objectStart, p});
        prev = p;
    }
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
        items.push_back(&m_items[i]);
    return items;
}

std::vector<const SpatialItem *> SpatialIndex::near(double x, double y, double radius) const
{
    return within({x - radius, y - radius, x + radius, y + radius});
}

const SpatialIndex &documentSpatialIndex()
{
    static SpatialIndex index;
    static bool built = false;
    static unsigned builtAt = 0;
    if (!built || builtAt != pointListEdits) {
        index.build();
        built = true;
        builtAt = pointListEdits;
    }
    return index;
}
