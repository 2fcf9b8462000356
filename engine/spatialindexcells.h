#pragma once
// The cells of the spatial index's grids (engine/spatialindex.h): which
// cell an offset falls in, and the walk over the items of the cells a
// rectangle touches. Inline, as every question and every build use them.

#include "engine/spatialindex.h"
#include "engine/spatialindexboxes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace spatial {

// The coarse grid's cells are this many fine cells wide.
inline constexpr double coarseFactor = 16.0;

// The cell (0 to count - 1) of an offset from the grid's origin; offsets far
// outside the grid, however large, go to the nearest border cell.
inline int cellOf(double offset, double cellSize, int count)
{
    const double cell = std::floor(offset / cellSize);
    if (!(cell > 0))
        return 0;
    return cell >= double(count - 1) ? count - 1 : int(cell);
}

// A rectangle whose cells of the fine grid hold at least this share of the
// grid's items (one in walkFromShare, half) is answered by a walk of them
// all: the walk reads the record of every item, the cells those of theirs
// only, but in list order (where the records mostly lie one after another)
// and with no sort of the answer.
inline constexpr std::size_t walkFromShare = 2;

// How many entries the cells of a grid over bounds that rect touches hold
// (an item in several of them counts in each).
template <class Grid>
std::size_t cellEntries(const Grid &grid, const SpatialRect &bounds, const SpatialRect &rect)
{
    const int c0 = cellOf(rect.xMin - bounds.xMin, grid.cellSize, grid.columns);
    const int c1 = cellOf(rect.xMax - bounds.xMin, grid.cellSize, grid.columns);
    const int r0 = cellOf(rect.yMin - bounds.yMin, grid.cellSize, grid.rows);
    const int r1 = cellOf(rect.yMax - bounds.yMin, grid.cellSize, grid.rows);
    std::size_t entries = 0;
    for (int row = r0; row <= r1; ++row) {
        const std::size_t first = std::size_t(row) * grid.columns;
        entries += grid.start[first + c1 + 1] - grid.start[first + c0];
    }
    return entries;
}

// Items that would cover more cells than this are asked on every question.
inline constexpr std::size_t maxCellsPerItem = 64;

// The one cell of an item counted into a grid, where it lies in several.
inline constexpr std::uint32_t severalCells = 0xffffffffu;

// Counts an item whose box is r into the cells of a grid over bounds (its
// count in each cell in counts) and gives its one cell or severalCells;
// false, counting nothing, where it would cover more than maxCellsPerItem.
template <class Grid>
bool countInCells(const Grid &grid, const SpatialRect &bounds, const SpatialRect &r, std::uint32_t *counts,
                  std::uint32_t &oneCell)
{
    const int c0 = cellOf(r.xMin - bounds.xMin, grid.cellSize, grid.columns);
    const int c1 = cellOf(r.xMax - bounds.xMin, grid.cellSize, grid.columns);
    const int r0 = cellOf(r.yMin - bounds.yMin, grid.cellSize, grid.rows);
    const int r1 = cellOf(r.yMax - bounds.yMin, grid.cellSize, grid.rows);
    oneCell = severalCells;
    if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > maxCellsPerItem)
        return false;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            ++counts[std::size_t(row) * grid.columns + col];
    if (c0 == c1 && r0 == r1)
        oneCell = std::uint32_t(std::size_t(r0) * grid.columns + c0);
    return true;
}

}  // namespace spatial

template <class F>
void SpatialIndex::forCellItems(const Grid &grid, const SpatialRect &bounds, const SpatialRect &rect, F f)
{
    using spatial::cellOf;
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

template <class F>
void SpatialIndex::forBesideItems(const SpatialRect &rect, F f) const
{
    if (!m_beside.grid.items.empty() && spatial::meets(m_beside.bounds, rect))
        forCellItems(m_beside.grid, m_beside.bounds, rect, f);
    for (const std::uint32_t k : m_beside.wide)
        f(k);
    for (std::size_t k = m_beside.filled; k < m_extra.size(); ++k)
        f(std::uint32_t(k));
}
