// The magic wand on a picture drawn with QPainter: a ring split by a line,
// large enough that the growing front holds many thousands of pixels at
// once; the region stops at the drawing and never leaks through it.

#include "render/rasterregion.h"
#include "support/guilayer.h"

#include <QPainter>
#include <QPainterPath>

namespace {

class MagicWandDrawn : public qeltest::GuiLayerTest {
protected:
    // White, a black ring (the ellipse's outline, 6 pixels wide) and a
    // black line across it splitting its inside into a left and a right half.
    static QImage drawnRing()
    {
        QImage picture(900, 700, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 6));
        painter.drawEllipse(wandEllipse());
        painter.drawLine(450, 30, 450, 670);  // across the ring, short of the border
        return picture;
    }
    static QRectF wandEllipse() { return QRectF(50, 50, 800, 600); }

    static int markedCount(const RegionMask &mask)
    {
        int n = 0;
        for (char m : mask.marked)
            n += m;
        return n;
    }
};

TEST_F(MagicWandDrawn, TheRegionFillsOneSideOfTheDrawingAndNoMore)
{
    const QImage picture = drawnRing();
    const RegionMask left = magicWand(picture, QPoint(250, 350), 5);
    // Well inside the left half of the ellipse: all marked; beyond the ring
    // or the line: none.
    QPainterPath inner;
    inner.addEllipse(wandEllipse().adjusted(8, 8, -8, -8));
    QPainterPath outer;
    outer.addEllipse(wandEllipse().adjusted(-8, -8, 8, 8));
    int insideLeft = 0;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            const QPointF at(x + 0.5, y + 0.5);
            if (inner.contains(at) && x < 445) {
                EXPECT_TRUE(left.at(x, y)) << x << ',' << y;
                ++insideLeft;
            }
            if (!outer.contains(at) || (x > 455 && inner.contains(at))) {
                EXPECT_FALSE(left.at(x, y)) << x << ',' << y;
            }
        }
    }
    EXPECT_GT(insideLeft, 10000);
    EXPECT_GT(markedCount(left), 150000);  // a front of thousands of pixels: the work list grew

    // From outside the ring: the corners' region, up to the picture's border.
    const RegionMask outside = magicWand(picture, QPoint(2, 2), 5);
    EXPECT_TRUE(outside.at(0, 0));
    EXPECT_TRUE(outside.at(899, 699));
    EXPECT_FALSE(outside.at(250, 350));
    EXPECT_FALSE(outside.at(650, 350));
    // Left, right, outside and the drawing itself make the whole picture.
    const RegionMask right = magicWand(picture, QPoint(650, 350), 5);
    const RegionMask ink = magicWand(picture, QPoint(450, 350), 5);
    EXPECT_EQ(markedCount(left) + markedCount(right) + markedCount(outside) + markedCount(ink),
              picture.width() * picture.height());
}

TEST_F(MagicWandDrawn, TheToleranceDecidesHowFarAShadeReaches)
{
    // Bands of grey 2 apart: 0 takes one band, a tolerance above two bands'
    // distance takes three.
    QImage picture(60, 10, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int band = 0; band < 6; ++band)
        painter.fillRect(QRect(band * 10, 0, 10, 10), QColor(100 + 2 * band, 100 + 2 * band, 100 + 2 * band));
    painter.end();
    const double oneStep = colourDistance(qRgb(100, 100, 100), qRgb(102, 102, 102));
    struct Case {
        double tolerance;
        int lastColumn;
    } cases[] = {{0.0, 9}, {oneStep, 19}, {2 * oneStep + 0.01, 29}, {1000.0, 59}};
    for (const Case &c : cases) {
        const RegionMask mask = magicWand(picture, QPoint(0, 5), c.tolerance);
        EXPECT_TRUE(mask.at(c.lastColumn, 5)) << c.tolerance;
        EXPECT_FALSE(mask.at(c.lastColumn + 1, 5)) << c.tolerance;
    }
}

}  // namespace
