// The marker shapes kShape1 to kShape5 over the map: shown at a pixel or
// at a position of the coordinate system, kept on their positions when the
// view changes, and hidden when another file is opened.

#include "support/commandmachinefixture.h"

#include "core/formatting.h"

#include <QAction>

namespace {

using MarkerShapes = qeltest::CommandMachineTest;

// The marker's centre in the pixels of the map.
QPoint centreOnMap(const TTyxMainForm &form, int k)
{
    return form.Image1->mapFrom(&form, form.kShape(k)->geometry().center());
}

TEST_F(MarkerShapes, EachMarkerIsShownWithItsHintOnItsPixel)
{
    TTyxMainForm &main = shownWithMargin();
    EXPECT_EQ(main.kShape(0), nullptr);
    EXPECT_EQ(main.kShape(6), nullptr);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(main.kShape(k), nullptr);
        EXPECT_FALSE(main.kShape(k)->isVisible());
        const QPoint at(100 + 40 * k, 200 - 10 * k);
        main.showKShape(k, QStringLiteral("P%1").arg(k), at.x(), at.y());
        EXPECT_TRUE(main.kShape(k)->isVisible());
        EXPECT_EQ(main.kShape(k)->toolTip(), QStringLiteral("P%1").arg(k));
        EXPECT_LE((centreOnMap(main, k) - at).manhattanLength(), 1);
    }
    // The others stay where they were shown.
    EXPECT_LE((centreOnMap(main, 1) - QPoint(140, 190)).manhattanLength(), 1);
}

TEST_F(MarkerShapes, APositionOfTheCoordinateSystemIsNorthingThenEasting)
{
    TTyxMainForm &main = shownWithMargin();
    // Internal (xp, yp) = (-easting, northing).
    const double northing = 100.0, easting = -200.0;
    main.showKShapeSys(3, QStringLiteral("foto.jpg"), northing, easting);
    EXPECT_TRUE(main.kShape3->isVisible());
    EXPECT_EQ(main.kShape3->toolTip(), "foto.jpg");
    EXPECT_LE((centreOnMap(main, 3) - pixel(200.0, 100.0)).manhattanLength(), 1);
    EXPECT_TRUE(trace().contains(fmtXY(easting) + " " + fmtXY(northing)));
}

TEST_F(MarkerShapes, MarkersStayOnTheirPositionsWhenTheViewChangesAndGoWithANewFile)
{
    TTyxMainForm &main = shownWithMargin();
    main.showKShapeAt(2, QStringLiteral("2"), 200.0, 110.0);
    main.showKShapeAt(5, QStringLiteral("ny"), 230.0, 110.0);
    curView() = view_type{180.0, 90.0, 250.0, 130.0, 0.0};
    updateView();
    main.redrawMap();
    EXPECT_LE((centreOnMap(main, 2) - pixel(200.0, 110.0)).manhattanLength(), 1);
    EXPECT_LE((centreOnMap(main, 5) - pixel(230.0, 110.0)).manhattanLength(), 1);
    main.menus.item("New1")->trigger();
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(main.kShape(k)->isVisible()) << k;
}

}  // namespace
