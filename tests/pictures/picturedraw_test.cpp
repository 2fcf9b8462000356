#include "render/picturedraw.h"

#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/picturefixture.h"
#include "pictures/picturetable.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"

namespace {

using qeltest::blue;
using qeltest::red;

const QRgb background = qRgb(10, 20, 30);

class PictureDraw : public qeltest::PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        showPictures = true;
        setView(0, 0, 100, 100);
        setBitmap(4, 2);
        Picture_type &p = pictures[1];
        p.Used = true;
        placePicture(p, 20, 10, 60, 50);
    }

    // A w x h picture, its left half red and its right half blue. On the
    // map from x 20 to 60 and y 10 to 50 it covers pixels 40..79 across,
    // 50..89 down (the left edge of the picture is its largest x).
    static void setBitmap(int w, int h)
    {
        QImage bitmap(w, h, pictureBitmapFormat);
        bitmap.fill(blue);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                bitmap.setPixel(x, y, red);
        pictures[1].Bitmap = bitmap;
    }

    // The view (map units) on a 100 x 100 pixel target.
    static void setView(double xmin, double ymin, double xmax, double ymax)
    {
        curView() = view_type{xmin, ymin, xmax, ymax, 0};
        viewPixW = viewPixH = 100;
        updateView();
    }

    // Both passes of a redraw of type updateType onto a fresh target.
    static QImage draw(int updateType)
    {
        QImage target(100, 100, QImage::Format_RGB32);
        target.fill(background);
        DrawCanvas canvas;
        EXPECT_TRUE(canvas.begin(target));
        show_pict(canvas, updateType, true);
        show_pict(canvas, updateType, false);
        canvas.end();
        return target;
    }
};

TEST_F(PictureDraw, TileEdgesFallOnRoundedTenths)
{
    // 1006 pixels: edges at 0, 101, 201, 302, ... 1006; halves go to even.
    const int expect1006[] = {0, 101, 201, 302, 402, 503, 604, 704, 805, 905, 1006};
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(tileEdge(k, 1006), expect1006[k]) << k;
    EXPECT_EQ(tileEdge(1, 1005), 100);  // 100.5
    EXPECT_EQ(tileEdge(3, 1005), 302);  // 301.5
    EXPECT_EQ(tileEdge(10, 1005), 1005);
}

TEST_F(PictureDraw, PictureLiesOnItsRectangle)
{
    // A small picture in one piece, a large one in tiles on the printer.
    for (const QSize size : {QSize(4, 2), QSize(400, 200)}) {
        setBitmap(size.width(), size.height());
        for (int type : {0, 2}) {
            const QImage out = draw(type);
            EXPECT_EQ(out.pixel(45, 60), red) << type;
            EXPECT_EQ(out.pixel(40, 50), red) << type;
            EXPECT_EQ(out.pixel(75, 80), blue) << type;
            EXPECT_EQ(out.pixel(79, 89), blue) << type;
            EXPECT_EQ(out.pixel(39, 60), background) << type;
            EXPECT_EQ(out.pixel(80, 60), background) << type;
            EXPECT_EQ(out.pixel(60, 49), background) << type;
            EXPECT_EQ(out.pixel(60, 90), background) << type;
        }
        // The printed picture matches the screen.
        EXPECT_EQ(draw(0), draw(2)) << size.width();
    }
}

TEST_F(PictureDraw, ZoomedInShowsOnlyTheVisiblePart)
{
    // The view inside the red half, then inside the blue half.
    setView(52, 20, 56, 24);
    QImage out = draw(0);
    EXPECT_EQ(out.pixel(0, 0), red);
    EXPECT_EQ(out.pixel(99, 99), red);
    setView(24, 20, 28, 24);
    out = draw(0);
    EXPECT_EQ(out.pixel(50, 50), blue);
    // Across the middle: the left part of the screen red, the right blue.
    setView(38, 20, 42, 24);
    out = draw(0);
    EXPECT_EQ(out.pixel(10, 50), red);
    EXPECT_EQ(out.pixel(90, 50), blue);
}

TEST_F(PictureDraw, WhatIsDrawnFollowsTheFlags)
{
    Picture_type &p = pictures[1];
    const struct {
        bool show, vis, onTop, plotramme, framePass;
        int type;
        bool drawn;
    } cases[] = {
        {true, true, false, false, false, 0, true},
        {false, true, false, false, false, 0, false},
        {true, false, false, false, false, 0, false},
        {true, true, true, false, false, 0, true},
        {true, true, false, true, false, 0, true},   // shown on the screen
        {true, true, false, true, false, 1, false},  // left out of printouts
        {true, true, false, false, true, 1, false},  // the print-frame pass draws only its own
        {true, true, false, true, true, 1, true},
    };
    for (const auto &c : cases) {
        showPictures = c.show;
        p.Vis = c.vis;
        p.onTop = c.onTop;
        p.plotramme = c.plotramme;
        plotFramePass = c.framePass;
        EXPECT_EQ(draw(c.type).pixel(45, 60) == red, c.drawn)
            << c.show << c.vis << c.onTop << c.plotramme << c.framePass << c.type;
    }
    plotFramePass = false;
}

