/*
 * Draws shapes, lines, pixels and text through a canvas and checks what lands in the picture, then
 * checks the pen width and pen style lookups. The canvas tests set pen, brush or font, draw, and
 * compare single pixels or the box of all non-white pixels with the expected place. The canvas
 * keeps these settings and the pen position between calls, so the order of calls matters, as with
 * brush style and brush colour. On the printer page no pixels can be read back, so that test goes
 * by the size of the PDF. The last two tests draw nothing.
 */
#include "render/drawcontext.h"

#include "rendertestsupport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <array>

namespace {

using namespace rendertest;

// Adds nothing to MapFixture; it only gives these tests their own suite name.
class DrawCanvasTest : public MapFixture {};

TEST_F(DrawCanvasTest, RectangleLeavesOutRightColumnAndBottomRow)
{
    canvas.setPenColor(red);
    canvas.setBrushColor(blue);
    canvas.rectangle(10, 20, 30, 40);
    // The second corner is exclusive, so 10 to 30 covers columns 10 to 29. QRect built from two
    // points includes both of them.
    EXPECT_EQ(boxNotOf(drawn(), white), QRect(QPoint(10, 20), QPoint(29, 39)));
    EXPECT_EQ(pixel(image, 10, 20), red);
    EXPECT_EQ(pixel(image, 29, 39), red);
    EXPECT_EQ(pixel(image, 20, 30), blue);
}

TEST_F(DrawCanvasTest, ReversedCornersDrawTheSameRectangle)
{
    canvas.setPenColor(red);
    // The corners have to be put in order before the right column and bottom row are dropped;
    // otherwise the box would be shifted by a pixel.
    canvas.rectangle(30, 40, 10, 20);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect(QPoint(10, 20), QPoint(29, 39)));
}

TEST_F(DrawCanvasTest, WideOutlineIsCentredOnTheRectangle)
{
    canvas.setPenColor(red);
    canvas.setPenWidth(4);
    canvas.setBrushColor(blue);
    canvas.rectangle(50, 50, 150, 150);
    drawn();
    // A pen of 4 around x = 50 covers columns 48 to 51. The strip runs from 44 to 55, so a wider
    // or displaced outline changes the count or the pixels below.
    EXPECT_EQ(countColor(image, QRect(44, 100, 12, 1), red), 4);
    EXPECT_EQ(pixel(image, 48, 100), red);
    EXPECT_EQ(pixel(image, 51, 100), red);
    EXPECT_EQ(pixel(image, 52, 100), blue);
}

TEST_F(DrawCanvasTest, PenWithoutColourDrawsNothing)
{
    canvas.setPenColor(noColorRgb);
    canvas.setPenWidth(5);
    canvas.moveTo(10, 10);
    canvas.lineTo(150, 150);
    EXPECT_TRUE(boxNotOf(drawn(), white).isEmpty());
}

TEST_F(DrawCanvasTest, SettingABrushColourMakesAClearBrushSolid)
{
    canvas.setBrushStyle(Qt::NoBrush);
    // The colour must come after the style here, since setting it is what turns the clear brush
    // solid.
    canvas.setBrushColor(green);
    EXPECT_EQ(canvas.brushStyle(), Qt::SolidPattern);
    canvas.setPenColor(red);
    canvas.rectangle(10, 10, 50, 50);
    EXPECT_EQ(pixel(drawn(), 30, 30), green);
}

TEST_F(DrawCanvasTest, ClearBrushLeavesTheInsideAsItWas)
{
    canvas.setPenColor(red);
    // The style is set last, because a brush colour set afterwards would make the brush solid
    // again.
    canvas.setBrushStyle(Qt::NoBrush);
    canvas.rectangle(10, 10, 50, 50);
    EXPECT_EQ(pixel(drawn(), 30, 30), white);
    EXPECT_EQ(pixel(image, 10, 30), red);
}

TEST_F(DrawCanvasTest, LineToDrawsFromThePenPositionAndMovesIt)
{
    canvas.setPenColor(blue);
    canvas.moveTo(20, 50);
    canvas.lineTo(120, 50);
    EXPECT_EQ(canvas.penPos(), QPoint(120, 50));
    // No moveTo before this line: it starts at (120, 50), where the previous one ended.
    canvas.lineTo(120, 150);
    drawn();
    EXPECT_EQ(pixel(image, 70, 50), blue);
    EXPECT_EQ(pixel(image, 120, 100), blue);
    EXPECT_EQ(pixel(image, 70, 51), white);
}

