/*
 * Checks how fmtKoord writes a coordinate as text and parseKoord reads it back, for kinds 1, 2 and
 * 3. Both depend on the shared axisOrder, so the sign cases set it before the call. Under NE and
 * EN, kind 2 is shown with its sign turned, and parsing turns it again; kinds 1 and 3 keep their
 * sign.
 */
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "engine/coordtexts.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class CoordTexts : public qeltest::BaseLayerTest {};

TEST_F(CoordTexts, KindsFollowTheAxisOrder)
{
    struct Case {
        const char *order;
        int kind;
        double value;
        const char *want;
    };
    // EN turns -512345.25 of kind 2 into 512345.250, while NW leaves kind 2 alone. Zero must stay
    // 0.000 there, since turning the sign of 0.0 gives a negative zero that could print as -0.000.
    const Case cases[] = {
        {"NW", 1, 6123456.7891, "6123456.789"},  {"NW", 2, 512345.25, "512345.250"},
        {"NE", 1, 6123456.7891, "6123456.789"},  {"NE", 2, 512345.25, "-512345.250"},
        {"EN", 1, -12.5, "-12.500"},             {"EN", 2, -512345.25, "512345.250"},
        {"EN", 3, 17.12345, "17.123"},           {"NW", 3, -3.0, "-3.000"},
        {"NW", 1, 0.0001, "0.000"},              {"EN", 2, 0.0, "0.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.order << " kind " << c.kind << " " << c.value);
        axisOrder = QString::fromLatin1(c.order);
        QString text = QStringLiteral("old");
        fmtKoord(text, c.value, c.kind);
        EXPECT_EQ(text, QString::fromLatin1(c.want));
    }
}

TEST_F(CoordTexts, DecimalsComeFromTheCoordinateAndHeightColumns)
{
    fixedDecimals.xy = 1;
    fixedDecimals.z = 2;
    QString text;
    fmtKoord(text, 100.26, 1);
    EXPECT_EQ(text, QStringLiteral("100.3"));
    fmtKoord(text, 100.256, 3);
    EXPECT_EQ(text, QStringLiteral("100.26"));
}

TEST_F(CoordTexts, UndefinedGivesElevenDashesAndOtherKindsLeaveTheText)
{
    for (int kind : {1, 2, 3}) {
        QString text = QStringLiteral("old");
        fmtKoord(text, undefReal, kind);
        EXPECT_EQ(text, QString(11, QLatin1Char('-'))) << kind;
    }
    for (int kind : {0, 4, -1}) {
        QString text = QStringLiteral("old");
        fmtKoord(text, 12.0, kind);
        EXPECT_EQ(text, QStringLiteral("old")) << kind;
    }
}

TEST_F(CoordTexts, ParseTurnsTheEastSignBackAndReadsOnlyTheFirstField)
{
    struct Case {
        const char *order;
        int kind;
        const char *text;
        double want;
    };
    // The comma ends the number in " -7,8", so -7 is read and NE turns it to 7. Letters joined to
    // the digits, as in 100.5abc, make the result undefined instead of 100.5.
    const Case cases[] = {
        {"NE", 2, "512345.679", -512345.679}, {"EN", 2, "512345.679", -512345.679},
        {"NW", 2, "512345.679", 512345.679},  {"NE", 1, "-12.5", -12.5},
        {"EN", 3, "-3.25", -3.25},            {"NW", 1, "12.5 17", 12.5},
        {"NE", 2, " -7,8", 7.0},              {"EN", 1, "100.5abc", undefReal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.order << " kind " << c.kind << " '" << c.text << "'");
        axisOrder = QString::fromLatin1(c.order);
        EXPECT_NEAR(parseKoord(QString::fromLatin1(c.text), c.kind), c.want, 1e-9);
    }
}

// undefReal is a marker compared exactly, so kind 2 under NE or EN must return it with its sign
// unturned; negated, it would pass for a real coordinate.
TEST_F(CoordTexts, TextWithoutANumberGivesUndefinedNeverNegated)
{
    for (const char *order : {"NE", "EN", "NW"}) {
        axisOrder = QString::fromLatin1(order);
        for (int kind : {1, 2, 3})
            for (const char *text : {"abc", "", "   ", "-", "+"}) {
                SCOPED_TRACE(testing::Message() << order << " kind " << kind << " '" << text << "'");
                EXPECT_EQ(parseKoord(QString::fromLatin1(text), kind), undefReal);
            }
    }
}

TEST_F(CoordTexts, WhatIsShownReadsBackUnderEveryAxisOrder)
{
    for (const char *order : {"NE", "EN", "NW"})
        for (int kind : {1, 2, 3})
            for (double value : {-512345.6789, 6123456.7891, 0.0, 17.25}) {
                SCOPED_TRACE(testing::Message() << order << " kind " << kind << " " << value);
                axisOrder = QString::fromLatin1(order);
                QString text;
                fmtKoord(text, value, kind);
                // Rounding to three decimals moves a value by at most half a thousandth:
                // -512345.6789 is written with the decimals 679 and reads back 0.0001 off.
                EXPECT_NEAR(parseKoord(text, kind), value, 0.0005);
            }
}

}  // namespace
