// The picture manager "Billeder (Baggrundskort)" of the main window: its
// list, the drawing order, the display settings, the commands that save
// the current picture or a cut-out of it, and the placement of a picture
// by common points.

#include "windows/commonpointwindow.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "support/commandmachinefixture.h"
#include "commands/exchange/transformcommands.h"
#include "params/tyxpar.h"
#include "pictures/framebox.h"
#include "pictures/picturefixture.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureopen.h"
#include "pictures/picturesettingsdialog.h"
#include "pictures/picturetable.h"
#include "pictures/worldfiles.h"
#include "support/inputanswers.h"
#include "support/documentstate.h"
#include "support/scripteddialogs.h"
#include "support/scriptedprogress.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <cstring>

namespace {

using qeltest::blue;
using qeltest::red;


// Runs the manager through the real main window. Two conventions matter throughout: rows of the
// list count from 0 while entries of pictures count from 1, so row 1 shows pictures[2]; and the
// internal x grows towards the left of the map, so the red left half of a picture has the larger x
// values.
class PictureManager : public qeltest::CommandMachineTest {
protected:
    // The main window shown with pictures opened from GeoTIFFs (each 40 x 50
    // pixels of 1 map unit, left half red) and the manager shown.
    TPictF &managerWith(const std::vector<QString> &names)
    {
        shownForm();
        // East -130 to -90 in the GeoTIFF becomes internal x 90 to 130. Each further picture
        // starts 10 units further west, so the second covers x 100 to 140 and the third 110 to
        // 150. All have y from 240 - 50 = 190 to 240, and so they overlap.
        double left = -130;
        for (const QString &name : names) {
            bool geoLoc = false;
            EXPECT_EQ(openPicture(qeltest::writeGeoTiffFile(path(name), 40, 50, left, 240.0, 1.0), {}, geoLoc),
                      pictOk);
            left -= 10;
        }
        // The manager is opened through its menu item after the pictures, and the list it shows
        // must then contain them.
        form->menus.item(QStringLiteral("Billede2"))->trigger();
        TPictF *manager = pictureManager();
        EXPECT_NE(manager, nullptr);
        EXPECT_TRUE(manager->isVisible());
        return *manager;
    }
    // Gives the names from the top row down, which is also the order of the table entries.
    static QStringList rows(const TPictF &manager)
    {
        QStringList texts;
        for (int i = 0; i < manager.CheckListBox1->count(); ++i)
            texts << manager.CheckListBox1->item(i)->text();
        return texts;
    }
    static void clickRow(TPictF &manager, int row)
    {
        // Choosing a row from code is not a mouse click, so the click handler is called directly
        // afterwards. It works on the row just made current.
        manager.CheckListBox1->setCurrentRow(row);
        manager.CheckListBox1Click();
    }
    // The last n points of the list, oldest first.
    static std::vector<const punkttype *> lastPoints(int n)
    {
        std::vector<const punkttype *> all;
        for (const punkttype *p = pktFirst; p; p = p->next)
            all.push_back(p);
        // The count is limited to the length of the list, so asking for more points than exist
        // returns them all. The pointers still belong to the document's list and are valid only
        // while those points remain.
        return {all.end() - std::min<std::ptrdiff_t>(n, std::ssize(all)), all.end()};
    }
    QRgb mapPixelAt(double x, double y) const
    {
        // Reads the colour from the drawn map bitmap, not from the picture, so it shows what the
        // last redraw put there.
        const QPoint at = pixel(x, y);
        return form->Bitmap.pixel(at);
    }
};

TEST_F(PictureManager, ListsThePicturesAndChoosesTheCurrentOne)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif"), QStringLiteral("b.tif"), QStringLiteral("c.tif")});
    EXPECT_TRUE(form->menus.item(QStringLiteral("Billede2"))->isEnabled());
    EXPECT_EQ(rows(manager), QStringList({"a.tif", "b.tif", "c.tif"}));
    EXPECT_EQ(manager.CheckListBox1->item(1)->checkState(), Qt::Checked);

    // A click chooses without redrawing while the frame is off.
    const int before = redraws();
    clickRow(manager, 1);
    EXPECT_EQ(curPict, 2);
    EXPECT_EQ(redraws(), before);
    EXPECT_EQ(manager.CheckListBox1->toolTip(), path(QStringLiteral("b.tif")));

