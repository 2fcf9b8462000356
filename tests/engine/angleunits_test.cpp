/*
 * Checks the conversion between angles in the project's unit and radians, and the rounding of such
 * angles for showing. The unit is not passed along: angleToRad, radToAngle and roundAngle go by
 * the global text angleUnit, so a test assigns that text before it calls them. The hardest unit is
 * degrees, minutes and seconds, where a value is packed as D.MMSS and 12.3456 means 12° 34' 56",
 * so its decimals do not count in tenths. The tests go from recognising the unit text over each
 * direction alone to the full round trip of a typed value.
 */
#include "engine/angleunits.h"

#include "core/records.h"
#include "params/zupopar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>

namespace {

using std::numbers::pi;

double degToRad(double deg)
{
    return deg * pi / 180;
}

// Degrees, minutes and seconds to radians.
double dmsToRad(double d, double m, double s)
{
    // The parts are added up without any check or carry, so a part may also be negative: 12, 35,
    // -1e-6 is a hair below 12° 35'.
    return degToRad(d + m / 60 + s / 3600);
}

// No test puts angleUnit back after assigning it, while the first one expects the default of a
// project, so the default has to be in place again before each test, whatever order they run in.
class AngleUnits : public qeltest::BaseLayerTest {};

TEST_F(AngleUnits, UnitTextIsTestedByContainment)
{
    struct Case {
        const char *text;
        AngleUnitKind kind;
    };
    // Degrees and D.MMSS are found by the text with its number in front. GRAD without the 360
    // still contains RAD and so counts as radians, while GMS without it matches nothing and falls
    // back to gon, as does the empty text. Blanks around the text do not matter but case does:
    // small rad is gon.
    const Case cases[] = {
        {"400 GON", AngleUnitKind::Gon},
        {"360 GRAD", AngleUnitKind::Degrees},
        {"RAD", AngleUnitKind::Radians},
        {"360 GMS", AngleUnitKind::DegMinSec},
        {"", AngleUnitKind::Gon},
        {"GON", AngleUnitKind::Gon},
        {" 360 GRAD ", AngleUnitKind::Degrees},
        {"GRAD", AngleUnitKind::Radians},
        {"GMS", AngleUnitKind::Gon},
        {"rad", AngleUnitKind::Gon},
        {"360 gms", AngleUnitKind::Gon},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(angleUnitKind(QString::fromLatin1(c.text)), c.kind);
    }
    // The default unit of a project is gon.
    EXPECT_EQ(angleUnitKind(angleUnit), AngleUnitKind::Gon);
}

TEST_F(AngleUnits, EachUnitBothWays)
{
    struct Case {
        const char *unit;
        double value, radians;
    };
    // Each row is run in both directions, which works because none is negative: a negative value
    // gains a full turn on its way to radians and would come back as another number, -100 gon as
    // 300.
    const Case cases[] = {
        {"400 GON", 0, 0},
        {"400 GON", 100, pi / 2},
        {"400 GON", 200, pi},
        {"400 GON", 50, pi / 4},
        {"400 GON", 399, 399 * pi / 200},
        {"360 GRAD", 90, pi / 2},
        {"360 GRAD", 180, pi},
        {"360 GRAD", 45, pi / 4},
        {"360 GRAD", 359.5, degToRad(359.5)},
        {"RAD", 1.25, 1.25},
        {"RAD", 0, 0},
        {"360 GMS", 12.3456, dmsToRad(12, 34, 56)},
        {"360 GMS", 0.3, dmsToRad(0, 30, 0)},
        {"360 GMS", 0.0001, dmsToRad(0, 0, 1)},
        {"360 GMS", 90, pi / 2},
        {"360 GMS", 45.3, degToRad(45.5)},
        {"360 GMS", 12.34, dmsToRad(12, 34, 0)},
        {"360 GMS", 12.345678, dmsToRad(12, 34, 56.78)},
        {"360 GMS", 359.5959, dmsToRad(359, 59, 59)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.value);
        angleUnit = QString::fromLatin1(c.unit);
        EXPECT_NEAR(angleToRad(c.value), c.radians, 1e-12);
        // The tolerance is wider than for radians because the values run up to 399, and the
        // absolute rounding error of a double grows with its size.
        EXPECT_NEAR(radToAngle(c.radians), c.value, 1e-10);
    }
}

TEST_F(AngleUnits, NegativeInputGetsOneFullTurnAdded)
{
    struct Case {
        const char *unit;
        double value, radians;
    };
    // One turn is added however far below zero the value lies: -100 gon becomes 300 gon, or 3π/2,
    // but -500 gon becomes -100 gon and stays negative. In D.MMSS the sign covers minutes and
    // seconds too, so -0.3 is minus 30 minutes.
    const Case cases[] = {
        {"400 GON", -100, 3 * pi / 2},
        {"400 GON", -500, -pi / 2},
        {"360 GRAD", -90, 3 * pi / 2},
        {"RAD", -1, 2 * pi - 1},
        {"360 GMS", -0.3, 2 * pi - dmsToRad(0, 30, 0)},
        {"360 GMS", -12.3456, 2 * pi - dmsToRad(12, 34, 56)},
        // Above a full turn nothing is taken off.
        {"400 GON", 500, 5 * pi / 2},
        {"360 GRAD", 720, 4 * pi},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.value);
        angleUnit = QString::fromLatin1(c.unit);
        EXPECT_NEAR(angleToRad(c.value), c.radians, 1e-12);
    }
}

