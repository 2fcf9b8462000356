// The picture commands of the main window: opening a GeoTIFF under the
// data, the two-pick placement, the frame box, and the picture list that
// travels with the point file.

#include "core/confirmwindows.h"
#include "engine/opendata.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "mainwindow/mapimage.h"
#include "params/tyxpar.h"
#include "pictures/framebox.h"
#include "pictures/picturefixture.h"
#include "pictures/picturelistfile.h"
#include "pictures/picturetable.h"
#include "platform/textfile.h"
#include "support/commandmachinefixture.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using qeltest::blue;
using qeltest::red;


class PictureCommands : public qeltest::CommandMachineTest {
protected:
    QRgb mapPixelAt(double x, double y) const
    {
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        return form->Bitmap.pixel(px, py);
    }
    QPoint pixelOf(double x, double y) const
    {
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        return {px, py};
    }
    void openWithButton(const QString &file)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        form->toolButtons.value("ToolButton35")->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
};

TEST_F(PictureCommands, GeoTiffLiesUnderTheDataAndTravelsWithThePointFile)
{
    TTyxMainForm &main = shownForm();
    // The data lie within x 100..110, y 200..230 (axis order "NW"); the
    // picture covers x 90..130, y 190..240, its left (largest x) half red.
    const QString tif = qeltest::writeGeoTiffFile(path("ortofoto.tif"), 40, 50, -130.0, 240.0, 1.0);
    openWithButton(tif);
    ASSERT_TRUE(pictures[1].Used);
    EXPECT_TRUE(pictures[1].located);
    EXPECT_TRUE(showPictures);
    EXPECT_TRUE(main.menus.item("Billeder1")->isChecked());
    // The view was zoomed to the picture: all of it is on the map, its
    // height filling the map's (the map is wider than high).
    const QPoint topLeft = pixelOf(130, 240), bottomRight = pixelOf(90, 190);
    EXPECT_GE(topLeft.x(), 0);
    EXPECT_LE(bottomRight.x(), main.Bitmap.width());
    EXPECT_LE(std::abs(topLeft.y()), 1);
    EXPECT_LE(std::abs(bottomRight.y() - main.Bitmap.height()), 1);
    EXPECT_EQ(mapPixelAt(120, 215), red);
    EXPECT_EQ(mapPixelAt(95, 215), blue);

    // Saved with the point file, and back when it is opened again.
    main.menus.item("Save1")->trigger();
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(path("data.lis"), lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(tif + "; 4,"));
    main.menus.item("New1")->trigger();
    EXPECT_FALSE(anyPictureUsed());
    ASSERT_TRUE(openDocumentFile(pointFile(), noSaveQuestion));
    ASSERT_TRUE(pictures[1].Used);
    EXPECT_EQ(pictures[1].FileName, tif);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.xmin, 90.0);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.ymax, 240.0);

    // Without pictures in use the list file goes.
    main.menus.item("New1")->trigger();
    ASSERT_TRUE(openDocumentFile(pointFile(), noSaveQuestion));
    releasePictures(false);
    dataChanged = true;
    main.menus.item("Save1")->trigger();
    EXPECT_FALSE(QFile::exists(path("data.lis")));
}

// A picture the list names that is out of reach when the point file is
// opened (a network drive away) is not taken off the list by the next
// save: its line is written back as it stood, beside the pictures in use,
// and a picture of that file opened meanwhile writes its own line instead.
TEST_F(PictureCommands, AListedPictureOutOfReachStaysOnTheListASaveWrites)
{
    TTyxMainForm &main = shownForm();
    const QString away = path("fjernt/kort.tif");
    const QString awayLine = away + "; 4, 190.000, 90.000, 240.000, 90.000, 240.000, 130.000, 190.000, 130.000,"
                                    "20,0,0,0,0,0,1,16777215";
    const QString grid = path("fjernt/terraen.asc");
    const QString gridLine = grid + "; 4, 0, 0, 1, 0, 1, 1, 0, 1,0,0,0,0,0,0,1,0";
    writeLines(path("data.lis"), {awayLine, gridLine});
    ASSERT_TRUE(openDocumentFile(pointFile(), noSaveQuestion));
    EXPECT_FALSE(anyPictureUsed());
    dataChanged = true;
    main.menus.item("Save1")->trigger();
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(path("data.lis"), lines)) << "the list file went";
    EXPECT_EQ(lines, (QStringList{awayLine, gridLine}));

    // Back within reach and opened: its own line, once.
    ASSERT_TRUE(QDir().mkpath(path("fjernt")));
    qeltest::writeGeoTiffFile(away, 40, 50, -130.0, 240.0, 1.0);
    openWithButton(away);
    ASSERT_TRUE(pictures[1].Used);
    dataChanged = true;
    main.menus.item("Save1")->trigger();
    lines.clear();
    ASSERT_TRUE(platform::readTextLines(path("data.lis"), lines));
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(away + "; 4,")) << lines[0].toStdString();
    EXPECT_NE(lines[0], awayLine);
    EXPECT_EQ(lines[1], gridLine);

    // A new document forgets the lines of the one before.
    main.menus.item("New1")->trigger();
    EXPECT_FALSE(pictureListHasEntries());
}

