// The library libmeridex.so as the programs use it: loaded from its file,
// its two functions resolved by name.

#include "coordtrans/meridex.h"
#include "platform/sharedlibrary.h"

#include <QProcess>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

const QString libraryPath = QStringLiteral(QEL_MERIDEX_LIBRARY);

class Meridex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_library.load(libraryPath)) << m_library.errorText().toStdString();
        transform = m_library.resolve<GDALCoordTransFunction>(meridexTransformSymbol);
        version = m_library.resolve<GetPROJVersionFunction>(meridexVersionSymbol);
        ASSERT_NE(transform, nullptr);
        ASSERT_NE(version, nullptr);
    }

    GDALCoordTransFunction transform = nullptr;
    GetPROJVersionFunction version = nullptr;

private:
    platform::SharedLibrary m_library;
};

struct Point {
    double x, y, z;
};

TEST_F(Meridex, UtmZone32ToGeographicGivesLatitudeFirst)
{
    Point out{};
    ASSERT_EQ(transform(500000.0, 6200000.0, 0.0, 25832, 4326, &out.x, &out.y, &out.z), meridexOk);
    EXPECT_NEAR(out.x, 55.945375003, 1e-9);
    EXPECT_EQ(out.y, 9.0);  // on the central meridian
    EXPECT_NEAR(out.z, 0.0, 1e-9);

    // The same point a little east of the meridian: longitude grows.
    ASSERT_EQ(transform(510000.0, 6200000.0, 0.0, 25832, 4326, &out.x, &out.y, &out.z), meridexOk);
    EXPECT_GT(out.y, 9.15);
    EXPECT_LT(out.y, 9.17);
}

// PROJ's cs2cs on one point, in the axis order of the EPSG definitions as
// the library: false when it cannot run or gives no three numbers.
bool cs2csTransform(std::int32_t src, std::int32_t dst, const Point &in, Point &out)
{
    QProcess cs2cs;
    cs2cs.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.12f"),
                                          QStringLiteral("EPSG:%1").arg(src), QStringLiteral("EPSG:%1").arg(dst)});
    if (!cs2cs.waitForStarted(30000))
        return false;
    cs2cs.write(QStringLiteral("%1 %2 %3\n").arg(in.x, 0, 'f', 9).arg(in.y, 0, 'f', 9).arg(in.z, 0, 'f', 9).toLatin1());
    cs2cs.closeWriteChannel();
    if (!cs2cs.waitForFinished(30000) || cs2cs.exitCode() != 0)
        return false;
    const QStringList fields = QString::fromLatin1(cs2cs.readAllStandardOutput()).simplified().split(' ');
    bool ok[3] = {false, false, false};
    if (fields.size() < 3)
        return false;
    out = {fields[0].toDouble(&ok[0]), fields[1].toDouble(&ok[1]), fields[2].toDouble(&ok[2])};
    return ok[0] && ok[1] && ok[2];
}

// Both ends in the order of their EPSG definitions, as cs2cs has them:
// latitude first for 4326 and 4258, northing first for 3044, easting
// first for the others, geocentric X, Y, Z for 4328.
TEST_F(Meridex, AgreesWithCs2csInTheAxisOrderOfEachDefinition)
{
    struct Case {
        std::int32_t src, dst;
        Point in;
        double tolerance;  // in the target's unit
    };
    const Case cases[] = {
        {25832, 4326, {512345.678, 6176543.21, 12.5}, 1e-10},
        {4326, 25832, {55.7, 12.55, 40.0}, 1e-6},
        {25832, 3044, {512345.678, 6176543.21, 0.0}, 1e-6},   // the same projection, northing first
        {3044, 4326, {6176543.21, 512345.678, 0.0}, 1e-10},
        {4258, 4093, {56.1, 9.3, 0.0}, 1e-6},                  // DKTM1
        {4326, 2197, {55.4, 10.3, 0.0}, 1e-6},                 // Kp2000 Sjælland
        {4326, 3857, {55.4, 10.3, 0.0}, 1e-6},
        {4326, 4328, {55.4, 10.3, 25.0}, 1e-6},                // geocentric
        {25832, 25833, {690000.0, 6130000.0, 0.0}, 1e-6},
        {4093, 5598, {210000.0, 6060000.0, 0.0}, 1e-6},        // only a ballpark step joins them
        {25832, 7416, {512345.678, 6176543.21, 33.0}, 1e-6},   // a plane source: the height is the given one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " > " << c.dst);
        Point ours{}, theirs{};
        ASSERT_EQ(transform(c.in.x, c.in.y, c.in.z, c.src, c.dst, &ours.x, &ours.y, &ours.z), meridexOk);
        ASSERT_TRUE(cs2csTransform(c.src, c.dst, c.in, theirs)) << "cs2cs (proj-bin) must run";
        EXPECT_NEAR(ours.x, theirs.x, c.tolerance);
        EXPECT_NEAR(ours.y, theirs.y, c.tolerance);
        EXPECT_NEAR(ours.z, theirs.z, 1e-6);
    }
}

