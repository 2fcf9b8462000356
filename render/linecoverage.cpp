#include "render/linecoverage.h"

#include "core/fastsincos.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The coverage at the band's edge e, by the formula (the table sine exists).
int coverageOfEdge(double e)
{
    if (e > EdgeCoverage::fullEdge)
        return 255;
    if (e < 0.0)
        return 0;
    return std::max(0, int(std::rint(fastSin(e / 2.0) * 255.0 - 0.499999999999999)));
}

std::int64_t cellOf(double e) { return std::int64_t(e * EdgeCoverage::cellsPerEdge); }

// The least e in [from, to] (neither below 0) where `holds` is true, given
// that it is false below that e and true from it on, and true at `to`.
// Doubles of one sign are ordered as their bit patterns, so the search
// halves the patterns between the two.
template <class Holds>
double leastWhere(double from, double to, Holds holds)
{
    if (holds(from))
        return from;
    auto lo = std::bit_cast<std::uint64_t>(from), hi = std::bit_cast<std::uint64_t>(to);
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (holds(std::bit_cast<double>(mid)))
            hi = mid;
        else
            lo = mid;
    }
    return std::bit_cast<double>(hi);
}

}  // namespace

int lineCoverage(double bandWidth, double distance)
{
    initTrig();
    return coverageOfEdge(bandWidth - 2.0 * distance);
}

EdgeCoverage::EdgeCoverage()
{
    initTrig();
    // A cell is a quarter of a step of the sine table (cellsPerEdge x e is
    // four times the table's step count of e / 2), so the table's own
    // steps, where the coverage is that of one table entry, are whole
    // cells; below them the sine is the angle itself and the coverage
    // grows by one in every 2 / 255 of e, more than a cell's width of
    // pi / 1024.
    for (std::size_t c = 0; c < cellCount; ++c) {
        const auto index = std::int64_t(c);
        const double first = leastWhere(0.0, tableEdge, [index](double e) { return cellOf(e) >= index; });
        const double last =
            c + 1 == cellCount
                ? tableEdge
                : std::nextafter(leastWhere(first, tableEdge, [index](double e) { return cellOf(e) > index; }), 0.0);
        const int below = coverageOfEdge(first), above = coverageOfEdge(last);
        if (above - below > 1 || above < below)
            throw std::logic_error("line coverage: a cell of the coverage table does not hold one step");
        Cell &cell = cells[c];
        cell.below = below;
        cell.threshold = above == below ? std::numeric_limits<double>::infinity()
                                        : leastWhere(first, last, [above](double e) { return coverageOfEdge(e) >= above; });
        if (first < leastCoveredEdge && (below > 0 || cell.threshold < leastCoveredEdge))
            throw std::logic_error("line coverage: a pixel is covered below the least covered edge");
        std::uint64_t offset = packedNever;
        if (above != below) {
            if (!(cell.threshold >= std::bit_cast<double>(packedBase)))
                throw std::logic_error("line coverage: a threshold lies below the packed cells' base");
            offset = std::bit_cast<std::uint64_t>(cell.threshold) - packedBase;
            if (offset >= packedNever)
                throw std::logic_error("line coverage: a threshold lies beyond the packed cells' reach");
        }
        packed[c] = std::uint64_t(below) << 56 | offset;
    }
}

const EdgeCoverage &edgeCoverage()
{
    static const EdgeCoverage table;
    return table;
}
