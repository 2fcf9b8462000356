/*
 * Exercises the run-time binding to a coordinate library: loading, failed loading, freeing, axis
 * order and transforms. A load sets a shared flag and function pointers, which the tests read
 * directly; a free or a failed load must leave the flag false and the checked pointers null. The
 * pointer call returns coordinates in the order each system defines, while meridexTransform works
 * on the same loaded library but keeps easting or longitude first, so a transform needs a load
 * before it.
 */
#include "engine/meridexbinding.h"

#include "engine/epsgaxes.h"

#include "support/baselayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MeridexBinding : public qeltest::BaseLayerTest {};

TEST_F(MeridexBinding, LoadsFromTheProgramFolder)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    ASSERT_NE(GDALCoordTransProc, nullptr);
    ASSERT_NE(GetPROJVersionProc, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(meridexProjVersion()).hasMatch())
        << meridexProjVersion().toStdString();
    // The library gives latitude first for 4326.
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(GDALCoordTransProc(500000.0, 6200000.0, 0.0, 25832, 4326, &x, &y, &z), meridexOk);
    // Easting 500000 lies on the central meridian of UTM zone 32, so the longitude is exactly 9
    // and arrives in the second output.
    EXPECT_EQ(y, 9.0);

    freeMeridex();
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
    EXPECT_EQ(GetPROJVersionProc, nullptr);
    EXPECT_TRUE(meridexProjVersion().isEmpty());
}

TEST_F(MeridexBinding, MissingOrBrokenLibraryLeavesItUnloaded)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    loadMeridexFrom(empty.path());
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);

    QTemporaryDir broken;
    ASSERT_TRUE(broken.isValid());
    QFile fake(broken.filePath(QLatin1String(meridexFileName)));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library\n");
    // Closing flushes the text to disk, so the load meets a file with the right name and unusable
    // content, not an empty one.
    fake.close();
    loadMeridexFrom(broken.path());
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
}

TEST_F(MeridexBinding, ALoadedLibraryIsReplacedByAFailedLoad)
{
    loadMeridex();
    // Without this the checks below could pass on a library that was never loaded.
    ASSERT_TRUE(meridexLoaded);
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    loadMeridexFrom(empty.path() + QStringLiteral("/"));
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
}

TEST_F(MeridexBinding, NorthFirstSystemsByTheirDefinition)
{
    struct Case {
        std::int32_t code;
        bool northFirst;
    };
    // 3044 and 25832 are the same UTM zone with opposite axis order, so the projection alone
    // cannot decide the answer. Codes 0 and 999999 must give false.
    const Case cases[] = {
        {4326, true},  {4258, true},  {3044, true},  {25832, false}, {4093, false}, {2197, false},
        {3857, false}, {4328, false}, {5598, false}, {0, false},     {999999, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(epsgNorthFirst(c.code), c.northFirst) << c.code;
}

// The binding takes and gives easting or longitude first whatever the
// definitions say; the library in between has each definition's order.
TEST_F(MeridexBinding, TransformsEastingFirstForEverySystem)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    struct Case {
        std::int32_t src, dst;
        double x, y, wantX, wantY, tolerance;
    };
    // Tolerances follow the target's unit: 1e-9 degrees of latitude is about 0.1 mm, while 1e-3 is
    // a millimetre in metres, enough for the latitude input rounded to nine decimals.
    const Case cases[] = {
        {25832, 4326, 500000.0, 6200000.0, 9.0, 55.945375003, 1e-9},
        {4326, 25832, 9.0, 55.945375003, 500000.0, 6200000.0, 1e-3},
        {25832, 3044, 512345.678, 6176543.21, 512345.678, 6176543.21, 1e-6},  // the same projection
        {3044, 4326, 500000.0, 6200000.0, 9.0, 55.945375003, 1e-9},
        {4258, 4326, 10.5, 55.25, 10.5, 55.25, 1e-9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " > " << c.dst);
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(meridexTransform(c.x, c.y, 4.0, c.src, c.dst, x, y, z), meridexOk);
        EXPECT_NEAR(x, c.wantX, c.tolerance);
        EXPECT_NEAR(y, c.wantY, c.tolerance);
        EXPECT_NEAR(z, 4.0, 1e-6);
    }
    // A failure leaves the outputs as they were.
    double x = -1, y = -2, z = -3;
    EXPECT_EQ(meridexTransform(500000.0, 6200000.0, 0.0, 0, 4326, x, y, z), meridexErrSource);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(z, -3);
    freeMeridex();
    // The outputs still hold the values set before the previous call, and this pair of codes
    // worked while loaded, so the error comes from the freed library.
    EXPECT_EQ(meridexTransform(500000.0, 6200000.0, 0.0, 25832, 4326, x, y, z), meridexErrArgument);
    EXPECT_EQ(x, -1);
}

}  // namespace
