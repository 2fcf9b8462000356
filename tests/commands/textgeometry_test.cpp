// The geometry of the text commands: the turn of a segment label, letters
// laid along a stroked curve, the geometry digits of flattened outlines and
// the rows of an imported text file.

#include "calc/textplacement.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "render/textoutline.h"
#include "support/guilayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextGeometry : public qeltest::GuiLayerTest {};

TEST_F(TextGeometry, SegmentLabelsReadAlongTheirSegment)
{
    struct Case {
        double vx, vy, wx, wy, rot;
    } cases[] = {
        {0, 0, 30, 40, 126.86989764584402},  // V - W points south-west (233.13 degrees)
        {0, 0, 0, -10, 90},                  // V - W at 90 degrees stays 90
        {0, 0, 0, 10, 270},                  // at 270 degrees: -90 plus 360
        {0, 0, 10, 0, 180},                  // at 180: 0, turned half round
        {0, 0, -10, 0, 180},                 // at 0: 180
        {0, 0, -10, -10, 135},               // at 45
        {0, 0, 10, 10, 135},                 // at 225: -45 + 360 + 180 - 360
    };
    for (const Case &c : cases)
        EXPECT_NEAR(segmentLabelRotation(c.vx, c.vy, c.wx, c.wy), c.rot, 1e-9)
            << c.vx << "," << c.vy << " - " << c.wx << "," << c.wy;
}

TEST_F(TextGeometry, LettersFollowTheStrokedPointsUntilTheyRunOut)
{
    std::vector<coord_type> points(4);
    for (int i = 0; i < 4; ++i) {
        points[std::size_t(i)].xp = i;
    }
    points[3].xp = 2;
    points[3].yp = 1;  // the last piece turns north
    bool cut = true;
    std::vector<CurveLetter> letters = lettersAlongCurve(points, 1, QStringLiteral("AB"), cut);
    EXPECT_FALSE(cut);
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].letter, "A");
    EXPECT_EQ(letters[0].at, QPointF(1.5, 0));
    EXPECT_DOUBLE_EQ(letters[0].rot, 360);  // east: 180 - 0, plus 180
    EXPECT_EQ(letters[1].at, QPointF(2, 0.5));
    EXPECT_DOUBLE_EQ(letters[1].rot, 270);  // north: 180 - 90, plus 180

    letters = lettersAlongCurve(points, 1, QStringLiteral("ABC"), cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(letters.size(), 2u);

    points[0] = points[1];
    EXPECT_EQ(nearestStrokedPoint(points, 1.1, 0.0), 0);  // the first of two equals
    EXPECT_EQ(nearestStrokedPoint(points, 2.0, 0.9), 3);
}

TEST_F(TextGeometry, OutlineRingsEndWithSixAndTheLastVertexWithEight)
{
    QPainterPath path;
    path.addRect(0, 0, 10, 10);
    path.addRect(2, 2, 4, 4);
    std::string digits;
    for (const OutlineVertex &v : outlineVertices(path))
        digits += v.digit;
    EXPECT_EQ(digits, "11161118");  // the repeated first vertex of each ring is left out

    QPainterPath open;
    open.moveTo(0, 0);
    open.lineTo(5, 0);
    open.lineTo(5, 5);
    open.addRect(10, 10, 2, 2);
    digits.clear();
    for (const OutlineVertex &v : outlineVertices(open))
        digits += v.digit;
    EXPECT_EQ(digits, "1191118");
    EXPECT_TRUE(outlineVertices(QPainterPath()).empty());
}

TEST_F(TextGeometry, TextFileLinesFormAColumnOneRowStepApart)
{
    textSize = 20;
    textLineSpace = 10;
    textRot = 180;
    aktKode = QStringLiteral("K1");
    struct Case {
        const char *axes;
        double dx, dy;
    } cases[] = {{"NW", 0.0, -0.35}, {"EN", 0.35, 0.0}};
    for (const Case &c : cases) {
        resetObjectLists();
        axisOrder = QLatin1String(c.axes);
        double x = 100, y = 200;
        EXPECT_EQ(importTextLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, x, y), 3);
        ASSERT_EQ(numTxt, 3);
        EXPECT_EQ(numSel, 3);
        const txt_type *second = txtFirst->next;
        EXPECT_NEAR(second->xp - txtFirst->xp, c.dx, 1e-9) << c.axes;
        EXPECT_NEAR(second->yp - txtFirst->yp, c.dy, 1e-9) << c.axes;
        EXPECT_TRUE(second->selected);
        QString code;
        makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        EXPECT_EQ(second->pkode, code);
        EXPECT_EQ(second->size, 20);
        EXPECT_NEAR(x, 100 + 3 * c.dx, 1e-9);
        EXPECT_NEAR(y, 200 + 3 * c.dy, 1e-9);
    }
}

}  // namespace