TEST_F(AngleUnits, RadiansToTheUnitAreNotBroughtIntoARange)
{
    struct Case {
        const char *unit;
        double radians, value;
    };
    // A full turn stays 400 gon or 360 degrees instead of becoming 0, and negative radians stay
    // negative. For these, radToAngle does not mirror angleToRad: -π/4 gives -50 gon, but -50 gon
    // gives 7π/4.
    const Case cases[] = {
        {"400 GON", pi, 200},
        {"400 GON", 2 * pi, 400},
        {"400 GON", -pi / 4, -50},
        {"360 GRAD", pi / 2, 90},
        {"360 GRAD", 3 * pi, 540},
        {"360 GRAD", -pi / 4, -45},
        {"RAD", -7.5, -7.5},
        {"360 GMS", -pi / 4, -45},
        {"360 GMS", 2 * pi, 360},
        {"360 GMS", -dmsToRad(12, 34, 56), -12.3456},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.radians);
        angleUnit = QString::fromLatin1(c.unit);
        EXPECT_NEAR(radToAngle(c.radians), c.value, 1e-10);
    }
}

TEST_F(AngleUnits, DegMinSecInputCarriesMinutesAndSecondsAsWritten)
{
    angleUnit = QStringLiteral("360 GMS");
    struct Case {
        double value, radians;
    };
    // Sixty or more minutes or seconds are accepted and simply added: 99.999 seconds are one
    // minute and 39.999 seconds, and that minute carries 29° 59' over to 30°.
    const Case cases[] = {
        {29.6, degToRad(30)},                       // 29° 60'
        {29.596, degToRad(30)},                     // 29° 59' 60"
        {0.006, dmsToRad(0, 1, 0)},                 // 0° 0' 60"
        {29.5999999, dmsToRad(30, 0, 39.999)},      // 29° 59' 99.999"
        {29.5959999999, dmsToRad(29, 59, 59.999999)},
    };
    for (const Case &c : cases) {
        // With the default of six digits 29.5999999 would be printed as 29.6, the same as the
        // first row.
        SCOPED_TRACE(testing::Message() << std::setprecision(12) << c.value);
        EXPECT_NEAR(angleToRad(c.value), c.radians, 1e-12);
    }
}

TEST_F(AngleUnits, DegMinSecOutputKeepsMinutesAndSecondsBelowSixty)
{
    angleUnit = QStringLiteral("360 GMS");
    // A hair below a whole degree is the whole degree, never 29° 59' 60".
    EXPECT_EQ(radToAngle(degToRad(30 - 1e-14)), 30.0);
    for (int d = 0; d <= 360; ++d) {
        SCOPED_TRACE(d);
        const double v = radToAngle(degToRad(d));
        // A tolerance alone does not tell the direction of an error; this bound fails as soon as a
        // whole degree slips into the 59 minutes of the degree before.
        EXPECT_GE(v, d);
        EXPECT_NEAR(v, d, 1e-12);
    }
    // Whole minutes and seconds come out whole, not as 59.99999999" of the
    // minute or second before.
    for (int d = 0; d < 360; d += 7) {
        for (int m = 0; m < 60; ++m) {
            for (int sec : {0, 1, 30, 59}) {
                const double v = radToAngle(dmsToRad(d, m, sec));
                // The zero padding keeps each digit in its place: 7° 5' 1" is 7.0501, while 7.51
                // would be read as 51 minutes.
                const QString want = QStringLiteral("%1.%2%3")
                                         .arg(d)
                                         .arg(m, 2, 10, QLatin1Char('0'))
                                         .arg(sec, 2, 10, QLatin1Char('0'));
                ASSERT_EQ(QString::number(v, 'f', 4), want);
                // Four decimals alone would hide an error of up to half a second, so what lies
                // beyond them is checked as well.
                ASSERT_NEAR(v, want.toDouble(), 1e-12);
            }
        }
    }
    // Just under 30 degrees: 29° 59' 59.99964".
    EXPECT_NEAR(radToAngle(degToRad(29.9999999)), 29.595999964, 1e-12);
    // Just under a whole minute.
    EXPECT_NEAR(radToAngle(dmsToRad(12, 35, -1e-6)), 12.3459999999, 1e-12);
}

