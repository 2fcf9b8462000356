#include "render/textobjects.h"

#include "core/colors.h"
#include "core/planecoords.h"
#include "core/vectorfont.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/fontmap.h"
#include "platform/textfile.h"
#include "render/drawcontext.h"
#include "render/labels.h"
#include "support/guilayer.h"

#include <QImage>
#include <QPolygon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr QRgb white = 0xFFFFFFFFu;
// Colour numbers of the palette and what they draw.
constexpr int blueNr = 1, greenNr = 2, redNr = 3, yellowNr = 4;

bool isWhite(QRgb c) { return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235; }
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; }
bool isGreen(QRgb c) { return qGreen(c) > 90 && qRed(c) < 60 && qBlue(c) < 60; }
bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }
bool isYellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60; }

// A text as the redraw hands it to plottxt; the box and outline off.
struct Text {
    double x = 50, y = 50;  // the anchor: pixel (200, 200)
    double rot = 180;
    int size = 500;  // 20 pixels at 4 pixels per map unit
    int just = 0;
    QString font = QStringLiteral("ARIAL");
    int color = redNr;
    QString txt = QStringLiteral("HHHH");
    int outline = 0, outlineColor = greenNr;
    int boks = 0, boksFill = yellowNr, boksEdge = blueNr, boksEdgeWidth = 1;
};

struct Drawn {
    point4Type corners;
    bool ok = false;
};

class TextObjects : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        image.fill(white);
        ASSERT_TRUE(canvas.begin(image));
        // Map 0..100 in x and y onto 400 x 400 pixels: (50, 50) is (200, 200).
        showView(0);
        pixPerUnit = 4;
        tyxFontOn = false;
    }
    void TearDown() override { canvas.end(); }

    static void showView(double rot)
    {
        curView() = view_type{0, 0, 100, 100, rot};
        viewPixW = viewPixH = 400;
        updateView();
        drawXMin = drawYMin = 0;
        drawXMax = drawYMax = 400;
    }

    Drawn draw(const Text &t)
    {
        Drawn d;
        d.corners = {QPoint(7, 7), QPoint(7, 7), QPoint(7, 7), QPoint(7, 7)};
        plottxt(canvas, t.x, t.y, t.rot, t.size, t.just, t.font, t.color, t.txt, t.outline, t.outlineColor, t.boks,
                t.boksFill, t.boksEdge, t.boksEdgeWidth, d.corners, d.ok);
        return d;
    }

    // The box of the pixels that pass the test (empty when none does).
    QRect inkBox(const std::function<bool(QRgb)> &test) const
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (test(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    QRect inkBox() const
    {
        return inkBox([](QRgb c) { return !isWhite(c); });
    }
    int count(const std::function<bool(QRgb)> &test) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        }
        return n;
    }

    // Width and height that the canvas gives a text in the font of Text.
    static QSize textSize(const QString &txt, int pixels = 20)
    {
        QImage scratch(10, 10, QImage::Format_RGB32);
        DrawCanvas c(scratch);
        QFont f = platform::windowsFont(QStringLiteral("ARIAL"));
        f.setPixelSize(pixels);
        c.setFont(f);
        return {c.textWidth(txt), c.textHeight(txt)};
    }

    static QRect cornerBox(const point4Type &corners)
    {
        return QPolygon(QList<QPoint>(corners.begin(), corners.end())).boundingRect();
    }

    QImage image{400, 400, QImage::Format_RGB32};
    DrawCanvas canvas;
};

constexpr point4Type noCorners{};

// ---- system fonts ----

