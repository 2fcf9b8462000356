// The full redraw with anti-aliased lines ("Linje &kantudjævning"): lines,
// area outlines and arrow heads go through the line painter, which blends
// straight into the map image while the canvas paints on it.

#include "fullredrawfixture.h"

#include "render/ezline.h"

namespace redrawtest {
namespace {

// A byte P after one blend of pen byte Q at opacity a.
constexpr int aaBlended(int Q, int P, int a) { return (Q * a + P * (255 - a)) / 256; }
// White under a pen colour at opacity a.
constexpr QRgb overWhite(QRgb pen, int a)
{
    return qRgb(aaBlended(qRed(pen), 255, a), aaBlended(qGreen(pen), 255, a), aaBlended(qBlue(pen), 255, a));
}

class AntiAliasedRedraw : public RedrawFixture {};

// A horizontal line of width 1 across the middle of the picture (row 100):
// with anti-aliasing its row and the rows beside it are blends of the line
// colour into the background (coverage 254 and 122), without it the row is
// the line colour and the rows beside it stay white.
TEST_F(AntiAliasedRedraw, LineIsDrawnByTheLinePainterOnlyWithAntiAliasing)
{
    const struct {
        bool antiAlias;
        QRgb onLine, beside;
    } cases[] = {
        {true, overWhite(green, 254), overWhite(green, 122)},
        {false, green, white},
    };
    addPoint(rowLine, 1, 80, 50);
    addPoint(rowLine, 9, 20, 50);
    showPointMarks = false;
    for (const auto &c : cases) {
        settings.antialias = c.antiAlias;
        redraw();
        EXPECT_EQ(image.pixel(100, 100) | 0xFF000000u, c.onLine) << c.antiAlias;
        EXPECT_EQ(image.pixel(100, 99) | 0xFF000000u, c.beside) << c.antiAlias;
        EXPECT_EQ(image.pixel(100, 101) | 0xFF000000u, c.beside) << c.antiAlias;
        EXPECT_EQ(image.pixel(100, 98) | 0xFF000000u, white) << c.antiAlias;
    }
}

// The outline of an area (opaque or translucent fill) is blended over the
// fill by the line painter: its bottom side lies on row 180, below the fill.
TEST_F(AntiAliasedRedraw, AreaOutlinesGoThroughTheLinePainter)
{
    for (const Row row : {rowArea, rowTransluc}) {
        resetObjectLists();
        addPoint(row, 1, 90, 10);
        addPoint(row, 1, 10, 10);
        addPoint(row, 1, 10, 90);
        addPoint(row, 8, 90, 90);
        showPointMarks = false;
        settings.antialias = true;
        redraw();
        EXPECT_EQ(image.pixel(100, 180) | 0xFF000000u, overWhite(blue, 254)) << row;
        EXPECT_EQ(image.pixel(100, 181) | 0xFF000000u, overWhite(blue, 122)) << row;
        EXPECT_EQ(image.pixel(100, 182) | 0xFF000000u, white) << row;
        const QRgb inside = image.pixel(100, 179) | 0xFF000000u;
        EXPECT_GT(qBlue(inside), 100) << row << " blue aaBlended over the fill";
        EXPECT_GT(qRed(inside), 100) << row;
        EXPECT_EQ(at(50, 50), row == rowArea ? red : qRgb(255, 51, 51)) << row;
    }
}

TEST_F(AntiAliasedRedraw, AreaWithHolesIsOutlinedRingByRing)
{
    addPoint(rowArea, 1, 90, 10);
    addPoint(rowArea, 1, 10, 10);
    addPoint(rowArea, 1, 10, 90);
    addPoint(rowArea, 6, 90, 90);
    addPoint(rowArea, 1, 70, 30);
    addPoint(rowArea, 1, 30, 30);
    addPoint(rowArea, 1, 30, 70);
    addPoint(rowArea, 8, 70, 70);
    showPointMarks = false;
    settings.antialias = true;
    redraw();
    EXPECT_EQ(at(50, 50), white) << "the hole stays open";
    // The hole's top side lies on row 60; the row below it is in the hole.
    EXPECT_EQ(image.pixel(100, 61) | 0xFF000000u, overWhite(blue, 122));
    // No segment joins the outer ring to the hole (90,90 to 70,30).
    EXPECT_TRUE(isRedish(at(80, 60))) << Qt::hex << at(80, 60);
}

TEST_F(AntiAliasedRedraw, ArrowHeadIsOutlinedByTheLinePainter)
{
    // The head of the arrow on the segment from pixel (20, 100) to
    // (180, 100) has its base on column 82; the outline reaches a pixel
    // beyond it.
    addPoint(rowLine, 1, 90, 50);
    addPoint(rowLine, 9, 10, 50);
    labelType = QStringLiteral("L");
    showPointMarks = false;
    transparentText = true;
    settings.antialias = true;
    redraw();
    EXPECT_EQ(image.pixel(81, 97) | 0xFF000000u, overWhite(green, 122));
    EXPECT_TRUE(isGreenish(image.pixel(90, 98) | 0xFF000000u));
}

}  // namespace
}  // namespace redrawtest
