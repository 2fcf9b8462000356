// Pictures of the print area at a ground pixel size, and of the map
// window, with their world files.

#include "fullredrawfixture.h"

#include "core/document.h"
#include "core/planecoords.h"
#include "platform/textfile.h"
#include "render/fullredraw.h"
#include "render/printarea.h"
#include "render/printpicture.h"
#include "render/printstate.h"
#include "support/gdalplacement.h"
#include "support/scripteddialogs.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace redrawtest {
namespace {

TEST(PictureSize, PixelSizeAndPixelCountsFollowEachOther)
{
    // The scale is the pixel size in metres times 1000. An expression is evaluated first, so
    // 0.5*0.5 gives 250; zero, negative, unreadable or empty input falls back to 1 m, which is
    // 1000.
    const struct {
        const char *typed;
        int scale;
    } sizes[] = {{"0.25", 250}, {"0.5*0.5", 250}, {"1", 1000}, {"0", 1000}, {"-2", 1000}, {"abc", 1000}, {"", 1000}};
    for (const auto &s : sizes)
        EXPECT_EQ(pixelSizeScale(QString::fromLatin1(s.typed)), s.scale) << s.typed;
    // An area 500 m wide and 300 m high at 0.25 m a pixel.
    EXPECT_DOUBLE_EQ(pictureSpan(250.0, 250), 2000.0);
    // The argument is half the side and its sign is ignored: 2 x 150 / 0.25 = 1200.
    EXPECT_DOUBLE_EQ(pictureSpan(-150.0, 250), 1200.0);
    // A scale of 0 yields 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(pictureSpan(150.0, 0), 0.0);
    // Typing 1000 into X: Y 600 and 0.50 m a pixel; 300 into Y: X 500.
    const PictureCounts byX = countsFromTyped(true, 1000, 2000.0 / 1200.0, 250.0);
    // The ratio is 5/3 and the half width 250 m: 1000 / (5/3) = 600 rows, and 500 m over 1000
    // pixels is 0.5 m, scale 500.
    EXPECT_EQ(byX.x, 1000);
    EXPECT_EQ(byX.y, 600);
    EXPECT_EQ(byX.scale, 500);
    EXPECT_EQ(pixelSizeText(byX.scale), QStringLiteral("0.50"));
    const PictureCounts byY = countsFromTyped(false, 300, 2000.0 / 1200.0, 250.0);
    // The other way round: 300 x 5/3 = 500 columns, and 500 m over 500 pixels is 1 m, scale 1000.
    EXPECT_EQ(byY.x, 500);
    EXPECT_EQ(byY.y, 300);
    EXPECT_EQ(byY.scale, 1000);
    EXPECT_EQ(countsFromTyped(true, 0, 1.0, 250.0).x, 0) << "nothing typed, nothing follows";
}

// Sets up a print area whose pixel counts, pixel size and ground size agree, with one line through
// its centre. Files go to a temporary directory that disappears with the fixture, and the scripted
// dialogs supply file names and record what was asked.
class PrintPicture : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        dataFileName = m_dir.filePath(QStringLiteral("matrikel.pkt"));
        // 500 x 300 m about (1000, 2000) at 0.25 m a pixel.
        views[1] = view_type{900.0, 1900.0, 1100.0, 2100.0, 0.0};
        placePrintArea(1000.0, 2000.0, 250.0, 150.0, 0.0);
        printAreaOn = true;
        printScale = 250;
        // The counts have to match area and scale: 500 / 0.25 = 2000 and 300 / 0.25 = 1200.
        pictWidthPx = 2000;
        pictHeightPx = 1200;
        // Code 1 starts the line and 9 ends it. At y 2000 it runs through the area's centre, which
        // is pixel row 600.
        addPoint(rowLine, 1, 1200.0, 2000.0);
        addPoint(rowLine, 9, 800.0, 2000.0);
    }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    static QStringList lines(const QString &file)
    {
        QStringList read;
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // Callers check the number of lines before indexing.
        EXPECT_TRUE(platform::readTextLines(file, read));
        return read;
    }

    QTemporaryDir m_dir;
    qeltest::ScriptedDialogs dialogs;
};

