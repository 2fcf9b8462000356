/*
 * Checks the map between world coordinates and pixels in both directions, and what is built on it:
 * grid snap, centimetres to pixels, the squared window and world rectangles. The state is global:
 * a test writes the window and its pixel size, updateView derives the scales, the rotation centre
 * and the sine and cosine, and the conversions then work from these. Both axes run backwards, so
 * pixel 0 lies at the window's maximum and pixels grow as the world coordinate falls. Most
 * expected values can be worked out by hand as (maximum - coordinate) * scale.
 */
#include "engine/screentransform.h"

#include "params/tyxpar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

class ScreenTransform : public qeltest::BaseLayerTest {
protected:
    // The current window and the pixels it is mapped onto, then updateView.
    static void show(double xmin, double ymin, double xmax, double ymax, double rot, double pixW, double pixH)
    {
        // updateView reads the window and both pixel sizes, so all three are written before it is
        // called; otherwise the terms would be those of the window shown before.
        curView() = view_type{xmin, ymin, xmax, ymax, rot};
        viewPixW = pixW;
        viewPixH = pixH;
        updateView();
    }

    // Returns both pixels as one QPoint, so that a single check compares the pair.
    static QPoint toScreen(double x, double y)
    {
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        return {px, py};
    }
    // The same map without the clamp to 16 bits, for comparing the two on one point.
    static QPoint toScreenNoClip(double x, double y)
    {
        int px = 0, py = 0;
        worldToScreenNoClip(x, y, px, py);
        return {px, py};
    }
};

TEST_F(ScreenTransform, PixelOriginLiesAtTheWindowsMaximaAndFollowsTheOffset)
{
    show(1000, 2000, 1200, 2100, 0, 400, 200);
    EXPECT_EQ(toScreen(1200, 2100), QPoint(0, 0));
    EXPECT_EQ(toScreen(1000, 2000), QPoint(400, 200));
    // Both scales are 2 (400 / 200 and 200 / 100), so a point 50 and 25 short of the maxima lands
    // at (100, 50).
    EXPECT_EQ(toScreen(1150, 2075), QPoint(100, 50));

    // The offset is added in pixels, after scaling: 100 + 30 and 50 - 7. It takes effect without
    // another updateView.
    pixOffset = QPoint(30, -7);
    EXPECT_EQ(toScreen(1150, 2075), QPoint(130, 43));
}

TEST_F(ScreenTransform, RoundTripStaysWithinHalfAPixel)
{
    struct Case {
        double rot, pixW, pixH;
    };
    // The scales of the two axes differ in all of these: 800 x 800 pixels on 800 x 600 units give
    // 1 and 1.33, and 333 x 777 give 0.42 and 1.3. Swapped scales, or a turn made on the wrong
    // side of the scaling, would therefore show.
    const Case cases[] = {{0, 800, 800}, {30, 800, 800}, {90, 800, 800}, {211.7, 800, 800},
                          {359.9, 800, 800}, {30, 1000, 600}, {0.5, 333, 777}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rot);
        show(500000, 6000000, 500800, 6000600, c.rot, c.pixW, c.pixH);
        const double angle = c.rot * std::numbers::pi / 180.0;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                // The last steps reach 806 of 800 and 602 of 600, so points just outside the
                // window are covered too.
                const double x = 500000 + i * 40.3;
                const double y = 6000000 + j * 30.1;
                int px = 0, py = 0;
                worldToScreen(x, y, px, py);
                double bx = 0, by = 0;
                screenToWorld(px, py, bx, by);
                // The error seen along the screen's axes, in pixels.
                const double ex = bx - x, ey = by - y;
                // Rounding happens on the screen's axes, so the half pixel bound holds only there.
                // The world error is turned onto those axes first and then multiplied by each
                // axis's own scale; ex * scaleX alone would mix the two axes in a turned window.
                const double alongX = (ex * std::cos(angle) + ey * std::sin(angle)) * scaleX;
                const double alongY = (-ex * std::sin(angle) + ey * std::cos(angle)) * scaleY;
                ASSERT_LE(std::abs(alongX), 0.5 + 1e-9) << x << " " << y;
                ASSERT_LE(std::abs(alongY), 0.5 + 1e-9) << x << " " << y;
            }
        }
    }
}

