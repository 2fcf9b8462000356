#include "engine/projectionconstants.h"

#include "core/planecoords.h"
#include "params/zupopar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GroundDistance : public qeltest::BaseLayerTest {
protected:
    static void useSystem(const char *name, const char *order)
    {
        systemName = QString::fromUtf8(name);
        axisOrder = QString::fromUtf8(order);
    }
};

TEST_F(GroundDistance, ReducedByTheMeanScaleFactor)
{
    struct Case {
        const char *system, *order;
        double x1, y1, x2, y2;
        double ground, tolerance;
    };
    const Case cases[] = {
        // On DKTM2's central meridian the factor is k0.
        {"DKTM2", "EN", -400000, 5, -400100, 5, 100.002000036, 1e-8},
        // 100 km east of UTM's central meridian.
        {"UTM", "NE", -600000, 0, -600100, 0, 100.0277, 1e-4},
        // A line across UTM's meridian: the Simpson mean of three factors.
        {"UTM", "NE", -499950, 0, -500050, 0, 100.0 / 0.9996, 1e-6},
        // The older systems: at the false easting only the reduction d.
        {"S34J", "NW", 265000, 0, 265000, 100, 100.0 / 0.99995, 1e-9},
        {"S45B", "NW", 50000, 0, 50000, 100, 100.0, 1e-12},
        {"LOK", "NW", 0, 0, 60, 80, 100.0, 1e-12},
        {"LOKXY", "NW", 0, 0, 60, 80, 100.0, 1e-12},
        // No constants: the grid distance.
        {"GEO", "NW", 0, 0, 60, 80, 100.0, 1e-12},
        {"EPSG:25832", "NW", 0, 0, 60, 80, 100.0, 1e-12},
        {"utm", "NE", -600000, 0, -600100, 0, 100.0, 1e-12},  // names are case-sensitive
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        useSystem(c.system, c.order);
        EXPECT_NEAR(groundDist(c.x1, c.y1, c.x2, c.y2), c.ground, c.tolerance);
    }
}

TEST_F(GroundDistance, OlderDanishLineScaleFactor)
{
    useSystem("S34S", "NW");
    // t1 = 119000 - 219000 = -100000, t2 = -100000: c·t² added to 1 - d.
    EXPECT_NEAR(lineScaleFactor(219000, 219000), 1.0 - 0.000022 + 1.226e-14 * 1e10, 1e-15);
    // Along a line the mean of c·t² between its ends.
    const double t1 = 119000.0 - 19000.0, t2 = 119000.0 - 219000.0;
    EXPECT_NEAR(lineScaleFactor(19000, 219000), 1.0 - 0.000022 + 1.226e-14 * (t1 * t1 + t1 * t2 + t2 * t2) / 3.0,
                1e-15);
    useSystem("DKTM1", "EN");
    EXPECT_EQ(lineScaleFactor(0, 1000), 1.0);
}

TEST_F(GroundDistance, TablesOfConstants)
{
    ASSERT_TRUE(projConsts(QStringLiteral("KP2000J")));
    EXPECT_EQ(projConsts(QStringLiteral("KP2000J"))->falseEasting, 200000.0);
    EXPECT_EQ(projConsts(QStringLiteral("SBF"))->scaleFactor, 0.999999);
    EXPECT_EQ(projConsts(QStringLiteral("SSBKP"))->falseEasting, 0.0);
    EXPECT_FALSE(projConsts(QStringLiteral("S34J")));
    ASSERT_TRUE(localScaleConsts(QStringLiteral("S34S")));
    EXPECT_EQ(localScaleConsts(QStringLiteral("S34S"))->reduction, 0.000022);
    EXPECT_FALSE(localScaleConsts(QStringLiteral("UTM")));
}

}  // namespace
