#pragma once
// How much of a pixel an anti-aliased line covers, 0..255, by the pixel's
// distance d from the middle of the line's band of B pixels: it depends on
// the band's edge e = B - 2d alone. 255 where e > 3, 0 where e < 0, else
// round(sin(e / 2) x 255 - 0.499999999999999) with the table sine of
// core/fastsincos.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>

// The coverage of a pixel at distance d from the middle of a band B pixels
// wide, worked out by the formula.
int lineCoverage(double bandWidth, double distance);

// The same coverage looked up by the band's edge e in a table of cells,
// each a quarter of a step of the sine table, for the line painter's pixel
// loop: within a cell the formula's coverage changes at most once, so a
// cell holds the coverage below its one threshold, which is one more from
// there on. The cells run a little beyond the edge of full coverage, and an
// edge beyond them, or below 0, counts as their last or first. Gives
// exactly what lineCoverage gives. Built by edgeCoverage(); built, it may be
// read on any thread.
class EdgeCoverage {
public:
    // The coverage at the band's edge e.
    int operator()(double e) const
    {
        const double held = e > 0.0 ? (e < tableEdge ? e : tableEdge) : 0.0;
        const Cell &cell = cells[std::size_t(std::int64_t(held * cellsPerEdge))];
        return cell.below + int(held >= cell.threshold);
    }

    // Full coverage beyond this edge.
    static constexpr double fullEdge = 3.0;
    // No coverage below this edge (the table's builder checks it).
    static constexpr double leastCoveredEdge = 0.0078;
    // The cells cover the edges 0 ... tableEdge, cellsPerEdge cells to 1.
    static constexpr double tableEdge = 3.5;
    static constexpr double cellsPerEdge = 1024.0 / std::numbers::pi;

    static constexpr std::size_t cellCount = std::size_t(tableEdge * cellsPerEdge) + 1;

    // The cells in one word each, for a loop that looks up several edges
    // at once: the cell of an edge e is held(e) x cellsPerEdge truncated,
    // held(e) being e within 0 ... tableEdge (0 below 0, and for a NaN).
    // A word holds the cell's coverage below its threshold in its top byte
    // and, below that, the threshold's bit pattern less packedBase, or
    // packedNever where the coverage stays the same. Doubles of one sign
    // are ordered as their bit patterns, so held(e) has reached the
    // threshold when its own pattern less packedBase (negative below
    // packedBase) is at least the word's lower part.
    static constexpr std::uint64_t packedBase = 0x3F50000000000000u;  // 2^-10
    static constexpr std::uint64_t packedNever = (std::uint64_t(1) << 56) - 1;
    const std::uint64_t *packedCells() const { return packed.data(); }

private:
    friend const EdgeCoverage &edgeCoverage();
    EdgeCoverage();

    // The coverage in a cell is `below`, and one more from `threshold` on
    // (infinite where it stays the same).
    struct Cell {
        double threshold;
        std::int32_t below;
    };
    std::array<Cell, cellCount> cells{};
    std::array<std::uint64_t, cellCount> packed{};
};

// The one table, built on the first call (which builds the sine table too,
// so the first call belongs on the GUI thread).
const EdgeCoverage &edgeCoverage();
