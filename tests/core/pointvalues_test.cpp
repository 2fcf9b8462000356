/*
 * Checks the table that keeps each distinct set of four real values once and names it by an
 * integer place. A set is handed in to get its place and read back from that place, and setValues
 * and valuesOf carry a set to and from a punkttype. The counts hold only if a test starts with the
 * undefined set alone in the table.
 */
#include "core/pointvalues.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class PointValuesTable : public qeltest::BaseLayerTest {};

TEST_F(PointValuesTable, EqualSetsShareOnePlaceAndTheUndefinedSetIsPlaceZero)
{
    EXPECT_EQ(pointValuesPlace(PointValues{}), 0);
    const int a = pointValuesPlace(PointValues{.rval1 = 1.5});
    const int b = pointValuesPlace(PointValues{.rval4 = 1.5});
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b) << "the same number in another field is another set";
    EXPECT_EQ(pointValuesPlace(PointValues{.rval1 = 1.5}), a);
    // The undefined set at place 0 and the two new ones; the repeated request added nothing.
    EXPECT_EQ(pointValuesCount(), 3);

    punkttype p;
    setValues(p, PointValues{.rval2 = -3.25, .rval3 = 7.0});
    const PointValues back = valuesOf(p);
    EXPECT_EQ(back.rval2, -3.25);
    EXPECT_EQ(back.rval3, 7.0);
    EXPECT_EQ(back.rval1, undefReal);
    EXPECT_EQ(back.rval4, undefReal);
}

TEST_F(PointValuesTable, SetsAreTakenBitForBit)
{
    // Zero and minus zero, and a NaN, are kept as they are: a save writes
    // back what was read.
    const int plus = pointValuesPlace(PointValues{.rval1 = 0.0});
    const int minus = pointValuesPlace(PointValues{.rval1 = -0.0});
    // 0.0 == -0.0 is true and NaN == NaN is false, so comparing the fields with == would fail both
    // checks here.
    EXPECT_NE(plus, minus);
    EXPECT_TRUE(std::signbit(pointValuesAt(minus).rval1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int first = pointValuesPlace(PointValues{.rval3 = nan});
    EXPECT_EQ(pointValuesPlace(PointValues{.rval3 = nan}), first) << "one NaN set, not one per point";
}

TEST_F(PointValuesTable, ClearingForgetsEverySetAndOldPlacesReadUndefined)
{
    const int place = pointValuesPlace(PointValues{.rval1 = 2.0, .rval2 = 3.0});
    clearPointValues();
    EXPECT_EQ(pointValuesCount(), 1);
    EXPECT_EQ(pointValuesAt(place).rval1, undefReal);
    EXPECT_EQ(pointValuesAt(-4).rval2, undefReal);
}

}  // namespace