TEST_F(PrintPicture, AreaRenderedAtItsPixelSizeWithWorldFile)
{
    // World files give the centre of the first pixel: the west edge -1250 plus half a pixel of
    // 0.125 is -1249.875.
    const struct {
        const char *order;
        const char *x;
    } orders[] = {{"NE", "-1249.875"}, {"EN", "-1249.875"}, {"NW", "-1249.875"}};  // the same place in every order
    for (const auto &o : orders) {
        axisOrder = QLatin1String(o.order);
        dialogs.answerFiles({path("kort.png")});
        const PictureSave saved = printToPicture(nullptr, settings);
        ASSERT_EQ(saved.result, PictureSave::Saved) << saved.message.toStdString();
        EXPECT_EQ(saved.message, path("kort.png") + QStringLiteral(" gemt..."));
        EXPECT_EQ(dialogs.fileRequests().back().caption, QStringLiteral("Gem Billede"));
        // The suggested name is that of the data file without its extension.
        EXPECT_TRUE(dialogs.fileRequests().back().directory.endsWith(QStringLiteral("matrikel")));
        const QImage picture(path("kort.png"));
        EXPECT_EQ(picture.size(), QSize(2000, 1200));
        // The line across the middle, the view back as it was.
        EXPECT_NE(pixel(picture, 1000, 600), white);
        // A quarter of the way down, well clear of the line.
        EXPECT_EQ(pixel(picture, 1000, 300), white);
        EXPECT_EQ(viewIdx, 1);
        const QStringList world = lines(path("kort.pgw"));
        // Stops here on a short file, as the indexing below would run past the end.
        ASSERT_EQ(world.size(), 6);
        EXPECT_EQ(world[0], QStringLiteral("0.25"));
        // Negative because rows run downwards while northing grows upwards.
        EXPECT_EQ(world[3], QStringLiteral("-0.25"));
        EXPECT_TRUE(world[4].startsWith(QLatin1String(o.x))) << world[4].toStdString();
        // The top edge 2150 less half a pixel of 0.125; startsWith leaves room for further
        // decimals.
        EXPECT_TRUE(world[5].startsWith(QStringLiteral("2149.875"))) << world[5].toStdString();
        // GDAL places it on the area: internal x 750..1250 is easting
        // -1250..-750, y 1850..2150.
        qeltest::GdalPlacement at;
        ASSERT_TRUE(qeltest::gdalPlacement(path("kort.png"), at));
        EXPECT_NEAR(at.west, -1250.0, 1e-6);
        EXPECT_NEAR(at.east, -750.0, 1e-6);
        EXPECT_NEAR(at.south, 1850.0, 1e-6);
        EXPECT_NEAR(at.north, 2150.0, 1e-6);
    }
}

// The drawing stopped before it was whole (Esc as it began): no picture of
// part of the map is offered, nothing is asked or saved, and the next
// picture is whole again.
TEST_F(PrintPicture, AStoppedDrawingIsNotSaved)
{
    RedrawHooks stopAtOnce;
    // Raises the abort flag as soon as the redraw starts, as Esc would.
    stopAtOnce.begin = [] { abortRedraw = true; };
    setRedrawHooks(stopAtOnce);
    // This answer is not used up by the stopped run; the second run below takes it, which is why
    // the whole picture ends up in stoppet.png.
    dialogs.answerFiles({path("stoppet.png")});
    const PictureSave stopped = printToPicture(nullptr, settings);
    EXPECT_EQ(stopped.result, PictureSave::Refused);
    EXPECT_EQ(stopped.message, pictureStoppedMessage);
    EXPECT_TRUE(dialogs.fileRequests().empty());
    EXPECT_FALSE(QFileInfo::exists(path("stoppet.png")));

    // Empty hooks remove the stop, or the second run would be aborted too.
    setRedrawHooks({});
    ASSERT_EQ(printToPicture(nullptr, settings).result, PictureSave::Saved);
    EXPECT_NE(pixel(QImage(path("stoppet.png")), 1000, 600), white);
}

TEST_F(PrintPicture, TurnedPictureHasNoWorldFile)
{
    pictWidthPx = 200;
    pictHeightPx = 120;
    pictRotation = 90;
    dialogs.answerFiles({path("drejet.bmp")});
    ASSERT_EQ(printToPicture(nullptr, settings).result, PictureSave::Saved);
    // A quarter turn swaps the sides: 200 x 120 becomes 120 x 200.
    EXPECT_EQ(QImage(path("drejet.bmp")).size(), QSize(120, 200));
    EXPECT_FALSE(QFileInfo::exists(path("drejet.bpw")));
}

