// The colour scale of heights, the net draped on analytic surfaces and
// the volume between two nets.

#include "terrain/colourscale.h"
#include "terrain/terrainnet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WavelengthCase {
    double nm;
    int r, g, b;
};

TEST(TerrainColourScale, WavelengthTable)
{
    const WavelengthCase cases[] = {
        {380, 97, 0, 97}, {440, 0, 0, 255},  {490, 0, 255, 255}, {510, 0, 255, 0}, {580, 255, 255, 0},
        {600, 255, 190, 0}, {645, 255, 0, 0}, {700, 255, 0, 0},  {780, 97, 0, 0},  {379.9, 0, 0, 0},
        {781, 0, 0, 0},   {1000, 0, 0, 0},  {-5, 0, 0, 0},
    };
    for (const WavelengthCase &c : cases) {
        const QRgb rgb = wavelengthToRGB(c.nm);
        EXPECT_EQ(qRed(rgb), c.r) << c.nm;
        EXPECT_EQ(qGreen(rgb), c.g) << c.nm;
        EXPECT_EQ(qBlue(rgb), c.b) << c.nm;
    }
}

TEST(TerrainColourScale, SpectrumEndsAndFlatSection)
{
    EXPECT_EQ(spectrumColor(-0.5, 380, 700), wavelengthToRGB(380));
    EXPECT_EQ(spectrumColor(1.7, 380, 700), wavelengthToRGB(700));
    EXPECT_EQ(spectrumColor(0.5, 380, 700), wavelengthToRGB(540));
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_EQ(spectrumColor(t, 500, 500), wavelengthToRGB(500)) << t;
}

TEST(TerrainColourScale, HeightColoursIncludeBoundsOnly)
{
    HeightColours colours;
    colours.low = 10;
    colours.high = 20;
    colours.spectrum = false;
    colours.lowColour = qRgb(0, 0, 0);
    colours.highColour = qRgb(200, 100, 50);
    colours.missingColour = qRgb(1, 2, 3);
    EXPECT_EQ(colours.colourOf(10, true), qRgb(0, 0, 0));
    EXPECT_EQ(colours.colourOf(20, true), qRgb(200, 100, 50));
    EXPECT_EQ(colours.colourOf(15, true), qRgb(100, 50, 25));
    EXPECT_EQ(colours.colourOf(9.999, true), qRgb(1, 2, 3));
    EXPECT_EQ(colours.colourOf(20.001, true), qRgb(1, 2, 3));
    EXPECT_EQ(colours.colourOf(15, false), qRgb(1, 2, 3));
    colours.spectrum = true;
    EXPECT_EQ(colours.colourOf(10, true), wavelengthToRGB(380));
    EXPECT_EQ(colours.colourOf(20, true), wavelengthToRGB(700));
}

TEST(TerrainNetClasses, BoundariesKeepTheActiveCode)
{
    HeightClasses classes;
    classes.low = 10;
    classes.width = 2;
    classes.codes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const struct {
        double h;
        const char *code;
    } cases[] = {{10.5, "A"}, {11.99, "A"}, {12.0, "K"}, {13, "B"}, {15.9, "C"}, {16.0, "K"}, {9.0, "K"}, {10.0, "K"}};
    for (const auto &c : cases)
        EXPECT_EQ(classes.codeOf(c.h, QStringLiteral("K")), QLatin1String(c.code)) << c.h;
    EXPECT_EQ(HeightClasses{}.codeOf(5, QStringLiteral("K")), QStringLiteral("K"));
}

// A surface over the square [0, 10] x [0, 10]; no height outside it.
struct NetSurfaceCase {
    const char *name;
    std::function<double(double, double)> z;
    double volume;  // of the net over the square, base level 0
};

NetRequest squareNetRequest(double spacing)
{
    NetRequest request;
    request.xmin = 0;
    request.ymin = 0;
    request.xmax = 10;
    request.ymax = 10;
    request.spacing = spacing;
    request.activeCode = QStringLiteral("K4");
    return request;
}

