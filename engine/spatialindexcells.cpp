#include "engine/spatialindexcells.h"

#include "engine/parallelpieces.h"
#include "engine/spatialindexboxes.h"
#include "engine/spatialindexitems.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Up to this many items beside the grid that came since its grid beside
// was filled are asked one by one, or up to a sixteenth of those filled.
constexpr std::size_t besideAskedOneByOne = 4096;
constexpr std::size_t besideFilledPerOneByOne = 16;

// On average a long straight piece passes through about this many cells
// of the grid of long pieces.
constexpr double cellsPerLongPiece = 6.0;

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

// Fills a grid of cellSize over bounds with the boxes forEachBox(put)
// gives, each as put(value, box), the same twice: the value goes into every
// cell its box touches, or to tooWide when that would be more than
// maxCellsPerItem cells.
template <class Grid, class ForEachBox>
void fillBoxes(Grid &grid, const SpatialRect &bounds, double cellSize, ForEachBox forEachBox,
               std::vector<std::uint32_t> &tooWide)
{
    using spatial::cellOf;
    const double width = std::max(bounds.xMax - bounds.xMin, 1e-9);
    const double height = std::max(bounds.yMax - bounds.yMin, 1e-9);
    tooWide.clear();
    bool counting = true;
    fillCells(grid, cellSize, width, height, [&](auto add) {
        forEachBox([&](std::uint32_t value, const SpatialRect &r) {
            const int c0 = cellOf(r.xMin - bounds.xMin, cellSize, grid.columns);
            const int c1 = cellOf(r.xMax - bounds.xMin, cellSize, grid.columns);
            const int r0 = cellOf(r.yMin - bounds.yMin, cellSize, grid.rows);
            const int r1 = cellOf(r.yMax - bounds.yMin, cellSize, grid.rows);
            if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > spatial::maxCellsPerItem) {
                if (counting)
                    tooWide.push_back(value);
                return;
            }
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col)
                    add(std::size_t(row) * grid.columns + col, value);
        });
        counting = false;
    });
}

// The cells of a grid from (0, 0) that the straight piece from (x0, y0) to
// (x1, y1) passes through, each column it crosses with the rows of the
// piece's stretch in it, all widened by slack; f gets each cell's number.
template <class F>
void forPathCells(int columns, int rows, double cellSize, double x0, double y0, double x1, double y1, double slack,
                  F f)
{
    using spatial::cellOf;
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

}  // namespace

void SpatialIndex::sizeGrid(Grid &grid, double cellSize) const
{
    const double width = std::max(m_bounds.xMax - m_bounds.xMin, 1e-9);
    const double height = std::max(m_bounds.yMax - m_bounds.yMin, 1e-9);
    grid.cellSize = cellSize;
    grid.columns = std::clamp(int(width / cellSize) + 1, 1, 4096);
    grid.rows = std::clamp(int(height / cellSize) + 1, 1, 4096);
}

// The items go into the cells in pieces, one a thread, each in order: a
// piece counts its items in each cell, and places them after those of the
// pieces before it, so that each cell holds its items in item order.
void SpatialIndex::fillGrid(Grid &grid, double cellSize, const std::vector<std::uint32_t> *only,
                            std::vector<std::uint32_t> &tooWide) const
{
    sizeGrid(grid, cellSize);
    const std::size_t count = only ? only->size() : m_items.size();
    const std::size_t cells = std::size_t(grid.columns) * grid.rows;
    const std::size_t pieces =
        std::clamp<std::size_t>((count + m_buildPiece - 1) / m_buildPiece, 1, std::max(1u, buildThreads()));
    CellCount counted;
    for (std::size_t k = 0; k <= pieces; ++k)
        counted.starts.push_back(count * k / pieces);
    counted.places.resize(pieces);
    counted.wide.resize(pieces);
    counted.oneCell = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    spreadOverThreads(pieces, buildThreads(), [&](std::size_t k) {
        std::vector<std::uint32_t> &counts = counted.places[k];
        counts.assign(cells, 0);
        for (std::size_t j = counted.starts[k]; j < counted.starts[k + 1]; ++j) {
            const std::uint32_t i = only ? (*only)[j] : std::uint32_t(j);
            if (!spatial::countInCells(grid, m_bounds, heldBox(m_items[i]), counts.data(), counted.oneCell[j]))
                counted.wide[k].push_back(i);
        }
    });
    placeCounted(grid, counted, only, tooWide);
}