TEST_F(TextObjects, EachJustificationPlacesTheTextAtItsAnchor)
{
    enum H { Left, Centre, Right };
    enum V { Top, Base, Bottom };
    struct Case {
        int just;
        H h;
        V v;
        bool corners;
    };
    const Case cases[] = {
        {0, Left, Top, true},     {1, Left, Base, false},    {2, Left, Bottom, true},
        {6, Centre, Top, true},   {7, Centre, Base, true},   {8, Centre, Bottom, true},
        {12, Right, Top, true},   {13, Right, Base, false},  {14, Right, Bottom, true},
        // Codes that are not defined are taken as 0.
        {4, Left, Top, true},     {20, Left, Top, true},
    };
    const QSize size = textSize(QStringLiteral("HHHH"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.just);
        image.fill(white);
        Text t;
        t.just = c.just;
        const Drawn d = draw(t);
        ASSERT_TRUE(d.ok);
        const QRect ink = inkBox(isRed);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.width(), 40);
        switch (c.h) {
        case Left:
            EXPECT_GE(ink.left(), 200);
            EXPECT_LE(ink.left(), 204);
            break;
        case Centre:
            EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 200, 2.5);
            break;
        case Right:
            EXPECT_LE(ink.right(), 200);
            EXPECT_GE(ink.right(), 195);
            break;
        }
        // The capitals stand on the base line, a little below the top of
        // the text and above its bottom.
        switch (c.v) {
        case Top:
            EXPECT_GE(ink.top(), 200);
            EXPECT_LE(ink.top(), 207);
            break;
        case Base:
            EXPECT_NEAR(ink.bottom(), 199, 1.5);
            break;
        case Bottom:
            EXPECT_LT(ink.bottom(), 198);
            EXPECT_GE(ink.bottom(), 192);
            break;
        }
        if (!c.corners) {
            EXPECT_EQ(d.corners, noCorners);
            continue;
        }
        // The corners: (left, top), (left, bottom), (right, bottom),
        // (right, top) of the extent, which holds the ink.
        EXPECT_EQ(d.corners[0].x(), d.corners[1].x());
        EXPECT_EQ(d.corners[2].x(), d.corners[3].x());
        EXPECT_EQ(d.corners[0].y(), 200);
        EXPECT_EQ(d.corners[3].y(), 200);
        EXPECT_EQ(std::abs(d.corners[1].y() - 200), size.height());
        EXPECT_EQ(d.corners[1].y(), d.corners[2].y());
        EXPECT_NEAR(d.corners[2].x() - d.corners[0].x(), size.width(), 1);
        const QRect extent = cornerBox(d.corners).adjusted(-1, -1, 1, 1);
        if (c.v != Base) {
            EXPECT_TRUE(extent.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        }
    }
}

