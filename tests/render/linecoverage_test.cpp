// The coverage of a line's pixel by the band's edge: the table the pixel
// loop looks it up in against the formula written out here.

#include "core/fastsincos.h"
#include "render/linecoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// 255 beyond an edge of 3, nothing below 0, else the table sine of half the
// edge in 255ths, rounded just below a half.
int writtenOutCoverage(double e)
{
    if (e > 3.0)
        return 255;
    if (e < 0.0)
        return 0;
    initTrig();
    const double coverage = std::rint(fastSin(e / 2.0) * 255.0 - 0.499999999999999);
    return coverage > 0.0 ? int(coverage) : 0;
}

// The edges where the lookup could slip: a fine sweep over the edges of
// partial coverage and some way beyond, and the doubles on either side of every
// quarter step of the sine table (pi / 1024 in the edge) and of every place
// where the written-out coverage changes.
std::vector<double> edgesToCheck()
{
    std::vector<double> edges;
    for (int i = -1000; i <= 3'700'000; ++i)
        edges.push_back(i * 1e-6);
    const auto around = [&edges](double e) {
        double below = e, above = e;
        for (int k = 0; k < 4; ++k) {
            edges.push_back(below);
            edges.push_back(above);
            below = std::nextafter(below, -1.0);
            above = std::nextafter(above, 10.0);
        }
    };
    for (int c = 0; c <= 1150; ++c)
        around(c * std::numbers::pi / 1024.0);
    // Where the written-out coverage steps, found by halving between two
    // sweep points that differ.
    for (int i = 0; i < 3'000'000; i += 100) {
        double lo = i * 1e-6, hi = (i + 100) * 1e-6;
        if (writtenOutCoverage(lo) == writtenOutCoverage(hi))
            continue;
        while (std::nextafter(lo, hi) < hi) {
            const double mid = lo + (hi - lo) / 2.0;
            if (mid <= lo || mid >= hi)
                break;
            (writtenOutCoverage(mid) == writtenOutCoverage(lo) ? lo : hi) = mid;
        }
        around(hi);
    }
    for (const double e : {3.0, 3.5, 10.0, 1e9, -1e-300, -0.5})
        around(e);
    return edges;
}

// Where a coverage differs from the formula's at the edges to check: their
// count and the first, empty where none does.
std::string differencesFromTheFormula(const std::function<int(double)> &coverage)
{
    int mismatches = 0;
    std::string first;
    for (const double e : edgesToCheck()) {
        if (coverage(e) == writtenOutCoverage(e))
            continue;
        if (mismatches++ == 0)
            first = std::to_string(e) + " (" + std::to_string(coverage(e)) + " vs " +
                    std::to_string(writtenOutCoverage(e)) + ")";
    }
    return mismatches == 0 ? std::string() : std::to_string(mismatches) + " differ, first at edge " + first;
}

TEST(EdgeCoverage, TableGivesTheFormulasCoverageAtEveryEdge)
{
    const EdgeCoverage &table = edgeCoverage();
    EXPECT_EQ(differencesFromTheFormula([&table](double e) { return table(e); }), "");
}

// The packed words, read as their comment says, give the formula's
// coverage too; and no edge below the least covered one has coverage.
TEST(EdgeCoverage, PackedWordsGiveTheFormulasCoverageAtEveryEdge)
{
    const std::uint64_t *words = edgeCoverage().packedCells();
    const auto packedCoverage = [words](double e) {
        const double held = e > 0.0 ? std::min(e, EdgeCoverage::tableEdge) : 0.0;
        const std::uint64_t word = words[std::size_t(held * EdgeCoverage::cellsPerEdge)];
        const auto heldBits = std::int64_t(std::bit_cast<std::uint64_t>(held) - EdgeCoverage::packedBase);
        const auto threshold = std::int64_t(word & EdgeCoverage::packedNever);
        return int(word >> 56) + (heldBits >= threshold ? 1 : 0);
    };
    EXPECT_EQ(differencesFromTheFormula(packedCoverage), "");
    EXPECT_EQ(writtenOutCoverage(std::nextafter(EdgeCoverage::leastCoveredEdge, 0.0)), 0);
}

// The library's coverage by distance is the same formula at B - 2d.
TEST(EdgeCoverage, LineCoverageIsTheFormulaAtTheBandsEdge)
{
    const struct {
        double band, distance;
    } cases[] = {{3.0, 0.0}, {3.0, 0.5}, {3.0, 1.0}, {3.0, 1.37}, {3.0, 1.499}, {3.0, 1.5},
                 {5.0, 0.2}, {5.0, 1.0}, {4.0, 1.0}, {1.02, 0.3}, {7.5, 3.7}};
    for (const auto &c : cases)
        EXPECT_EQ(lineCoverage(c.band, c.distance), writtenOutCoverage(c.band - 2.0 * c.distance))
            << c.band << " " << c.distance;
}

}  // namespace