TEST_F(AngleUnits, RoundAngleForShowing)
{
    struct Case {
        const char *unit;
        double value;
        int decimals;
        const char *shown;
    };
    // A D.MMSS value is rounded by the angle it stands for. With one decimal the step is ten
    // minutes, so 12° 56' goes to 13.0; with none it is a degree, so 1.3001, just over one and a
    // half degrees, gives 2 where plain rounding would give 1.
    const Case cases[] = {
        // D.MMSS carries: no 60 seconds or minutes.
        {"360 GMS", 29.595999964, 4, "30.0000"},
        {"360 GMS", 29.5959999, 4, "30.0000"},
        {"360 GMS", 359.5959999, 4, "360.0000"},
        {"360 GMS", -29.5959999, 4, "-30.0000"},
        {"360 GMS", 12.3459996, 6, "12.350000"},
        {"360 GMS", 12.34564, 4, "12.3456"},
        {"360 GMS", 12.3456789, 6, "12.345679"},
        {"360 GMS", 12.345678, 6, "12.345678"},
        {"360 GMS", 12.5959, 5, "12.59590"},
        // Fewer decimals round tens of seconds, minutes, tens of minutes
        // and degrees.
        {"360 GMS", 12.3456, 3, "12.350"},
        {"360 GMS", 12.3456, 2, "12.35"},
        {"360 GMS", 12.5959, 2, "13.00"},
        {"360 GMS", 12.5929, 2, "12.59"},
        {"360 GMS", 12.44, 1, "12.4"},
        {"360 GMS", 12.56, 1, "13.0"},
        {"360 GMS", 0.2959, 0, "0"},
        {"360 GMS", 1.3001, 0, "2"},
        {"360 GMS", 12.34567891234, 11, "12.34567891234"},
        // Beyond 11 decimals the value is rounded as it is.
        {"360 GMS", 12.345678912345, 12, "12.345678912345"},
        // Decimals are clamped to 0 to 15.
        {"360 GMS", 12.3456, -2, "13"},
        {"400 GON", 2.5, 40, "2.500000000000000"},
        // Other units round the plain value, halves to even.
        {"400 GON", 123.45678, 3, "123.457"},
        {"400 GON", 2.5, 0, "2"},
        {"400 GON", 3.5, 0, "4"},
        {"400 GON", 0.125, 2, "0.12"},
        {"360 GRAD", 89.99996, 4, "90.0000"},
        {"360 GRAD", 89.59999, 4, "89.6000"},
        {"RAD", 3.14159265, 5, "3.14159"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(15) << c.unit << " " << c.value << " "
                                                      << c.decimals);
        angleUnit = QString::fromLatin1(c.unit);
        const double rounded = roundAngle(c.value, c.decimals);
        // The text needs the same limits as the rounding, as the rows asking for -2 and 40
        // decimals are shown with 0 and 15.
        const int shownDecimals = std::clamp(c.decimals, 0, 15);
        EXPECT_EQ(QString::number(rounded, 'f', shownDecimals), QString::fromLatin1(c.shown));
    }
}

TEST_F(AngleUnits, RoundAngleKeepsAnUndefinedValue)
{
    for (const char *unit : {"400 GON", "360 GMS"}) {
        SCOPED_TRACE(unit);
        angleUnit = QString::fromLatin1(unit);
        EXPECT_EQ(roundAngle(undefReal, 4), undefReal);
    }
}

TEST_F(AngleUnits, RoundTripThroughRadiansAndRoundingGivesTheTypedValue)
{
    angleUnit = QStringLiteral("360 GMS");
    // 29.5959 and 359.5959 lie one second below a carry, where a small conversion error could tip
    // the shown value into the next degree.
    for (double typed : {12.3456, 0.0001, 29.5959, 359.5959, 100.0, 0.3, 45.0030}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(QString::number(roundAngle(radToAngle(angleToRad(typed)), 4), 'f', 4),
                  QString::number(typed, 'f', 4));
    }
}

}  // namespace