    // Unchecking hides the picture at the next redraw only.
    manager.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    // Changing the check mark of row 2 also makes its picture the current one, without a click on
    // the row.
    EXPECT_EQ(curPict, 3);
    EXPECT_FALSE(pictures[3].Vis);
    EXPECT_EQ(redraws(), before);
    manager.PngSpeedButton3->click();
    EXPECT_EQ(redraws(), before + 1);

    // With the edit frame on, a click redraws and the frame box follows.
    manager.item(QStringLiteral("Ramme1"))->trigger();
    EXPECT_TRUE(pictFrameShown);
    EXPECT_TRUE(form->RectBox2->isVisible());
    const int framed = redraws();
    // The count is taken after the frame was switched on, so a redraw caused by the switch itself
    // is not mistaken for one caused by the click.
    clickRow(manager, 0);
    EXPECT_EQ(curPict, 1);
    EXPECT_EQ(redraws(), framed + 1);
    // The same menu item turns the frame off again.
    manager.item(QStringLiteral("Ramme1"))->trigger();
    EXPECT_FALSE(pictFrameShown);

    // "S&luk alle" hides every picture and the list shows it.
    manager.item(QStringLiteral("Slukalle1"))->trigger();
    // The rows stay in the list with their marks cleared; hiding is not closing.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(manager.CheckListBox1->item(row)->checkState(), Qt::Unchecked);
    // "&Luk" closes the current picture.
    clickRow(manager, 0);
    manager.item(QStringLiteral("Luk1"))->trigger();
    EXPECT_EQ(rows(manager), QStringList({"b.tif", "c.tif"}));
    // After closing, no picture is current, which -1 stands for. The remaining pictures are not
    // chosen automatically.
    EXPECT_EQ(curPict, -1);
}

TEST_F(PictureManager, MovingARowSwapsTheDrawingOrder)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif"), QStringLiteral("b.tif"), QStringLiteral("c.tif")});
    // The first row cannot go up, the last not down.
    clickRow(manager, 0);
    manager.SpeedButton1->click();
    EXPECT_EQ(rows(manager), QStringList({"a.tif", "b.tif", "c.tif"}));
    clickRow(manager, 2);
    manager.SpeedButton2->click();
    EXPECT_EQ(rows(manager), QStringList({"a.tif", "b.tif", "c.tif"}));

    // Row 2 is still current from the attempt before, so this moves c.tif up past b.tif.
    manager.SpeedButton1->click();
    EXPECT_EQ(rows(manager), QStringList({"a.tif", "c.tif", "b.tif"}));
    // The current picture follows the one that moved: c.tif goes from entry 3 to entry 2, and
    // curPict with it. If curPict stayed at 3, the next command would act on b.tif.
    EXPECT_EQ(curPict, 2);
    // The table entries themselves are exchanged, not just the rows shown.
    EXPECT_EQ(pictures[2].PictName, "c.tif");
    EXPECT_EQ(manager.CheckListBox1->currentRow(), 1);
    manager.SpeedButton2->click();
    EXPECT_EQ(rows(manager), QStringList({"a.tif", "b.tif", "c.tif"}));
    EXPECT_EQ(curPict, 3);
}

TEST_F(PictureManager, CommandsNeedACurrentPicture)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    // The current picture is taken away directly in the shared state, and the list is then updated
    // so that window and table agree.
    curPict = -1;
    manager.UpdateListBox();
    for (const char *name : {"Gemsom1", "Transformr1"}) {
        // Messages are cleared in each round, so the check below sees just the one from this
        // command.
        resetErrorWindow();
        manager.item(QLatin1String(name))->trigger();
        EXPECT_EQ(errWinShownMessages(), QStringList{"Udpeg billede i liste først"}) << name;
    }
    // The others do nothing.
    resetErrorWindow();
    // A copy of the placement, to compare with after the commands that could have moved or reset
    // the picture.
    const view_type before = pictures[1].Rect;
    for (const char *name : {"Luk1", "Gemudsnit1", "Justr1", "Reset1", "Sorthvid1", "Billedboks1"})
        manager.item(QLatin1String(name))->trigger();
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(pictures[1].Used);
    EXPECT_FALSE(pictures[1].Mono);
    EXPECT_DOUBLE_EQ(pictures[1].Rect.xmax, before.xmax);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // An unchanged count of points shows that the picture box command drew nothing.
    EXPECT_EQ(numPkt, 3);
}