// ETRS89 with ellipsoidal heights into UTM zone 32 with DVR90 heights needs
// the geoid grid dk_sdfe_dvr90.tif. Without it PROJ would keep the heights
// as they are; the library refuses and gives the inputs back. With the
// grid installed it transforms as cs2cs does.
TEST_F(Meridex, AHeightSystemWithoutItsGridFails)
{
    const Point in{55.9, 9.5, 50.0};
    Point out{-1, -2, -3};
    const std::int32_t status = transform(in.x, in.y, in.z, 4937, 7416, &out.x, &out.y, &out.z);
    const bool gridInstalled = proj_grid_info("dk_sdfe_dvr90.tif").filename[0] != '\0';
    if (!gridInstalled) {
        EXPECT_EQ(status, meridexErrHeightGridMissing);
        EXPECT_EQ(out.x, in.x);
        EXPECT_EQ(out.y, in.y);
        EXPECT_EQ(out.z, in.z);
        // The same the other way, and into the height system alone.
        EXPECT_EQ(transform(512345.678, 6176543.21, 33.0, 7416, 4937, &out.x, &out.y, &out.z),
                  meridexErrHeightGridMissing);
        EXPECT_EQ(out.x, 512345.678);
        EXPECT_EQ(transform(in.x, in.y, in.z, 4937, 5799, &out.x, &out.y, &out.z), meridexErrHeightGridMissing);
        EXPECT_EQ(out.z, in.z);
    } else {
        Point theirs{};
        ASSERT_EQ(status, meridexOk);
        ASSERT_TRUE(cs2csTransform(4937, 7416, in, theirs));
        EXPECT_NEAR(out.x, theirs.x, 1e-6);
        EXPECT_NEAR(out.y, theirs.y, 1e-6);
        EXPECT_NEAR(out.z, theirs.z, 1e-6);
    }
    // A plane-to-plane pair is not touched by it.
    EXPECT_EQ(transform(500000.0, 6200000.0, 0.0, 25832, 4326, &out.x, &out.y, &out.z), meridexOk);
}

TEST_F(Meridex, RoundTripsBetweenSystems)
{
    struct Case {
        std::int32_t via;
        Point start;
    };
    const Case cases[] = {
        {4326, {512345.678, 6176543.21, 12.5}},  // UTM 32 to geographic
        {4093, {512345.678, 6176543.21, 12.5}},  // UTM 32 to DKTM1
        {25833, {690000.0, 6130000.0, 0.0}},     // zone 32 to zone 33
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.via);
        Point mid{}, back{};
        ASSERT_EQ(transform(c.start.x, c.start.y, c.start.z, 25832, c.via, &mid.x, &mid.y, &mid.z), meridexOk);
        EXPECT_GT(std::fabs(mid.x - c.start.x) + std::fabs(mid.y - c.start.y), 1e-3);
        ASSERT_EQ(transform(mid.x, mid.y, mid.z, c.via, 25832, &back.x, &back.y, &back.z), meridexOk);
        EXPECT_NEAR(back.x, c.start.x, 1e-6);
        EXPECT_NEAR(back.y, c.start.y, 1e-6);
        EXPECT_NEAR(back.z, c.start.z, 1e-6);
    }
}

TEST_F(Meridex, SameSystemGivesTheInputBack)
{
    for (const std::int32_t code : {25832, 4326, 4094}) {
        SCOPED_TRACE(code);
        Point out{};
        ASSERT_EQ(transform(10.25, 55.5, 7.0, code, code, &out.x, &out.y, &out.z), meridexOk);
        EXPECT_DOUBLE_EQ(out.x, 10.25);
        EXPECT_DOUBLE_EQ(out.y, 55.5);
        EXPECT_DOUBLE_EQ(out.z, 7.0);
    }
}

