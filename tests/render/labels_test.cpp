/*
 * Draws point labels and free text into small images and checks them by counting or boxing pixels
 * of the font colour, so exact glyph shapes do not matter. The settings that steer a label (type,
 * rotation, transparency, font) are globals, so a test sets those it depends on before it draws.
 * Labels of a redraw are written between beginPointLabels and endPointLabels, after which the
 * canvas font must be level again. The wording of a label and the font made from the settings are
 * tested without drawing.
 */
#include "render/labels.h"

#include "core/codetable.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/fontmap.h"
#include "rendertestsupport.h"

namespace {

using namespace rendertest;

class Labels : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        labelFont.font = QFont(QStringLiteral("Liberation Sans"));
        labelFont.font.setPixelSize(16);
        labelFont.color = blue;
        canvas.setFont(labelFont.font);
        canvas.setFontColor(blue);
        // Green differs from the blue glyphs and the yellow text background, so a pixel's colour
        // tells which of the three it shows.
        image.fill(green);
    }
};

// The leading blank of a point-number label leaves the text cell's first
// pixels free of glyphs: there the background rule shows.
TEST_F(Labels, BackgroundOfALabelFollowsTransparentText)
{
    textBgColor = 4;  // yellow
    struct Case {
        bool transparent;
        QRgb cellColor;
    };
    for (const Case c : {Case{true, green}, Case{false, 0xFFFFFF00u}}) {
        SCOPED_TRACE(c.transparent ? "transparent" : "on the text background");
        image.fill(green);
        transparentText = c.transparent;
        plotpnr(50, 50, QStringLiteral("17"));
        EXPECT_EQ(pixel(image, 51, 55), c.cellColor);
        EXPECT_GT(countColor(image, QRect(50, 50, 40, 20), blue), 0);
        // Checked in both rounds: a transparent label must not leave the canvas in that mode for
        // what is drawn next.
        EXPECT_FALSE(canvas.backgroundTransparent());
    }
}

TEST_F(Labels, OuttextxyWritesOnTheRedrawCanvas)
{
    transparentText = true;
    outtextxy(20, 20, QStringLiteral("Hej"));
    EXPECT_GT(countColor(drawn(), QRect(20, 20, 40, 20), blue), 0);
    EXPECT_EQ(countColor(image, QRect(0, 60, mapSide, 140), blue), 0);
}

TEST_F(Labels, NothingWithoutARedrawCanvas)
{
    drawCanvas = nullptr;
    outtextxy(20, 20, QStringLiteral("Hej"));
    EXPECT_EQ(boxNotOf(drawn(), green), QRect());
}

class PointLabelText : public qeltest::GuiLayerTest {};

TEST_F(PointLabelText, ByLabelType)
{
    heightDecimals = 2;
    punkttype point;
    point.pktnr = QStringLiteral("1001");
    point.pkode = QStringLiteral("K12.1");
    point.oprind = QStringLiteral("GPS");
    point.zp = 12.345;
    struct Case {
        const char *type;
        const char *pktnr;
        double zp;
        bool labelled;
        const char *text;
    };
    // A leading minus in the point number suppresses the label for P, K and O, while Z and L still
    // give theirs. Each label text starts with a blank, L shows the running number passed in (7),
    // and an undefined height becomes a dash. With two decimals 12.345 becomes 12.35.
    const Case cases[] = {
        {"P", "1001", 12.345, true, " 1001"},
        {"K", "1001", 12.345, true, " K12.1"},
        {"O", "1001", 12.345, true, " GPS"},
        {"Z", "1001", 12.345, true, " 12.35"},
        {"Z", "1001", undefReal, true, " -"},
        {"L", "1001", 12.345, true, " 7"},
        {"I", "1001", 12.345, false, ""},
        {"X", "1001", 12.345, false, ""},
        {"P", "-5", 12.345, false, ""},
        {"K", "-5", 12.345, false, ""},
        {"O", "-5", 12.345, false, ""},
        {"Z", "-5", 3.0, true, " 3.00"},
        {"L", "-5", 3.0, true, " 7"},
    };
    for (const Case &c : cases) {
        labelType = QString::fromLatin1(c.type);
        point.pktnr = QString::fromLatin1(c.pktnr);
        point.zp = c.zp;
        QString text;
        EXPECT_EQ(pointLabelText(point, 7, text), c.labelled) << c.type << " " << c.pktnr;
        if (c.labelled) {
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.type << " " << c.pktnr;
        }
    }
}

