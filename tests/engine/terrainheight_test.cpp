#include "engine/terrainheight.h"

#include "core/records.h"
#include "support/documentfixture.h"
#include "engine/objectcreation.h"
#include "params/tyxpar.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The tilted plane every triangle below lies in.
double plane(double x, double y) { return 2.0 * x + 3.0 * y + 5.0; }

class TerrainHeight : public qeltest::DocumentTest {
protected:
    void SetUp() override { aktKode = QStringLiteral("K4"); }

    // A triangle of three corners and a closing copy, on the plane.
    static void triangleOnPlane(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        addTriangle(x1, y1, plane(x1, y1), x2, y2, plane(x2, y2), x3, y3, plane(x3, y3));
    }
    static void selectAll()
    {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            p->selected = true;
    }
    static std::pair<int, double> heightAt(double x, double y)
    {
        double z = -1.0;
        int err = -1;
        getTerrainHeight(y, x, z, err);
        return {err, z};
    }
};

// A grid of its own: the height is a function of the position asked.
class FunctionGrid : public ElevationGrid {
public:
    double getTerrainZ(double y, double x) const override
    {
        if (x < 0.0 || x > 100.0 || y < 0.0 || y > 100.0)
            return undefReal;
        return 1000.0 + x + 10.0 * y;
    }
};

TEST_F(TerrainHeight, TheSelectedTriangleThatHoldsThePositionGivesItsPlane)
{
    // Two triangles of a square, made both ways: with a closing copy and as
    // a mesh triangle (three corners, the last coded 8).
    triangleOnPlane(0, 0, 10, 0, 10, 10);
    addPkt(0, 0, plane(0, 0), QStringLiteral("1"), QStringLiteral("-"));
    addPkt(10, 10, plane(10, 10), QStringLiteral("1"), QStringLiteral("-"));
    addPkt(0, 10, plane(0, 10), QStringLiteral("8"), QStringLiteral("-"));
    selectAll();
    struct Case {
        const char *where;
        double x, y;
        bool found;
    } cases[] = {
        {"inside the first", 7, 2, true},
        {"inside the mesh triangle", 2, 7, true},
        {"on a corner", 10, 0, true},
        {"on the shared edge", 5, 5, true},
        {"on an outer edge", 0, 4, true},
        {"on the corner Q of the mesh triangle", 0, 0, true},
        {"outside the square", 11, 5, false},
        // Outside the corner box but within its widened box: the exact test
        // rejects it.
        {"0.0005 beyond a corner", 10.0005, 0, false},
    };
    for (const Case &c : cases) {
        const auto [err, z] = heightAt(c.x, c.y);
        EXPECT_EQ(err, c.found ? terrainHeightFound : terrainHeightMissing) << c.where;
        EXPECT_NEAR(z, c.found ? plane(c.x, c.y) : 0.0, 1e-9) << c.where;
    }
}

// A position on a model's outer edge has a height also when the rounding
// of survey coordinates puts it a hair (a tenth of a micrometre) outside;
// a hundredth of a millimetre outside it has none. Triangles of 10 m and of
// 0.5 m, near the origin and at a survey's eastings and northings.
TEST_F(TerrainHeight, APositionOnAnOuterEdgeHasAHeightNearTheOriginAndAtSurveyCoordinates)
{
    const struct {
        double x0, y0, size;
    } models[] = {{0, 0, 10}, {0, 0, 0.5}, {720000, 6170000, 10}, {612345.5, 6154321.25, 0.5}};
    for (const auto &m : models) {
        SCOPED_TRACE(QStringLiteral("%1, %2, size %3").arg(m.x0, 0, 'f', 2).arg(m.y0, 0, 'f', 2).arg(m.size).toStdString());
        clearDocumentLists();
        const auto z = [&m](double x, double y) { return 50.0 + 0.2 * (x - m.x0) - 0.1 * (y - m.y0); };
        const double a = m.size;
        const auto corner = [&](double dx, double dy) { return std::array<double, 3>{m.x0 + dx, m.y0 + dy, z(m.x0 + dx, m.y0 + dy)}; };
        const auto triangle = [](std::array<double, 3> p, std::array<double, 3> q, std::array<double, 3> r) {
            addTriangle(p[0], p[1], p[2], q[0], q[1], q[2], r[0], r[1], r[2]);
        };
        triangle(corner(0, 0), corner(a, 0), corner(a, a));
        triangle(corner(0, 0), corner(a, a), corner(0, a));
        selectAll();
        const struct {
            const char *where;
            double dx, dy;
            bool found;
        } cases[] = {
            {"on the north edge", a / 2, a, true},
            {"a hair north of the north edge", a / 2, a + 1e-7, true},
            {"a hair east of the east edge", a + 1e-7, a / 3, true},
            {"a hair beyond the north-east corner", a + 1e-7, a + 1e-7, true},
            {"0.00001 north of the north edge", a / 2, a + 1e-5, false},
            {"0.00001 west of the west edge", -1e-5, a / 2, false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.where);
            const double x = m.x0 + c.dx, y = m.y0 + c.dy;
            const auto [err, h] = heightAt(x, y);
            EXPECT_EQ(err, c.found ? terrainHeightFound : terrainHeightMissing);
            EXPECT_NEAR(h, c.found ? z(x, y) : 0.0, 1e-6);
        }
    }
}

