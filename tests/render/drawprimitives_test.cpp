/*
 * Checks the line, circle, arc and pixel helpers that draw on a canvas passed to them. Blue
 * outlines are found either at single pixels or by sampling the expected circle degree by degree.
 * The helpers also depend on global settings: line width factor and pen base for thin lines, and
 * the drawing limits for arcs and pixels. Tests therefore set these globals before drawing, and
 * the wide-map fixture replaces the picture and the limits together.
 */
#include "render/drawprimitives.h"

#include "rendertestsupport.h"

#include <cmath>

namespace {

using namespace rendertest;

class DrawPrimitives : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // Blue is the colour outlineHits() looks for, and without a brush the inside of a shape
        // stays white.
        canvas.setPenColor(blue);
        canvas.setBrushStyle(Qt::NoBrush);
    }
};

TEST_F(DrawPrimitives, LineAndLineTilDrawWithTheCurrentPen)
{
    line(canvas, 10, 10, 100, 10);
    // Continues from (100, 10), where line() left the pen.
    lineTil(canvas, 100, 100);
    drawn();
    EXPECT_EQ(pixel(image, 50, 10), blue);
    EXPECT_EQ(pixel(image, 100, 50), blue);
    EXPECT_EQ(pixel(image, 50, 50), white);
}

TEST_F(DrawPrimitives, ThinLineIsOnePenBaseWideAndLeavesTheStandardWidth)
{
    lineWidthScale = 4;
    penBase = 1;
    canvas.setPenWidth(9);
    thin_line(canvas, 20, 100, 180, 100);
    // The width afterwards is 4 x 1 from the globals; the 9 set before is not restored.
    EXPECT_EQ(canvas.penWidth(), 4);
    drawn();
    EXPECT_EQ(pixel(image, 100, 100), blue);
    EXPECT_EQ(pixel(image, 100, 102), white);
    EXPECT_EQ(pixel(image, 100, 98), white);
}

// Pixels of the blue outline at the given distance from a centre, counted
// over the full turn in steps of a degree.
int outlineHits(const QImage &image, double cx, double cy, double r, double fromDeg, double toDeg)
{
    int hits = 0;
    // Both ends count, so 0 to 359 gives 360 samples and 5 to 175 gives 171.
    for (double a = fromDeg; a <= toDeg; a += 1.0) {
        const double t = a * 3.14159265358979 / 180.0;
        const int x = int(std::lround(cx + r * std::cos(t)));
        // Image rows grow downwards, so the sine is subtracted: 90 degrees is the top of the
        // circle.
        const int y = int(std::lround(cy - r * std::sin(t)));
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            continue;
        // Any blue pixel in the 3 x 3 block counts, which absorbs rounding differences of one
        // pixel between this formula and the drawn curve.
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height() &&
                                pixel(image, x + dx, y + dy) == blue);
        hits += near ? 1 : 0;
    }
    return hits;
}

