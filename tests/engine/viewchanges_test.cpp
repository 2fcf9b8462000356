/*
 * Tests the operations that change the current view: zooming, setting a scale or a centre,
 * rotating, and the check for an undefined view. They work on shared state, namely curView(), the
 * previous view in views[prevViewIdx], the surface size in pixels and the rotation terms rotCos
 * and rotSin. Most tests first call show, which sets the view and surface and then runs
 * updateView, so that the transform matches before the operation under test. The checks then
 * compare the corners of the views with worked values.
 */
#include "engine/viewchanges.h"

#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class ViewChanges : public qeltest::BaseLayerTest {
protected:
    // The current window on a surface of pixW x pixH pixels, then updateView.
    static void show(const view_type &v, double pixW = 500, double pixH = 500)
    {
        // View and surface size are both set before updateView, which derives the transform from
        // them.
        curView() = v;
        viewPixW = pixW;
        viewPixH = pixH;
        updateView();
    }
    // Reads the transform as it stands, so after a change of view updateView has to run before
    // this gives positions in the new view.
    static QPointF worldAt(QPoint px)
    {
        double x = 0, y = 0;
        screenToWorld(px.x(), px.y(), x, y);
        return {x, y};
    }
    static void expectExtents(const view_type &v, double xmin, double ymin, double xmax, double ymax)
    {
        EXPECT_NEAR(v.xmin, xmin, 1e-9);
        EXPECT_NEAR(v.ymin, ymin, 1e-9);
        EXPECT_NEAR(v.xmax, xmax, 1e-9);
        EXPECT_NEAR(v.ymax, ymax, 1e-9);
    }
};

TEST_F(ViewChanges, ZoomingByAFactorScalesTheViewAboutItsCentre)
{
    systemName = QStringLiteral("S34J");
    struct Case {
        double faktor, side;
    };
    // The wheel's factors: up shows 0.8 times the view, down 1.2 times.
    for (const Case &c : {Case{0.4, 80.0}, Case{0.6, 120.0}, Case{0.25, 50.0}, Case{1.0, 200.0}}) {
        SCOPED_TRACE(c.faktor);
        show({1000, 2000, 1100, 2100, 0});
        EXPECT_EQ(zoomViewBy(c.faktor), ViewZoom::Zoomed);
        expectExtents(curView(), 1050 - c.side / 2, 2050 - c.side / 2, 1050 + c.side / 2, 2050 + c.side / 2);
        // The view before is the previous view.
        expectExtents(views[prevViewIdx], 1000, 2000, 1100, 2100);
    }
}

TEST_F(ViewChanges, ZoomingInBelowATenthIsRefusedOutsideGeographicCoordinates)
{
    const view_type small{10, 20, 10.09, 20.09, 0};
    // A recognisable previous view, to show that a refused zoom in leaves it alone.
    views[prevViewIdx] = view_type{1, 2, 3, 4, 0};

    systemName = QStringLiteral("S34J");
    show(small);
    EXPECT_EQ(zoomViewBy(0.4), ViewZoom::TooSmall);
    expectExtents(curView(), 10, 20, 10.09, 20.09);
    expectExtents(views[prevViewIdx], 1, 2, 3, 4);
    // Zooming out is allowed.
    EXPECT_EQ(zoomViewBy(0.6), ViewZoom::Zoomed);

    // The spaces around the name do not matter: it still counts as geographic, and the same zoom
    // that was refused above goes through.
    systemName = QStringLiteral(" GEO ");
    // The zoom out above changed the view, so the small one is set again.
    show(small);
    EXPECT_EQ(zoomViewBy(0.4), ViewZoom::Zoomed);
    EXPECT_NEAR(curView().ymax - curView().ymin, 0.09 * 0.8, 1e-12);
}

TEST_F(ViewChanges, AZoomOutBeyondTenMillionLeavesTheViewButReplacesThePreviousOne)
{
    systemName = QStringLiteral("S34J");
    views[prevViewIdx] = view_type{1, 2, 3, 4, 0};
    // Centred on 8 950 000 and 1.9 million wide: 1.2 times reaches 10 090 000.
    show({8'000'000, 0, 9'900'000, 1'900'000, 0});
    // Unlike TooSmall, this refusal has already stored the current view as the previous one. The
    // zoom in that follows reaches only 8 950 000 + 760 000 = 9 710 000, inside the limit.
    EXPECT_EQ(zoomViewBy(0.6), ViewZoom::OutOfRange);
    expectExtents(curView(), 8'000'000, 0, 9'900'000, 1'900'000);
    expectExtents(views[prevViewIdx], 8'000'000, 0, 9'900'000, 1'900'000);
    // Zooming in there is allowed.
    EXPECT_EQ(zoomViewBy(0.4), ViewZoom::Zoomed);
}

