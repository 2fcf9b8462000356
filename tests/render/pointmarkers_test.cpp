/*
 * Draws point markers, selection squares, direction arrow heads and object start squares on a
 * small test image and reads the pixels back. The fixture supplies the canvas, the image and the
 * settings the drawing code reads, such as pointSize, penBase and lineWidthScale. A test sets
 * those first, draws, and then compares colours at chosen pixels or the box around what was
 * painted.
 */
#include "render/pointmarkers.h"

#include "render/directionarrows.h"
#include "rendertestsupport.h"

namespace {

using namespace rendertest;

class PointMarkers : public MapFixture {};

TEST_F(PointMarkers, OutlinedMarkerIsASquareOfHalfSidePointSize)
{
    // The size argument 0 below means pointSize: 100 - 3 = 97 to 100 + 3 = 103.
    pointSize = 3;
    plot_point(100, 100, 3, 0, canvas);
    drawn();
    EXPECT_EQ(boxNotOf(image, white), QRect(QPoint(97, 97), QPoint(103, 103)));
    EXPECT_EQ(pixel(image, 97, 97), red);
    EXPECT_EQ(pixel(image, 103, 100), red);
    EXPECT_EQ(pixel(image, 100, 100), white);
}

TEST_F(PointMarkers, GivenSizeOverridesPointSize)
{
    plot_point(100, 100, 3, 6, canvas);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect(QPoint(94, 94), QPoint(106, 106)));
}

TEST_F(PointMarkers, SolidMarkerIsFilledWhite)
{
    image.fill(green);
    plot_point(100, 100, 3, 4, canvas, true);
    drawn();
    EXPECT_EQ(pixel(image, 100, 100), white);
    EXPECT_EQ(pixel(image, 96, 100), red);
    // The left edge is at 100 - 4 = 96, so 94 lies outside and keeps the background.
    EXPECT_EQ(pixel(image, 94, 100), green);
}

TEST_F(PointMarkers, WithoutColoursEveryMarkerIsBlack)
{
    colorsOn = QStringLiteral("N");
    plot_point(100, 100, 3, 0, canvas);
    EXPECT_EQ(pixel(drawn(), 98, 98), black);
}

TEST_F(PointMarkers, NothingOnOrBeyondTheEdgeOfTheDrawingRectangle)
{
    // A marker centred on x = 0 would still have its right half inside the image, so an empty
    // picture shows that the whole marker is skipped, not clipped.
    const QPoint places[] = {{0, 100}, {100, 0}, {mapSide, 100}, {100, mapSide}, {-20, 50}};
    for (const QPoint &at : places)
        plot_point(at.x(), at.y(), 3, 0, canvas);
    EXPECT_TRUE(boxNotOf(drawn(), white).isEmpty());
}

TEST_F(PointMarkers, MarkerLeavesThePenAtTheStandardWidth)
{
    // The pen starts at 1, so the 6 (3 * 2) read afterwards can only have been set by the marker.
    lineWidthScale = 3;
    penBase = 2;
    canvas.setPenWidth(1);
    plot_point(100, 100, 3, 0, canvas);
    EXPECT_EQ(canvas.penWidth(), 6);
}

TEST_F(PointMarkers, MarkerPenIsPenBaseWide)
{
    // With the scaled width 5 the edge at 95 would also cover 96; white there shows that
    // lineWidthScale is left out.
    lineWidthScale = 5;
    penBase = 1;
    plot_point(100, 100, 3, 5, canvas);
    drawn();
    EXPECT_EQ(pixel(image, 95, 100), red);
    EXPECT_EQ(pixel(image, 96, 100), white);
}

TEST_F(PointMarkers, SelectionSquareUsesTheCanvasColoursAndADoublePen)
{
    pointSize = 6;
    penBase = 1;
    canvas.setPenColor(blue);
    canvas.setBrushColor(green);
    show_selected(canvas, 100, 100);
    EXPECT_EQ(canvas.penWidth(), 1);
    drawn();
    EXPECT_EQ(pixel(image, 100, 100), green);
    EXPECT_EQ(pixel(image, 94, 100), blue);
    // The span covers x = 88 to 97 across the left edge only, so two blue pixels are the double
    // pen's width.
    EXPECT_EQ(countColor(image, QRect(88, 100, 10, 1), blue), 2);
    EXPECT_EQ(pixel(image, 90, 100), white);
}

TEST_F(PointMarkers, SelectionMarksOfTheRedrawFollowTheSelectedSettings)
{
    pointSize = 5;
    selColor = 3;
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "open");
        image.fill(green);
        selFilled = filled;
        setSelectionMarkStyle(canvas);
        markSelected(canvas, 100, 100);
        EXPECT_EQ(pixel(image, 95, 100), red);
        EXPECT_EQ(pixel(image, 100, 100), filled ? white : green);
    }
}

class DirectionArrows : public MapFixture {};

TEST_F(DirectionArrows, HeadOnTheMiddleOfLongSegmentsOnly)
{
    struct Case {
        const char *name;
        QPoint from, to;
        bool drawn;
    };
    // The limit lies between 81 and 82 pixels; the last case has its length in y alone.
    const Case cases[] = {
        {"80 pixels", {20, 50}, {100, 50}, false},
        {"81 pixels", {20, 50}, {101, 50}, false},
        {"82 pixels", {20, 50}, {102, 50}, true},
        {"100 pixels down", {50, 20}, {50, 120}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(white);
        EXPECT_EQ(drawDirectionArrow(canvas, c.from, c.to, red), c.drawn);
        EXPECT_EQ(!boxNotOf(image, white).isEmpty(), c.drawn);
    }
}

TEST_F(DirectionArrows, HeadPointsAlongTheSegment)
{
    ASSERT_TRUE(drawDirectionArrow(canvas, QPoint(20, 100), QPoint(120, 100), red));
    drawn();
    // Tip at the midpoint (70, 100), base 18 pixels back, 10 wide.
    const QRect box = boxOf(image, red);
    EXPECT_NEAR(box.right(), 70, 1);
    EXPECT_NEAR(box.left(), 52, 1);
    EXPECT_NEAR(box.height(), 11, 2);
    // At x = 56, 14 pixels behind the tip, the head is 14 / 18 * 5 = 3.9 to either side, so y = 97
    // is inside. At x = 68 it is only 0.6, so y = 96 is outside.
    EXPECT_EQ(pixel(image, 56, 100), red);
    EXPECT_EQ(pixel(image, 56, 97), red);
    EXPECT_EQ(pixel(image, 68, 96), white);
}

TEST_F(DirectionArrows, ReversedSegmentTurnsTheHead)
{
    ASSERT_TRUE(drawDirectionArrow(canvas, QPoint(120, 100), QPoint(20, 100), red));
    const QRect box = boxOf(drawn(), red);
    // The tip stays on the midpoint 70 and the base moves to 70 + 18 = 88.
    EXPECT_NEAR(box.left(), 70, 1);
    EXPECT_NEAR(box.right(), 88, 1);
}

// Without a colour table 255 is taken modulo 23: colour 2.
TEST_F(DirectionArrows, ObjectStartIsAWhiteSquareInColour255)
{
    image.fill(blue);
    drawObjectStartMarker(canvas, QPoint(100, 100));
    drawn();
    EXPECT_EQ(boxNotOf(image, blue), QRect(QPoint(97, 97), QPoint(103, 103)));
    EXPECT_EQ(pixel(image, 97, 100), green);
    EXPECT_EQ(pixel(image, 100, 100), white);
}

}  // namespace
