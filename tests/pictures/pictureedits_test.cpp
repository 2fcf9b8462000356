// Changes to one picture of the table: drawing order, closing, scaling,
// turning, reset, colour depth, cut-outs with their world files and the
// placement by a plane similarity.

#include "core/planecoords.h"
#include "engine/screentransform.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefixture.h"
#include "pictures/picturetable.h"
#include "pictures/worldfiles.h"

#include <cmath>
#include <numbers>

namespace {

using qeltest::blue;
using qeltest::red;


class PictureEdits : public qeltest::PictureTest {
protected:
    // A picture of w x h pixels in slot index, its left half (the largest
    // x) red and its right half blue, on the rectangle given.
    static Picture_type &put(int index, int w, int h, view_type rect, const QString &file = QString())
    {
        Picture_type &p = pictures[std::size_t(index)];
        p = Picture_type{};
        p.Used = true;
        p.FileName = file.isEmpty() ? QStringLiteral("p%1.png").arg(index) : file;
        p.PictName = p.FileName;
        p.Bitmap = QImage(w, h, pictureBitmapFormat);
        p.Bitmap.fill(blue);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                p.Bitmap.setPixel(x, y, red);
        p.Rect = rect;
        p.RectOrig = rect;
        p.located = true;
        return p;
    }
    static view_type rect(double xmin, double ymin, double xmax, double ymax) { return {xmin, ymin, xmax, ymax, 0.0}; }

    // The map position of the centre of a pixel of the picture.
    static QPointF mapOfPixel(const Picture_type &p, double col, double row)
    {
        const view_type &r = p.Rect;
        return {r.xmax - (col + 0.5) / p.Bitmap.width() * (r.xmax - r.xmin),
                r.ymax - (row + 0.5) / p.Bitmap.height() * (r.ymax - r.ymin)};
    }
};

TEST_F(PictureEdits, SwappingSlotsExchangesTheWholeRecords)
{
    put(1, 10, 10, rect(0, 0, 10, 10)).AlphaPct = 30;
    put(2, 20, 10, rect(5, 5, 25, 15));
    swapPictureSlots(1, 2);
    EXPECT_EQ(pictures[1].Bitmap.width(), 20);
    EXPECT_EQ(pictures[1].AlphaPct, 0);
    EXPECT_EQ(pictures[2].AlphaPct, 30);
    EXPECT_DOUBLE_EQ(pictures[2].Rect.xmax, 10.0);
    swapPictureSlots(2, 0);  // outside the table: nothing
    EXPECT_EQ(pictures[2].AlphaPct, 30);
}

TEST_F(PictureEdits, ClosingMovesTheLaterPicturesDownAndHidingHidesAll)
{
    put(1, 10, 10, rect(0, 0, 10, 10), QStringLiteral("a.png"));
    put(2, 10, 10, rect(0, 0, 10, 10), QStringLiteral("b.png"));
    put(3, 10, 10, rect(0, 0, 10, 10), QStringLiteral("c.png"));
    curPict = 2;
    closePicture(2);
    EXPECT_EQ(curPict, -1);
    EXPECT_EQ(pictures[1].FileName, "a.png");
    EXPECT_EQ(pictures[2].FileName, "c.png");
    EXPECT_FALSE(pictures[3].Used);
    hideAllPictures();
    EXPECT_FALSE(pictures[1].Vis);
    EXPECT_FALSE(pictures[2].Vis);
}

TEST_F(PictureEdits, ScalingKeepsTheChosenPoint)
{
    struct Case {
        ScalePoint point;
        ScaleDirection direction;
        view_type expected;
    };
    // The rectangle x -40..-20, y -10..0, scaled by 2.
    const Case cases[] = {
        {ScalePoint::Center, ScaleDirection::XY, rect(-50, -15, -10, 5)},
        {ScalePoint::Center, ScaleDirection::X, rect(-50, -10, -10, 0)},
        {ScalePoint::Center, ScaleDirection::Y, rect(-40, -15, -20, 5)},
        {ScalePoint::Corner, ScaleDirection::XY, rect(-60, -10, -20, 10)},
        {ScalePoint::Corner, ScaleDirection::X, rect(-60, -10, -20, 0)},
        {ScalePoint::Corner, ScaleDirection::Y, rect(-40, -10, -20, 10)},
    };
    for (const Case &c : cases) {
        put(1, 10, 10, rect(-40, -10, -20, 0));
        scalePict(1, c.point, c.direction, 2.0);
        const view_type &r = pictures[1].Rect;
        SCOPED_TRACE(int(c.point) * 10 + int(c.direction));
        EXPECT_DOUBLE_EQ(r.xmin, c.expected.xmin);
        EXPECT_DOUBLE_EQ(r.ymin, c.expected.ymin);
        EXPECT_DOUBLE_EQ(r.xmax, c.expected.xmax);
        EXPECT_DOUBLE_EQ(r.ymax, c.expected.ymax);
    }
}

TEST_F(PictureEdits, ThreePicksScaleEachAxisAboutTheZeroPoint)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3;
        view_type expected;
    };
    // The rectangle x 0..40, y 0..20.
    const Case cases[] = {
        // 0-point at (xmin, ymin), (xmax, ymax) to the middle: half the size.
        {0, 0, 40, 20, 20, 10, rect(0, 0, 20, 10)},
        // 0-point at (xmax, ymax), (xmin, ymin) moved out by 10 each way.
        {40, 20, 0, 0, -10, -10, rect(-10, -10, 40, 20)},
        // A reference at the 0-point's height leaves y as it is.
        {0, 0, 40, 0, 80, 5, rect(0, 0, 80, 20)},
        // 0-point inside the picture.
        {20, 10, 40, 20, 60, 30, rect(-20, -10, 60, 30)},
    };
    for (const Case &c : cases) {
        view_type r = rect(0, 0, 40, 20);
        scalePictureByPicks(r, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
        SCOPED_TRACE(c.x3);
        EXPECT_NEAR(r.xmin, c.expected.xmin, 1e-9);
        EXPECT_NEAR(r.ymin, c.expected.ymin, 1e-9);
        EXPECT_NEAR(r.xmax, c.expected.xmax, 1e-9);
        EXPECT_NEAR(r.ymax, c.expected.ymax, 1e-9);
    }
}