TEST_F(Meridex, FailuresGiveTheInputsBack)
{
    struct Case {
        const char *what;
        Point in;
        std::int32_t src, dst, status;
    };
    const Case cases[] = {
        {"source 0", {500000, 6200000, 0}, 0, 4326, meridexErrSource},
        {"target 0", {500000, 6200000, 1}, 25832, 0, meridexErrTarget},
        {"both 0", {500000, 6200000, 2}, 0, 0, meridexErrSource},
        {"unknown source", {500000, 6200000, 3}, 999999, 4326, meridexErrSource},
        {"unknown target", {500000, 6200000, 4}, 25832, 12, meridexErrTarget},
        {"negative code", {500000, 6200000, 5}, -25832, 4326, meridexErrSource},
        {"latitude past the pole", {95.0, 9.0, 6}, 4326, 25832, meridexErrPoint},
        {"not a number", {NAN, 6200000, 7}, 25832, 4326, meridexErrPoint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Point out{-1.5, -2.5, -3.5};
        EXPECT_EQ(transform(c.in.x, c.in.y, c.in.z, c.src, c.dst, &out.x, &out.y, &out.z), c.status);
        if (std::isnan(c.in.x))
            EXPECT_TRUE(std::isnan(out.x));
        else
            EXPECT_EQ(out.x, c.in.x);
        EXPECT_EQ(out.y, c.in.y);
        EXPECT_EQ(out.z, c.in.z);
    }
    // A failed pair does not spoil a good one asked for after it.
    Point out{};
    EXPECT_EQ(transform(500000.0, 6200000.0, 0.0, 25832, 4326, &out.x, &out.y, &out.z), meridexOk);
    EXPECT_EQ(out.y, 9.0);
}

TEST_F(Meridex, NullOutputsAreRefused)
{
    // The outputs that exist receive the inputs, as on every failure.
    double a = 1.0, b = 2.0;
    EXPECT_EQ(transform(500000.0, 6200000.0, 7.0, 25832, 4326, &a, &b, nullptr), meridexErrArgument);
    EXPECT_EQ(a, 500000.0);
    EXPECT_EQ(b, 6200000.0);
    EXPECT_EQ(transform(500000.0, 6200000.0, 7.0, 25832, 4326, nullptr, &a, &b), meridexErrArgument);
    EXPECT_EQ(a, 6200000.0);
    EXPECT_EQ(b, 7.0);
    std::int32_t major = -1, minor = -1;
    EXPECT_EQ(version(&major, &minor, nullptr), meridexErrArgument);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
}

TEST_F(Meridex, ReportsTheProjVersionInUse)
{
    std::int32_t major = -1, minor = -1, patch = -1;
    ASSERT_EQ(version(&major, &minor, &patch), meridexOk);
    // The PROJ library this process has loaded (GDAL's, through Meridex).
    const PJ_INFO info = proj_info();
    EXPECT_EQ(major, info.major);
    EXPECT_EQ(minor, info.minor);
    EXPECT_EQ(patch, info.patch);
    EXPECT_GE(major, 6);
}

TEST_F(Meridex, ManyPairsInTurnGiveTheSameResultsAsEachAlone)
{
    // More pairs than a thread keeps, asked for over and over.
    const std::int32_t targets[] = {4326, 4093, 4094, 4095, 4096, 25831, 25833, 2196, 2197, 2198, 3857, 4258};
    std::vector<Point> first;
    for (const std::int32_t target : targets) {
        Point out{};
        ASSERT_EQ(transform(512000.0, 6170000.0, 3.0, 25832, target, &out.x, &out.y, &out.z), meridexOk) << target;
        first.push_back(out);
    }
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(targets); ++i) {
            Point out{};
            ASSERT_EQ(transform(512000.0, 6170000.0, 3.0, 25832, targets[i], &out.x, &out.y, &out.z), meridexOk);
            EXPECT_EQ(out.x, first[i].x) << targets[i];
            EXPECT_EQ(out.y, first[i].y) << targets[i];
        }
    }
}

TEST_F(Meridex, ThreadsTransformAtTheSameTime)
{
    constexpr int pointCount = 400;
    const auto pointAt = [](int i) { return Point{480000.0 + 97.0 * i, 6100000.0 + 211.0 * i, 0.0}; };
    std::vector<Point> expected(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        const Point p = pointAt(i);
        ASSERT_EQ(transform(p.x, p.y, p.z, 25832, 4326, &expected[i].x, &expected[i].y, &expected[i].z), meridexOk);
    }
    constexpr int threadCount = 6;
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < pointCount; ++i) {
                const Point p = pointAt(i);
                Point out{}, other{};
                // Another pair in between, so the threads' caches turn over.
                if (transform(p.x, p.y, p.z, 25832, 4326, &out.x, &out.y, &out.z) != meridexOk ||
                    transform(p.x, p.y, p.z, 25832, 4093 + t % 4, &other.x, &other.y, &other.z) != meridexOk ||
                    out.x != expected[i].x || out.y != expected[i].y)
                    ++mismatches[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(MeridexExports, ExactlyTheTwoFunctions)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryPath});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> symbols;
    QStringList types;
    const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(' ');
        ASSERT_GE(fields.size(), 2) << line.toStdString();
        symbols.insert(fields.last());
        types.append(fields[fields.size() - 2]);
    }
    EXPECT_EQ(symbols, (QSet<QString>{QStringLiteral("GDALCoordTrans"), QStringLiteral("GetPROJVersion")}))
        << lines.join('\n').toStdString();
    EXPECT_EQ(types, (QStringList{QStringLiteral("T"), QStringLiteral("T")}));
}

}  // namespace
