/*
 * Draws one point with the symbol its code table row asks for and checks the pixels, for font
 * characters, PNG pictures, SVG icons and vector symbols. A test first loads the symbol source it
 * needs, then fills row 1 of the global code table, and then plots the point at pixel (100, 100).
 * Where no symbol can be drawn, the plain red marker has to appear instead. The last tests change
 * the row or reload a list between two plots, so that nothing remembered from the first plot may
 * decide the second. The code table, the symbol list and the settings are globals, which is why
 * the order of these steps matters.
 */
#include "render/pointsymbols.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "platform/textfile.h"
#include "render/symbolpictures.h"
#include "render/vectorsymbols.h"
#include "rendertestsupport.h"
#include "support/testdata.h"

#include <QTemporaryDir>

#include <vector>

namespace {

using namespace rendertest;

// One line of a symbol: the name and geometry digit in one code such as "SQ.1", and the position
// in symbol units, which the row's size turns into map units.
struct SymbolVertex {
    const char *code;
    double u, v;
};

// The symbol list of a symbol file holding these vertices, already relative
// to their origins; the geometry digit follows the "." of each code.
void setSymbolList(const std::vector<SymbolVertex> &vertices)
{
    // Vertices are appended to the global list below, so the old list has to go first; some tests
    // set a list twice.
    resetSymbolFiles();
    for (const SymbolVertex &sv : vertices) {
        auto *vertex = new symbtype;
        vertex->pkode = QString::fromLatin1(sv.code);
        QString gkod, gkod2;
        splitGkod(vertex->pkode, gkod, gkod2);
        vertex->gkod = gkod.toInt();
        vertex->xp = sv.u;
        vertex->yp = sv.v;
        // Order matters: vertices are joined in list order, and a digit 8 or 9 ends the figure
        // begun before it.
        if (symbLast)
            symbLast->next = vertex;
        else
            symbFirst = vertex;
        symbLast = vertex;
        ++numSymb;
    }
    // Without this flag the list is ignored and the point gets its marker, as
    // MarkerWhenTheSymbolFileCouldNotBeRead checks.
    symbFileLoaded = true;
}

class PointSymbols : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Point marks would paint over the symbols, and the green ground lets both white and
        // transparent pixels be told from untouched ones.
        showPointMarks = false;
        image.fill(green);
    }

    // Row 1 with the symbol; colours: lines blue, edges red, fills white.
    table_type &row(int type, const QString &symb, double size)
    {
        // The row is returned by reference so that a test can change single fields afterwards. The
        // types used here are 1 for a font character, 2 for PNG, 3 for a vector symbol and 4 for
        // SVG; type 3 takes its name from cell, the others from symb.
        table_type &r = kodeTab[1];
        r.kode = QStringLiteral("S");
        r.symbType = type;
        (type == 3 ? r.cell : r.symb) = symb;
        r.symbSize = size;
        r.lineColor1 = 1;
        r.lineWidth1 = 1;
        r.shapeLineColor = 3;
        r.shapeLineWidth = 1;
        // Colour 2 is the same green as the background, so a test that has to see the fill sets
        // colour 14, lime, instead.
        r.shapeFillColor = 2;
        r.shapeFillStyle = 1;
        numKode = 1;
        return r;
    }

    // The point of row 1 at map position (50, 50), pixel (100, 100), in
    // colour number 3.
    void plot(int irot = 0, bool dimmed = false, int tabidx = 1)
    {
        // One map unit is two pixels here, so a size of 10 gives 20 pixels. The angle irot is in
        // tenths of a degree: 900 is a quarter turn.
        plot_symb(canvas, tabidx, irot, 100, 100, 3, dimmed, 50.0, 50.0);
    }

    // Only the marker (half side pointSize 2, red) was drawn.
    void expectOnlyMarker()
    {
        // The half side 2 gives 98 to 102; any pixel of a symbol outside that square would widen
        // the box.
        EXPECT_EQ(boxNotOf(image, green), QRect(QPoint(98, 98), QPoint(102, 102)));
        EXPECT_EQ(pixel(image, 98, 98), red);
    }

    QString writeFile(const QString &name, const QStringList &lines)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(platform::writeTextLines(file, lines));
        return file;
    }

    // A 8 x 8 PNG, the left half opaque blue, the right half transparent,
    // listed as PNG symbol 1 after a missing file (symbol 0).
    void setPngSymbols()
    {
        QImage png(8, 8, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x)
                png.setPixel(x, y, blue);
        ASSERT_TRUE(png.save(dir.filePath(QStringLiteral("half.png"))));
        // The missing file keeps its place in the list, so half.png has index 1 and index 0 stands
        // for a picture that cannot be read.
        pictSymbListFile = writeFile(QStringLiteral("png.lis"), {"mangler.png", "half.png"});
        ASSERT_TRUE(loadSymbolImages(pictSymbListFile));
        // Clears what the missing file may have left in the error window before the test goes on.
        resetErrorWindow();
    }

    QTemporaryDir dir;
};