TEST_F(PictureCommands, PictureWithoutPlacementTakesTwoPicks)
{
    shownForm();
    snapPkts = false;
    snapLines = false;
    gridSnap = QStringLiteral("N");
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(red);
    ASSERT_TRUE(image.save(path("skitse.png")));
    openWithButton(path("skitse.png"));
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::picturePlacement);
    EXPECT_EQ(runningCommand.act_funktion, "Angiv område for: skitse.png");
    EXPECT_FALSE(pictures[1].located);

    const QPoint a(200, 150), b(400, 350);
    const QPointF wa = world(a), wb = world(b);
    click(a);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        qobject_cast<TacceptForm *>(&dialog)->JaButton->click();
        return dialog.result();
    });
    click(b);
    EXPECT_TRUE(dialogs.allAnswered());
    const Picture_type &p = pictures[1];
    EXPECT_TRUE(p.located);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // The picture is four times as wide as high: the height follows the
    // width, the corner (xmin, ymin) stays.
    EXPECT_DOUBLE_EQ(p.Rect.xmin, std::min(wa.x(), wb.x()));
    EXPECT_DOUBLE_EQ(p.Rect.xmax, std::max(wa.x(), wb.x()));
    EXPECT_DOUBLE_EQ(p.Rect.ymin, std::min(wa.y(), wb.y()));
    EXPECT_NEAR(p.Rect.ymax - p.Rect.ymin, (p.Rect.xmax - p.Rect.xmin) / 4, 1e-9);
    EXPECT_DOUBLE_EQ(p.RectOrig.ymax, p.Rect.ymax);
    EXPECT_EQ(mapPixelAt((p.Rect.xmin + p.Rect.xmax) / 2, (p.Rect.ymin + p.Rect.ymax) / 2), red);
}

TEST_F(PictureCommands, FrameBoxMovesThePicture)
{
    TTyxMainForm &main = shownForm();
    openWithButton(qeltest::writeGeoTiffFile(path("o.tif"), 40, 50, -130.0, 240.0, 1.0));
    main.showPictureFrame(true);
    ASSERT_TRUE(main.RectBox2->isVisible());
    const QPoint topLeft = pixelOf(130, 240), bottomRight = pixelOf(90, 190);
    EXPECT_EQ(main.RectBox2->geometry(), QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
    // Drag the box 40 pixels to the right. The periodic timer would run the
    // redraw the drag leaves pending (and end the state) whenever it is due.
    main.Timer2->stop();
    const QPoint inside(main.RectBox2->width() / 3, main.RectBox2->height() / 3);
    QTest::mouseMove(main.RectBox2, inside);
    QTest::mousePress(main.RectBox2, Qt::LeftButton, {}, inside);
    qeltest::sendMouseMove(main.RectBox2, inside + QPoint(40, 0), Qt::LeftButton);
    QTest::mouseRelease(main.RectBox2, Qt::LeftButton, {}, inside + QPoint(40, 0));
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
    const double shift = 40 / scaleX;  // pixels to the right: x falls
    EXPECT_NEAR(pictures[1].Rect.xmax, 130.0 - shift, 1.5 / scaleX);
    EXPECT_NEAR(pictures[1].Rect.xmin, 90.0 - shift, 1.5 / scaleX);
    EXPECT_NEAR(pictures[1].Rect.ymax, 240.0, 1.5 / scaleX);
    // The placement as first established stays for a reset.
    EXPECT_DOUBLE_EQ(pictures[1].RectOrig.xmax, 130.0);
    main.showPictureFrame(false);
    EXPECT_FALSE(main.RectBox2->isVisible());
}

}  // namespace