TEST_F(PictureManager, EveryMenuCommandIsEnabled)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    // This looks at the enabled state alone; the commands are not run, as several would open
    // dialogs or wait for clicks.
    for (const char *name : {"bnbillede1", "Gemudsnit1", "Transformr1", "Zoom1", "Tilpasvindue1", "Ramme1",
                             "Parametre1", "N3DGrid1", "Filadministration1", "Flyt1", "Udpeg1", "ImageMap1",
                             "Tekstur1"})
        EXPECT_TRUE(manager.item(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(PictureManager, NumberInputsTakeWholeNumbersWithinTheirRange)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    struct Case {
        const char *item;
        // A pointer to the member lets one loop check three different fields of the same picture.
        int Picture_type::*field;
        int taken;
        const char *message;
    };
    for (const Case c :
         {Case{"Gennemsigtighed1", &Picture_type::AlphaPct, 40,
               "Gennemsigtighed: Der skal indtastes et helt tal fra 0 til 100 - Prøv igen!"},
          Case{"Lys1", &Picture_type::Light, -40, "Lys: Der skal indtastes et helt tal fra -255 til 255 - Prøv igen!"},
          Case{"Kontrast1", &Picture_type::Contrast, -40,
               "Kontrast: Der skal indtastes et helt tal fra -255 til 255 - Prøv igen!"}}) {
        SCOPED_TRACE(c.item);
        {
            qeltest::ScriptedDialogs dialogs;
            // The number is given with a blank on both sides, which must not keep it from being
            // accepted.
            qeltest::answerInputWindow(dialogs, QStringLiteral(" %1 ").arg(c.taken));
            manager.item(QLatin1String(c.item))->trigger();
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(pictures[1].*c.field, c.taken);
        // These are words, values that are not finite, a number far too large, one below both
        // lower limits (0 and -255), and an empty field. Each must be refused with the same
        // message.
        for (const char *refused : {"abc", "nan", "inf", "1e308", "-300", ""}) {
            SCOPED_TRACE(refused);
            resetErrorWindow();
            {
                qeltest::ScriptedDialogs dialogs;
                qeltest::answerInputWindow(dialogs, QString::fromLatin1(refused));
                manager.item(QLatin1String(c.item))->trigger();
                EXPECT_TRUE(dialogs.allAnswered());
            }
            // The field keeps the value accepted above, so a refused input neither clears it nor
            // clamps it to the nearest limit.
            EXPECT_EQ(pictures[1].*c.field, c.taken);
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        }
    }
}

TEST_F(PictureManager, SettingsDialogShowsAppliesAndCancels)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    const int before = redraws();
    qeltest::ScriptedDialogs dialogs;
    // "&Vis" applies at once, "&Afbryd" puts everything back.
    dialogs.onModal([&](QDialog &dialog) {
        // Casting to a reference throws if another kind of dialog comes up, so the settings below
        // are not tried on the wrong window.
        auto &settings = dynamic_cast<TPictSettingsF &>(dialog);
        EXPECT_EQ(settings.windowTitle(), "Billedeparametre");
        settings.TrackBar1->setValue(-5);  // the slider stops at 0
        EXPECT_EQ(settings.Edit1->text(), "0");
        settings.TrackBar1->setValue(60);
        EXPECT_EQ(settings.Edit1->text(), "60");
        settings.MonoBox->setChecked(true);
        // This button changes the picture while the dialog is still open, so Cancel has something
        // to put back.
        settings.VisButton->click();
        EXPECT_EQ(pictures[1].AlphaPct, 60);
        EXPECT_TRUE(pictures[1].Mono);
        settings.CancelButton->click();
        // Hands on the result that the pressed button gave the dialog, so the calling command sees
        // what a user's choice would give.
        return dialog.result();
    });
    manager.item(QStringLiteral("Parametre1"))->trigger();
    EXPECT_EQ(pictures[1].AlphaPct, 0);
    EXPECT_FALSE(pictures[1].Mono);
    // One redraw belongs to the button that applies the values and one to the cancelling that
    // restores them.
    EXPECT_EQ(redraws(), before + 2);

    dialogs.onModal([&](QDialog &dialog) {
        auto &settings = dynamic_cast<TPictSettingsF &>(dialog);
        settings.TrackBar3->setValue(-80);
        settings.OnTopBox->setChecked(true);
        settings.OKButton->click();
        return dialog.result();
    });
    // A double click on the list opens the same settings dialog as the menu item. It works on the
    // current picture, still row 0.
    manager.CheckListBox1DblClick();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(pictures[1].Light, -80);
    EXPECT_TRUE(pictures[1].onTop);
}

TEST_F(PictureManager, SaveAsWritesThePictureWithItsPlacement)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    const QString copy = path(QStringLiteral("kopi.png"));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({copy});
        manager.item(QStringLiteral("Gemsom1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_EQ(dialogs.fileRequests().size(), 1u);
        EXPECT_EQ(dialogs.fileRequests()[0].caption, "Gem Billede");
    }
    const QImage saved(copy);
    ASSERT_EQ(saved.size(), QSize(40, 50));
    // Column 5 lies in the left half, columns 0 to 19, which was written red.
    EXPECT_EQ(saved.pixel(5, 5), red);
    view_type back;
    // A world file holds the pixel size and the centre of the first pixel but no picture size, so
    // width and height must be given to work out the far edges.
    ASSERT_EQ(readWorldFile(findWorldFile(copy), 40, 50, back), WorldFileRead::Placed);
    EXPECT_NEAR(back.xmin, pictures[1].Rect.xmin, 1e-3);
    EXPECT_NEAR(back.ymax, pictures[1].Rect.ymax, 1e-3);

    // A list saved, everything hidden, and the list read back shows them.
    const QString list = path(QStringLiteral("billeder.lis"));
    {
        qeltest::ScriptedDialogs dialogs;
        // The name is given without an ending, and the file expected below has .lis, so the
        // command must add it.
        dialogs.answerFiles({path(QStringLiteral("billeder"))});
        manager.item(QStringLiteral("Gemliste1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_TRUE(QFile::exists(list));
    manager.item(QStringLiteral("Slukalle1"))->trigger();
    // Pictures are also switched off as a whole, so reading the list has to turn on both this
    // switch and the picture's own Vis.
    showPictures = false;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({list});
        manager.item(QStringLiteral("Hentliste1"))->trigger();
    }
    EXPECT_EQ(rows(manager), QStringList({"a.tif"}));
    EXPECT_TRUE(pictures[1].Vis);
    EXPECT_TRUE(showPictures);
    EXPECT_TRUE(form->menus.item(QStringLiteral("Billeder1"))->isChecked());
    // "&Zoom" brings the picture into the view, its centre in the middle.
    clickRow(manager, 0);
    manager.item(QStringLiteral("Zoom1"))->trigger();
    // x 120 lies between the middle 110 and the left edge 130, so it falls in the red half, and x
    // 100 falls in the blue one.
    EXPECT_EQ(mapPixelAt(120, 215), red);
    EXPECT_EQ(mapPixelAt(100, 215), blue);
    // The centre is ((90 + 130) / 2, (190 + 240) / 2) = (110, 215). One pixel of play allows for
    // rounding to whole screen pixels.
    const QPoint centre = pixel(110, 215);
    EXPECT_NEAR(centre.x(), form->Bitmap.width() / 2, 1);
    EXPECT_NEAR(centre.y(), form->Bitmap.height() / 2, 1);
}

TEST_F(PictureManager, CutOutIsPickedOnTheMapAndSavedWithItsPlacement)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
    clickRow(manager, 0);
    manager.item(QStringLiteral("Gemudsnit1"))->trigger();
    // The command does not save at once; it waits for two opposite corners to be clicked on the
    // map.
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::pictureCutOut);
    EXPECT_EQ(runningCommand.act_funktion, "Billede udsnit");

    const QString file = path(QStringLiteral("udsnit.png"));
    click(pixel(125, 230));
    // The answer must be ready before the second click, because that click completes the rectangle
    // and brings up the file dialog.
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    click(pixel(100, 200));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(form->statusPanelText(0), file + " gemt...");
    const QImage part(file);
    ASSERT_FALSE(part.isNull());
    // About 25 x 30 pixels, red on its left (x above 110), blue on its right.
    EXPECT_NEAR(part.width(), 25, 2);
    EXPECT_NEAR(part.height(), 30, 2);
    // Column 3 of the cut-out is near x 122, left of the colour change at 110, which comes about
    // 15 columns in from x 125.
    EXPECT_EQ(part.pixel(3, 10), red);
    EXPECT_EQ(part.pixel(part.width() - 3, 10), blue);
    view_type back;
    ASSERT_EQ(readWorldFile(findWorldFile(file), part.width(), part.height(), back), WorldFileRead::Placed);
    // The clicks are turned back into map coordinates because a click falls on a whole screen
    // pixel, which need not be exactly (125, 230). One map unit of play is one pixel of the
    // picture.
    const QPointF first = world(pixel(125, 230)), second = world(pixel(100, 200));
    EXPECT_NEAR(back.xmax, first.x(), 1.0);
    EXPECT_NEAR(back.ymax, first.y(), 1.0);
    EXPECT_NEAR(back.xmin, second.x(), 1.0);
    EXPECT_NEAR(back.ymin, second.y(), 1.0);
}

TEST_F(PictureManager, CutOutEndingOutsideThePictureSavesNothing)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    manager.item(QStringLiteral("Gemudsnit1"))->trigger();
    click(pixel(125, 230));
    click(pixel(60, 200));  // beyond the picture's right edge (x 90): no file dialog
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(PictureManager, FootprintsAndPictureBoxAddObjects)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif"), QStringLiteral("b.tif")});
    // Counts are taken first because the document already has objects of its own; the checks look
    // at what is added.
    const int points = numPkt;
    const int texts = numTxt;
    manager.item(QStringLiteral("Visplaceringer1"))->trigger();
    EXPECT_EQ(numPkt, points + 2 * 5);  // four corners, the first again
    EXPECT_EQ(numTxt, texts + 2);
    EXPECT_EQ(txtLast->txt, "b.tif");
    // The pictures are 40 units wide, so xmin + 20 puts the name in the middle across the picture.
    EXPECT_DOUBLE_EQ(txtLast->xp, pictures[2].Rect.xmin + 20);
    EXPECT_EQ(txtLast->size, 250);
    EXPECT_EQ(pktLast->pkode, "K1.9");

    clickRow(manager, 0);
    manager.item(QStringLiteral("Billedboks1"))->trigger();
    // The ten points of the two footprints stay, and the box adds five more.
    EXPECT_EQ(numPkt, points + 10 + 5);
    EXPECT_EQ(pktLast->pkode, "K1.8");
    EXPECT_DOUBLE_EQ(pktLast->xp, pictures[1].Rect.xmin);
    EXPECT_DOUBLE_EQ(pktLast->yp, pictures[1].Rect.ymin);
    // The last point of the box is back at (xmin, ymin), as checked above. The point at index 1 is
    // (xmax, ymin) and the one at index 3 is (xmin, ymax), which fixes the direction in which the
    // outline is drawn.
    const std::vector<const punkttype *> box = lastPoints(5);
    EXPECT_EQ(box[3]->pkode, "K1.1");
    EXPECT_DOUBLE_EQ(box[3]->xp, pictures[1].Rect.xmin);
    EXPECT_DOUBLE_EQ(box[3]->yp, pictures[1].Rect.ymax);
    EXPECT_DOUBLE_EQ(box[1]->xp, pictures[1].Rect.xmax);
    EXPECT_DOUBLE_EQ(box[1]->yp, pictures[1].Rect.ymin);
    // Drawing these objects must mark the document as changed.
    EXPECT_TRUE(dataChanged);
}