TEST_F(ScreenTransform, RotationTurnsAboutTheWindowCentre)
{
    show(0, 0, 100, 100, 30, 200, 200);
    // The centre is the fixed point of the turn: (100 - 50) * 2 = 100 on both axes, whatever the
    // angle.
    EXPECT_EQ(toScreen(50, 50), QPoint(100, 100));

    // A quarter turn brings the middle of the window's xmax side to the
    // bottom of the surface.
    show(0, 0, 100, 100, 90, 100, 100);
    // The point is (50, 0) from the centre. Turned back by 90 degrees it is (0, -50), which is
    // world (50, 0), and at scale 1 that is pixel (100 - 50, 100 - 0).
    EXPECT_EQ(toScreen(100, 50), QPoint(50, 100));
    double x = 0, y = 0;
    screenToWorld(50, 100, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 50, 1e-9);
}

TEST_F(ScreenTransform, ARotationOfZeroOrLessIsNotApplied)
{
    show(0, 0, 100, 100, 0, 100, 100);
    // Pixel (10, 80), off the centre on both axes, so that a turn would move it.
    const QPoint plain = toScreen(90, 20);
    for (double rot : {-30.0, 0.0, 1e-7}) {
        SCOPED_TRACE(rot);
        show(0, 0, 100, 100, rot, 100, 100);
        EXPECT_EQ(toScreen(90, 20), plain);
        double x = 0, y = 0;
        screenToWorld(plain.x(), plain.y(), x, y);
        // The pixels alone would not reveal a turn of 1e-7 degrees. Applied to a point 30 units
        // from the centre, it would shift x by about 5e-8, which is far more than EXPECT_DOUBLE_EQ
        // lets through.
        EXPECT_DOUBLE_EQ(x, 90);
        EXPECT_DOUBLE_EQ(y, 20);
    }
}