TEST_F(Labels, PointLabelsOfTheRedrawSitAboveTheirPointAndTurnWithTheSetting)
{
    transparentText = true;
    struct Case {
        double rotation;
        bool upright;
    };
    // A rotation of 180 gives level text and 90 stands it on end, which shows in whether the box
    // of blue pixels is wider than high.
    for (const Case c : {Case{180.0, true}, Case{90.0, false}}) {
        SCOPED_TRACE(c.rotation);
        image.fill(green);
        labelRot = c.rotation;
        beginPointLabels(canvas);
        outtextxy(100, 100, QStringLiteral(" 123456"));
        endPointLabels(canvas);
        const QRect box = boxOf(image, blue);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(box.width() > box.height(), c.upright);
        if (c.upright) {
            EXPECT_LE(box.bottom(), 101);
            EXPECT_GE(box.left(), 100);
        }
    }
    EXPECT_EQ(canvas.fontOrientation(), 0);
}

TEST_F(Labels, PrintedLabelsTakeTheirHeightFromTheDeviceResolution)
{
    // The canvas is still painting on the old image, so it is ended before that image is replaced
    // and begun again on the new one.
    canvas.end();
    image = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(white);
    canvas.begin(image);
    labelFont.font = QFont(QStringLiteral("Liberation Sans"));
    labelFont.font.setPointSize(12);
    printing = true;
    beginPointLabels(canvas);
    // A point is 1/72 inch, so 300 * 12 / 72 gives 50 pixels.
    EXPECT_EQ(canvas.font().pixelSize(), 50);  // 12 pt at 300 dpi
}

TEST_F(Labels, AddedPointGetsItsMarkerAndItsLabelOnTheShownImage)
{
    // A second image with its own canvas takes the drawing: marker and label must land there,
    // while the fixture's image stays white.
    QImage shownImage(mapSide, mapSide, QImage::Format_ARGB32_Premultiplied);
    DrawCanvas shown;
    punkttype point;
    point.pktnr = QStringLiteral("88");
    point.pkode = QStringLiteral("K1");
    point.oprind = QStringLiteral("GPS");
    numKode = 1;  // the point's row of the code table gives its colour
    kodeTab[1].color = 3;
    point.codeTableIdx = 1;
    transparentText = true;
    labelFontName = QStringLiteral("ARIAL");
    struct Case {
        const char *type;
        bool label;
    };
    // Z and L get the marker only, although pointLabelText does give a text for them.
    for (const Case c : {Case{"P", true}, Case{"K", true}, Case{"O", true}, Case{"Z", false}, Case{"L", false}}) {
        SCOPED_TRACE(c.type);
        shownImage.fill(white);
        image.fill(white);
        shown.begin(shownImage);
        labelType = QString::fromLatin1(c.type);
        plot_add_point(shown, 60, 100, point);
        shown.end();
        EXPECT_EQ(pixel(shownImage, 58, 98), red);
        EXPECT_EQ(countColor(shownImage, QRect(64, 95, 60, 30), blue) > 0, c.label);
        EXPECT_TRUE(boxNotOf(image, white).isEmpty());
    }
}

}  // namespace

namespace {

class LabelFontSettings : public qeltest::GuiLayerTest {};

TEST_F(LabelFontSettings, FaceColourAndReadableHeightFromTheSettings)
{
    // The colour setting holds red in its lowest byte and blue in its third, the reverse of QRgb,
    // so 0x0000FF must come out as opaque red, 0xFFFF0000. Size 1 is not kept but replaced by the
    // face's default, while 10 and 12 are used as given.
    const struct {
        const char *name;
        int size;
        int color;
        const char *family;
        int points;  // -1: the face's default size
        QRgb rgb;
    } cases[] = {
        {"ARIAL", 12, 0x0000FF, "Liberation Sans", 12, 0xFFFF0000u},
        {"", 10, 0xFF0000, "Liberation Sans", 10, 0xFF0000FFu},
        {"Times New Roman", 1, 0, "Liberation Serif", -1, 0xFF000000u},
    };
    for (const auto &c : cases) {
        labelFontName = QString::fromLatin1(c.name);
        labelSize = c.size;
        labelColor = c.color;
        makeLabelFont();
        EXPECT_EQ(labelFont.font.family(), QString::fromLatin1(c.family)) << c.name;
        const int defaultPoints = platform::windowsFont(labelFontName).pointSize();
        EXPECT_EQ(labelFont.font.pointSize(), c.points < 0 ? defaultPoints : c.points) << c.name;
        EXPECT_EQ(labelFont.color, c.rgb) << c.name;
    }
}

}  // namespace
