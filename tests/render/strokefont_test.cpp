#include "render/strokefont.h"

#include "core/planecoords.h"
#include "core/vectorfont.h"
#include "platform/textfile.h"
#include "support/guilayer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// One map unit is ten pixels, axes as they are.
void tenPixels(double x, double y, int &px, int &py)
{
    px = int(std::rint(10 * x));
    py = int(std::rint(10 * y));
}

class StrokeFont : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        // "Z": geometry digits 1 1 0 1 9; "L": a stem and a foot; "a": one
        // stroke at mid height; "1": a stem in the middle of its cell.
        const QString file = dir.filePath(QStringLiteral("tyx.fon"));
        ASSERT_TRUE(platform::writeTextLines(
            file, {"8 test font", "6 1 Z.1 1 0", "6 2 Z.1 1 -1", "6 3 Z.0 0 0", "6 4 Z.1 0 -0.5", "6 5 Z.9 0 -1",
                   "6 6 L.1 1 0", "6 7 L.1 0 0", "6 8 L.9 0 -1", "6 9 a.1 0.5 0", "6 10 a.9 0.5 -1",
                   "6 11 1.1 1 -0.5", "6 12 1.9 0 -0.5"}));
        ASSERT_TRUE(readVectorFont(file));
    }
    // Anchor (0, 0), height 1, reading left to right.
    static StrokeTextPlace place(int just, double rot = 180)
    {
        return StrokeTextPlace{0, 0, rot, 1, textJustification(just)};
    }

    QTemporaryDir dir;
};

TEST_F(StrokeFont, OnlyVerticesAfterADigitOneAreJoined)
{
    // Digits 1 1 0 1 9: segments 1-2 and 4-5.
    EXPECT_EQ(strokeTextLines(place(2), QStringLiteral("Z"), tenPixels),
              (std::vector<QLine>{QLine(0, 10, -10, 10), QLine(-5, 0, -10, 0)}));
}

TEST_F(StrokeFont, CharactersAdvanceByOneHeightAndUnknownOnesAreEmpty)
{
    // Internal x grows to the left: the second character lies one height
    // further towards negative x. "?" has no glyph but takes its place.
    EXPECT_EQ(strokeTextLines(place(2), QStringLiteral("L?L"), tenPixels),
              (std::vector<QLine>{QLine(0, 10, 0, 0), QLine(0, 0, -10, 0), QLine(-20, 10, -20, 0),
                                  QLine(-20, 0, -30, 0)}));
    EXPECT_TRUE(strokeTextLines(place(2), QStringLiteral("€?"), tenPixels).empty());
}

TEST_F(StrokeFont, JustificationShiftsTheTextAlongAndAcross)
{
    struct Case {
        int just;
        QPoint stemFoot;  // where the first "L" meets its base line
    };
    // "LL" is two heights long; top anchors lower the base line by one
    // height, middle ones by half.
    const Case cases[] = {
        {2, {0, 0}},   {1, {0, -5}},  {0, {0, -10}},  {8, {10, 0}},  {7, {10, -5}},
        {6, {10, -10}}, {14, {20, 0}}, {13, {20, -5}}, {12, {20, -10}},
        // Raised letters: centred; a letter keeps the bottom base line.
        {15, {10, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.just);
        const std::vector<QLine> lines = strokeTextLines(place(c.just), QStringLiteral("LL"), tenPixels);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].p2(), c.stemFoot);
    }
}

TEST_F(StrokeFont, RaisedLettersStandHalfAHeightAboveTheDigits)
{
    // Justification 15, "1a" centred on the anchor: the digit's base line
    // lies half a height below the anchor, the letter's on it.
    EXPECT_EQ(strokeTextLines(place(15), QStringLiteral("1a"), tenPixels),
              (std::vector<QLine>{QLine(5, 5, 5, -5), QLine(0, 5, -10, 5)}));
}

TEST_F(StrokeFont, RotationTurnsTheTextAndEastNorthTurnsItAQuarterMore)
{
    struct Case {
        const char *axes;
        double rot;
        QLine foot;
    };
    const Case cases[] = {
        {"NW", 180, QLine(0, 0, -10, 0)},
        {"NW", 270, QLine(0, 0, 0, 10)},
        {"NW", 90, QLine(0, 0, 0, -10)},
        {"EN", 270, QLine(0, 0, -10, 0)},
        {"EN", 180, QLine(0, 0, 0, -10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.axes << " " << c.rot);
        axisOrder = QString::fromLatin1(c.axes);
        const std::vector<QLine> lines = strokeTextLines(place(2, c.rot), QStringLiteral("L"), tenPixels);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.foot);
    }
}

}  // namespace