TEST_F(TextObjects, TextsTooSmallTooLargeOrOutsideAreSkipped)
{
    struct Case {
        const char *name;
        double x, y;
        int size;
        bool drawn;
    };
    const Case cases[] = {
        {"6 pixels", 50, 50, 150, false},
        {"7 pixels", 50, 50, 175, true},
        {"199 pixels", 50, 50, 4975, true},
        {"half the drawing height", 50, 50, 5000, false},
        {"anchor outside", 150, 50, 500, false},
        {"anchor on the border", 100, 50, 500, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(white);
        Text t;
        t.x = c.x;
        t.y = c.y;
        t.size = c.size;
        t.txt = QStringLiteral("H");
        t.boks = 1;
        const Drawn d = draw(t);
        EXPECT_EQ(d.ok, c.drawn);
        EXPECT_EQ(inkBox().isEmpty(), !c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(d.corners, noCorners);
        }
    }
}

TEST_F(TextObjects, TurnedTextTurnsItsInkAndCorners)
{
    const QSize size = textSize(QStringLiteral("HHHH"));
    Text t;
    t.rot = 270;  // reads upwards
    const Drawn d = draw(t);
    ASSERT_TRUE(d.ok);
    const QRect ink = inkBox(isRed);
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_GE(ink.left(), 199);
    EXPECT_LE(ink.bottom(), 200);
    // The top left corner stays at the anchor; the others turn a quarter
    // counter-clockwise about it.
    EXPECT_EQ(d.corners[0], QPoint(200, 200));
    EXPECT_EQ(d.corners[1], QPoint(200 + size.height(), 200));
    EXPECT_EQ(d.corners[2], QPoint(200 + size.height(), 200 - size.width()));
    EXPECT_EQ(d.corners[3], QPoint(200, 200 - size.width()));
    EXPECT_TRUE(cornerBox(d.corners).adjusted(-1, -1, 1, 1).contains(ink));
}

TEST_F(TextObjects, ViewRotationAddsToTheTextsOwn)
{
    Text turned;
    turned.rot = 270;
    const Drawn byText = draw(turned);
    const QRect inkByText = inkBox(isRed);

    image.fill(white);
    showView(90);  // turns about the window's centre, where the anchor lies
    const Drawn byView = draw(Text{});
    EXPECT_EQ(byView.corners, byText.corners);
    EXPECT_EQ(inkBox(isRed), inkByText);
}

TEST_F(TextObjects, BoxesFillAndEdgeTheExtent)
{
    // With or without a text background of its own, the box shows whole.
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        image.fill(white);
        transparentText = transparent;
        textBgColor = greenNr;
        Text t;
        t.boks = 1;
        const Drawn d = draw(t);
        ASSERT_TRUE(d.ok);
        const QRect extent = cornerBox(d.corners);
        // The edge runs along the extent; inside, the fill shows beside the
        // glyphs and the text stays red.
        EXPECT_TRUE(isBlue(image.pixel(extent.center().x(), extent.top())));
        EXPECT_TRUE(isBlue(image.pixel(extent.left(), extent.center().y())));
        EXPECT_TRUE(isBlue(image.pixel(extent.right() - 1, extent.center().y())));
        EXPECT_TRUE(isYellow(image.pixel(extent.left() + 1, extent.top() + 1)));
        EXPECT_GT(count(isRed), 50);
        EXPECT_EQ(count(isGreen), 0);
        EXPECT_TRUE(isWhite(image.pixel(extent.left() - 3, extent.center().y())));
    }
}

TEST_F(TextObjects, EdgeWidthCountsInStandardLineWidths)
{
    lineWidthScale = 2;
    Text t;
    t.boks = 1;
    t.boksEdgeWidth = 2;
    const Drawn d = draw(t);
    const QRect extent = cornerBox(d.corners);
    // A pen of 4 pixels about the left edge (a standard one is 1 pixel).
    const int y = extent.center().y();
    EXPECT_TRUE(isBlue(image.pixel(extent.left() - 2, y)));
    EXPECT_TRUE(isBlue(image.pixel(extent.left(), y)));
    EXPECT_TRUE(isWhite(image.pixel(extent.left() - 4, y)));
}

TEST_F(TextObjects, RoundedBoxHasRoundCornersAndOnlyWhileUnturned)
{
    struct Case {
        double rot;
        int boks;
        bool fill, squareCorner;
    };
    const Case cases[] = {
        {180, 1, true, true},
        {180, 2, true, false},
        {180.05, 2, true, false},  // counts as unturned
        {180.2, 2, false, false},  // a turned rounded box is not drawn
        {200, 1, true, false},     // a turned polygon
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rot << " box " << c.boks);
        image.fill(white);
        Text t;
        t.rot = c.rot;
        t.boks = c.boks;
        const Drawn d = draw(t);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(count(isYellow) > 100, c.fill);
        if (c.squareCorner || c.boks == 2) {
            EXPECT_EQ(isBlue(image.pixel(d.corners[0])), c.squareCorner);
        }
    }
}

TEST_F(TextObjects, MiddleAnchoredLeftAndRightTextsHaveNoBox)
{
    for (const int just : {1, 13}) {
        image.fill(white);
        Text t;
        t.just = just;
        t.boks = 1;
        const Drawn d = draw(t);
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.corners, noCorners);
        EXPECT_EQ(count(isYellow), 0);
        EXPECT_EQ(count(isBlue), 0);
    }
}