TEST_F(ScreenTransform, ClampsToTheSixteenBitRangeUnlessAskedNotTo)
{
    show(0, 0, 100, 100, 0, 100, 100);
    struct Case {
        double x, y;
        QPoint clamped, unclamped;
    };
    // At scale 1 a pixel is 100 minus the coordinate. The cases near the limits show where the two
    // maps part: 32767.4 rounds to 32767 and both agree, while 32767.6 rounds to 32768, which only
    // the clamped map brings back to 32767. On the other side -32768.6 becomes -32769 unclamped
    // and -32768 clamped.
    const Case cases[] = {
        {-1e6, 50, {32767, 50}, {1000100, 50}},
        {1e6, 50, {-32768, 50}, {-999900, 50}},
        {50, -1e6, {50, 32767}, {50, 1000100}},
        {50, 1e6, {50, -32768}, {50, -999900}},
        {100 - 32767.4, 0, {32767, 100}, {32767, 100}},
        {100 - 32767.6, 0, {32767, 100}, {32768, 100}},
        {100 + 32768.6, 100, {-32768, 0}, {-32769, 0}},
        // Beyond the range of int the unclamped pixel saturates.
        {-1e12, 1e12, {32767, -32768}, {INT_MAX, INT_MIN}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        EXPECT_EQ(toScreen(c.x, c.y), c.clamped);
        EXPECT_EQ(toScreenNoClip(c.x, c.y), c.unclamped);
    }
}

TEST_F(ScreenTransform, PixelsRoundHalvesToEven)
{
    show(0, 0, 100, 100, 0, 100, 100);
    // The distance from the maximum is 2.5 here and 3.5 in the next check, so the halves go to 2
    // and 4. In the last check 2.6 and 3.4 both go to 3.
    EXPECT_EQ(toScreen(97.5, 97.5), QPoint(2, 2));
    EXPECT_EQ(toScreen(96.5, 96.5), QPoint(4, 4));
    EXPECT_EQ(toScreen(97.4, 96.6), QPoint(3, 3));
}

TEST_F(ScreenTransform, ANarrowWindowKeepsThePreviousTerms)
{
    struct Case {
        const char *what;
        view_type narrow;
    };
    // One side that is too short, or a negative one, is enough to keep all the terms, including
    // those of the other axis.
    const Case cases[] = {
        {"narrow in x", {10, 10, 10.005, 500, 45}},
        {"narrow in y", {10, 10, 500, 10.009, 45}},
        {"inverted", {100, 100, 0, 0, 45}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        show(0, 0, 200, 100, 0, 400, 400);
        curView() = c.narrow;
        // The pixels and the rotation change as well, so that a partial update would show: with
        // "narrow in x", a height of 490 on 1000 pixels would make scaleY about 2.04 instead of 4.
        viewPixW = viewPixH = 1000;
        updateView();
        EXPECT_DOUBLE_EQ(scaleX, 2.0);
        EXPECT_DOUBLE_EQ(scaleY, 4.0);
        EXPECT_DOUBLE_EQ(rotCx, 100.0);
        EXPECT_DOUBLE_EQ(rotCy, 50.0);
        EXPECT_DOUBLE_EQ(rotCos, 1.0);
        EXPECT_DOUBLE_EQ(rotSin, 0.0);
    }
}

TEST_F(ScreenTransform, BeforeTheFirstRedrawEveryPixelMapsToTheWindowsMaxima)
{
    // Only the window is set. updateView is left out on purpose, since this is the state before
    // any scale has been worked out.
    curView() = view_type{0, 0, 100, 100, 0};
    // Starting at -1 makes an output left unwritten fail the checks below.
    double x = -1, y = -1;
    screenToWorld(300, 200, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 100);
}

TEST_F(ScreenTransform, GridSnapTakesTheNearestTenthOfTheGridDistance)
{
    struct Case {
        const char *snap;
        double dist, at, want;
    };
    // With "J" the step is a tenth of the distance: for 100 it is 10, and 1234.56 / 10 = 123.456
    // goes to 123, so 1230. For 5 it is 0.5, and 2469.12 steps go to 2469, so 1234.5.
    const Case cases[] = {
        {"J", 100, 1234.56, 1230},
        {"N", 100, 1234.56, 1234.56},
        {"J", 100, 1235, 1240},  // halves to even
        {"J", 100, 1225, 1220},
        {"J", 5, 1234.56, 1234.5},
        {"J", 0, 1234.56, 1234.56},  // no grid, no snap
        {"J", -10, 1234.56, 1234.56},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.snap << " " << c.dist << " " << c.at);
        gridSnap = QString::fromLatin1(c.snap);
        gridDist = c.dist;
        // Pixel (0, 0) is the window's maxima.
        show(c.at - 500, c.at - 500, c.at, c.at, 0, 500, 500);
        double x = 0, y = 0;
        screenToWorldGrid(0, 0, x, y);
        EXPECT_NEAR(x, c.want, 1e-9);
        EXPECT_NEAR(y, c.want, 1e-9);
    }
}

TEST_F(ScreenTransform, CentimetresBecomeDevicePixels)
{
    // An inch is 2.54 cm, so 96 / 2.54 = 37.8 becomes 38 and 600 / 2.54 = 236.2 becomes 236.
    setDeviceResolution(96, 600);
    EXPECT_EQ(pixPerCmX, 38);
    EXPECT_EQ(pixPerCmY, 236);
    // The rounded value is what gets multiplied: 2.5 * 38 = 95, where 2.5 * 37.8 would have given
    // 94.
    EXPECT_EQ(cmToPixX(2.5), 95);
    EXPECT_EQ(cmToPixY(1.0), 236);

    pixPerCmX = pixPerCmY = 4;
    EXPECT_EQ(cmToPixX(0.625), 2);  // 2.5
    EXPECT_EQ(cmToPixY(0.875), 4);  // 3.5
}

TEST_F(ScreenTransform, SquareViewMakesASquareWithOnePercentMargins)
{
    struct Case {
        view_type before, after;
    };
    // The minima stay put and the longer side is laid off from them on both axes, then 1 % of it
    // is added all round. For 10..60 x 20..220 the side is 200 and the margin 2, which gives
    // 8..212 x 18..222. The inverted window counts as 10, like the point.
    const Case cases[] = {
        {{0, 0, 100, 50, 0}, {-1, -1, 101, 101, 0}},
        {{10, 20, 60, 220, 0}, {8, 18, 212, 222, 0}},
        {{5, 5, 5, 5, 0}, {4.9, 4.9, 15.1, 15.1, 0}},  // a point counts as 10
        {{1e8, 1e8, -1e8, -1e8, 0}, {1e8 - 0.1, 1e8 - 0.1, 1e8 + 10.1, 1e8 + 10.1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.xmin << " " << c.before.ymin);
        curView() = c.before;
        squareView();
        EXPECT_NEAR(curView().xmin, c.after.xmin, 1e-6);
        EXPECT_NEAR(curView().ymin, c.after.ymin, 1e-6);
        EXPECT_NEAR(curView().xmax, c.after.xmax, 1e-6);
        EXPECT_NEAR(curView().ymax, c.after.ymax, 1e-6);
    }
}

TEST_F(ScreenTransform, SquareViewRecomputesTheScalesButNotTheRotation)
{
    show(0, 0, 100, 50, 30, 102, 102);
    const double cx = rotCx, cy = rotCy, c = rotCos;
    squareView();
    // The window is now -1..101 on both axes, 102 units on 102 pixels. Before squareView the
    // scales were 1.02 and 2.04.
    EXPECT_DOUBLE_EQ(scaleX, 1.0);
    EXPECT_DOUBLE_EQ(scaleY, 1.0);
    // The old centre (50, 25) stays, although the middle of the squared window is (50, 50).
    EXPECT_DOUBLE_EQ(rotCx, cx);
    EXPECT_DOUBLE_EQ(rotCy, cy);
    EXPECT_DOUBLE_EQ(rotCos, c);
}

TEST_F(ScreenTransform, VisibleWorldRectIsTheMapsTwoCornersTurnedWithTheWindow)
{
    // Window 1000..1200 x 2000..2100 on 400 x 200 pixels, its centre
    // (1100, 2050). Unturned, pixel (0, 0) is the maxima and the far pixel
    // the minima.
    drawXMax = 400;
    // visibleWorldRect takes its far corner from drawXMax and drawYMax, so these must match the
    // pixel size given to show.
    drawYMax = 200;
    show(1000, 2000, 1200, 2100, 0, 400, 200);
    WorldRect rect = visibleWorldRect();
    // x1 and y1 belong to pixel (0, 0) and are the larger values here. minX, maxX and the others
    // sort the corners, so width and height come out positive.
    EXPECT_NEAR(rect.x1, 1200, 1e-9);
    EXPECT_NEAR(rect.y1, 2100, 1e-9);
    EXPECT_NEAR(rect.x2, 1000, 1e-9);
    EXPECT_NEAR(rect.y2, 2000, 1e-9);
    EXPECT_NEAR(rect.minX(), 1000, 1e-9);
    EXPECT_NEAR(rect.maxX(), 1200, 1e-9);
    EXPECT_NEAR(rect.minY(), 2000, 1e-9);
    EXPECT_NEAR(rect.maxY(), 2100, 1e-9);
    EXPECT_NEAR(rect.width(), 200, 1e-9);
    EXPECT_NEAR(rect.height(), 100, 1e-9);
    EXPECT_NEAR(rect.centreX(), 1100, 1e-9);
    EXPECT_NEAR(rect.centreY(), 2050, 1e-9);

    // Turned by 30 degrees about the centre: a corner at (dx, dy) from the
    // centre goes to (dx cos - dy sin, dx sin + dy cos).
    show(1000, 2000, 1200, 2100, 30, 400, 200);
    const double c = std::sqrt(3.0) / 2.0, s = 0.5;
    rect = visibleWorldRect();
    EXPECT_NEAR(rect.x1, 1100 + 100 * c - 50 * s, 1e-9);
    EXPECT_NEAR(rect.y1, 2050 + 100 * s + 50 * c, 1e-9);
    EXPECT_NEAR(rect.x2, 1100 - 100 * c + 50 * s, 1e-9);
    EXPECT_NEAR(rect.y2, 2050 - 100 * s - 50 * c, 1e-9);
    // The extremes are the two corners', not the turned rectangle's four.
    EXPECT_NEAR(rect.maxX(), 1100 + 100 * c - 50 * s, 1e-9);
    EXPECT_NEAR(rect.minY(), 2050 - 100 * s - 50 * c, 1e-9);
    // That is 123.2, where the turned rectangle's four corners would span 223.2 in x.
    EXPECT_NEAR(rect.width(), 2 * (100 * c - 50 * s), 1e-9);
    EXPECT_NEAR(rect.height(), 2 * (100 * s + 50 * c), 1e-9);
    EXPECT_NEAR(rect.centreX(), 1100, 1e-9);
    EXPECT_NEAR(rect.centreY(), 2050, 1e-9);
}

TEST_F(ScreenTransform, WorldRectOfPixelsTakesTheGridWhenAsked)
{
    gridSnap = QStringLiteral("J");
    gridDist = 100;  // a grid of 10
    // The maxima are off the grid on purpose, so that free and snapped corners differ. The scale
    // is 2, so pixel (40, 20) lies 20 and 10 units below them.
    show(1003, 2004, 1203, 2104, 0, 400, 200);
    // The snap is switched on, yet without the third argument the corners stay free.
    const WorldRect free = worldRectOfPixels({40, 20}, {400, 200});
    EXPECT_NEAR(free.x1, 1183, 1e-9);
    EXPECT_NEAR(free.y1, 2094, 1e-9);
    EXPECT_NEAR(free.x2, 1003, 1e-9);
    EXPECT_NEAR(free.y2, 2004, 1e-9);
    // Each corner is snapped by itself: 118.3 steps go to 118 and 209.4 to 209.
    const WorldRect grid = worldRectOfPixels({40, 20}, {400, 200}, true);
    EXPECT_NEAR(grid.x1, 1180, 1e-9);
    EXPECT_NEAR(grid.y1, 2090, 1e-9);
    EXPECT_NEAR(grid.x2, 1000, 1e-9);
    EXPECT_NEAR(grid.y2, 2000, 1e-9);
}

}  // namespace
