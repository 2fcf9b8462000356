// The items of the print area: north arrow, legend mark and scale bar.

#include "render/legendmark.h"
#include "render/northarrow.h"
#include "render/printarea.h"
#include "render/scalebar.h"

#include "rendertestsupport.h"

namespace {

using namespace rendertest;

TEST(ScaleBarSegment, FollowsTheScaleInStepsOfOneTwoAndAHalfAndFive)
{
    const struct {
        int scale;
        double segment;
    } cases[] = {
        {1, 0.25},        {14, 0.25},       {15, 0.5},          {29, 0.5},          {30, 1},
        {74, 1},          {75, 2.5},        {149, 2.5},         {150, 5},           {299, 5},
        {300, 10},        {749, 10},        {750, 25},          {1000, 25},         {1499, 25},
        {1500, 50},       {3000, 100},      {7500, 250},        {15000, 500},       {30000, 1000},
        {75000, 2500},    {150000, 5000},   {300000, 10000},    {750000, 25000},    {1500000, 50000},
        {3000000, 100000}, {7499999, 100000}, {7500000, 250000}, {15000000, 500000},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(scaleBarSegment(c.scale), c.segment) << c.scale;
}

TEST(ScaleBarValue, MetresUpToTheScaleOfKilometresThenKilometres)
{
    const struct {
        int scale;
        const char *values[5];
    } cases[] = {
        {1000, {"0", "25", "50", "75", "100 m"}},
        {149000, {"0", "5000", "10000", "15000", "20000 m"}},
        {150000, {"0", "5", "10", "15", "20 km"}},
        {14, {"0", "0", "0", "1", "1 m"}},  // halves to even: 0.5 gives 0
    };
    for (const auto &c : cases) {
        const double segment = c.scale == 149000 ? 5000 : scaleBarSegment(c.scale);
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(scaleBarValue(i, segment, c.scale), QString::fromLatin1(c.values[i])) << c.scale << " " << i;
    }
}

// The pixels of the rectangle in a grey (the values' colour 8 and what
// the text smoothing makes of it on white).
int countGreys(const QImage &image, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = pixel(image, x, y);
            n += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 0xF0 ? 1 : 0;
        }
    return n;
}

// The map of the fixture: 100 x 100 map units on 200 pixels, the pixel of
// (x, y) is ((100 - x) x 2, (100 - y) x 2); 20 device pixels per cm.
class PrintDecorations : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        setDeviceResolution(50.8, 50.8);
        canvas.setPenColor(red);
        printAreaOn = true;
    }
    void rotate(double degrees)
    {
        curView().rot = degrees;
        updateView();
    }
};

TEST_F(PrintDecorations, NorthArrowPointsToMapNorth)
{
    printNorthArrow = true;
    printArea.northArrow = {50, 20};  // pixel (100, 160); 1 cm is 10 map units
    tegnpil(canvas);
    const QImage &im = drawn();
    // The shaft up to the tip 1.5 cm above, at pixel (100, 130).
    for (int y = 130; y <= 160; ++y)
        EXPECT_EQ(pixel(im, 100, y), red) << y;
    EXPECT_EQ(pixel(im, 100, 128), white);
    // The barbs end 2 mm to either side, 5 mm below the tip.
    EXPECT_EQ(pixel(im, 96, 140), red);
    EXPECT_EQ(pixel(im, 104, 140), red);
    EXPECT_EQ(pixel(im, 98, 135), red);
    EXPECT_EQ(pixel(im, 95, 141), white);
    EXPECT_EQ(boxOf(im, red), QRect(QPoint(96, 130), QPoint(104, 160)));
}

TEST_F(PrintDecorations, NorthArrowTurnsWithARotatedView)
{
    printNorthArrow = true;
    printArea.northArrow = {50, 20};
    rotate(90);
    tegnpil(canvas);
    const QImage &im = drawn();
    // Turned by 90 degrees about the view's centre (50, 50): the base at
    // pixel (160, 100), the tip at (130, 100), the barbs end at (140, 96)
    // and (140, 104).
    for (int x = 130; x <= 160; ++x)
        EXPECT_EQ(pixel(im, x, 100), red) << x;
    EXPECT_EQ(pixel(im, 140, 96), red);
    EXPECT_EQ(pixel(im, 140, 104), red);
    EXPECT_EQ(boxOf(im, red), QRect(QPoint(130, 96), QPoint(160, 104)));
}