TEST_F(PictureEdits, TurningByAQuarterSwapsTheSidesAroundTheSameCentre)
{
    put(1, 100, 50, rect(-20, 0, 80, 50));
    rotatePictPlg(1, 90, true);
    EXPECT_EQ(pictures[1].Bitmap.size(), QSize(50, 100));
    EXPECT_DOUBLE_EQ(pictures[1].Rect.xmin, 5.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.xmax, 55.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.ymin, -25.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.ymax, 75.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.rot, 0.0);

    // Without enlarging the size stays and the corners are cut.
    put(1, 100, 50, rect(-20, 0, 80, 50));
    rotatePictPlg(1, 90, false);
    EXPECT_EQ(pictures[1].Bitmap.size(), QSize(100, 50));
    EXPECT_DOUBLE_EQ(pictures[1].Rect.xmin, -20.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.ymax, 50.0);
    EXPECT_EQ(qAlpha(pictures[1].Bitmap.pixel(0, 0)), 0);
}

TEST_F(PictureEdits, TurningOntoWhiteAddsTheAngleAndResetReadsThePictureAgain)
{
    const QString file = writePicture(QStringLiteral("kort.png"), 40, 20, Qt::green);
    Picture_type &p = put(1, 40, 20, rect(0, 0, 40, 20), file);
    // A counter-clockwise quarter on the screen: the red left half goes down.
    RotateBitmap32(1, std::numbers::pi / 2);
    EXPECT_EQ(p.Bitmap.size(), QSize(20, 40));
    EXPECT_EQ(p.Bitmap.pixel(10, 35), red);
    EXPECT_EQ(p.Bitmap.pixel(10, 5), blue);
    EXPECT_DOUBLE_EQ(p.Rect.rot, std::numbers::pi / 2);
    EXPECT_NEAR(p.Rect.xmax - p.Rect.xmin, 20.0, 1e-9);
    EXPECT_NEAR(p.Rect.ymax - p.Rect.ymin, 40.0, 1e-9);

    // An eighth: the uncovered corners are white and opaque.
    RotateBitmap32(1, std::numbers::pi / 4);
    EXPECT_EQ(p.Bitmap.pixel(0, 0), qRgb(255, 255, 255));

    resetPicturePlacement(1);
    EXPECT_EQ(p.Bitmap.size(), QSize(40, 20));
    EXPECT_EQ(p.Bitmap.pixel(5, 5), qRgb(0, 255, 0));  // the file's own pixels
    EXPECT_DOUBLE_EQ(p.Rect.xmax, 40.0);
    EXPECT_DOUBLE_EQ(p.Rect.rot, 0.0);
}

TEST_F(PictureEdits, ResetWithoutAReadableFileTurnsBack)
{
    Picture_type &p = put(1, 40, 20, rect(0, 0, 40, 20), path(QStringLiteral("gone.png")));
    RotateBitmap32(1, -std::numbers::pi / 2);
    p.Rect.xmin += 5;  // moved since
    resetPicturePlacement(1);
    EXPECT_EQ(p.Bitmap.size(), QSize(40, 20));
    EXPECT_EQ(p.Bitmap.pixel(5, 10), red);
    EXPECT_EQ(p.Bitmap.pixel(35, 10), blue);
    EXPECT_DOUBLE_EQ(p.Rect.xmin, 0.0);
}

TEST_F(PictureEdits, EightBitsAndBack)
{
    put(1, 4, 4, rect(0, 0, 4, 4));
    togglePicture8Bit(1);
    EXPECT_EQ(pictures[1].Bitmap.depth(), 8);
    EXPECT_EQ(pictures[1].Bitmap.pixel(0, 0), red);
    togglePicture8Bit(1);
    EXPECT_EQ(pictures[1].Bitmap.format(), pictureBitmapFormat);
    EXPECT_EQ(pictures[1].Bitmap.pixel(3, 0), blue);
}

