#include "render/coordgrid.h"

#include "core/planecoords.h"
#include "rendertestsupport.h"

namespace {

using namespace rendertest;

// Grid pixels are blue; the values grey (colour 8), and what the text
// smoothing makes of grey on white stays a grey (red = green = blue).
bool isValuePixel(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && c != white; }

int countValuePixels(const QImage &image, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += isValuePixel(pixel(image, x, y)) ? 1 : 0;
    return n;
}

// The box of the value pixels inside the rectangle.
QRect valueBox(const QImage &image, const QRect &rect)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (isValuePixel(pixel(image, x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

class CoordGrid : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        gridShow = true;
        gridAsLines = true;
        gridDist = 10;
        crossColor = 1;
        setDeviceResolution(50.8, 50.8);  // 20 pixels per cm, 2 per mm
    }
    // A white map again, to draw on.
    void restart()
    {
        canvas.end();
        image.fill(white);
        canvas.begin(image);
    }
    // The 200 x 200 map shows the square from (x0, y0) with the side.
    void view(double x0, double y0, double side, double rot = 0)
    {
        views[1] = view_type{x0, y0, x0 + side, y0 + side, rot};
        updateView();
        pixPerUnit = mapSide / side;
    }
};

TEST_F(CoordGrid, NothingIsDrawnWhileTheLinesLieCloserThanTenPixels)
{
    const struct {
        double side;
        int spacing;
        bool drawn;
    } cases[] = {
        {211, 9, false},   // 9.48 pixels per grid distance
        {200, 10, true},
        {190, 11, true},
        {20, 100, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.side);
        restart();
        view(0, 0, c.side);
        bool ok = !c.drawn;
        initkryds(ok);
        EXPECT_EQ(gridSpacingPx, c.spacing);
        EXPECT_EQ(ok, c.drawn);
        koordkryds(canvas, false);
        canvas.end();
        EXPECT_EQ(countColor(image, image.rect(), blue) > 0, c.drawn);
    }
}

TEST_F(CoordGrid, TheSpacingOfARotatedViewIsThatOfTheNet)
{
    // Turned by 135 degrees, a step along both axes moves no pixel to the
    // side; the net is as dense as unturned all the same.
    view(0, 0, 100, 135);
    bool ok = false;
    initkryds(ok);
    EXPECT_EQ(gridSpacingPx, 20);
    EXPECT_TRUE(ok);
}

TEST_F(CoordGrid, LinesCrossTheWholeViewAndTheZeroLineIsThreePixelsWide)
{
    view(-50, -50, 100);  // x 0 at pixel 100, x 10 at 80
    koordkryds(canvas, false);
    const QImage &im = drawn();
    for (int y : {7, 37, 195}) {
        EXPECT_EQ(pixel(im, 80, y), blue);
        EXPECT_EQ(pixel(im, 79, y), white);
        EXPECT_EQ(pixel(im, 81, y), white);
        for (int x : {99, 100, 101})
            EXPECT_EQ(pixel(im, x, y), blue) << x << "," << y;
        EXPECT_EQ(pixel(im, 98, y), white);
        EXPECT_EQ(pixel(im, 102, y), white);
    }
    // Likewise across: y 0 at pixel 100, three wide; y -20 at 140.
    for (int x : {3, 150}) {
        for (int y : {99, 100, 101, 140})
            EXPECT_EQ(pixel(im, x, y), blue) << x << "," << y;
        EXPECT_EQ(pixel(im, x, 141), white);
    }
}

TEST_F(CoordGrid, ValuesStandAtTheLinesInTheShownAxisOrder)
{
    // 8 pixels per map unit: x 110 at pixel 120, y 110 at pixel 120.
    struct Case {
        const char *order;
        QRect bottomValue;
    };
    std::vector<Case> results;
    for (const char *order : {"NW", "NE", "EN"}) {
        SCOPED_TRACE(order);
        axisOrder = QString::fromLatin1(order);
        restart();
        view(100, 100, 25);
        koordkryds(canvas, true);
        canvas.end();
        // The value of the line x 110 stands right of it, its bottom 2
        // pixels above the map's bottom edge.
        const QRect bottom = valueBox(image, QRect(100, 150, 100, 50));
        ASSERT_FALSE(bottom.isEmpty());
        EXPECT_GE(bottom.left(), 120);
        EXPECT_LT(bottom.left(), 130);
        EXPECT_LE(bottom.bottom(), 197);
        EXPECT_GE(bottom.bottom(), 190);
        // The value of the line y 110 stands above it from the left edge.
        const QRect left = valueBox(image, QRect(0, 100, 38, 30));
        ASSERT_FALSE(left.isEmpty());
        EXPECT_LE(left.left(), 10);
        EXPECT_LE(left.bottom(), 120);
        EXPECT_GE(left.bottom(), 114);
        results.push_back({order, bottom});
    }
    // With the easting shown the value is the negated internal x: one
    // character more ("-110") than " 110".
    EXPECT_GT(results[1].bottomValue.width(), results[0].bottomValue.width() + 2);
    EXPECT_EQ(results[1].bottomValue, results[2].bottomValue);
}

TEST_F(CoordGrid, ValuesNeedTheSwitchAnUnrotatedViewAndRoomBetweenTheLines)
{
    const struct {
        bool values;
        double side;
        double rot;
        bool shown;
    } cases[] = {
        {true, 25, 0, true},
        {false, 25, 0, false},
        {true, 25, 30, false},
        {true, 40, 0, false},  // a tenth of the spacing is 5 pixels: too close
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.values << " " << c.side << " " << c.rot);
        restart();
        view(100, 100, c.side, c.rot);
        koordkryds(canvas, c.values);
        canvas.end();
        EXPECT_EQ(countValuePixels(image, image.rect()) > 0, c.shown);
        EXPECT_GT(countColor(image, image.rect(), blue), 0);
    }
}

TEST_F(CoordGrid, CrossesOfTwoMillimetresAtTheNodesAndDotsOfTheSubNet)
{
    gridAsLines = false;
    view(100, 100, 25);  // node (110, 110) at pixel (120, 120); 1 mm is 2 pixels
    koordkryds(canvas, false);
    const QImage &im = drawn();
    // The vertical stroke from one pixel beyond 1 mm below to 1 mm above,
    // the horizontal one likewise.
    for (int d = -2; d <= 3; ++d) {
        EXPECT_EQ(pixel(im, 120, 120 + d), blue) << d;
        EXPECT_EQ(pixel(im, 120 + d, 120), blue) << d;
    }
    EXPECT_EQ(pixel(im, 120, 117), white);
    EXPECT_EQ(pixel(im, 120, 125), white);
    EXPECT_EQ(pixel(im, 125, 120), white);
    EXPECT_EQ(pixel(im, 121, 121), white);
    // The view spans fewer than ten grid distances: dots every map unit.
    EXPECT_EQ(pixel(im, 128, 128), blue);
    EXPECT_EQ(pixel(im, 136, 104), blue);
    EXPECT_EQ(pixel(im, 132, 132), white);
}

TEST_F(CoordGrid, NoSubNetWhenTheViewSpansTenGridDistances)
{
    gridAsLines = false;
    view(0, 0, 100);  // nodes every 20 pixels; the sub-net would be every 2
    koordkryds(canvas, false);
    const QImage &im = drawn();
    EXPECT_EQ(pixel(im, 20, 20), blue);
    EXPECT_EQ(pixel(im, 12, 12), white);
    EXPECT_EQ(pixel(im, 30, 30), white);
}

TEST_F(CoordGrid, ARotatedViewGetsARotatedNetThatFillsIt)
{
    view(0, 0, 100, 30);
    koordkryds(canvas, false);
    const QImage &im = drawn();
    // Every corner region of the view has grid pixels.
    for (const QRect &r : {QRect(0, 0, 40, 40), QRect(160, 0, 40, 40), QRect(0, 160, 40, 40), QRect(160, 160, 40, 40)})
        EXPECT_GT(countColor(im, r, blue), 0) << r.x() << "," << r.y();
    // The line x = 50 runs through the centre, turned by 30 degrees: 40
    // pixels up from the centre it lies about 23 pixels to the side.
    EXPECT_EQ(pixel(im, 100, 100), blue);
    EXPECT_GT(countColor(im, QRect(100 - 27, 60 - 1, 8, 3), blue) + countColor(im, QRect(100 + 19, 60 - 1, 8, 3), blue),
              0);
}

TEST_F(CoordGrid, SwitchedOffOrWithoutAViewNothingIsDrawn)
{
    view(0, 0, 100);
    gridShow = false;
    koordkryds(canvas, false);
    gridShow = true;
    gridDist = 0;
    koordkryds(canvas, false);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect());
}

}  // namespace
