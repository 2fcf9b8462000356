/*
 * Checks the conversion between the chosen coordinate system and geographic positions in
 * EPSG:4326. sysToGeo() and geoToSys() find the code from systemName and utmZone, put the
 * coordinates in the order the library expects and call it through a function pointer. Most tests
 * point that at a recording function, which shows what was passed and returns easily recognised
 * numbers; the last two load the real library and check positions there and back. The binding, the
 * system and the recorded calls are all globals.
 */
#include "engine/geoconversion.h"

#include "engine/meridexbinding.h"
#include "params/zupopar.h"
#include "support/baselayer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the conversions hand to the library, and what a stand-in for it
// answers.
struct LibraryCall {
    double x, y, z;
    std::int32_t src, dst;
};
// Outlives a single test, so the fixture's constructor empties it and resets the status before
// each one.
std::vector<LibraryCall> calls;
std::int32_t answerStatus = meridexOk;

// Adds a different amount to each coordinate, so a result shows both that it came from here and
// whether x and y were exchanged. The call is recorded before the status is checked, so failing
// calls are counted too, and a failure leaves the outputs untouched.
std::int32_t recordingTransform(double x, double y, double z, std::int32_t src, std::int32_t dst, double *outX,
                                double *outY, double *outZ)
{
    calls.push_back({x, y, z, src, dst});
    if (answerStatus != meridexOk)
        return answerStatus;
    *outX = x + 1000.0;
    *outY = y + 2000.0;
    *outZ = z + 3.0;
    return meridexOk;
}

class GeoConversion : public qeltest::BaseLayerTest {
protected:
    GeoConversion()
    {
        calls.clear();
        answerStatus = meridexOk;
    }

    static void useRecordingLibrary()
    {
        // Both are needed: the flag says that a library is there, and the pointer says what to
        // call.
        meridexLoaded = true;
        GDALCoordTransProc = &recordingTransform;
    }
};

TEST_F(GeoConversion, SystemNamesGiveTheirCodes)
{
    useRecordingLibrary();
    struct Case {
        const char *system, *zone;
        std::int32_t code;
    };
    // The zone is used for UTM alone and may have blanks around it here: " 32 " still gives 25832.
    // EPSG:25833 keeps its own code although the zone says 32.
    const Case cases[] = {
        {"UTM", " 32 ", 25832}, {"UTM", "33", 25833},         {"UTM", "24", 32624}, {"DKTM2", "", 4094},
        {"KP2000B", "", 2198},  {"EPSG:25833", "32", 25833}, {"GEO", "", 4326},    {"CRT", "", 4328},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        systemName = QString::fromUtf8(c.system);
        utmZone = QString::fromUtf8(c.zone);
        calls.clear();
        double g1 = 0, g2 = 0, gh = 0;
        ASSERT_TRUE(sysToGeo(1.0, 2.0, 3.0, g1, g2, gh));
        // Fatal, because the lines below index into the vector and must not run when the library
        // was not called.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].src, c.code);
        EXPECT_EQ(calls[0].dst, 4326);
        // The codes of the latest conversion are also left in globals, the source in srcEpsg and
        // the target in dstEpsg.
        EXPECT_EQ(srcEpsg, c.code);
        EXPECT_EQ(dstEpsg, 4326);

        double a = 0, b = 0, h = 0;
        ASSERT_TRUE(geoToSys(1.0, 2.0, 3.0, a, b, h));
        EXPECT_EQ(calls[1].src, 4326);
        EXPECT_EQ(calls[1].dst, c.code);
    }
}

TEST_F(GeoConversion, LibraryGetsEachSystemInItsDefinitionsOrder)
{
    useRecordingLibrary();
    systemName = QStringLiteral("DKTM1");
    // DKTM1 (4093) is easting first in its definition, 4326 latitude
    // first: the library sees both in that order.
    double g1 = 0, g2 = 0, gh = 0;
    // The caller passes northing first, while the library must receive 500000 as x. It answers
    // 500000 + 1000 and 6100000 + 2000, which are handed on without an exchange because 4326 is
    // latitude first on both sides.
    ASSERT_TRUE(sysToGeo(6100000.0, 500000.0, 12.0, g1, g2, gh));
    EXPECT_EQ(calls[0].x, 500000.0);
    EXPECT_EQ(calls[0].y, 6100000.0);
    EXPECT_EQ(calls[0].z, 12.0);
    // The library's (latitude, longitude) come back as such.
    EXPECT_EQ(g1, 501000.0);
    EXPECT_EQ(g2, 6102000.0);
    EXPECT_EQ(gh, 15.0);

    double a = 0, b = 0, h = 0;
    // The library gets 55 and 9 unchanged and answers 1055 and 2009; these are exchanged on the
    // way back, so a is 2009.
    ASSERT_TRUE(geoToSys(55.0, 9.0, 1.0, a, b, h));
    EXPECT_EQ(calls[1].x, 55.0);
    EXPECT_EQ(calls[1].y, 9.0);
    // The library's (easting, northing) come back as (northing, easting).
    EXPECT_EQ(a, 2009.0);
    EXPECT_EQ(b, 1055.0);
    EXPECT_EQ(h, 4.0);
}