TEST_F(DrawCanvasTest, PenWidthWidensTheLine)
{
    canvas.setPenColor(blue);
    canvas.setPenWidth(7);
    canvas.moveTo(20, 100);
    canvas.lineTo(180, 100);
    drawn();
    // Seven pixels centred on row 100 are rows 97 to 103.
    EXPECT_EQ(pixel(image, 100, 97), blue);
    EXPECT_EQ(pixel(image, 100, 103), blue);
    EXPECT_EQ(pixel(image, 100, 106), white);
}

// More colours than the canvas keeps pens for, over and over: every line
// must come out in its own colour.
TEST_F(DrawCanvasTest, ManyPenAndBrushChangesKeepTheirColours)
{
    // Later rounds ask again for colours that many others have followed, so a kept pen or brush
    // handed out for the wrong colour would show. With i up to 19 the components stay within a
    // byte, and each square is 8 pixels wide with a gap of 2, sampled near its middle.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            const QRgb color = qRgb(10 * i, 255 - 10 * i, 7 * i);
            canvas.setPenColor(color);
            canvas.setBrushColor(color);
            canvas.rectangle(i * 10, 0, i * 10 + 8, 8);
        }
    }
    drawn();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(pixel(image, i * 10 + 4, 4), qRgb(10 * i, 255 - 10 * i, 7 * i)) << i;
}

TEST_F(DrawCanvasTest, NotXorTwiceRestoresWhatWasThere)
{
    canvas.setBrushColor(green);
    canvas.setPenColor(green);
    canvas.rectangle(0, 0, 100, 200);
    // A deep copy is needed, as the canvas goes on painting into image.
    const QImage before = image.copy();
    canvas.setPenMode(PenMode::NotXor);
    canvas.setPenColor(red);
    canvas.moveTo(10, 100);
    canvas.lineTo(190, 100);
    // Column 150 lies right of the green area, on white. This proves that the first pass drew
    // something; otherwise the comparison at the end would hold for a line that never appeared.
    EXPECT_NE(pixel(image, 150, 100), white);
    // The first line left the pen at its far end, so the start is set again to cover exactly the
    // same pixels.
    canvas.moveTo(10, 100);
    canvas.lineTo(190, 100);
    EXPECT_EQ(drawn(), before);
}

TEST_F(DrawCanvasTest, PolyPolygonLeavesHolesOpen)
{
    const std::array<QPoint, 8> rings{QPoint(20, 20),  QPoint(180, 20), QPoint(180, 180), QPoint(20, 180),
                                      QPoint(80, 80),  QPoint(120, 80), QPoint(120, 120), QPoint(80, 120)};
    // Point counts of consecutive rings: the first four points are the outer square, the next four
    // the hole. The centre lies inside both rings and stays unfilled, while the hole's edge still
    // gets the pen.
    const std::array<int, 2> sizes{4, 4};
    canvas.setPenColor(red);
    canvas.setBrushColor(blue);
    canvas.polyPolygon(rings, sizes);
    drawn();
    EXPECT_EQ(pixel(image, 50, 50), blue);
    EXPECT_EQ(pixel(image, 100, 100), white);
    EXPECT_EQ(pixel(image, 80, 100), red);
}

TEST_F(DrawCanvasTest, PixelsOutsideTheDeviceAreIgnored)
{
    canvas.setPixel(-1, 5, red);
    // mapSide is the first row past the bottom, one beyond the last valid index.
    canvas.setPixel(5, mapSide, red);
    canvas.setPixel(7, 9, red);
    EXPECT_EQ(boxNotOf(drawn(), white), QRect(7, 9, 1, 1));
}

