#include "pictures/bitmaptransforms.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 2 image whose pixels are all different: red = x, green = y.
QImage numbered()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 40, 200, 255));
    return image;
}

TEST(BitmapTransforms, OverlayTakesEveryPixelButThoseOfTheColour)
{
    QImage destination(3, 1, QImage::Format_RGB32);
    destination.fill(qRgb(1, 2, 3));
    QImage layer(3, 1, QImage::Format_ARGB32);
    layer.setPixel(0, 0, qRgba(255, 255, 255, 255));  // white: left out
    layer.setPixel(1, 0, qRgba(255, 255, 255, 10));   // white whatever its alpha
    layer.setPixel(2, 0, qRgba(9, 8, 7, 255));
    overlayBitmap(destination, layer, qRgb(255, 255, 255));
    EXPECT_EQ(destination.format(), QImage::Format_RGB32);
    EXPECT_EQ(destination.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(destination.pixel(1, 0), qRgb(1, 2, 3));
    EXPECT_EQ(destination.pixel(2, 0), qRgb(9, 8, 7));
    // Another size: nothing happens.
    QImage small(1, 1, QImage::Format_ARGB32);
    small.fill(qRgb(0, 0, 0));
    overlayBitmap(destination, small, qRgb(255, 255, 255));
    EXPECT_EQ(destination.pixel(2, 0), qRgb(9, 8, 7));
}

TEST(BitmapTransforms, AQuarterTurnClockwiseWithAndWithoutEnlarging)
{
    // Enlarged: 4 x 2 becomes 2 x 4, the old top row the new right column.
    QImage turned = numbered();
    rotateBitmapPlg(turned, 90, true, QColor(Qt::black));
    ASSERT_EQ(turned.size(), QSize(2, 4));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Old (x, y) lands at new (1 - y, x).
            EXPECT_EQ(turned.pixel(1 - y, x), numbered().pixel(x, y)) << x << "," << y;
        }
    // Kept at 4 x 2: the middle of the turned picture is centred, the rest
    // takes the background.
    QImage cut = numbered();
    rotateBitmapPlg(cut, 90, false, QColor(Qt::black));
    ASSERT_EQ(cut.size(), QSize(4, 2));
    EXPECT_EQ(cut.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cut.pixel(3, 1), qRgb(0, 0, 0));
    // The turned picture, 2 wide and 4 high about the centre (2, 1), covers
    // columns 1 and 2: new row r shows old column r + 1, the old bottom row
    // in column 1.
    EXPECT_EQ(cut.pixel(1, 0), numbered().pixel(1, 1));
    EXPECT_EQ(cut.pixel(2, 0), numbered().pixel(1, 0));
    EXPECT_EQ(cut.pixel(2, 1), numbered().pixel(2, 0));
}

TEST(BitmapTransforms, NoTurnKeepsThePictureAndNoBackgroundIsTransparent)
{
    QImage same = numbered();
    rotateBitmapPlg(same, 0, true);
    EXPECT_EQ(same.convertToFormat(QImage::Format_ARGB32), numbered());
    QImage half = numbered();
    rotateBitmapPlg(half, 45, true);
    EXPECT_EQ(half.size(), QSize(4, 4));  // round(6 / sqrt 2) both ways
    EXPECT_EQ(qAlpha(half.pixel(0, 0)), 0);
}

}  // namespace
