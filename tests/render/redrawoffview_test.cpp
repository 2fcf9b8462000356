#include "fullredrawfixture.h"

#include "params/tyxpar.h"

namespace redrawtest {
namespace {

// Points whose pixel lies outside the picture: the redraw still gives them
// their derived fields, and paints what of their symbol reaches in.
class OffViewRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        showPointMarks = false;
        showSymbols = true;
        table_type &row = kodeTab[rowPoint];
        row.symbType = 1;
        row.symb = QStringLiteral("l");  // a filled circle of the symbol font
        row.symbSize = 15.0;              // 30 pixels in the test view
    }
};

TEST_F(OffViewRedraw, SymbolCentredJustOutsideReachesIn)
{
    // 7 pixels beyond the left edge, farther than a marker reaches: the
    // right edge of the circle shows.
    addPoint(rowPoint, 0, 103.5, 50);
    redraw();
    EXPECT_GT(countColor(image, QRect(0, 90, 12, 20), red), 0);
}

TEST_F(OffViewRedraw, FarPointsKeepTheirFieldsAndPaintNothing)
{
    punkttype *far = addPoint(rowPoint, 0, 5000, 50);
    punkttype *vertex = addPoint(rowLine, 1, 5000, 60);
    addPoint(rowLine, 9, 4000, 60);
    redraw();
    EXPECT_TRUE(far->inside && far->scaleOK);
    EXPECT_EQ(QPoint(far->xs, far->ys), px(5000, 50));
    EXPECT_TRUE(vertex->inside);
    EXPECT_EQ(countColor(image, image.rect(), white), mapSide * mapSide);
}

// A line from the middle of the view to a point so far off that its pixel
// lies beyond the pixel range in x but not in y: the part in the view runs
// at the line's own angle, not at that of its end limited to the range.
// The expected row of each column is worked out from the map positions.
struct FarEnd {
    double x, y;
};
constexpr FarEnd farEnd{-20000.0, -5000.0};
constexpr double nearX = 50.0, nearY = 50.0;

// The row of column c on the line through the near and far points, in the
// test view's pixels (2 per map unit, x and y growing as the map's fall).
double expectedRow(int c)
{
    const double x0 = (100 - nearX) * 2, y0 = (100 - nearY) * 2;
    const double x1 = (100 - farEnd.x) * 2, y1 = (100 - farEnd.y) * 2;
    return y0 + (c - x0) * (y1 - y0) / (x1 - x0);
}

// The middle of the painted rows of the column (-1 when none), and the
// lowest painted row.
double middleOfPainted(const QImage &image, int c)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        if (pixel(image, c, y) != white) {
            if (first < 0)
                first = y;
            last = y;
        }
    return first < 0 ? -1.0 : (first + last) / 2.0;
}

int lowestPainted(const QImage &image, int c)
{
    for (int y = image.height() - 1; y >= 0; --y)
        if (pixel(image, c, y) != white)
            return y;
    return -1;
}

TEST_F(OffViewRedraw, LineToAFarPointKeepsItsAngle)
{
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "plain");
        settings.antialias = smooth;
        clearPktList();
        addPoint(rowLine, 1, nearX, nearY);
        addPoint(rowLine, 9, farEnd.x, farEnd.y);
        image.fill(white);
        redraw();
        for (int c = 110; c <= 190; c += 10)
            EXPECT_NEAR(middleOfPainted(image, c), expectedRow(c), 1.0) << "column " << c;
    }
}

TEST_F(OffViewRedraw, AreaWithFarCornersKeepsItsEdge)
{
    // A wedge between the horizontal through the near point and the line to
    // the far point, filled: its lower edge in the view is that line.
    addPoint(rowArea, 1, nearX, nearY);
    addPoint(rowArea, 1, farEnd.x, farEnd.y);
    addPoint(rowArea, 8, farEnd.x, nearY);
    redraw();
    for (int c = 110; c <= 190; c += 10) {
        EXPECT_NEAR(lowestPainted(image, c), expectedRow(c), 1.5) << "column " << c;
        // Halfway between the edges, where the wedge is wide enough: filled.
        if (c >= 150) {
            EXPECT_EQ(pixel(image, c, int(expectedRow(c) / 2 + 50)), red) << "column " << c;
        }
    }
}

// Vertices that fall in one pixel are one point of the line: a line that
// wanders within a pixel before it runs off is drawn as the one segment from
// that pixel, smoothed or not.
TEST_F(OffViewRedraw, VerticesInOnePixelAreDrawnAsOne)
{
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "plain");
        settings.antialias = smooth;
        showPointMarks = false;
        const auto drawn = [this](int wandering) {
            clearPktList();
            // Two pixels per unit: steps of a hundredth stay within the
            // pixel of the first vertex (rounding (100 - x) x 2).
            for (int i = 0; i < wandering; ++i)
                addPoint(rowLine, 1, 50.0 + 0.01 * i, 50.0 - 0.01 * i);
            addPoint(rowLine, 9, 20.0, 80.0);
            image.fill(white);
            redraw();
            return image.copy();
        };
        const QImage once = drawn(1);
        EXPECT_EQ(drawn(20), once);
        EXPECT_NE(countColor(once, once.rect(), white), mapSide * mapSide);
    }
}

}  // namespace
}  // namespace redrawtest