HeightAt squareSurface(const std::function<double(double, double)> &f)
{
    return [f](double x, double y, double &z) {
        if (x < -1e-9 || x > 10 + 1e-9 || y < -1e-9 || y > 10 + 1e-9)
            return false;
        z = f(x, y);
        return true;
    };
}

TEST(TerrainNet, AnalyticVolumesAndAreas)
{
    const NetSurfaceCase cases[] = {
        {"level plane", [](double, double) { return 7.0; }, 700.0},
        {"tilted plane", [](double x, double y) { return 2.0 + 0.5 * x + 0.25 * y; }, 100.0 * (2.0 + 2.5 + 1.25)},
        // A roof with its ridge on the grid line x = 5: every cell is plane.
        {"roof", [](double x, double) { return 10.0 - 2.0 * std::abs(x - 5.0); }, 500.0},
    };
    for (const NetSurfaceCase &c : cases) {
        int cells = 0;
        const NetSums sums = buildTerrainNet(squareNetRequest(1.0), squareSurface(c.z), [&cells](const NetCell &cell) {
            ++cells;
            EXPECT_DOUBLE_EQ(cell.corners[2].x - cell.corners[0].x, 1.0);
            EXPECT_DOUBLE_EQ(cell.corners[1].y - cell.corners[0].y, 1.0);
        });
        EXPECT_EQ(cells, 100) << c.name;
        EXPECT_NEAR(sums.area, 100.0, 1e-9) << c.name;
        EXPECT_NEAR(sums.volume, c.volume, 1e-9) << c.name;
        EXPECT_EQ(sums.overArea, 0.0) << c.name;  // no base level
    }
}

// A spacing read from a field carries a trace in its last bits (some
// 1e-13); at a survey's eastings and northings, tens of thousands of
// spacings from the origin, the net's positions must still land on the
// model's edges: a model of 100 x 100 m takes (100 / s)² cells, near the
// origin and far from it.
TEST(TerrainNet, ASpacingAsReadCoversTheWholeModelAtSurveyCoordinates)
{
    const struct {
        double x0, y0, spacing;
    } cases[] = {{200, 80, 10}, {200, 80, 0.5}, {720000, 6170000, 10}, {720000, 6170000, 1},
                 {720000, 6170000, 0.5}, {612300, 6154300, 2.5}, {899900, 6399900, 0.2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + ", " + std::to_string(c.y0) + ", spacing " + std::to_string(c.spacing));
        NetRequest request;
        request.xmin = c.x0;
        request.ymin = c.y0;
        request.xmax = c.x0 + 100;
        request.ymax = c.y0 + 100;
        request.spacing = c.spacing + 1e-13;  // as the field reader has it
        request.activeCode = QStringLiteral("K4");
        // The model holds its edges, to a nanometre of rounding.
        const auto model = [&c](double x, double y, double &z) {
            if (x < c.x0 - 1e-9 || x > c.x0 + 100 + 1e-9 || y < c.y0 - 1e-9 || y > c.y0 + 100 + 1e-9)
                return false;
            z = 3.0;
            return true;
        };
        long long cells = 0;
        const NetSums sums = buildTerrainNet(request, model, [&cells](const NetCell &) { ++cells; });
        const long long side = std::llround(100 / c.spacing);
        EXPECT_EQ(cells, side * side);
        EXPECT_NEAR(sums.area, 10000.0, 1e-6);
        EXPECT_NEAR(sums.volume, 30000.0, 1e-5);
    }
}