TEST_F(ViewChanges, ZoomingAboutAPixelKeepsItsMapPositionUnderIt)
{
    systemName = QStringLiteral("S34J");
    for (double rot : {0.0, 30.0, 200.0}) {
        SCOPED_TRACE(rot);
        for (double faktor : {0.4, 0.6}) {
            show({1000, 2000, 1100, 2100, rot}, 600, 500);
            // Well away from the middle of the surface, where a zoom about the centre would move
            // the map position under the pixel.
            const QPoint pixel(120, 410);
            const QPointF before = worldAt(pixel);
            ASSERT_EQ(zoomViewBy(faktor, &pixel), ViewZoom::Zoomed);
            const view_type &v = curView();
            EXPECT_NEAR(v.xmax - v.xmin, 200 * faktor, 1e-9);
            EXPECT_NEAR(v.ymax - v.ymin, 200 * faktor, 1e-9);
            // Brings the transform in line with the zoomed view before the second reading; with
            // the old transform the two positions would agree whatever the zoom did.
            updateView();
            const QPointF after = worldAt(pixel);
            EXPECT_NEAR(after.x(), before.x(), 1e-9);
            EXPECT_NEAR(after.y(), before.y(), 1e-9);
        }
    }
}

TEST_F(ViewChanges, ATypedScaleGivesTheSquareThatTheSurfaceShowsAtThatScale)
{
    show({1000, 2000, 1040, 2040, 0});
    double side = 0;
    // 1:500 at 38 pixels per centimetre: 0.76 pixels per unit; 760 pixels
    // high show 100 units.
    ASSERT_TRUE(viewAtScale(500, 38, 760, side));
    EXPECT_NEAR(side, 100.0, 1e-9);
    // The centre (1020, 2020) is kept, with 50 units to each side.
    expectExtents(curView(), 970, 1970, 1070, 2070);

    // A scale of zero or less, or no pixels per centimetre or no height, gives false and leaves
    // the view from the successful call.
    for (const auto &[scale, pxPerCm, height] : {std::tuple{0.0, 38, 760}, std::tuple{-5.0, 38, 760},
                                                 std::tuple{500.0, 0, 760}, std::tuple{500.0, 38, 0}}) {
        EXPECT_FALSE(viewAtScale(scale, pxPerCm, height, side));
        expectExtents(curView(), 970, 1970, 1070, 2070);
    }
}

TEST_F(ViewChanges, ATypedCentreLiesInTheMiddleOfTheSurface)
{
    // A square surface: the view is centred on the point.
    centreViewForSurface(500, 300, 40, 400, 400);
    expectExtents(curView(), 480, 280, 520, 320);
    // Twice as wide as high: x is shifted by d/2, so that the surface,
    // which shows 2d along x from xmax down, has the point in its middle.
    centreViewForSurface(500, 300, 40, 800, 400);
    expectExtents(curView(), 500, 280, 540, 320);
    // 80 units, so the surface shows x from 460 to 540 with 500 in the middle.
    const double shownWidth = 800.0 / 400.0 * 40;
    EXPECT_NEAR(curView().xmax - shownWidth / 2, 500, 1e-9);
}

TEST_F(ViewChanges, RotatingTurnsTheCornersAboutTheTransformsCentre)
{
    show({0, 0, 100, 50, 0});
    // An offset (dx, dy) from the centre becomes (dy, -dx) at 90 degrees. The turned y values come
    // out as 75 and -25, in reverse order, hence the sorting.
    rotateView(90);
    EXPECT_DOUBLE_EQ(curView().rot, 90);
    EXPECT_NEAR(rotCos, 0, 1e-12);
    EXPECT_NEAR(rotSin, 1, 1e-12);
    // About (50, 25): (0, 0) goes to (25, 75), (100, 50) to (75, -25);
    // then the minima and maxima are put in order.
    expectExtents(curView(), 25, -25, 75, 75);
}

TEST_F(ViewChanges, ARotationOfZeroOrLessKeepsTheCornersAndSetsTheTransform)
{
    for (double degrees : {0.0, -30.0}) {
        SCOPED_TRACE(degrees);
        // Starts at 45 degrees, so that a rotation or transform left unchanged would fail the
        // checks.
        show({0, 0, 100, 100, 45});
        rotateView(degrees);
        EXPECT_DOUBLE_EQ(curView().rot, degrees);
        expectExtents(curView(), 0, 0, 100, 100);
        EXPECT_NEAR(rotCos, std::cos(degrees * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(rotSin, std::sin(degrees * std::numbers::pi / 180), 1e-12);
    }
}

TEST_F(ViewChanges, AViewBeyondAHundredMillionIsUndefined)
{
    // Exactly 100 million is still defined on all four edges; each view below has just one edge
    // beyond it, so every edge is tested by itself.
    EXPECT_FALSE(viewUndefined({-1e8, -1e8, 1e8, 1e8, 0}));
    for (const view_type &v : {view_type{0, 0, 1.1e8, 1, 0}, view_type{0, 0, 1, 1.1e8, 0},
                               view_type{-1.1e8, 0, 1, 1, 0}, view_type{0, -1.1e8, 1, 1, 0}})
        EXPECT_TRUE(viewUndefined(v));
}

}  // namespace