TEST_F(PrintDecorations, LegendMarkIsALineTwoAndAHalfCentimetresNorth)
{
    printLegend = true;
    printArea.legend = {80, 10};  // pixel (40, 180); 2.5 cm is 25 map units
    tegnSignatur(canvas);
    EXPECT_EQ(boxOf(drawn(), red), QRect(QPoint(40, 130), QPoint(40, 180)));
}

TEST_F(PrintDecorations, ScaleBarBoxesFifthsAndValues)
{
    printScaleBar = true;
    printScale = 300;           // segments of 10 map units
    paperW = 100;               // 100 mm of paper over 100 map units:
    printArea.halfWidth = 50;   // a paper millimetre is one map unit
    printArea.scaleBar = {90, 20};  // pixel (20, 160)
    tegnMaalestok(canvas);
    const QImage &im = drawn();
    // Four boxes from x 90 to x 50 (pixels 20 to 100), 5 mm (10 pixels)
    // high.
    for (int x = 20; x <= 100; x += 5) {
        EXPECT_EQ(pixel(im, x, 160), red) << x;
        EXPECT_EQ(pixel(im, x, 150), red) << x;
    }
    for (int x : {20, 40, 60, 80, 100})
        EXPECT_EQ(pixel(im, x, 155), red) << x;
    // The first box in fifths (every 4 pixels), the others whole.
    for (int x : {24, 28, 32, 36})
        EXPECT_EQ(pixel(im, x, 155), red) << x;
    for (int x : {22, 30, 50, 70, 90})
        EXPECT_EQ(pixel(im, x, 155), white) << x;
    EXPECT_EQ(pixel(im, 102, 160), white);
    EXPECT_EQ(pixel(im, 60, 148), white);
    // The values (6 mm, 12 pixels high, in grey) centred 8 mm above the
    // bar: "0" at the bar's start, "40 m" at its end.
    EXPECT_GT(countGreys(im, QRect(14, 130, 13, 16)), 10);
    EXPECT_GT(countGreys(im, QRect(88, 130, 25, 16)), 20);
    EXPECT_EQ(countGreys(im, QRect(0, 0, 200, 128)), 0);
    EXPECT_EQ(countGreys(im, QRect(0, 146, 200, 54)), 0);
}

TEST_F(PrintDecorations, NothingWithoutTheSwitchesOrWithoutAPaperSize)
{
    printNorthArrow = printLegend = printScaleBar = false;
    printArea.northArrow = printArea.legend = printArea.scaleBar = {50, 50};
    printArea.halfWidth = 50;
    paperW = 100;
    tegnpil(canvas);
    tegnSignatur(canvas);
    tegnMaalestok(canvas);
    // A print area without paper width or width has no millimetre.
    printScaleBar = true;
    paperW = 0;
    tegnMaalestok(canvas);
    paperW = 100;
    printArea.halfWidth = 0;
    tegnMaalestok(canvas);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect());
}

TEST_F(PrintDecorations, AViewWithoutExtentDrawsNothing)
{
    printNorthArrow = printLegend = printScaleBar = true;
    printArea.northArrow = printArea.legend = printArea.scaleBar = {50, 50};
    printArea.halfWidth = 50;
    paperW = 100;
    resetScreenTransform();  // no scale
    tegnpil(canvas);
    tegnSignatur(canvas);
    tegnMaalestok(canvas);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect());
}

TEST(PrintArea, CornersTurnAboutTheCentreWithTheView)
{
    qeltest::resetGuiLayer();
    placePrintArea(100, 200, 30, 20, 90);
    // Turned by 90 degrees: (-w, +h) becomes (-h, -w).
    const MapXY want[4] = {{80, 170}, {120, 170}, {80, 230}, {120, 230}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(printArea.corners[std::size_t(i)].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(printArea.corners[std::size_t(i)].y, want[i].y, 1e-9) << i;
    }
    EXPECT_EQ(printArea.halfWidth, 30);
    EXPECT_EQ(printArea.centreY, 200);
}

}  // namespace