// Each piece's items go after those of the pieces before it: its counts
// become its first place in each cell.
void SpatialIndex::placeCounted(Grid &grid, CellCount &count, const std::vector<std::uint32_t> *only,
                                std::vector<std::uint32_t> &tooWide) const
{
    using spatial::cellOf;
    const std::size_t cells = std::size_t(grid.columns) * grid.rows;
    const std::size_t pieces = count.places.size();
    grid.start.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        std::uint32_t at = grid.start[cell];
        for (std::vector<std::uint32_t> &counts : count.places) {
            const std::uint32_t here = counts[cell];
            counts[cell] = at;
            at += here;
        }
        grid.start[cell + 1] = at;
    }
    grid.items.assign(grid.start.back(), 0);
    spreadOverThreads(pieces, buildThreads(), [&](std::size_t k) {
        std::vector<std::uint32_t> &place = count.places[k];
        for (std::size_t j = count.starts[k]; j < count.starts[k + 1]; ++j) {
            const std::uint32_t i = only ? (*only)[j] : std::uint32_t(j);
            if (count.oneCell[j] != spatial::severalCells) {
                grid.items[place[count.oneCell[j]]++] = i;
                continue;
            }
            // In several cells, or too wide (counted in none).
            const SpatialRect r = heldBox(m_items[i]);
            const int c0 = cellOf(r.xMin - m_bounds.xMin, grid.cellSize, grid.columns);
            const int c1 = cellOf(r.xMax - m_bounds.xMin, grid.cellSize, grid.columns);
            const int r0 = cellOf(r.yMin - m_bounds.yMin, grid.cellSize, grid.rows);
            const int r1 = cellOf(r.yMax - m_bounds.yMin, grid.cellSize, grid.rows);
            if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > spatial::maxCellsPerItem)
                continue;
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col)
                    grid.items[place[std::size_t(row) * grid.columns + col]++] = i;
        }
    });
    tooWide.clear();
    for (const std::vector<std::uint32_t> &pieceWide : count.wide)
        tooWide.insert(tooWide.end(), pieceWide.begin(), pieceWide.end());
}

// Filling the grid beside costs a walk of the items beside; it is done
// when a question would otherwise ask more than a few thousand one by one,
// and a sixteenth of those filled: with a large file appended beside the
// grid, edits of a few thousand points each do not walk it all again.
void SpatialIndex::fillBesideGrid()
{
    const std::size_t oneByOne = std::max(besideAskedOneByOne, m_beside.filled / besideFilledPerOneByOne);
    if (m_extra.size() - m_beside.filled <= oneByOne)
        return;
    std::size_t live = 0;
    SpatialRect bounds;
    for (const Extra &extra : m_extra) {
        if (extra.stale)
            continue;
        if (live++ == 0)
            bounds = extra.box;
        spatial::grow(bounds, extra.box.xMin, extra.box.yMin);
        spatial::grow(bounds, extra.box.xMax, extra.box.yMax);
    }
    Beside beside;
    beside.filled = m_extra.size();
    if (live > 0) {
        // About two items a cell, as in the grid.
        const double width = std::max(bounds.xMax - bounds.xMin, 1e-9);
        const double height = std::max(bounds.yMax - bounds.yMin, 1e-9);
        const double cells = std::max(1.0, double(live) / 2.0);
        const double cellSize = std::max(std::sqrt(width * height / cells), std::max(width, height) / 4096.0);
        fillBoxes(
            beside.grid, bounds, cellSize,
            [&](auto put) {
                for (const Extra &extra : m_extra)
                    if (!extra.stale)
                        put(extra.place, extra.box);
            },
            beside.wide);
        beside.bounds = bounds;
    }
    m_beside = std::move(beside);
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
