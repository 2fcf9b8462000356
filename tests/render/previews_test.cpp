/*
 * Exercises what is drawn on top of the shown map: dashed line pieces, fill styles, translucent
 * polygons, outline buffers and previews. The line and fill cases are tables of input and expected
 * result with no drawing involved. The blend tests paint into a small image of one known colour,
 * so each mixed pixel can be worked out by hand. The outline test goes through buffers shared by
 * the whole program, and the last group routes the previews onto the fixture's canvas and reads
 * the pixels back.
 */
#include "render/areafill.h"
#include "render/outlinebuffers.h"
#include "render/previews.h"

#include "rendertestsupport.h"

#include <vector>

namespace {

using Pieces = std::vector<std::pair<QPoint, QPoint>>;

TEST(DottedLinePieces, DashesAndDots)
{
    struct Case {
        QPoint to;
        Qt::PenStyle style;
        int width;
        Pieces expected;
    };
    const QPoint o(0, 0);
    // A dash is 5 on and 5 off, a dot 1 on and 2 off. A length of 22 cuts the third dash at 22,
    // and a length of 10 has one dash because the next would begin at the end point. No length, no
    // width or a solid pen gives no pieces.
    const Case cases[] = {
        {QPoint(25, 0), Qt::DashLine, 1, {{o, {5, 0}}, {{10, 0}, {15, 0}}, {{20, 0}, {25, 0}}}},
        {QPoint(10, 0), Qt::DashLine, 1, {{o, {5, 0}}}},
        {QPoint(0, 7), Qt::DotLine, 1, {{o, {0, 1}}, {{0, 3}, {0, 4}}, {{0, 6}, {0, 7}}}},
        {QPoint(22, 0), Qt::DashLine, 1, {{o, {5, 0}}, {{10, 0}, {15, 0}}, {{20, 0}, {22, 0}}}},
        {QPoint(0, 0), Qt::DashLine, 1, {}},
        {QPoint(10, 0), Qt::DotLine, 0, {}},
        {QPoint(10, 0), Qt::SolidLine, 1, {}},
    };
    penBase = 1;
    for (const Case &c : cases)
        EXPECT_EQ(dottedLinePieces(o, c.to, c.style, c.width), c.expected) << c.to.x() << "," << c.to.y();
}

TEST(AreaFill, StylesAndTranslucency)
{
    struct Case {
        int style, defaultFill;
        Qt::BrushStyle brush;
        int transluc;
    };
    // Style 0 takes its translucency from the default fill (1 gives 0, 5 gives 20, 8 gives 90);
    // style 1 stays solid even with default 8.
    const Case cases[] = {
        {0, 1, Qt::Dense4Pattern, 0}, {0, 5, Qt::Dense4Pattern, 20}, {0, 8, Qt::Dense4Pattern, 90},
        {1, 8, Qt::SolidPattern, 0},  {2, 1, Qt::DiagCrossPattern, 0}, {3, 1, Qt::CrossPattern, 0},
        {4, 1, Qt::BDiagPattern, 0},  {6, 1, Qt::Dense4Pattern, 60}, {7, 1, Qt::Dense4Pattern, 75},
        {9, 1, Qt::NoBrush, 0},
    };
    for (const Case &c : cases) {
        const AreaFill f = areaFillOf(c.style, Qt::Dense4Pattern, c.defaultFill);
        EXPECT_EQ(f.brush, c.brush) << c.style;
        EXPECT_EQ(f.translucency, c.transluc) << c.style;
    }
}

class BlendTest : public qeltest::GuiLayerTest {
protected:
    QImage image{40, 40, QImage::Format_RGB32};
    std::vector<QPoint> square{{5, 5}, {35, 5}, {35, 35}, {5, 35}};
    void SetUp() override { image.fill(qRgb(200, 100, 50)); }
    // Sets the alpha byte, since qRgb values always carry 0xFF there and would not compare equal
    // otherwise.
    QRgb at(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
};

TEST_F(BlendTest, BytesAreMixedByPerCent)
{
    blendPolygonFill(image, square, {}, qRgb(0, 255, 10), 60);
    EXPECT_EQ(at(20, 20), qRgb(blendByte(0, 200, 60), blendByte(255, 100, 60), blendByte(10, 50, 60)));
    // The last argument is the share of the old picture that stays: red 0.6 x 200 = 120, green 0.4
    // x 255 + 0.6 x 100 = 162, blue 0.4 x 10 + 0.6 x 50 = 34.
    EXPECT_EQ(at(20, 20), qRgb(120, 162, 34));
    EXPECT_EQ(at(2, 2), qRgb(200, 100, 50)) << "outside untouched";
}

TEST_F(BlendTest, OpaqueTransparentHolesAndTooLong)
{
    blendPolygonFill(image, square, {}, qRgb(1, 2, 3), 100);
    EXPECT_EQ(at(20, 20), qRgb(200, 100, 50));
    blendPolygonFill(image, square, {}, qRgb(1, 2, 3), 0);
    EXPECT_EQ(at(20, 20), qRgb(1, 2, 3));

    SetUp();
    std::vector<QPoint> rings = square;
    for (QPoint p : {QPoint(15, 15), QPoint(25, 15), QPoint(25, 25), QPoint(15, 25)})
        rings.push_back(p);
    // Splits the flat point list into an outer ring and a hole of four points each.
    const int sizes[] = {4, 4};
    blendPolygonFill(image, rings, sizes, qRgb(1, 2, 3), 0);
    EXPECT_EQ(at(10, 10), qRgb(1, 2, 3));
    EXPECT_EQ(at(20, 20), qRgb(200, 100, 50)) << "the hole";

    SetUp();
    std::vector<QPoint> tooLong(maxTranslucentPoints + 1, QPoint(5, 5));
    // The list still outlines the same square, as the surplus points repeat its first corner; only
    // its length keeps the middle unpainted.
    std::copy(square.begin(), square.end(), tooLong.begin());
    blendPolygonFill(image, tooLong, {}, qRgb(1, 2, 3), 0);
    EXPECT_EQ(at(20, 20), qRgb(200, 100, 50));
}

class OutlineBuffers : public qeltest::GuiLayerTest {};

TEST_F(OutlineBuffers, BuffersGrowWithoutLimitAndThePolylineDropsRepeats)
{
    restartScreenPoly(QPoint(0, 0));
    for (int i = 1; i <= 300000; ++i) {
        addScreenPt(QPoint(i, 0));
        addScreenPt(QPoint(i, 0));
    }
    // The start point plus 300000 distinct points; each second add repeats the one before.
    EXPECT_EQ(screenPoly.size(), 300001u);
    EXPECT_EQ(screenPolyMax, QPoint(300000, 0));
    for (int i = 0; i < 300000; ++i)
        appendObjCoord(1, i, 0, 0);
    ASSERT_EQ(objCoords.size(), 300000u);
    EXPECT_EQ(objCoords.back().xp, 299999.0);
}

class ShownMapTest : public rendertest::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        highlightColor = 3;
        setShownMapPainter([this](const std::function<void(DrawCanvas &)> &draw) { draw(canvas); });
    }
};