TEST_F(PictureEdits, CutOutTakesThePixelsUnderTheRectangleAndPlacesThemAgain)
{
    for (const char *order : {"NW", "NE", "EN"}) {
        SCOPED_TRACE(order);
        axisOrder = QLatin1String(order);
        // 40 x 20 pixels on x 100..140, y 0..20.
        const Picture_type &p = put(1, 40, 20, rect(100, 0, 140, 20));
        view_type area;
        // x 115..125 straddles the colours' border at x 120; the corners
        // in any order; y beyond the top is clipped.
        const QImage part = pictureCutOut(p, 125, 22, 115, 5, area);
        ASSERT_EQ(part.size(), QSize(10, 15));
        EXPECT_EQ(part.format(), QImage::Format_RGB888);
        EXPECT_EQ(part.pixel(2, 5), red);   // x 123: left of the border
        EXPECT_EQ(part.pixel(7, 5), blue);  // x 118
        EXPECT_DOUBLE_EQ(area.ymax, 20.0);
        EXPECT_DOUBLE_EQ(area.xmin, 115.0);

        const QString file = path(QStringLiteral("udsnit.png"));
        ASSERT_TRUE(part.save(file));
        ASSERT_TRUE(writeAreaWorldFile(file, part.width(), part.height(), area));
        view_type back;
        ASSERT_EQ(readWorldFile(findWorldFile(file), part.width(), part.height(), back), WorldFileRead::Placed);
        EXPECT_NEAR(back.xmin, 115.0, 1e-3);
        EXPECT_NEAR(back.xmax, 125.0, 1e-3);
        EXPECT_NEAR(back.ymin, 5.0, 1e-3);
        EXPECT_NEAR(back.ymax, 20.0, 1e-3);

        // Wholly outside the picture: nothing.
        EXPECT_TRUE(pictureCutOut(p, 0, 0, 50, 50, area).isNull());
    }
}

TEST_F(PictureEdits, PictureWorldFileReadsBackItsPlacement)
{
    // Internal x is the west value in "NW" systems, the east value negated
    // in "NE" and "EN" ones.
    for (const auto &[order, xmin] : {std::pair{"NW", 500.0}, std::pair{"NE", -500.0}, std::pair{"EN", -500.0}}) {
        SCOPED_TRACE(order);
        axisOrder = QLatin1String(order);
        const QString file = writePicture(QStringLiteral("w.png"), 40, 20);
        put(1, 40, 20, rect(xmin, 200, xmin + 40, 220), file);
        ASSERT_TRUE(writePictureWorldFile(1, file));
        view_type back;
        ASSERT_EQ(readWorldFile(findWorldFile(file), 40, 20, back), WorldFileRead::Placed);
        EXPECT_NEAR(back.xmin, xmin, 1e-3);
        EXPECT_NEAR(back.xmax, xmin + 40, 1e-3);
        EXPECT_NEAR(back.ymin, 200.0, 1e-3);
        EXPECT_NEAR(back.ymax, 220.0, 1e-3);
    }
}

TEST_F(PictureEdits, SimilarityPutsEveryPixelWhereTheTransformationTakesIt)
{
    struct Case {
        double degrees, scale;
    };
    for (const Case c : {Case{0, 1}, Case{30, 2}, Case{-75, 0.5}, Case{150, 1.5}}) {
        SCOPED_TRACE(c.degrees);
        Picture_type &p = put(1, 60, 40, rect(1000, 2000, 1060, 2040));
        // A green mark of 2 x 2 pixels at column 10, row 6.
        for (int y = 6; y < 8; ++y)
            for (int x = 10; x < 12; ++x)
                p.Bitmap.setPixel(x, y, qRgb(0, 255, 0));
        const QPointF mark = mapOfPixel(p, 10.5, 6.5);
        const double t = c.degrees * std::numbers::pi / 180;
        const double a = c.scale * std::cos(t), b = c.scale * std::sin(t), shiftX = 25, shiftY = -40;
        const QPointF expected(a * mark.x() - b * mark.y() + shiftX, b * mark.x() + a * mark.y() + shiftY);

        placePictureBySimilarity(1, a, b, shiftX, shiftY);
        EXPECT_TRUE(p.TransP);
        // Where the mark went in the turned bitmap.
        double sumX = 0, sumY = 0;
        int n = 0;
        for (int y = 0; y < p.Bitmap.height(); ++y)
            for (int x = 0; x < p.Bitmap.width(); ++x)
                if (p.Bitmap.pixel(x, y) == qRgb(0, 255, 0)) {
                    sumX += x;
                    sumY += y;
                    ++n;
                }
        ASSERT_GT(n, 0);
        const QPointF found = mapOfPixel(p, sumX / n, sumY / n);
        const double pixel = c.scale;  // the map size of a pixel after scaling
        EXPECT_NEAR(found.x(), expected.x(), 1.5 * pixel);
        EXPECT_NEAR(found.y(), expected.y(), 1.5 * pixel);
        // The pixel keeps its map size.
        EXPECT_NEAR((p.Rect.xmax - p.Rect.xmin) / p.Bitmap.width(), pixel, 0.05 * pixel);
    }
}

}  // namespace
