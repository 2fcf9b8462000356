#include "core/fastsincos.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using std::numbers::pi;

// Runs in a fresh process (death-test "threadsafe" style re-runs the binary),
// so the table is not yet built whatever ran before in this process.
TEST(FastSinCosDeathTest, FirstFastCosBuildsTheTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool stubFirst = sinRoutine != &fastSin;
            const double c = fastCos(0.0);
            const bool ok = stubFirst && sinRoutine == &fastSin && sinSmallCount == 41 &&
                            std::fabs(c - std::sin(513.0 * pi / 1024.0)) < 1e-12;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FastSinCos, TableAndSmallCount)
{
    initTrig();
    EXPECT_EQ(sinRoutine, &fastSin);
    EXPECT_EQ(sinSmallCount, 41);
    for (int i = 0; i <= 512; ++i)
        EXPECT_NEAR(sinTable[i], std::sin((2 * i + 1) * pi / 1024.0), 1e-12) << i;
    EXPECT_GT(sinTable[0], 0.0);
    EXPECT_LT(sinTable[512], 0.0); // just past π
    initTrig(); // does nothing the second time
    EXPECT_EQ(sinSmallCount, 41);
}

TEST(FastSinCos, DocumentedValues)
{
    EXPECT_EQ(sinRoutine(0.0), 0.0);
    EXPECT_DOUBLE_EQ(sinRoutine(0.1), 0.1);
    EXPECT_DOUBLE_EQ(sinRoutine(-0.1), -0.1);
    const double top = std::sin(513.0 * pi / 1024.0);
    EXPECT_NEAR(fastSin(pi / 2), top, 1e-12);
    EXPECT_NEAR(top, 0.999995, 1e-6);
    EXPECT_NEAR(fastCos(0.0), top, 1e-12);
    EXPECT_DOUBLE_EQ(fastSin(3.1), pi - 3.1);
    EXPECT_NEAR(fastSin(3.1), 0.0416, 1e-4);
    EXPECT_EQ(fastSin(pi + 0.5), -sinTable[81]);
    EXPECT_NEAR(fastSin(pi + 0.5), -0.47949, 1e-5);
}

TEST(FastSinCos, TableRangeAndSmallAnglePath)
{
    initTrig();
    // Step e from 42 to 470 answers from the table.
    for (int e = 0; e < 512; ++e) {
        const double x = (e + 0.5) * pi / 512.0;
        const double v = fastSin(x);
        if (e >= 42 && e <= 470)
            EXPECT_EQ(v, sinTable[e]) << e;
        else
            EXPECT_NEAR(v, e < 256 ? x : pi - x, 1e-12) << e;
    }
}

TEST(FastSinCos, AccuracyBelowThreeThousandths)
{
    double worst = 0.0;
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.0002371; // about -47 to 47 radians
        worst = std::max(worst, std::fabs(sinRoutine(x) - std::sin(x)));
        worst = std::max(worst, std::fabs(fastCos(x) - std::cos(x)));
    }
    EXPECT_LT(worst, 0.003);
    EXPECT_GT(worst, 0.002); // the table really is coarse
}

TEST(FastSinCos, OddAndPeriodic)
{
    initTrig();
    for (int i = 0; i < 5000; ++i) {
        const double x = i * 0.00731;
        EXPECT_EQ(fastSin(-x), -fastSin(x)) << x;
    }
    // At the middle of a step every later turn gives the same table entry;
    // earlier turns (negative angles) read the mirrored entry 511 - e, equal
    // to it up to rounding.
    for (int e = 42; e <= 470; e += 7) {
        const double x = (e + 0.5) * pi / 512.0;
        for (int k = 0; k <= 5; ++k) {
            EXPECT_EQ(fastSin(x + 2 * k * pi), fastSin(x)) << e << " " << k;
            EXPECT_EQ(fastSin(x + (2 * k + 1) * pi), -fastSin(x)) << e << " " << k;
        }
        for (int k = -5; k < 0; ++k) {
            EXPECT_NEAR(fastSin(x + 2 * k * pi), fastSin(x), 1e-12) << e << " " << k;
            EXPECT_NEAR(fastSin(x + (2 * k + 1) * pi), -fastSin(x), 1e-12) << e << " " << k;
        }
    }
    // Elsewhere turns differ at most by one step.
    for (int i = 0; i < 5000; ++i) {
        const double x = i * 0.00127;
        EXPECT_NEAR(fastSin(x + 2 * pi), fastSin(x), 0.0062) << x;
        EXPECT_NEAR(fastSin(x + 20 * pi), fastSin(x), 0.0062) << x;
        EXPECT_NEAR(fastCos(x), fastSin(x + pi / 2), 0.0) << x;
    }
}

TEST(FastSinCos, HugeAndNonFinite)
{
    EXPECT_TRUE(std::isnan(sinRoutine(std::nan(""))));
    EXPECT_TRUE(std::isnan(sinRoutine(INFINITY)));
    EXPECT_NEAR(sinRoutine(1e16), std::sin(1e16), 1e-12);
}

} // namespace