TEST_F(ShownMapTest, TriangleOutlineInHighlightColour)
{
    drawTriangle(90, 90, 10, 90, 50, 10);
    const QImage &img = drawn();
    EXPECT_EQ(rendertest::pixel(img, 100, 20), rendertest::red);
    EXPECT_EQ(rendertest::pixel(img, 100, 100), rendertest::white);
}

TEST_F(ShownMapTest, NotXorBandIsErasedByDrawingItAgain)
{
    // Not-xor is its own inverse, so the second pass restores every pixel.
    draw_line(10, 10, 150, 10, PenMode::NotXor);
    draw_line(10, 10, 150, 10, PenMode::NotXor);
    EXPECT_EQ(rendertest::countColor(drawn(), QRect(0, 0, 200, 30), rendertest::white), 200 * 30);
}

TEST_F(ShownMapTest, ObjectOutlineMovedAndTurned)
{
    // Sized up front because next points into the vector, and growth would move the elements.
    std::vector<punkttype> pts(2);
    pts[0].gkod = 1;
    pts[0].xp = 90;
    pts[0].yp = 50;
    pts[0].next = &pts[1];
    pts[1].gkod = 9;
    pts[1].xp = 60;
    pts[1].yp = 50;
    kodeTab[0].lineColor1 = 3;
    draw_objekt(&pts[0], 10, -5, 0.0, PenMode::Copy);
    const QImage &img = drawn();
    // Pixels 20..80 on row 100, moved right 10 and up 5.
    EXPECT_EQ(rendertest::pixel(img, 60, 95), rendertest::red);
    // Row 100 is the object's own place, so white here means that only the moved outline was
    // drawn.
    EXPECT_EQ(rendertest::pixel(img, 60, 100), rendertest::white);
}

}  // namespace