class SymbolSize : public qeltest::GuiLayerTest {};

TEST_F(SymbolSize, PixelHeightFollowsTheMapScale)
{
    struct Case {
        double size, pixPerUnit;
        int h;
    };
    // The height is size times pixPerUnit, negated: 0.5 * 18 gives -9. The last product, 1e18,
    // does not fit an int and is held at -1000000000.
    const Case cases[] = {{0.5, 40.0, -20}, {0.5, 18.0, -9}, {2.0, 1.5, -3}, {0.0, 100.0, 0}, {1e12, 1e6, -1000000000}};
    for (const Case &c : cases) {
        pixPerUnit = c.pixPerUnit;
        EXPECT_EQ(symbolPixelHeight(c.size), c.h) << c.size << " at " << c.pixPerUnit;
    }
}

TEST_F(SymbolSize, LargeSymbolsDoNotWrapAround)
{
    pixPerUnit = 1.0;
    // 400 map units are 40000 hundredths: beyond a 16-bit value.
    EXPECT_EQ(symbolPixelHeight(400.0), -400);
}

class SymbolRotation : public qeltest::GuiLayerTest {};

TEST_F(SymbolRotation, UnrotatedPointsStayUprightInARotatedView)
{
    struct Case {
        double viewRot;
        int irot, r;
    };
    // The view's turn is added in tenths of a degree only to a positive angle: 450 + 300 = 750,
    // while 0 and -100 stay as they are. 10 + 123.4 comes out as 133.
    const Case cases[] = {{30.0, 0, 0}, {30.0, 450, 750}, {0.0, 450, 450}, {30.0, -100, -100}, {12.34, 10, 133}};
    for (const Case &c : cases) {
        curView().rot = c.viewRot;
        EXPECT_EQ(symbolRotation(c.irot), c.r) << c.viewRot << " " << c.irot;
    }
}

TEST_F(PointSymbols, FontCharacterIsCentredOnThePoint)
{
    row(1, QStringLiteral("l"), 15.0);  // a filled circle of the symbol font, 30 pixels
    plot();
    drawn();
    const QRect box = boxOf(image, red);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(pixel(image, 100, 100), red);
    // A glyph need not fill or centre in its character cell, so the place and height are checked
    // with some room.
    EXPECT_NEAR(box.center().x(), 100, 4);
    EXPECT_NEAR(box.center().y(), 100, 5);
    EXPECT_GE(box.height(), 12);
    EXPECT_LE(box.height(), 32);
}

TEST_F(PointSymbols, FontCharacterTurnsWithThePoint)
{
    symbolFontName = QStringLiteral("ARIAL");
    row(1, QStringLiteral("I"), 20.0);
    for (const int irot : {0, 900, 2700}) {
        SCOPED_TRACE(irot);
        image.fill(green);
        plot(irot);
        const QRect box = boxOf(image, red);
        ASSERT_FALSE(box.isEmpty());
        // An upright "I" is taller than wide; a quarter turn either way makes it wider than tall.
        EXPECT_EQ(box.height() > box.width(), irot == 0);
        EXPECT_TRUE(box.adjusted(-8, -8, 8, 8).contains(100, 100));
    }
}

