// The print area, its items and the coordinate grid as layers of the full
// redraw, on the screen and in a picture.

#include "render/printarea.h"

#include "fullredrawfixture.h"

namespace {

using namespace redrawtest;

class RedrawDecorations : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        // A print area 60 x 60 about the centre: corners at pixels 40 and
        // 160; the north arrow in it, 1.5 cm (of the 96 dpi image: 57
        // pixels) from pixel (100, 110) up to (100, 53).
        placePrintArea(50, 50, 30, 30, 0);
        printArea.northArrow = {50, 45};
        printNorthArrow = true;
        printAreaOn = true;
    }
};

const QRgb yellow = 0xFFFFFF00u;

TEST_F(RedrawDecorations, TheScreenOutlinesThePrintAreaAndDrawsItsItemsInRed)
{
    const QImage &im = redraw(0);
    EXPECT_EQ(pixel(im, 100, 160), yellow);  // the side from corner 4 to 2
    EXPECT_EQ(pixel(im, 100, 40), red);
    EXPECT_EQ(pixel(im, 40, 100), red);
    EXPECT_EQ(pixel(im, 160, 100), red);
    EXPECT_EQ(pixel(im, 100, 80), red);      // the arrow's shaft
    EXPECT_EQ(pixel(im, 100, 52), white);
}

TEST_F(RedrawDecorations, APictureGetsTheItemsInBlackWithoutTheOutline)
{
    const QImage &im = redraw(2);
    EXPECT_EQ(pixel(im, 100, 80), black);
    EXPECT_EQ(pixel(im, 100, 40), white);
    EXPECT_EQ(pixel(im, 100, 160), white);
}

TEST_F(RedrawDecorations, ItemsAreLeftOutWhileTheDecorationsAreSwitchedOff)
{
    noFrameDecor = true;
    const QImage &im = redraw(0);
    EXPECT_EQ(pixel(im, 100, 40), red);
    EXPECT_EQ(pixel(im, 100, 80), white);
    printAreaOn = false;
    noFrameDecor = false;
    redraw(0);
    EXPECT_EQ(countColor(image, image.rect(), red), 0);
    EXPECT_EQ(countColor(image, image.rect(), yellow), 0);
}

TEST_F(RedrawDecorations, TheGridLiesOverTheDataOnEveryTarget)
{
    printAreaOn = false;
    gridShow = true;
    gridAsLines = true;
    gridDist = 10;
    crossColor = 1;
    addPoint(rowLine, 1, 95, 33);
    addPoint(rowLine, 9, 5, 33);  // a green line crossing x = 50 at (100, 134)
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        const QImage &im = redraw(type);
        EXPECT_EQ(pixel(im, 100, 134), blue);
        EXPECT_EQ(pixel(im, 110, 134), green);
        EXPECT_EQ(pixel(im, 100, 3), blue);
        EXPECT_EQ(pixel(im, 3, 120), blue);
    }
}

}  // namespace