TEST_F(PictureDraw, OnTopPicturesComeWithTheSecondPass)
{
    pictures[1].onTop = true;
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(background);
    DrawCanvas canvas;
    ASSERT_TRUE(canvas.begin(target));
    show_pict(canvas, 0, true);
    EXPECT_EQ(target.pixel(45, 60), background);
    show_pict(canvas, 0, false);
    canvas.end();
    EXPECT_EQ(target.pixel(45, 60), red);
}

TEST_F(PictureDraw, AdjustmentsApplyAndFollowTheirSettings)
{
    Picture_type &p = pictures[1];
    p.Mono = true;
    EXPECT_EQ(draw(0).pixel(45, 60), qRgb(85, 85, 85));
    // A changed setting is drawn at once (nothing stale is reused).
    p.Mono = false;
    p.AlphaPct = 100;
    EXPECT_EQ(draw(0).pixel(45, 60), background);
    p.AlphaPct = 0;
    p.TransP = true;
    p.TransPColor = 255;  // red
    EXPECT_EQ(draw(0).pixel(45, 60), background);
    EXPECT_EQ(draw(0).pixel(75, 60), blue);
    EXPECT_EQ(draw(2).pixel(45, 60), background);
}

// "Optimér udskrift af bitmap": on the printer the tiles' own pixels are
// resampled smoothly. Made smaller, a target pixel is the mean of the
// picture's pixels it covers (a checkerboard of single pixels becomes an
// even grey, where the nearest pixel gives black or white); made larger,
// values between neighbouring pixels appear, where the nearest pixel gives
// only the picture's own. The screen and saved pictures stay as they were.
TEST_F(PictureDraw, OptimisedPrintingResamplesTheTilesSmoothly)
{
    Picture_type &p = pictures[1];
    const auto picturePixels = [](int w, int h, auto value) {
        QImage bitmap(w, h, pictureBitmapFormat);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = value(x, y);
                bitmap.setPixel(x, y, qRgb(v, v, v));
            }
        return bitmap;
    };

    // 400 x 400 pixels on 40 x 40: ten by ten of the picture in each.
    p.Bitmap = picturePixels(400, 400, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
    double blockMean = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            blockMean += qRed(p.Bitmap.pixel(x, y)) / 100.0;
    optimizeBitmapPrint = false;
    const QImage nearest = draw(1), nearestSaved = draw(2), nearestScreen = draw(0);
    optimizeBitmapPrint = true;
    const QImage smooth = draw(1);
    int pure = 0, even = 0;
    for (int y = 50; y < 90; ++y)
        for (int x = 40; x < 80; ++x) {
            const int n = qRed(nearest.pixel(x, y));
            pure += n == 0 || n == 255;
            even += std::abs(qRed(smooth.pixel(x, y)) - blockMean) <= 2.0 &&
                    qGreen(smooth.pixel(x, y)) == qRed(smooth.pixel(x, y));
        }
    EXPECT_EQ(pure, 1600) << "the nearest pixel";
    EXPECT_EQ(even, 1600) << "the mean of " << blockMean;
    EXPECT_EQ(smooth.pixel(39, 60), background);
    EXPECT_EQ(smooth.pixel(80, 60), background);
    EXPECT_EQ(draw(2), nearestSaved) << "a saved picture is not printed";
    EXPECT_EQ(draw(0), nearestScreen) << "nor is the screen";

    // 100 x 100 pixels stepping by 25 across each tile, four times larger.
    p.Bitmap = picturePixels(100, 100, [](int x, int) { return (x % 10) * 25; });
    setView(30, 20, 40, 30);
    const auto between = [](const QImage &out) {
        int count = 0;
        for (int x = 0; x < 100; ++x)
            count += qRed(out.pixel(x, 50)) % 25 != 0;
        return count;
    };
    optimizeBitmapPrint = false;
    EXPECT_EQ(between(draw(1)), 0) << "the nearest pixel keeps the picture's own values";
    optimizeBitmapPrint = true;
    EXPECT_GT(between(draw(1)), 20) << "values between neighbouring pixels";
}

TEST_F(PictureDraw, FrameOutlinesTheCurrentPicture)
{
    QRect told;
    setPictureFrameListener([&told](const QRect &r) { told = r; });
    curPict = 1;
    pictFrameShown = true;
    const QImage out = draw(0);
    // White five pixels wide under red three pixels wide.
    EXPECT_EQ(out.pixel(40, 70), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(38, 70), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(36, 70), background);
    EXPECT_EQ(told, QRect(40, 50, 40, 40));
    pictFrameShown = false;
    told = QRect();
    draw(0);
    EXPECT_TRUE(told.isNull());
}

}  // namespace