TEST(TerrainNet, PyramidConvergesToItsVolume)
{
    // Apex 10 over the middle of the square: volume 100 · 10 / 3.
    const auto pyramid = [](double x, double y) { return 10.0 - 2.0 * std::max(std::abs(x - 5), std::abs(y - 5)); };
    const NetSums coarse = buildTerrainNet(squareNetRequest(1.0), squareSurface(pyramid), [](const NetCell &) {});
    const NetSums fine = buildTerrainNet(squareNetRequest(0.25), squareSurface(pyramid), [](const NetCell &) {});
    const double exact = 1000.0 / 3.0;
    EXPECT_NEAR(fine.area, 100.0, 1e-9);
    EXPECT_LT(std::abs(fine.volume - exact), std::abs(coarse.volume - exact));
    EXPECT_NEAR(fine.volume, exact, 0.01 * exact);
}

TEST(TerrainNet, BaseLevelSplitsOverAndUnder)
{
    NetRequest request = squareNetRequest(1.0);
    request.baseDefined = true;
    request.base = 5.0;
    // Heights x: cell means 0.5 to 9.5, half of them above 5.
    const NetSums sums = buildTerrainNet(request, squareSurface([](double x, double) { return x; }), [](const NetCell &) {});
    // Cell means 0.5 ... 9.5 in steps of 1, ten cells each.
    EXPECT_NEAR(sums.overArea, 50.0, 1e-9);
    EXPECT_NEAR(sums.underArea, 50.0, 1e-9);
    EXPECT_NEAR(sums.overVolume, 10.0 * (0.5 + 1.5 + 2.5 + 3.5 + 4.5), 1e-9);
    EXPECT_NEAR(sums.underVolume, sums.overVolume, 1e-9);

    // A mean exactly on the base counts under, with zero volume.
    request.base = 7.0;
    const NetSums level = buildTerrainNet(request, squareSurface([](double, double) { return 7.0; }), [](const NetCell &) {});
    EXPECT_NEAR(level.underArea, 100.0, 1e-9);
    EXPECT_EQ(level.underVolume, 0.0);
    EXPECT_EQ(level.overArea, 0.0);
}

TEST(TerrainNet, LargeSpacingStillSurroundsTheData)
{
    NetRequest request = squareNetRequest(50.0);
    int cells = 0;
    const NetSums sums = buildTerrainNet(request, [](double, double, double &z) { z = 1; return true; },
                                         [&cells](const NetCell &) { ++cells; });
    EXPECT_EQ(cells, 4);  // two rows and two columns from one spacing before the rounded minimum
    EXPECT_NEAR(sums.area, 4 * 2500.0, 1e-9);
}

TEST(TerrainNet, ClassesCodeTheCells)
{
    NetRequest request = squareNetRequest(1.0);
    request.classes.low = 0;
    request.classes.width = 5;
    request.classes.codes = {QStringLiteral("LAV"), QStringLiteral("HOJ")};
    QStringList codes;
    buildTerrainNet(request, squareSurface([](double x, double) { return x; }),
                    [&codes](const NetCell &cell) { codes << cell.code; });
    EXPECT_EQ(codes.count(QStringLiteral("LAV")), 50);
    EXPECT_EQ(codes.count(QStringLiteral("HOJ")), 50);
}