TEST_F(PointSymbols, PngSymbolIsStretchedIntoItsSquareWithItsTransparency)
{
    setPngSymbols();
    // The blanks around the number must not keep it from being read as index 1.
    row(2, QStringLiteral(" 1 "), 10.0);  // 20 pixels
    plot(900);                             // PNG symbols are not turned
    drawn();
    const QRect box = boxNotOf(image, green);
    EXPECT_EQ(box.topLeft(), QPoint(90, 90));
    EXPECT_EQ(box.bottom(), 109);
    // The 20 pixel square runs from 90 to 109. Only its left half is opaque, so paint ends near
    // 99; a picture turned by 90 degrees would have blue across the whole width.
    EXPECT_NEAR(box.right(), 99, 1);
    EXPECT_EQ(pixel(image, 91, 100), blue);
    EXPECT_EQ(pixel(image, 105, 100), green);
}

TEST_F(PointSymbols, SvgIconKeepsItsProportionsInItsSquare)
{
    ASSERT_TRUE(loadSvgIcons(qeltest::dataPath(QStringLiteral("symbols/svgliste.lis"))));
    struct Case {
        const char *name;
        const char *symb;
        double size;
        QRgb color;
        QRect box;
    };
    const Case cases[] = {
        // A 16 x 16 blue square in a 30 x 30 square.
        {"square", "1", 15.0, blue, QRect(85, 85, 30, 30)},
        // A disc of radius 8 in the middle of 40 x 20, fitted into 40 x 40.
        {"disc", "0", 20.0, red, QRect(92, 92, 16, 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(green);
        row(4, QString::fromLatin1(c.symb), c.size);
        // The 45 degrees must have no effect: a turned 30 pixel square would be about 42 pixels
        // wide.
        plot(450);
        const QRect box = boxNotOf(image, green);
        EXPECT_NEAR(box.left(), c.box.left(), 1);
        EXPECT_NEAR(box.right(), c.box.right(), 1);
        EXPECT_NEAR(box.top(), c.box.top(), 1);
        EXPECT_NEAR(box.bottom(), c.box.bottom(), 1);
        EXPECT_EQ(pixel(image, 100, 100), c.color);
    }
}

// An area symbol: a square of 2 x 2 symbol units about its origin.
const std::vector<SymbolVertex> squareSymbol{
    {"SQ.0", 0, 0}, {"SQ.1", -1, -1}, {"SQ.1", 1, -1}, {"SQ.1", 1, 1}, {"SQ.8", -1, 1}};

TEST_F(PointSymbols, VectorAreaIsFilledAndEdgedByTheRow)
{
    setSymbolList(squareSymbol);
    row(3, QStringLiteral("SQ"), 10.0);  // 10 map units a symbol unit: 20 pixels
    plot();
    drawn();
    // One symbol unit is 10 map units or 20 pixels, so the corners at -1 and 1 fall on 80 and 120.
    EXPECT_EQ(boxNotOf(image, green), QRect(QPoint(80, 80), QPoint(120, 120)));
    EXPECT_EQ(pixel(image, 80, 100), red);
    EXPECT_EQ(pixel(image, 100, 100), green);
    EXPECT_EQ(pixel(image, 110, 90), green);
}

TEST_F(PointSymbols, VectorAreaFillStyles)
{
    setSymbolList(squareSymbol);
    constexpr QRgb lime = 0xFF00FF00u;
    struct Case {
        int fillStyle;
        QRgb centre;
    };
    // Style 9 leaves the area open and the background shows through; 0 and 7 fill just as 1 does.
    // The outline is drawn in all four cases.
    for (const Case c : {Case{1, lime}, Case{9, green}, Case{0, lime}, Case{7, lime}}) {
        SCOPED_TRACE(c.fillStyle);
        image.fill(green);
        // Filling the row again in each round resets both fill fields before they are set for the
        // case.
        table_type &r = row(3, QStringLiteral("SQ"), 10.0);
        r.shapeFillColor = 14;
        r.shapeFillStyle = c.fillStyle;
        plot();
        EXPECT_EQ(pixel(image, 100, 100), c.centre);
        EXPECT_EQ(pixel(image, 80, 100), red);
    }
}

TEST_F(PointSymbols, VectorLineTurnsWithThePoint)
{
    // The digit 9 ends an open line, which is drawn in the row's line colour, blue, not in the
    // edge colour.
    setSymbolList({{"AR.0", 0, 0}, {"AR.1", 0, 0}, {"AR.9", 1, 0}});
    row(3, QStringLiteral("AR"), 20.0);  // the line is 20 map units, 40 pixels
    struct Case {
        int irot;
        QPoint onLine;
        QPoint off;
    };
    // The first axis of the map runs to the left on the screen.
    const Case cases[] = {{0, {70, 100}, {100, 130}}, {900, {100, 130}, {70, 100}}, {1800, {130, 100}, {70, 100}}};
    // The checked pixels lie 30 along the 40 pixel line. Growing angles turn it counterclockwise
    // on the screen: left, then down at 900, then right at 1800.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.irot);
        image.fill(green);
        plot(c.irot);
        EXPECT_EQ(pixel(image, c.onLine.x(), c.onLine.y()), blue);
        EXPECT_EQ(pixel(image, c.off.x(), c.off.y()), green);
    }
}

TEST_F(PointSymbols, VectorSymbolIsPlacedRelativeToItsOrigin)
{
    // The same square, with its origin at (5, 5) as a symbol file gives it.
    setSymbolList({{"SQ.0", 5, 5}, {"SQ.1", 4, 4}, {"SQ.1", 6, 4}, {"SQ.1", 6, 6}, {"SQ.8", 4, 6}});
    row(3, QStringLiteral("SQ"), 10.0);
    plot();
    // setSymbolList stores the coordinates as given, so the drawing has to subtract the origin: 4
    // - 5 = -1 and 6 - 5 = 1 give the same box as before. Left in, the origin would shift the
    // square by 5 * 20 = 100 pixels.
    EXPECT_EQ(boxNotOf(drawn(), green), QRect(QPoint(80, 80), QPoint(120, 120)));
}

TEST_F(PointSymbols, LineBeforeAnAreaLeavesItsPenForTheOutline)
{
    setSymbolList({{"LA.0", 0, 0},
                   {"LA.1", -1, 2},
                   {"LA.9", 1, 2},
                   {"LA.1", -1, -1},
                   {"LA.1", 1, -1},
                   {"LA.1", 1, 1},
                   {"LA.8", -1, 1}});
    table_type &r = row(3, QStringLiteral("LA"), 10.0);
    // The width 3 differs from the outline's own width 1, so the area's edge shows whose pen was
    // used: centred on 80, it also covers 81.
    r.lineWidth1 = 3;
    plot();
    drawn();
    EXPECT_EQ(pixel(image, 100, 60), blue);   // the line
    EXPECT_EQ(pixel(image, 80, 100), blue);   // the area's edge in the line's pen
    EXPECT_EQ(pixel(image, 81, 100), blue);   // 3 pixels wide
    // Red is the row's edge colour; none of it may appear once a line has come before the area.
    EXPECT_EQ(countColor(image, image.rect(), red), 0);
}

TEST_F(PointSymbols, VectorCircleThroughThreeVertices)
{
    // Vertices with digit 3 lie on a circle, and the closing 8 makes it a whole one: these three
    // give the centre (0, 0) and a radius of one symbol unit.
    setSymbolList({{"CI.0", 0, 0}, {"CI.3", -1, 0}, {"CI.3", 0, 1}, {"CI.8", 1, 0}});
    row(3, QStringLiteral("CI"), 10.0);  // radius 20 pixels
    plot();
    drawn();
    EXPECT_EQ(pixel(image, 100, 100), 0xFF008000u);  // filled in colour 2
    // Rounding may put the one pixel wide edge on either of two neighbouring pixels.
    EXPECT_EQ(pixel(image, 120, 100) == red || pixel(image, 119, 100) == red, true);
    EXPECT_EQ(pixel(image, 100, 80) == red || pixel(image, 100, 81) == red, true);
    EXPECT_EQ(pixel(image, 125, 100), green);
}

TEST_F(PointSymbols, SmallVectorCircleIsLeftOut)
{
    setSymbolList({{"CI.0", 0, 0}, {"CI.3", -1, 0}, {"CI.3", 0, 1}, {"CI.8", 1, 0}});
    // Radius 2.5 map units, 5 pixels on this map; the symbol passes as 20
    // pixels high.
    row(3, QStringLiteral("CI"), 2.5);
    // 2.5 * 8 = 20 pixels passes the least height of 10, while the map still draws at two pixels a
    // unit, so the circle itself has radius 5.
    pixPerUnit = 8.0;
    plot();
    // The marker would be red too, so this also shows that no marker stands in for the circle left
    // out.
    EXPECT_EQ(countColor(drawn(), image.rect(), red), 0);
}

TEST_F(PointSymbols, UnselectedVectorSymbolIsDimmed)
{
    setSymbolList(squareSymbol);
    row(3, QStringLiteral("SQ"), 10.0);
    // With "F&remhæv valgte" on, the redraw dims the unselected points.
    for (const bool sel : {false, true}) {
        SCOPED_TRACE(sel ? "selected" : "not selected");
        image.fill(green);
        plot(0, !sel);
        // Dimming replaces both the edge and the fill colour with silver.
        EXPECT_EQ(pixel(image, 80, 100), sel ? red : silver);
        EXPECT_EQ(pixel(image, 100, 100), sel ? 0xFF008000u : silver);
    }
}

TEST_F(PointSymbols, PointMarkingAddsTheMarkerToEverySymbol)
{
    setSymbolList(squareSymbol);
    table_type &r = row(3, QStringLiteral("SQ"), 10.0);
    r.shapeFillColor = 14;  // lime
    showPointMarks = true;
    plot();
    drawn();
    // The marker's corner is drawn over the filled area, while its open middle leaves the lime in
    // place.
    EXPECT_EQ(pixel(image, 98, 98), red);
    EXPECT_EQ(pixel(image, 100, 100), 0xFF00FF00u);
}

// Every case draws the point's marker and nothing else.
TEST_F(PointSymbols, MarkerWhereNoSymbolCanBeDrawn)
{
    // The symbol sources are all loaded first, so that each case below fails for its own reason
    // and not because its list is empty.
    setSymbolList(squareSymbol);
    setPngSymbols();
    ASSERT_TRUE(loadSvgIcons(qeltest::dataPath(QStringLiteral("symbols/svgliste.lis"))));
    struct Case {
        const char *name;
        int tabidx;
        int type;
        const char *symb;
        double size;
    };
    // Size 4.5 is 9 pixels, just under the limit of 10, and 101 is 202 pixels. In the default row
    // case row 1 still holds a drawable symbol, so the marker shows that row 0 was used. "1.5"
    // must not be cut to 1, which is a valid icon.
    const Case cases[] = {
        {"default row", 0, 3, "SQ", 10.0},
        {"no symbol", 1, 0, "SQ", 10.0},
        {"below 10 pixels", 1, 3, "SQ", 4.5},
        {"higher than the map", 1, 3, "SQ", 101.0},
        {"vector symbol not in the file", 1, 3, "XX", 10.0},
        {"PNG index beyond the list", 1, 2, "2", 10.0},
        {"PNG file that cannot be read", 1, 2, "0", 10.0},
        {"PNG name not a number", 1, 2, "abc", 10.0},
        {"PNG negative index", 1, 2, "-1", 10.0},
        {"SVG index beyond the list", 1, 4, "2", 10.0},
        {"SVG name not a number", 1, 4, "1.5", 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(green);
        row(c.type, QString::fromLatin1(c.symb), c.size);
        plot(0, false, c.tabidx);
        expectOnlyMarker();
    }
}

TEST_F(PointSymbols, MarkerWhenTheSymbolFileCouldNotBeRead)
{
    setSymbolList(squareSymbol);
    // The vertices are still in the list; the flag alone has to bring out the marker.
    symbFileLoaded = false;
    row(3, QStringLiteral("SQ"), 10.0);
    plot();
    expectOnlyMarker();
}

TEST_F(PointSymbols, MarkerForAnEmptySvgIcon)
{
    const QString list = writeFile(QStringLiteral("svg.lis"), {"mangler.svg"});
    loadSvgIcons(list);
    // Index 0 lies within the one-line list, so this is not the case of an index beyond it.
    row(4, QStringLiteral("0"), 10.0);
    plot();
    expectOnlyMarker();
}

TEST_F(PointSymbols, ChangedRowIsSeenAtTheNextPoint)
{
    setSymbolList(squareSymbol);
    table_type &r = row(3, QStringLiteral("SQ"), 10.0);
    plot();
    EXPECT_EQ(pixel(image, 80, 100), red);
    image.fill(green);
    // The row is changed through the reference with no call to announce it, so a symbol looked up
    // for an earlier point must be checked against the row's present name.
    r.cell = QStringLiteral("XX");
    plot();
    expectOnlyMarker();
    image.fill(green);
    // Going back to the first name must find the symbol again, not keep the failed lookup.
    r.cell = QStringLiteral("SQ");
    plot();
    EXPECT_EQ(pixel(image, 80, 100), red);
}

TEST_F(PointSymbols, ReloadedSymbolListIsSeenAtTheNextPoint)
{
    setSymbolList(squareSymbol);
    row(3, QStringLiteral("SQ"), 10.0);
    plot();
    EXPECT_EQ(pixel(image, 80, 100), red);
    // The same name now a smaller square.
    setSymbolList({{"SQ.0", 0, 0}, {"SQ.1", -0.5, -0.5}, {"SQ.1", 0.5, -0.5}, {"SQ.1", 0.5, 0.5}, {"SQ.8", -0.5, 0.5}});
    image.fill(green);
    plot();
    // Row and name are unchanged, so a lookup remembered by name alone would still draw the square
    // from 80 to 120. The new half side is 0.5 * 20 = 10 pixels.
    EXPECT_EQ(boxNotOf(drawn(), green), QRect(QPoint(90, 90), QPoint(110, 110)));
}

TEST_F(PointSymbols, ReloadedPngListIsSeenAtTheNextPoint)
{
    setPngSymbols();
    row(2, QStringLiteral("1"), 10.0);
    plot();
    EXPECT_EQ(pixel(image, 91, 100), blue);
    // Symbol 1 is now an opaque red picture.
    QImage png(8, 8, QImage::Format_ARGB32);
    png.fill(red);
    ASSERT_TRUE(png.save(dir.filePath(QStringLiteral("red.png"))));
    // The list keeps its path and the row its index 1; only the picture behind that index changes,
    // as half.png moves to 0.
    writeFile(QStringLiteral("png.lis"), {"half.png", "red.png"});
    ASSERT_TRUE(loadSymbolImages(pictSymbListFile));
    image.fill(green);
    plot();
    EXPECT_EQ(pixel(drawn(), 91, 100), red);
    // This pixel was in the transparent half of the old picture, so red here shows that the new
    // one is drawn in full.
    EXPECT_EQ(pixel(image, 105, 100), red);
}

}  // namespace
