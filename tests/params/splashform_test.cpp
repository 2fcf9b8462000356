/*
 * Shows the splash window at a given point, compares its size, labels and pixels with fixed
 * values, and checks that the global pointer follows it from open to closed.
 */
#include "params/splashform.h"

#include "support/baselayer.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class Splash : public qeltest::BaseLayerTest {};

TEST_F(Splash, ShownAtItsPlaceWithTheVersionAndBlueFrameUntilClosed)
{
    TSplashScreen *splash = showSplashScreen(QPoint(120, 90));
    ASSERT_EQ(splash, SplashScreen);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->pos(), QPoint(120, 90));
    EXPECT_EQ(splash->size(), QSize(328, 233));
    EXPECT_EQ(splash->VersionLabel->text(), QStringLiteral("Qel Version 6.5.3 (2025.06.01)"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Grafisk Editor"));
    EXPECT_EQ(splash->Label2->text(), QStringLiteral("Qel"));
    const QImage image = splash->grab().toImage();
    // In a window of 328 x 233 the last column is 327 and the last row 232; the points at x = 1
    // and y = 231 lie one pixel in, so a frame one pixel thick would fail.
    for (const QPoint &edge : {QPoint(0, 0), QPoint(1, 100), QPoint(327, 232), QPoint(160, 231)})
        EXPECT_EQ(image.pixelColor(edge), QColor(0, 0, 255)) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixelColor(QPoint(300, 150)), QColor(Qt::white));
    closeSplashScreen();
    EXPECT_EQ(SplashScreen, nullptr);
}

}  // namespace