TEST(TerrainNet, SharedCornersAreAskedOnceAndEachCornerHasItsOwnHeight)
{
    // Whole spacings: neighbouring cells name their shared corners with the
    // same coordinates, and each is asked once. A disc without heights
    // leaves out the cells with a corner in it.
    const auto inHole = [](double x, double y) { return std::hypot(x - 4.0, y - 6.0) < 1.5; };
    const auto surface = [](double x, double y) { return 1000.0 * x + 7.0 * y + 1e-9 * x * y; };
    std::set<std::pair<double, double>> asked;
    int questions = 0;
    const HeightAt heightAt = [&](double x, double y, double &z) {
        ++questions;
        asked.insert({x, y});
        z = surface(x, y);
        return !inHole(x, y);
    };
    std::vector<NetCell> cells;
    buildTerrainNet(squareNetRequest(1.0), heightAt, [&cells](const NetCell &cell) { cells.push_back(cell); });
    EXPECT_EQ(questions, int(asked.size()));
    EXPECT_LE(questions, 13 * 13);  // the nodes of the 12 x 12 cells
    // The cells are those whose four corners lie outside the disc, in rows
    // from y = -1 and columns from x = -1.
    std::vector<std::pair<double, double>> expected;
    for (int r = 0; r < 12; ++r)
        for (int j = 0; j < 12; ++j) {
            const double x = -1.0 + j, y = -1.0 + r;
            if (!inHole(x, y) && !inHole(x, y + 1) && !inHole(x + 1, y + 1) && !inHole(x + 1, y))
                expected.push_back({x, y});
        }
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].corners[0].x, expected[i].first);
        EXPECT_EQ(cells[i].corners[0].y, expected[i].second);
        for (const NetCorner &c : cells[i].corners)
            EXPECT_EQ(c.z, surface(c.x, c.y));
    }

    // A spacing of 0.1 from a first corner near 0.3: x + s of one cell and
    // the x of the next differ in their last bit at some columns. Every
    // corner still has the height at its own coordinates, and no cell is
    // lost.
    NetRequest fine = squareNetRequest(0.1);
    fine.xmin = fine.ymin = 0.4;
    fine.xmax = fine.ymax = 3.4;
    std::vector<NetCell> fineCells;
    buildTerrainNet(fine, [&](double x, double y, double &z) { z = surface(x, y); return true; },
                    [&fineCells](const NetCell &cell) { fineCells.push_back(cell); });
    ASSERT_EQ(fineCells.size(), std::size_t(32 * 32));
    int differing = 0;
    for (const NetCell &cell : fineCells) {
        for (const NetCorner &c : cell.corners)
            EXPECT_EQ(c.z, surface(c.x, c.y));
        differing += cell.corners[2].x != cell.corners[0].x + 0.1;
    }
    EXPECT_EQ(differing, 0);  // the corners are x and x + s of the cell itself
    const double x0 = std::nearbyint(0.4 / 0.1) * 0.1 - 0.1;  // as the net lays its first corner
    bool lastBit = false;
    for (int j = 0; j < 32; ++j)
        lastBit = lastBit || (x0 + j * 0.1) + 0.1 != x0 + (j + 1) * 0.1;
    EXPECT_TRUE(lastBit);
}

// The vertices of the square cells of a net over [0, n]², net 1 at height
// top(x, y) and net 2 at bottom(x, y).
// n x n cells of side `side` from (x0, y0).
std::vector<MatchedVertex> pairedSquareNets(int n, const std::function<double(double, double)> &top,
                                            const std::function<double(double, double)> &bottom, double x0 = 0.0,
                                            double y0 = 0.0, double side = 1.0)
{
    std::vector<MatchedVertex> vertices;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double xa = x0 + c * side, xb = x0 + (c + 1) * side, ya = y0 + r * side, yb = y0 + (r + 1) * side;
            const double corners[4][2] = {{xa, ya}, {xa, yb}, {xb, yb}, {xb, ya}};
            for (int i = 0; i < 4; ++i) {
                const double x = corners[i][0], y = corners[i][1];
                vertices.push_back({true, x, y, top(x, y) - bottom(x, y), i == 3});
            }
        }
    }
    return vertices;
}

TEST(TerrainNetVolume, DifferenceOfTwoPlanes)
{
    int fills = 0;
    const NetSums sums = differenceVolume(pairedSquareNets(10, [](double x, double) { return 10.0 + 0.1 * x; },
                                                           [](double, double) { return 4.0; }),
                                          [&fills](const DifferenceCell &cell) {
                                              ++fills;
                                              EXPECT_EQ(cell.vertices.size(), 4u);
                                              EXPECT_GT(cell.meanDifference, 0.0);
                                          });
    EXPECT_EQ(fills, 100);
    EXPECT_NEAR(sums.area, 100.0, 1e-9);
    EXPECT_NEAR(sums.volume, 100.0 * 6.5, 1e-9);
    EXPECT_NEAR(sums.overVolume, sums.volume, 1e-9);
    EXPECT_EQ(sums.underArea, 0.0);
}