TEST_F(TerrainHeight, UnselectedTrianglesAndUndefinedHeightsAreNotTerrain)
{
    triangleOnPlane(0, 0, 10, 0, 0, 10);
    EXPECT_EQ(heightAt(2, 2).first, terrainHeightMissing) << "nothing selected";
    selectAll();
    pktFirst->next->zp = undefReal;
    EXPECT_EQ(heightAt(2, 2).first, terrainHeightMissing) << "a corner without height";
    // A second triangle over the same place with heights is used instead.
    addTriangle(0, 0, 1, 10, 0, 1, 0, 10, 1);
    selectAll();
    const auto [err, z] = heightAt(2, 2);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_DOUBLE_EQ(z, 1.0);
}

TEST_F(TerrainHeight, ALoadedGridAnswersAloneWithTheSignOfXReversed)
{
    triangleOnPlane(-200, -200, 200, -200, 0, 200);
    selectAll();
    dtmGrid = std::make_unique<FunctionGrid>();
    dtmLoaded = true;
    // Internal x is the negated easting: the grid is asked at -x.
    auto [err, z] = heightAt(-20, 30);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_DOUBLE_EQ(z, 1000.0 + 20.0 + 300.0);
    // Outside the grid there is no height, triangles or not.
    std::tie(err, z) = heightAt(20, 30);
    EXPECT_EQ(err, terrainHeightMissing);
    EXPECT_EQ(z, 0.0);
    dtmLoaded = false;
    std::tie(err, z) = heightAt(20, 30);
    EXPECT_EQ(err, terrainHeightFound) << "without the grid the triangles answer again";
    EXPECT_NEAR(z, plane(20, 30), 1e-9);
}

TEST_F(TerrainHeight, AManyTriangleSurfaceAnswersEveryPosition)
{
    // 40 x 40 squares of two triangles each, heights on the plane.
    constexpr int n = 40;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            triangleOnPlane(i, j, i + 1, j, i + 1, j + 1);
            triangleOnPlane(i, j, i + 1, j + 1, i, j + 1);
        }
    }
    selectAll();
    for (double x = 0.05; x < n; x += 1.37) {
        for (double y = 0.11; y < n; y += 2.91) {
            const auto [err, z] = heightAt(x, y);
            ASSERT_EQ(err, terrainHeightFound) << x << " " << y;
            EXPECT_NEAR(z, plane(x, y), 1e-9);
        }
    }
}

class IdwHeight : public qeltest::DocumentTest {
protected:
    static void pointAt(const char *code, double x, double y, double z)
    {
        addPkt(x, y, z, QStringLiteral("0"), QString::fromLatin1(code));
    }
    static std::pair<int, double> idw(double x, double y, double radius, const QString &skip, bool exact)
    {
        double z = -1.0;
        int err = -1;
        idwHeight(y, x, radius, skip, exact, z, err);
        return {err, z};
    }
};

TEST_F(IdwHeight, NearPointsWeighByInverseSquaredDistance)
{
    pointAt("K1", 1, 0, 10);   // d² = 1
    pointAt("K1", 0, 2, 20);   // d² = 4
    pointAt("K1", 3, 3, 99);   // outside the square of half side 2
    pointAt("K1", 2, 2, undefReal);
    const auto [err, z] = idw(0, 0, 2, QStringLiteral("-"), false);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_NEAR(z, (10.0 / 1 + 20.0 / 4) / (1.0 + 1.0 / 4), 1e-12);
    EXPECT_EQ(idw(50, 50, 2, QStringLiteral("-"), false).first, terrainHeightMissing);
}

TEST_F(IdwHeight, AVeryNearPointWeighsAThousandAndTheSkipCodeIsPassedOver)
{
    pointAt("K1", 0.05, 0, 7);     // d² = 0.0025 < 0.01: weight 1000
    pointAt("K1", 1, 0, 10);
    pointAt("K2", 0, 1, 500);
    auto [err, z] = idw(0, 0, 5, QStringLiteral(" K2 "), false);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_NEAR(z, (1000.0 * 7 + 10.0) / 1001.0, 1e-12);
    std::tie(err, z) = idw(0, 0, 5, QStringLiteral("-"), false);
    EXPECT_NEAR(z, (1000.0 * 7 + 10.0 + 500.0) / 1002.0, 1e-12);
}

TEST_F(IdwHeight, ExactTakesTheFirstInListOrderAndOnlyTenAreWeighed)
{
    pointAt("K1", 1.5, 0, 3);
    pointAt("K1", 0, 0, 4);  // nearer, but later
    auto [err, z] = idw(0, 0, 2, QStringLiteral("-"), true);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_EQ(z, 3.0);
    // Ten more at one distance, then one far heavier: the eleventh and later
    // do not count.
    clearPktList();
    for (int i = 0; i < 10; ++i)
        pointAt("K1", 1, 0, 5);
    pointAt("K1", 0.01, 0, 1000);
    std::tie(err, z) = idw(0, 0, 2, QStringLiteral("-"), false);
    EXPECT_DOUBLE_EQ(z, 5.0);
}

}  // namespace