TEST_F(GeoConversion, NothingIsConvertedWithoutALibraryOrACode)
{
    struct Case {
        const char *what, *system;
        bool loaded;
        std::int32_t status;
    };
    // The first three rows must stop before the library is called; the last one reaches it and
    // gets an error.
    const Case cases[] = {
        {"library missing", "DKTM1", false, meridexOk},
        {"no EPSG code", "S34J", true, meridexOk},
        {"unknown system", "LOK", true, meridexOk},
        {"library fails", "DKTM1", true, meridexErrPoint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.loaded)
            useRecordingLibrary();
        else
            resetMeridexBinding();
        answerStatus = c.status;
        systemName = QString::fromUtf8(c.system);
        calls.clear();
        // Distinct start values, so that an output written or exchanged in spite of the failure is
        // noticed.
        double g1 = -1, g2 = -2, gh = -3;
        EXPECT_FALSE(sysToGeo(6100000.0, 500000.0, 12.0, g1, g2, gh));
        EXPECT_FALSE(geoToSys(55.0, 9.0, 1.0, g1, g2, gh));
        EXPECT_EQ(g1, -1);
        EXPECT_EQ(g2, -2);
        EXPECT_EQ(gh, -3);
        // Two calls for the failing library, one for each direction, and none where the conversion
        // gives up earlier.
        EXPECT_EQ(calls.size(), c.status == meridexOk ? 0u : 2u);
    }
}

// Through the real library beside the test program.
TEST_F(GeoConversion, UtmPositionToGeographicAndBack)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    double latitude = 0, longitude = 0, height = 0;
    ASSERT_TRUE(sysToGeo(6200000.0, 500000.0, 0.0, latitude, longitude, height));
    // An easting of 500000 is UTM's false easting and so lies on the central meridian of zone 32,
    // which is 9 degrees. That is why this value is compared exactly and the latitude within a
    // tolerance.
    EXPECT_EQ(longitude, 9.0);
    EXPECT_NEAR(latitude, 55.945375003, 1e-9);

    double north = 0, east = 0, h = 0;
    ASSERT_TRUE(geoToSys(latitude, longitude, height, north, east, h));
    EXPECT_NEAR(north, 6200000.0, 1e-6);
    EXPECT_NEAR(east, 500000.0, 1e-6);
}

TEST_F(GeoConversion, DktmPositionMatchesTheUtmPosition)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    double latitude = 0, longitude = 0, height = 0;
    // Goes from UTM to DKTM2 by way of geographic coordinates, since each conversion has 4326 on
    // one side. The system is changed between the two calls.
    ASSERT_TRUE(sysToGeo(6176543.21, 512345.678, 0.0, latitude, longitude, height));
    systemName = QStringLiteral("DKTM2");
    double north = 0, east = 0, h = 0;
    ASSERT_TRUE(geoToSys(latitude, longitude, height, north, east, h));
    // DKTM2 is a transverse Mercator of its own meridian, scale, false
    // easting and false northing (-5 000 000): the numbers differ from
    // UTM's by about those.
    EXPECT_GT(std::abs(east - 512345.678), 1000.0);
    EXPECT_NEAR(north, 6176543.21 - 5000000.0, 5000.0);
    double latitude2 = 0, longitude2 = 0;
    // Back from DKTM2 the position must agree with the one from UTM to 1e-10 degrees, about a
    // hundredth of a millimetre on the ground.
    ASSERT_TRUE(sysToGeo(north, east, h, latitude2, longitude2, height));
    EXPECT_NEAR(latitude2, latitude, 1e-10);
    EXPECT_NEAR(longitude2, longitude, 1e-10);
}

}  // namespace