TEST_F(TextObjects, OutlineBandFramesTheGlyphsWhileSwitchedOn)
{
    struct Case {
        bool frames;
        int outline;
        bool band;
    };
    for (const Case c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.outline);
        image.fill(white);
        Text t;
        t.size = 1000;  // 40 pixels: thick strokes
        // The redraw hands a text its row's outline only while the frames
        // are switched on.
        t.outline = c.frames ? c.outline : 0;
        ASSERT_TRUE(draw(t).ok);
        EXPECT_EQ(count(isGreen) > 200, c.band);
        // The text itself still shows over the band.
        EXPECT_GT(count(isRed), 100);
        if (c.band) {
            EXPECT_TRUE(inkBox(isRed).adjusted(-4, -4, 4, 4).contains(inkBox(isGreen)));
        }
    }
}

TEST_F(TextObjects, BackgroundFollowsTheTransparentTextSetting)
{
    transparentText = false;
    textBgColor = yellowNr;
    ASSERT_TRUE(draw(Text{}).ok);
    const int opaque = count(isYellow);
    EXPECT_GT(opaque, 200);

    image.fill(white);
    transparentText = true;
    ASSERT_TRUE(draw(Text{}).ok);
    EXPECT_EQ(count(isYellow), 0);
}

TEST_F(TextObjects, BoldAndItalicSuffixesChooseTheStyleOnce)
{
    Text t;
    t.font = QStringLiteral("ARIAL Bold");
    ASSERT_TRUE(draw(t).ok);
    const int bold = count(isRed);
    EXPECT_FALSE(canvas.font().bold());  // plain again afterwards

    image.fill(white);
    ASSERT_TRUE(draw(Text{}).ok);
    EXPECT_GT(bold, count(isRed) * 5 / 4);
}

TEST_F(TextObjects, RaisedLettersStandHalfATextHigher)
{
    const QSize whole = textSize(QStringLiteral("12a"));
    const int leadWidth = textSize(QStringLiteral("12")).width();
    Text t;
    t.just = 15;
    t.txt = QStringLiteral("12a");
    t.boks = 1;
    const Drawn d = draw(t);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.corners, noCorners);
    EXPECT_EQ(count(isYellow), 0);
    // Left of the split lie the digits, right of it the letter.
    const int split = 200 - whole.width() / 2 + leadWidth;
    QRect lead, rest;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isRed(image.pixel(x, y)))
                continue;
            (x < split ? lead : rest) |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(lead.isEmpty());
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_NEAR(lead.bottom() - rest.bottom(), whole.height() / 2, 1.5);
    EXPECT_NEAR((lead.left() + rest.right()) / 2.0, 200, 2.5);

    // Digits only: the whole text is the leading part, centred.
    image.fill(white);
    t.txt = QStringLiteral("123");
    ASSERT_TRUE(draw(t).ok);
    const QRect ink = inkBox(isRed);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 200, 2.5);
    EXPECT_GT(ink.bottom(), 200);
}

TEST_F(TextObjects, TurnedRaisedLettersStayAtTheirAnchor)
{
    Text t;
    t.just = 15;
    t.txt = QStringLiteral("12a");
    t.rot = 270;  // reads upwards
    ASSERT_TRUE(draw(t).ok);
    const QRect ink = inkBox(isRed);
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, 200, 3);
    EXPECT_LE(std::abs(ink.left() - 200), 20);
    EXPECT_LE(std::abs(ink.right() - 200), 20);
}

TEST_F(TextObjects, SymbolFontTextsShowTheirSymbols)
{
    Text t;
    t.font = QStringLiteral("Wingdings");
    t.txt = QStringLiteral("l");  // a filled circle
    t.size = 1000;
    ASSERT_TRUE(draw(t).ok);
    const QRect ink = inkBox(isRed);
    ASSERT_FALSE(ink.isEmpty());
    // A round blot, not the narrow letter l.
    EXPECT_GT(ink.width(), ink.height() / 2);
}