TEST_F(PrintPicture, SizesOutsideTheLimitsAreRefusedBeforeDrawing)
{
    // One pixel over the limit on either side, and an empty width. The message names the limit in
    // all three cases.
    for (const QSize size : {QSize(maxPictureSide + 1, 10), QSize(10, maxPictureSide + 1), QSize(0, 10)}) {
        pictWidthPx = size.width();
        pictHeightPx = size.height();
        const PictureSave saved = printToPicture(nullptr, settings);
        EXPECT_EQ(saved.result, PictureSave::Refused);
        EXPECT_TRUE(saved.message.contains(QString::number(maxPictureSide)));
    }
    EXPECT_TRUE(dialogs.fileRequests().empty()) << "no file asked for";
}

TEST_F(PrintPicture, CancelledOrFailedSaveIsNoSuccess)
{
    pictWidthPx = 20;
    pictHeightPx = 12;
    // An empty answer stands for the user closing the file dialog without a choice.
    dialogs.answerFiles({});
    EXPECT_EQ(printToPicture(nullptr, settings).result, PictureSave::Cancelled);
    // The folder does not exist, so a name is chosen but the file cannot be written; that must be
    // told apart from a cancel.
    dialogs.answerFiles({path("mangler/kort.png")});
    const PictureSave saved = printToPicture(nullptr, settings);
    EXPECT_EQ(saved.result, PictureSave::Failed);
    EXPECT_TRUE(saved.message.contains(QStringLiteral("kunne ikke gemmes")));
}

TEST_F(PrintPicture, WindowSavedWithTransparentWhiteOnlyAsPng)
{
    QImage window = redraw();
    // The world file numbers below rest on a window of this width.
    ASSERT_EQ(drawXMax, mapSide);
    // JPEG has no alpha channel, so it is the counter-case for the transparency; the PNG is
    // repeated for each axis order.
    for (const auto &[order, name] : {std::pair{"NE", "vindue.png"}, std::pair{"NE", "vindue.jpg"},
                                      std::pair{"EN", "vindue.png"}, std::pair{"NW", "vindue.png"}}) {
        SCOPED_TRACE(std::string(order) + " " + name);
        axisOrder = QLatin1String(order);
        dialogs.answerFiles({path(name)});
        const PictureSave saved = saveWindowPicture(window, nullptr);
        ASSERT_EQ(saved.result, PictureSave::Saved) << saved.message.toStdString();
        const QImage back(path(name));
        EXPECT_EQ(back.size(), window.size());
        const bool png = QByteArray(name).endsWith("png");
        // Compares both ways: the pixel must be transparent in a PNG and must not be in a JPEG.
        EXPECT_EQ(qAlpha(back.pixel(1, 1)) == 0, png) << "white is transparent in a PNG only";
        const QStringList world = lines(path(png ? "vindue.pgw" : "vindue.jgw"));
        ASSERT_EQ(world.size(), 6);
        // 200 map units on 200 pixels; the left edge is x = 1100, the top
        // y = 2100.
        EXPECT_EQ(world[0], QStringLiteral("1"));
        // Internal x grows towards the west, so easting is its negative: the left edge 1100
        // becomes -1100, plus half a pixel. The top is 2100 less half a pixel.
        EXPECT_TRUE(world[4].startsWith(QStringLiteral("-1099.5"))) << world[4].toStdString();
        EXPECT_TRUE(world[5].startsWith(QStringLiteral("2099.5"))) << world[5].toStdString();
        // GDAL places it on the view: internal x 900..1100 is easting
        // -1100..-900 in every order.
        qeltest::GdalPlacement at;
        // The placement is only worth comparing once GDAL has managed to read the file.
        ASSERT_TRUE(qeltest::gdalPlacement(path(name), at));
        EXPECT_NEAR(at.west, -1100.0, 1e-6);
        EXPECT_NEAR(at.east, -900.0, 1e-6);
        EXPECT_NEAR(at.south, 1900.0, 1e-6);
        EXPECT_NEAR(at.north, 2100.0, 1e-6);
    }
}

}  // namespace
}  // namespace redrawtest