// Cells of 1 m and of 0.25 m near the origin and at a survey's eastings
// and northings: each cell's area is its side squared (the products of the
// coordinates themselves would leave a millimetre of a square metre in
// their rounding), the volume 6.5 m over the whole area.
TEST(TerrainNetVolume, CellAreasNearTheOriginAndAtSurveyCoordinates)
{
    const struct {
        double x0, y0, side;
    } cases[] = {{0, 0, 1},     {0.3, 0.7, 0.25}, {720000.37, 6170000.61, 1}, {612345.13, 6154321.77, 0.25},
                 {899999.91, 6399999.03, 0.1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + ", " + std::to_string(c.y0) + ", side " + std::to_string(c.side));
        const auto top = [&c](double x, double) { return 10.0 + 0.1 * (x - c.x0) / c.side; };
        int cells = 0;
        const NetSums sums = differenceVolume(
            pairedSquareNets(10, top, [](double, double) { return 4.0; }, c.x0, c.y0, c.side),
            [&](const DifferenceCell &) { ++cells; });
        const double cellArea = c.side * c.side;
        EXPECT_EQ(cells, 100);
        // The corners themselves carry the rounding of their coordinates.
        EXPECT_NEAR(sums.area, 100 * cellArea, 1e-6);
        EXPECT_NEAR(sums.volume, 100 * cellArea * 6.5, 1e-5);
    }
}

TEST(TerrainNetVolume, CutAndFillAroundACrossingPlane)
{
    // Net 1 crosses net 2 at x = 5: half fill, half cut, net zero.
    const NetSums sums = differenceVolume(
        pairedSquareNets(10, [](double x, double) { return x; }, [](double, double) { return 5.0; }),
        [](const DifferenceCell &) {});
    EXPECT_NEAR(sums.volume, 0.0, 1e-9);
    EXPECT_NEAR(sums.overVolume, 10.0 * (0.5 + 1.5 + 2.5 + 3.5 + 4.5), 1e-9);
    EXPECT_NEAR(sums.underVolume, sums.overVolume, 1e-9);
    EXPECT_NEAR(sums.overArea + sums.underArea, 100.0, 1e-9);
}

TEST(TerrainNetVolume, UnpairedAndLongCellsAreSafe)
{
    std::vector<MatchedVertex> vertices = pairedSquareNets(2, [](double, double) { return 3.0; },
                                                           [](double, double) { return 1.0; });
    // The first cell loses a partner: left out whole, the next cell intact.
    vertices[1].matched = false;
    // The last cell gets six vertices before it closes (a hexagon-like ring
    // along its edges): the growing list takes it, by its polygon area.
    MatchedVertex extra = vertices[12];
    extra.closesCell = false;
    vertices.insert(vertices.begin() + 13, extra);
    vertices.insert(vertices.begin() + 13, extra);
    int cells = 0;
    const NetSums sums = differenceVolume(vertices, [&cells](const DifferenceCell &) { ++cells; });
    EXPECT_EQ(cells, 3);
    EXPECT_NEAR(sums.area, 3.0, 1e-9);
    EXPECT_NEAR(sums.volume, 6.0, 1e-9);
    // A closing vertex without a partner does not run on into the next cell.
    std::vector<MatchedVertex> open = pairedSquareNets(2, [](double, double) { return 3.0; }, [](double, double) { return 1.0; });
    open[3].matched = false;
    cells = 0;
    differenceVolume(open, [&cells](const DifferenceCell &cell) {
        ++cells;
        EXPECT_EQ(cell.vertices.size(), 4u);
    });
    EXPECT_EQ(cells, 3);
}

}  // namespace