TEST_F(DrawPrimitives, CircleNeedsThreeNonCollinearPositionsAndARadiusAboveFive)
{
    struct Case {
        const char *name;
        int x1, y1, x2, y2, x3, y3;
        bool drawn;
    };
    // Radii 5 and 6 sit on either side of the limit. Each circle is centred on (100, 100) and
    // given by its left, top and right points.
    const Case cases[] = {
        {"collinear", 10, 10, 50, 50, 90, 90, false},
        {"radius 5", 95, 100, 100, 95, 105, 100, false},
        {"radius 6", 94, 100, 100, 94, 106, 100, true},
        {"radius 40", 60, 100, 100, 60, 140, 100, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(white);
        circ(canvas, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, false);
        EXPECT_EQ(!boxNotOf(image, white).isEmpty(), c.drawn);
        // The three positions are stored even when nothing is drawn, so this is checked for the
        // rejected cases too.
        EXPECT_EQ(circle3Pts.x[2], double(c.x3));
        EXPECT_EQ(circle3Pts.y[1], double(c.y2));
    }
}

TEST_F(DrawPrimitives, FullCircleIsFilledWithTheCurrentBrush)
{
    canvas.setBrushColor(green);
    circ(canvas, 60, 100, 100, 60, 140, 100, false);
    drawn();
    EXPECT_EQ(pixel(image, 100, 100), green);
    // Up to nine of the 360 samples may miss.
    EXPECT_GT(outlineHits(image, 100, 100, 40, 0, 359), 350);
}

class ArcOnWideMap : public DrawPrimitives {
protected:
    void SetUp() override
    {
        DrawPrimitives::SetUp();
        // The canvas has to let go of the old picture before image is replaced under it.
        canvas.end();
        image = QImage(1000, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(white);
        canvas.begin(image);
        canvas.setPenColor(blue);
        canvas.setBrushStyle(Qt::NoBrush);
        // Half of 1000 is far above the radius of 100 used below, so the arc is not flattened to
        // its chord unless a test lowers the limit.
        drawXMax = 1000;
        drawYMax = 220;
    }
};

// (0, 100), (100, 0), (200, 100): the upper half of the circle of radius
// 100 about (100, 100), whichever way round the three are given.
TEST_F(ArcOnWideMap, ArcRunsThroughItsMiddlePositionInEitherOrder)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as given");
        image.fill(white);
        if (reversed)
            circ(canvas, 200, 110, 100, 10, 0, 110, true);
        else
            circ(canvas, 0, 110, 100, 10, 200, 110, true);
        // The arc covers the upper half about (100, 110). Samples stay 5 to 10 degrees off its
        // ends, where the block around a point could catch pixels of the other half.
        EXPECT_GT(outlineHits(image, 100, 110, 100, 5, 175), 165);
        EXPECT_EQ(outlineHits(image, 100, 110, 100, 190, 350), 0);
    }
}

TEST_F(ArcOnWideMap, ArcOfHalfTheDrawingWidthBecomesItsChord)
{
    // Half of 200 equals the radius of 100, which is already enough for the chord. The picture
    // itself stays 1000 wide, so the arc would still have had room.
    drawXMax = 200;
    circ(canvas, 0, 110, 100, 10, 200, 110, true);
    drawn();
    EXPECT_EQ(pixel(image, 100, 110), blue);
    EXPECT_EQ(pixel(image, 100, 10), white);
}

TEST_F(ArcOnWideMap, FullCircleOfHalfTheDrawingWidthIsStillACircle)
{
    // The same limit as for the chord, but the full circle is not subject to it.
    drawXMax = 200;
    circ(canvas, 0, 110, 100, 10, 200, 110, false);
    drawn();
    EXPECT_GT(outlineHits(image, 100, 110, 100, 0, 359), 350);
}

TEST_F(DrawPrimitives, PutPixelOnlyStrictlyInsideTheDrawingRectangle)
{
    struct Case {
        int x, y;
        bool set;
    };
    // Column 0 and row 0 exist in the picture yet are refused, as the limits themselves are
    // excluded.
    const Case cases[] = {{0, 50, false}, {50, 0, false}, {mapSide, 50, false}, {199, 50, true}, {1, 1, true}};
    for (const Case &c : cases) {
        image.fill(white);
        putPixel(canvas, c.x, c.y, 3);
        // Keeps pixel() from reading outside the picture at x = mapSide.
        const bool inImage = c.x >= 0 && c.x < mapSide && c.y >= 0 && c.y < mapSide;
        EXPECT_EQ(inImage && pixel(image, c.x, c.y) == red, c.set) << c.x << ", " << c.y;
        // Also catches a refused pixel that was moved to the edge instead of dropped.
        EXPECT_EQ(boxNotOf(image, white).isEmpty(), !c.set) << c.x << ", " << c.y;
    }
}

}  // namespace