TEST_F(DrawCanvasTest, TextIsPlacedByItsAlignment)
{
    canvas.setFont(QFont(QStringLiteral("Liberation Sans")));
    canvas.setFontHeight(-20);
    canvas.setFontColor(blue);
    // With an opaque background the text's cell would be filled too, and the box would no longer
    // measure the letters alone.
    canvas.setBackgroundTransparent(true);
    struct Case {
        const char *name;
        TextAlignH horizontal;
        TextAlignV vertical;
        bool leftOfX, rightOfX, aboveY, belowY;
    };
    // The flags tell on which sides of (100, 100) the letters must reach. Centred text reaches
    // both left and right, so both of its horizontal flags are set.
    const Case cases[] = {
        {"left top", TextAlignH::Left, TextAlignV::Top, false, true, false, true},
        {"right bottom", TextAlignH::Right, TextAlignV::Bottom, true, false, true, false},
        {"centre top", TextAlignH::Center, TextAlignV::Top, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(white);
        canvas.setTextAlign(c.horizontal, c.vertical);
        canvas.textOut(100, 100, QStringLiteral("HHH"));
        const QRect box = boxNotOf(image, white);
        ASSERT_FALSE(box.isEmpty());
        // Two pixels of slack keep side bearings and smoothed edges from counting as reaching
        // across the reference point.
        EXPECT_EQ(box.left() < 98, c.leftOfX);
        EXPECT_EQ(box.right() > 102, c.rightOfX);
        EXPECT_EQ(box.top() < 98, c.aboveY);
        EXPECT_EQ(box.bottom() > 102, c.belowY);
    }
}

TEST_F(DrawCanvasTest, OrientationTurnsTextCounterClockwise)
{
    canvas.setFont(QFont(QStringLiteral("Liberation Sans")));
    canvas.setFontHeight(-20);
    canvas.setFontColor(blue);
    canvas.setBackgroundTransparent(true);
    // Angles are in tenths of a degree, so 900 is a quarter turn. Six letters make the run clearly
    // longer than the letters are high.
    canvas.setFontOrientation(900);
    canvas.textOut(100, 100, QStringLiteral("HHHHHH"));
    const QRect box = boxNotOf(drawn(), white);
    // Read upwards from the reference point, the text's top on its left.
    EXPECT_GT(box.height(), box.width());
    EXPECT_LE(box.bottom(), 101);
    EXPECT_LT(box.top(), 60);
    EXPECT_GE(box.left(), 99);
    EXPECT_GT(box.right(), 105);
}

TEST_F(DrawCanvasTest, OpaqueTextIsDrawnOnTheBrushColour)
{
    canvas.setFont(QFont(QStringLiteral("Liberation Sans")));
    canvas.setFontHeight(-20);
    canvas.setFontColor(blue);
    canvas.setBrushColor(green);
    // The leading spaces put no ink at the sampled pixel, so green there can only be the
    // background.
    canvas.textOut(20, 20, QStringLiteral("   H"));
    EXPECT_EQ(pixel(drawn(), 22, 25), green);
}

TEST_F(DrawCanvasTest, DrawsOnAPrinterPage)
{
    canvas.end();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    DrawCanvas page;
    ASSERT_TRUE(page.begin(printer));
    EXPECT_EQ(page.image(), nullptr);
    EXPECT_GT(page.width(), 0);
    page.setPixel(5, 5, red);
    page.rectangle(10, 10, 50, 50);
    page.textOut(60, 60, QStringLiteral("Side"));
    // The PDF is complete only once painting has ended, so this must precede the size check. A
    // missing file would report size 0 and fail as well.
    page.end();
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), 0);
}

class DrawContextSettings : public qeltest::GuiLayerTest {};

TEST_F(DrawContextSettings, StandardPenWidthIsTheLineWidthFactorTimesPenBase)
{
    struct Case {
        int scale, base, width;
    };
    // The factor is held to 1 to 6, not the product: 0 x 2 counts as 1 x 2, 9 x 1 as 6 x 1, while
    // 2 x 4 still gives 8.
    const Case cases[] = {{1, 1, 1}, {3, 1, 3}, {2, 4, 8}, {0, 2, 2}, {9, 1, 6}};
    for (const Case &c : cases) {
        lineWidthScale = c.scale;
        penBase = c.base;
        EXPECT_EQ(standardPenWidth(), c.width) << c.scale << " x " << c.base;
    }
}

TEST_F(DrawContextSettings, PenStylesOfTheCodeTable)
{
    // Indexed by style code. Code 5 draws no line, and code 6 falls back to solid just as a
    // negative code does.
    const std::array<Qt::PenStyle, 8> expected{Qt::SolidLine,   Qt::DashLine,       Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine, Qt::SolidLine};
    for (int style = 0; style < 7; ++style)
        EXPECT_EQ(getPenStyle(style), expected[std::size_t(style)]) << style;
    EXPECT_EQ(getPenStyle(-1), Qt::SolidLine);
}

}  // namespace