TEST_F(PictureManager, GridTakesItsHeightsFromTheGreyOfThePicture)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
    // The left half (x 110..130) black, the right half white.
    QImage &bitmap = pictures[1].Bitmap;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, x < 20 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    clickRow(manager, 0);
    const int points = numPkt;
    qeltest::ScriptedDialogs dialogs;
    // The three answers come in the order the command asks: the distance between points, the
    // height for black and the height for white. They must be queued before the command starts,
    // since its windows are modal.
    qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("25"));
    dialogs.onModal([](QDialog &dialog) {
        auto *accept = qobject_cast<TacceptForm *>(&dialog);
        EXPECT_NE(accept, nullptr);
        if (accept) {
            // The estimate is the area divided by the square of the step: 40 * 50 / (10 * 10) =
            // 20.
            EXPECT_EQ(accept->Edit2->text(), "Der dannes max. 20 punkter. Acceptér J/N ?");
        }
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &dialog) {
        auto *info = qobject_cast<TinfoFrm *>(&dialog);
        EXPECT_NE(info, nullptr);
        if (info) {
            EXPECT_EQ(info->Memo1->toPlainText(), "Antal punkter: 20");
        }
        return int(QDialog::Accepted);
    });
    manager.item(QStringLiteral("N3DGrid1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    // Four columns by five rows make 20. The far edges x 130 and y 240 get no points of their own.
    ASSERT_EQ(numPkt, points + 20);  // x 90, 100, 110, 120 by y 190 .. 230
    for (const punkttype *p : lastPoints(20)) {
        SCOPED_TRACE(p->xp);
        // Points at x 120 fall on black and get 5. Points at x 110 are 20 columns in from the left
        // edge at 130, the first white column, and get 25 like those at 100 and 90. The limit 111
        // keeps 110 on the white side.
        EXPECT_NEAR(p->zp, p->xp > 111 ? 5.0 : 25.0, 1e-9);
    }
}

TEST_F(PictureManager, GridOfOnePointAsksForOnePoint)
{
    // The question counts the picture's area in squares of the step:
    // 40 x 50 / (45 x 45) rounds to one.
    TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
    clickRow(manager, 0);
    const int points = numPkt;
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("45"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("25"));
    QString asked;
    dialogs.onModal([&asked](QDialog &dialog) {
        if (auto *accept = qobject_cast<TacceptForm *>(&dialog))
            asked = accept->Edit2->text();
        // Refusing the question must leave the document without new points, while the text it
        // showed is kept in asked for the check.
        return int(QDialog::Rejected);
    });
    manager.item(QStringLiteral("N3DGrid1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(asked, QStringLiteral("Der dannes max. 1 punkt. Acceptér J/N ?"));
    EXPECT_EQ(numPkt, points);
}

TEST_F(PictureManager, GridOfMorePointsThanOneCommandMakesIsRefusedByItsFieldWithTheLeastStep)
{
    // Over the 40 x 50 picture: 0.01 gives 4000 x 5000 points, and the
    // smallest steps more than an int holds.
    const char *steps[] = {"0.02", "0.01", "0.00001"};
    // At 0.02 the grid would already have 2000 x 2500 = 5 million points, and the two smaller
    // steps have far more.
    for (const char *step : steps) {
        TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
        clickRow(manager, 0);
        const int points = numPkt;
        const int levels = undoLevel;
        qeltest::ScriptedDialogs dialogs;
        // One answer is queued, as the refusal comes from the distance field itself, before the
        // heights are asked for.
        qeltest::answerInputWindow(dialogs, QString::fromLatin1(step));
        resetErrorWindow();
        manager.item(QStringLiteral("N3DGrid1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered()) << step;
        // The least step follows from the limit: the square root of 2000 / 2000000 is about
        // 0.03162, rounded up to 0.0317. Rounding down to 0.0316 would give some 2002900 points,
        // over the limit again.
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Afstand mellem punkter i net: Der skal indtastes et tal på mindst 0.0317 - Prøv igen! "
                              "(der kan højst dannes 2000000 punkter ad gangen)"})
            << step;
        EXPECT_EQ(numPkt, points) << step;
        // A refused grid must not leave an empty step in the undo history.
        EXPECT_EQ(undoLevel, levels) << step;
    }
}

TEST_F(PictureManager, GridStoppedHalfWayLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    // A grid spacing of 1 over the 40 x 50 picture: its 50 rows looked at, then 2000
    // points, a column of 50 at a time.
    const auto answerGrid = [](qeltest::ScriptedDialogs &dialogs) {
        qeltest::answerInputWindow(dialogs, QStringLiteral("1"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("25"));
        // Accepts the question about the number of points. The window with the result is not
        // scripted here, as it comes up only when the grid is finished.
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    };
    struct Stop {
        const char *where;
        double share;
    } stops[] = {{"among the rows", 0.01}, {"among the points", 0.5}, {"at the last column", 1.0}};
    // Progress counts 50 rows and then 2000 points, 2050 in all. A share of 0.01 is about 20 and
    // stops among the rows, 0.5 is about 1025 and stops among the points, and 1.0 stops when the
    // last column is reported.
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.where);
        TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
        clickRow(manager, 0);
        // Cleared so that a mark left by the stopped command would show.
        dataChanged = false;
        // The whole state is kept, not just the number of points, because a stopped command has to
        // put back everything it touched.
        const QStringList before = qeltest::documentState();
        const QString origin = curOprind;
        const int levels = undoLevel;
        qeltest::ScriptedProgress progress;
        progress.stopAt(stop.share);
        qeltest::ScriptedDialogs dialogs;
        answerGrid(dialogs);
        manager.item(QStringLiteral("N3DGrid1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "3D-Grid");
        // The total covers both stages from the start, so the share does not jump back when the
        // points begin.
        EXPECT_EQ(progress.reports().back().total, 50 + 2000);
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(curOprind, origin);
        // No undo step may remain, since there is nothing left to undo.
        EXPECT_EQ(undoLevel, levels);
        EXPECT_FALSE(dataChanged);
    }
    // The second part lets the same grid run to its end, with no stop asked for.
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    const QStringList before = qeltest::documentState();
    const int points = numPkt;
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    answerGrid(dialogs);
    // The finished command shows one more window, queued after the acceptance because modal
    // windows take their answers in order.
    dialogs.onModal([](QDialog &dialog) {
        auto *info = qobject_cast<TinfoFrm *>(&dialog);
        EXPECT_NE(info, nullptr);
        if (info) {
            EXPECT_EQ(info->Memo1->toPlainText(), "Antal punkter: 2000");
        }
        return int(QDialog::Accepted);
    });
    manager.item(QStringLiteral("N3DGrid1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(progress.stopped());
    EXPECT_EQ(progress.reports().back().done, 50 + 2000);
    EXPECT_EQ(numPkt, points + 2000);
    // All 2000 points form a single step, although they were made a column at a time.
    EXPECT_EQ(undoLevel, levels + 1);
    // The condition picks the step by the name of its command, so the newest step must be the one
    // named 3D-Grid. Undoing it has to bring back the state from before the run.
    undoNewest([](const QString &funktion) { return funktion == QStringLiteral("3D-Grid"); });
    EXPECT_EQ(qeltest::documentState(), before);
}

TEST_F(PictureManager, CommonPointsPlaceThePicture)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});  // x 90..130, y 190..240
    clickRow(manager, 0);
    manager.item(QStringLiteral("Transformr1"))->trigger();
    TtransFrm *window = commonPointWindow(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->pictureMode());
    // Two pairs: the picture moves by (+100, -50) and doubles its size
    // about (110, 215).
    auto pair = [&](int row, double lx, double ly, double sx, double sy) {
        // Columns in the axis order "NW": north, then west (the internal x).
        window->setCell(row, 2, QString::number(ly));
        // Columns 2 and 3 take the place in the picture now, columns 6 and 7 the place it should
        // get.
        window->setCell(row, 3, QString::number(lx));
        window->setCell(row, 6, QString::number(sy));
        window->setCell(row, 7, QString::number(sx));
    };
    // The two points are 10 apart in x before and 20 after, which gives the factor 2. The centre
    // (110, 215) goes to (210, 165).
    pair(1, 110, 215, 210, 165);
    pair(2, 120, 215, 230, 165);
    window->Button3->click();
    window->Button1->click();
    // A reference into the table, so the check after the affine attempt sees the placement as it
    // is then.
    const view_type &r = pictures[1].Rect;
    // Doubled, the picture is 80 wide and 100 high about (210, 165), so x runs from 210 - 40 = 170
    // to 250 and y from 165 - 50 = 115 to 215.
    EXPECT_NEAR(r.xmin, 170.0, 1e-6);
    EXPECT_NEAR(r.xmax, 250.0, 1e-6);
    EXPECT_NEAR(r.ymin, 115.0, 1e-6);
    EXPECT_NEAR(r.ymax, 215.0, 1e-6);
    // Placing by common points also turns on the transparent colour of the picture.
    EXPECT_TRUE(pictures[1].TransP);
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);

    // An affine fit is not applied to a picture.
    resetErrorWindow();
    window->AffinCheckBox->setChecked(true);
    // These pairs fit the same doubling: (100, 230) goes to (210 - 20, 165 + 30) = (190, 195). The
    // refusal therefore comes from the affine choice, not from points that disagree.
    pair(3, 100, 230, 190, 195);
    pair(4, 90, 190, 170, 115);
    window->Button3->click();
    window->Button1->click();
    EXPECT_EQ(errWinShownMessages().size(), 1);
    // The placement from the first fit must still stand.
    EXPECT_NEAR(r.xmin, 170.0, 1e-6);
}

TEST_F(PictureManager, PixelTestShowsEachPixelAsANumberUntilCancelled)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif")});
    clickRow(manager, 0);
    QImage &bitmap = pictures[1].Bitmap;
    // Gives the bit pattern of a float as a 32-bit word without converting its value. Copying the
    // bytes is the way C++ allows this; reading the float through an integer pointer is not.
    const auto bits = [](float value) {
        quint32 word = 0;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    bitmap.setPixel(0, 0, bits(3.0f));
    // The second pixel of the first row, so the order of the messages shows that the command goes
    // along the row.
    bitmap.setPixel(1, 0, bits(7.6f));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    // Cancelling the second message has to end the command; otherwise it would go on through the
    // remaining pixels of the picture.
    dialogs.answerMessage(QMessageBox::Cancel);
    manager.item(QStringLiteral("Test1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "3");
    // 7.6 is shown rounded to a whole number, not cut off to 7.
    EXPECT_EQ(dialogs.messages()[1].text, "8");
}

TEST_F(PictureManager, PicturesAreMovedScaledAndChosenOnTheMap)
{
    TPictF &manager = managerWith({QStringLiteral("a.tif"), QStringLiteral("b.tif")});  // x 90..130, 100..140
    // Snapping to points, lines and the grid is turned off, so a click gives the place of its own
    // pixel, apart from the picture corners that the commands look for themselves.
    snapPkts = false;
    snapLines = false;
    gridSnap = QStringLiteral("N");
    clickRow(manager, 0);
    manager.item(QStringLiteral("Zoom1"))->trigger();
    // The size of a screen pixel in map units must be worked out after the zoom, which changes the
    // scale.
    const double pixelSize = 1.0 / scaleX;

    // "&Flyt": a click near the corner (xmin, ymax) takes that exact corner.
    manager.item(QStringLiteral("Flyt1"))->trigger();
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::pictureMove);
    // x 137 is 7 units beyond the left edge at 130. b.tif does cover this place, but the command
    // moves the current picture, so the first pick is still awaited.
    click(pixel(137, 215));  // left of the picture, beyond the tolerance: ignored
    EXPECT_EQ(nextPick(), 1);
    // Two screen pixels beside the corner are within the tolerance. If the clicked place were used
    // instead of the corner, the move would end about two pixels off and fail the check below.
    click(pixel(90, 240) + QPoint(2, -2));
    EXPECT_EQ(nextPick(), 2);
    const QPoint target = pixel(95, 235);
    click(target);
    // Taken from the pixel that was clicked, so rounding to the screen does not enter and the
    // comparison can be exact.
    const QPointF moved = world(target);
    view_type r = pictures[1].Rect;
    EXPECT_NEAR(r.xmin, moved.x(), 1e-9);
    EXPECT_NEAR(r.ymax, moved.y(), 1e-9);
    EXPECT_NEAR(r.xmax - r.xmin, 40.0, 1e-9);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::pictureMove);  // the command repeats
    // Puts the picture back so that the scaling starts from round numbers, and the redraw brings
    // the map in line with the table.
    pictures[1].Rect = {90, 190, 130, 240, 0};
    form->redrawMap();

    // "&Skalér": the 0-point (xmin, ymin), the reference (xmax, ymax) moved
    // to the middle: half as wide and high, (xmin, ymin) kept.
    manager.item(QStringLiteral("Skalr1"))->trigger();
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::pictureScale);
    // The three clicks are the fixed point, the reference and its new place. The factors are (110
    // - 90) / (130 - 90) = 0.5 in x and (215 - 190) / (240 - 190) = 0.5 in y.
    click(pixel(90, 190));
    click(pixel(130, 240));
    click(pixel(110, 215));
    r = pictures[1].Rect;
    EXPECT_NEAR(r.xmin, 90.0, 1e-9);
    EXPECT_NEAR(r.ymin, 190.0, 1e-9);
    // The third click falls on a whole screen pixel, so the new edges can be off by up to one
    // pixel, while the fixed corner above is exact.
    EXPECT_NEAR(r.xmax, 110.0, pixelSize);
    EXPECT_NEAR(r.ymax, 215.0, pixelSize);
    // Scaling repeats as moving does, and is waiting for its first pick again.
    EXPECT_EQ(nextPick(), 1);

    // "&Udpeg": every picture under the click is taken, the last wins; a
    // right click picks too.
    manager.item(QStringLiteral("Udpeg1"))->trigger();
    EXPECT_EQ(runningCommand.cmdState, pictureChooseState);
    // After the scaling a.tif covers x 90 to 110 and y 190 to 215, and b.tif x 100 to 140, so this
    // point lies in both.
    click(pixel(105, 200));  // inside both
    EXPECT_EQ(curPict, 2);
    EXPECT_EQ(manager.CheckListBox1->currentRow(), 1);
    // Set back by hand so that the right click has a change to make; otherwise the check would
    // pass even if it did nothing.
    curPict = 1;
    click(pixel(105, 200), Qt::RightButton);
    EXPECT_EQ(curPict, 2);
    click(pixel(95, 230));  // no picture (a.tif ends at y 215 now): the current one stays
    EXPECT_EQ(curPict, 2);
}

}  // namespace