// ---- the stroke font ----

class StrokeTexts : public TextObjects {
protected:
    void SetUp() override
    {
        TextObjects::SetUp();
        // "L": up 1 to the base line, then along it; "Z": digits 1 1 0 1 9.
        const QString file = dir.filePath(QStringLiteral("tyx.fon"));
        ASSERT_TRUE(platform::writeTextLines(file, {"6 1 L.1 1 0", "6 2 L.1 0 0", "6 3 L.9 0 -1", "6 4 Z.1 1 0",
                                                    "6 5 Z.1 1 -1", "6 6 Z.0 0 0", "6 7 Z.1 0 -0.5",
                                                    "6 8 Z.9 0 -1"}));
        ASSERT_TRUE(readVectorFont(file));
        tyxFontOn = true;
        vectorFontLoaded = true;
    }

    QTemporaryDir dir;
};

TEST_F(StrokeTexts, GlyphsAreDrawnInTheTextColourWithoutBox)
{
    Text t;
    t.just = 2;  // left, bottom: the glyph's origin on the anchor
    t.txt = QStringLiteral("L");
    t.boks = 1;
    canvas.setPenColor(getColor(blueNr));
    const Drawn d = draw(t);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.corners, noCorners);
    // 5 map units high and wide: the stem from (200, 180) down to the
    // anchor, the foot from there 20 pixels to the right.
    EXPECT_EQ(inkBox(isRed), QRect(QPoint(200, 180), QPoint(220, 200)));
    EXPECT_TRUE(isRed(image.pixel(200, 190)));
    EXPECT_TRUE(isRed(image.pixel(210, 200)));
    EXPECT_TRUE(isWhite(image.pixel(210, 190)));
    EXPECT_EQ(count(isYellow), 0);
    EXPECT_EQ(canvas.penColor(), getColor(blueNr));
}

TEST_F(StrokeTexts, SmallTextsAreStillDrawn)
{
    Text t;
    t.size = 100;  // 4 pixels: too small for a system font
    t.txt = QStringLiteral("L");
    EXPECT_TRUE(draw(t).ok);
    EXPECT_FALSE(inkBox(isRed).isEmpty());
}

TEST_F(StrokeTexts, SwitchingTheStrokeFontOffFallsBackToSystemFonts)
{
    tyxFontOn = false;
    Text t;
    t.txt = QStringLiteral("L");
    t.boks = 1;
    const Drawn d = draw(t);
    EXPECT_TRUE(d.ok);
    EXPECT_FALSE(vectorFontLoaded);
    EXPECT_NE(d.corners, noCorners);
    // It stays off when the setting comes back on.
    tyxFontOn = true;
    image.fill(white);
    EXPECT_NE(draw(t).corners, noCorners);
}

TEST_F(StrokeTexts, TextsTurnWithTheMapLikeSystemFontTexts)
{
    // In a view turned a quarter, a text's "up" points left on the screen;
    // the stroke of "L" that rises from the base line shows it.
    showView(90);
    Text t;
    t.just = 2;
    t.txt = QStringLiteral("L");
    ASSERT_TRUE(draw(t).ok);
    EXPECT_EQ(inkBox(isRed), QRect(QPoint(180, 180), QPoint(200, 200)));
    EXPECT_TRUE(isRed(image.pixel(190, 200)));  // the stem, leftwards
    EXPECT_TRUE(isRed(image.pixel(200, 190)));  // the foot, upwards

    // The system-font text of the same data reads upwards too.
    image.fill(white);
    tyxFontOn = false;
    t.txt = QStringLiteral("HHHH");
    const Drawn d = draw(t);
    EXPECT_LT(d.corners[3].y(), d.corners[0].y() - 20);
}

}  // namespace
