// "&Sæt ind", "&Hent..." and "Hent og &placér" driven from their menu items
// on the shown main window, with the offscreen platform's clipboard, and
// the reading proposed for a clipboard text.

#include "commands/measurefixture.h"

#include "calc/selection.h"
#include "commands/edit/filecommands.h"
#include "commands/edit/filedrop.h"
#include "commands/edit/pastetext.h"
#include "commands/selection/pointcolours.h"
#include "commands/view/magnifier.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/pointvalues.h"
#include "core/radioform.h"
#include "engine/geoconversion.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "params/shortcuts.h"
#include "params/zupopar.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/textfile.h"
#include "render/axisscaledialog.h"
#include "support/inputanswers.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"
#include "terrain/pointcoloursdialog.h"
#include "windows/functionwindow.h"

#include <QClipboard>
#include <QDropEvent>
#include <QUrl>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {

// Tests start a command by its menu item's name and script the answers to its windows beforehand,
// since a modal window holds up the command until it is answered. What a command did is then read
// from the document's global lists and counters (pktFirst, numPkt, numSel, undoLevel).
class FileCommands : public qeltest::MeasureCommandTest {
protected:
    // The clipboard belongs to the whole application and outlives a test, so it is emptied here;
    // otherwise a text or picture set by one test would still be there for the next.
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        MeasureCommandTest::TearDown();
    }

    // The choice window answered with that item and "&OK", or closed (-1).
    static void answerReading(qeltest::ScriptedDialogs &dialogs, int item, int *proposed = nullptr)
    {
        // The answer runs later, when the command opens its window, so both values are captured by
        // copy. The int that proposed points at must live until then, which is why callers declare
        // it outside the block of the script.
        dialogs.onModal([item, proposed](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            // The order of the items matters as much as their texts: the tests compare the index
            // with int(pasteRecordLines), int(pasteXyzLines) and int(pasteTextObjects).
            EXPECT_EQ(radio->items(), (QStringList{"Hent som Qel punkt-format", "Hent som X,Y,Z-format",
                                                   "Hent som tekst og placér"}));
            // Read before setItemIndex below changes it, so that the caller gets the reading the
            // program proposed and not the one the test chooses.
            if (proposed)
                *proposed = radio->itemIndex();
            // Rejected stands for the close box. It does not cancel the paste: the test of the
            // record lines closes the window this way and still gets its points.
            if (item < 0)
                return int(QDialog::Rejected);
            radio->setItemIndex(item);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
    }

    // Walks the linked list from pktFirst, so the result has the order of the document and new
    // points come in the order of their lines. The pointers lead into the live list: read them
    // before an undo or a load takes the points away.
    static std::vector<const punkttype *> selectedPoints()
    {
        std::vector<const punkttype *> result;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->selected)
                result.push_back(p);
        return result;
    }

    // The same walk for texts, selected or not, so a test that counts them also notices a text
    // that should not have been made.
    static std::vector<const txt_type *> allTexts()
    {
        std::vector<const txt_type *> result;
        for (const txt_type *t = txtFirst; t; t = t->next)
            result.push_back(t);
        return result;
    }
};

TEST(PasteReading, TheFirstFieldProposesTheReading)
{
    const struct {
        const char *text;
        PasteReading expected;
    } cases[] = {
        {" 6 1           K1.0       100.000 200.000", pasteRecordLines},
        {"6.4 x", pasteRecordLines},  // rounds to 6
        {"6.5", pasteRecordLines},    // half to even
        {"5.5,1,2", pasteRecordLines},
        {"6.6", pasteXyzLines},
        {"7.5", pasteXyzLines},  // half to even gives 8
        {"123.45, 678.90, 12.3\n1 2 3", pasteXyzLines},
        {"\t-12.5\t3", pasteXyzLines},
        {"Vej 12", pasteTextObjects},
        {"\"6\" quoted", pasteRecordLines},
        {"inf 1 2", pasteTextObjects},
        {"", pasteTextObjects},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(proposedPasteReading(QString::fromUtf8(entry.text)), entry.expected) << entry.text;
}

// A carriage return with its line feed is one break, and either of them alone is one too. A break
// at the very end adds no line, but an empty line in the middle stays: "a\r\n\r\nb\r\n" gives
// three lines, the second empty. Keeping it matters because messages name lines by their number.
TEST(PasteReading, EveryLineIsALineTheLastOneIncluded)
{
    EXPECT_EQ(pastedLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(pastedLines("eneste"), QStringList{"eneste"});
    EXPECT_EQ(pastedLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
}

TEST_F(FileCommands, TheMenuItemsHaveTheirCommands)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    for (const char *item : {"Paste1", "Hent1", "Hentogplacr1"})
        EXPECT_TRUE(form->menus.item(QLatin1String(item))->isEnabled()) << item;
}

TEST_F(FileCommands, XyzLinesBecomeSelectedPointsInOneUndoStep)
{
    // The point in the document has number 7, so the pasted ones are expected to go on with 8 and
    // 9.
    measureForm({pointAt("7", "K1.0", 200, 100)});
    // The first value of a line is read as east or north by this setting. It is set here so that
    // the expected signs below hold whatever the setting was before.
    axisOrder = QStringLiteral("EN");
    // Selected beforehand to show that the paste drops the old selection: numSel must end at 2,
    // not 3.
    setSelected(*pktFirst, true);
    // Three kinds of line: a full one, one without numbers that gives no point, and one with two
    // values that gives a point without height. The line ends differ from those of the other
    // tests, and the last line has none.
    QGuiApplication::clipboard()->setText(QStringLiteral("123.45, 678.90, 12.3\r\nhvad\r\n-5 10"));
    const int levels = undoLevel;
    // Neither an item index nor the -1 of the close box, so the comparison below fails if the
    // choice window never came.
    int proposed = -2;
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, pasteXyzLines, &proposed);
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(proposed, int(pasteXyzLines));
    ASSERT_EQ(numPkt, 3);
    const std::vector<const punkttype *> picked = selectedPoints();
    // ASSERT and not EXPECT, because the lines below index the vector and would read past its end
    // if fewer points came.
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(numSel, 2);
    // East first: internal x grows towards the west.
    EXPECT_EQ(picked[0]->pktnr, "8");
    EXPECT_NEAR(picked[0]->xp, -123.45, 1e-9);
    EXPECT_NEAR(picked[0]->yp, 678.90, 1e-9);
    EXPECT_NEAR(picked[0]->zp, 12.3, 1e-9);
    EXPECT_EQ(picked[1]->pktnr, "9");
    EXPECT_EQ(picked[1]->zp, undefReal);
    // Both points share one step, so the single undo below leaves just the point that was there at
    // the start.
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numPkt, 1);
}

// X, Y, Z lines whose values are no numbers the program takes give no
// point; one window names the first, tells how many and which. Dashes and
// a missing third value are no height, and empty lines nothing at all.
TEST_F(FileCommands, XyzLinesWithValuesThatAreNoAcceptedNumbersAreToldAndLeftOut)
{
    measureForm({pointAt("7", "K1.0", 200, 100)});
    axisOrder = QStringLiteral("EN");
    QGuiApplication::clipboard()->setText(QStringLiteral("100 200 5\n"
                                                         "1e308 200 5\n"
                                                         "100 abc 5\n"
                                                         "100 200 nan\n"
                                                         "100 200 1e308\n"
                                                         "\n"
                                                         "inf 1 2\n"
                                                         "400000000 1 2\n"
                                                         "101,201,------------\n"
                                                         "102 202\n"
                                                         "103 203 -100000000\n"
                                                         "104 ") +
                                          QStringLiteral("1") + QString(308, QLatin1Char('0')) +
                                          QStringLiteral(" 3\n"));
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, pasteXyzLines);
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const std::vector<const punkttype *> picked = selectedPoints();
    ASSERT_EQ(picked.size(), 4u);
    // The accepted lines have a north value 100 above the east one (101 and 201, for example), so
    // one array serves both checks. East is compared with its sign turned, as xp grows towards the
    // west.
    const double east[] = {100, 101, 102, 103};
    const double height[] = {5, undefReal, undefReal, -100000000};
    for (std::size_t i = 0; i < picked.size(); ++i) {
        EXPECT_NEAR(picked[i]->xp, -east[i], 1e-9) << i;
        EXPECT_NEAR(picked[i]->yp, east[i] + 100, 1e-9) << i;
        EXPECT_NEAR(picked[i]->zp, height[i], 1e-6) << i;
    }
    // Walks the whole document and not just the selected points, so that a refused value cannot
    // slip in as a point that was left unselected.
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_TRUE(isAcceptedCoordinate(p->xp) && isAcceptedCoordinate(p->yp) && isAcceptedHeight(p->zp));
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Der er fejl i data ...\nFørste fejl i linje 2: 1e308 200 5\n7 linjer er ikke læst (linje 2, "
                          "3, 4, 5, 7, 8 og 12): X, Y og Z skal være tal fra -100000000 til 100000000 (Z kan mangle)."});
}

// Closing the choice window is answered as the record reading, here also the proposed one. The old
// selection is replaced by the two points read, and a single undo takes both away again.
TEST_F(FileCommands, RecordLinesAreReadAsAPointFileAndTheCloseBoxMeansThem)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    setSelected(*pktFirst, true);
    // The second record has no line break after it; a reader that wanted one would lose point 22.
    QGuiApplication::clipboard()->setText(pointAt("21", "K1.0", 210, 110) + "\r\n" + pointAt("22", "K1.0", 220, 120));
    const int levels = undoLevel;
    int proposed = -2;
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, -1, &proposed);  // the close box
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(proposed, int(pasteRecordLines));
    ASSERT_NE(pkt("22"), nullptr);  // the last line, without a line break, too
    EXPECT_TRUE(pkt("21")->selected);
    EXPECT_TRUE(pkt("22")->selected);
    EXPECT_FALSE(pkt("1")->selected);
    EXPECT_EQ(numSel, 2);
    EXPECT_EQ(undoLevel, levels + 1);
    // No file of the paste is left in the temporary folder.
    EXPECT_TRUE(QDir::temp().entryList({"tyxClp*"}).isEmpty());
    undoOnce();
    EXPECT_EQ(pkt("21"), nullptr);
}

TEST_F(FileCommands, TextIsPlacedAsSelectedTextsAtTheClick)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    // With snapping on, the click could move to a nearby point, and the text would not stand at
    // the position computed from the pixel below.
    snapPkts = false;
    setSelected(*pktFirst, true);
    QGuiApplication::clipboard()->setText(QStringLiteral("Vej 12\nÅdalen"));
    int proposed = -2;
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, pasteTextObjects, &proposed);
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(proposed, int(pasteTextObjects));
    // Choosing the text reading makes nothing yet: the command waits for a position, and numTxt is
    // still 0.
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::paste);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg placering");
    EXPECT_EQ(numTxt, 0);
    // Read after the command has started and before the click, so the one step counted below is
    // the one the click takes.
    const int levels = undoLevel;
    // The expected position comes from the same pixel that is clicked, so the rounding of world to
    // pixel is the same on both sides and the tolerance can be tight.
    const QPointF at = world(pixel(230, 120));
    click(pixel(230, 120));
    const std::vector<const txt_type *> made = allTexts();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->txt, "Vej 12");
    EXPECT_EQ(made[1]->txt, "Ådalen");
    EXPECT_NEAR(made[0]->xp, at.x(), 1e-9);
    EXPECT_NEAR(made[0]->yp, at.y(), 1e-9);
    EXPECT_TRUE(made[0]->selected && made[1]->selected);
    EXPECT_FALSE(pktFirst->selected);
    EXPECT_EQ(numSel, 2);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

// With both kinds on the clipboard the picture wins: no choice window is scripted, and numTxt
// stays 0. The picture has to become a file before it can be opened, so the save dialog comes
// first, and the picture table then names that file.
TEST_F(FileCommands, APictureIsSavedAndOpenedEvenWithTextBesideIt)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    auto *both = new QMimeData;
    both->setImageData(image);
    both->setText(QStringLiteral("Vej 12"));
    // The clipboard takes ownership of the mime data, so the test must not delete it, nor put it
    // on the stack.
    QGuiApplication::clipboard()->setMimeData(both);
    const QString saved = path(QStringLiteral("udklip.png"));
    {
        qeltest::ScriptedDialogs dialogs;
        QString info;
        answerInfo(dialogs, info);
        dialogs.onFile([&saved](const platform::FileDialogRequest &request) {
            EXPECT_EQ(request.caption, "Gem Billede");
            platform::FileDialogAnswer answer;
            answer.files = {saved};
            return answer;
        });
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(info, "1. Gem billede \n2. Udpeg område");
    }
    // Read back from the disk, which shows that the file was really written and with the full size
    // of the picture.
    EXPECT_EQ(QImage(saved).size(), QSize(40, 30));
    EXPECT_EQ(numTxt, 0);
    ASSERT_GE(curPict, 1);
    EXPECT_TRUE(pictures[curPict].Used);
    EXPECT_EQ(QFileInfo(pictures[curPict].FileName).fileName(), "udklip.png");
}

TEST_F(FileCommands, ACancelledPictureSaveOpensNothingAndAnEmptyClipboardIsTold)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    {
        qeltest::ScriptedDialogs dialogs;
        QString info;
        answerInfo(dialogs, info);
        // An answer without files is how a cancelled file dialog looks to the command.
        dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // -1 is the value for no current picture; a picture opened by the paste gets an index of at
    // least 1, as the test above checks.
    EXPECT_EQ(curPict, -1);
    EXPECT_FALSE(anyPictureUsed());

    QGuiApplication::clipboard()->clear();
    // Clears what the first half may have told, so the list below holds only the message about the
    // empty clipboard.
    resetErrorWindow();
    start("Paste1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Ingen data i udklipsholder"});
}

// The files are read in the order chosen: b comes after a, so its second point, 13, ends the list.
// One point from before, one from a and two from b make 4. All of it shares one undo step and one
// redraw, and dataFileName stays that of the open document, as "Hent" adds to it and does not
// replace it.
TEST_F(FileCommands, HentAppendsEveryChosenFileInOneStep)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString a = path(QStringLiteral("a.pkt")), b = path(QStringLiteral("b.pkt"));
    writeLines(a, {pointAt("11", "K1.0", 210, 100)});
    writeLines(b, {pointAt("12", "K1.0", 220, 100), pointAt("13", "K1.0", 230, 100)});
    const int levels = undoLevel;
    const int before = redraws();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([&a, &b](const platform::FileDialogRequest &request) {
            EXPECT_EQ(request.caption, "Indlæs data");
            platform::FileDialogAnswer answer;
            answer.files = {a, b};
            return answer;
        });
        start("Hent1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numPkt, 4);
    EXPECT_EQ(pktLast->pktnr, "13");
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(dataFileName, pointFile());
    undoOnce();
    EXPECT_EQ(numPkt, 1);

    // Cancelled: nothing, no step.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
        start("Hent1");
    }
    EXPECT_EQ(numPkt, 1);
    // The undo above brought the level back to where it began, and a cancelled dialog must leave
    // it there.
    EXPECT_EQ(undoLevel, levels);
}

// A file that brings nothing (empty, or the header lines alone) adds no
// undo step: there would be nothing to take back.
TEST_F(FileCommands, HentOfAFileThatBringsNothingAddsNoUndoStep)
{
    // The two files reach the same result in different ways: one has no lines, the other has lines
    // that give neither a point nor an info object, hence the check of numInfo. Comparing the undo
    // level alone would not show that.
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString empty = path(QStringLiteral("tom.pkt")), header = path(QStringLiteral("hoved.pkt"));
    writeLines(empty, {});
    writeLines(header, {QStringLiteral(" 8 1==> Qel Grafisk Editor            , Katalog oprettet: 2026.12.13,20:02"),
                        QStringLiteral(" 8 2==> Opgave: DEMO, Jnr.: 2025-001, Init.: QEL")});
    const int levels = undoLevel;
    for (const QString &file : {empty, header}) {
        SCOPED_TRACE(file.toStdString());
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.onFile([&file](const platform::FileDialogRequest &) {
                platform::FileDialogAnswer answer;
                answer.files = {file};
                return answer;
            });
            start("Hent1");
        }
        EXPECT_EQ(numPkt, 1);
        EXPECT_EQ(numInfo, 0);
        EXPECT_EQ(undoLevel, levels);
    }
}

// A load that has several things to tell (lines left out, a height it
// cannot use) tells them all in one window that starts at the first: none
// is scrolled away by the one after it. So for "Hent" and "Å&bn...".
TEST_F(FileCommands, EveryMessageOfALoadIsShownFromTheFirst)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString file = path(QStringLiteral("fejl.pkt"));
    writeLines(file, {pointAt("11", "K1.0", 210, 100), QStringLiteral(" 6 12 K1.0 nan 100.000"),
                      QStringLiteral(" 6 13 K1.0 220.000 inf"), QStringLiteral(" 6 14 K1.0 abc 100.000"),
                      QStringLiteral(" 6 15 K1.0 230.000 100.000 1e308")});
    for (const char *item : {"Hent1", "Open1"}) {
        SCOPED_TRACE(item);
        // The same file is loaded twice, so the window is emptied in between; otherwise the
        // messages of "Hent" would satisfy the checks for the open.
        resetErrorWindow();
        dataChanged = false;  // no question before the open
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.onFile([&file](const platform::FileDialogRequest &) {
                platform::FileDialogAnswer answer;
                answer.files = {file};
                return answer;
            });
            start(item);
            EXPECT_TRUE(dialogs.allAnswered());
        }
        ASSERT_NE(pkt("15"), nullptr);
        EXPECT_EQ(pkt("15")->zp, undefReal);
        TerrFrm *window = TerrFrm::current();
        ASSERT_NE(window, nullptr);
        const QStringList lines = window->lines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), "Der er fejl i data ...");
        EXPECT_EQ(window->firstShownLine(), 0) << "shown from the first message";
        // Compares the beginning of a line only, since each message may go on with an explanation
        // after the line numbers.
        const auto holds = [&lines](const QString &start) {
            return std::any_of(lines.begin(), lines.end(), [&start](const QString &line) { return line.startsWith(start); });
        };
        EXPECT_TRUE(holds("3 linjer er ikke læst: linje 2, 3 og 4")) << lines.join(u'|').toStdString();
        EXPECT_TRUE(holds("Højden kan ikke bruges i 1 linje (linje 5)")) << lines.join(u'|').toStdString();
        EXPECT_TRUE(window->waitsForUser());
    }
}

TEST_F(FileCommands, HentOgPlacerScalesAndMovesTheFileToTheClick)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    snapPkts = false;
    // Placing adds this height to the scaled one: the points of pointAt stand at 10, so with a
    // height factor of 1 they end at 15.
    defaultZ = 5.0;
    const QString file = path(QStringLiteral("blok.pkt"));
    writeLines(file, {pointAt("31", "K1.0", 1, 2), pointAt("32", "K1.0", -3, 4)});

    // Cancelled in the dialog: the command does not start.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
        start("Hentogplacr1");
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);

    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        start("Hentogplacr1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, placeFileState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg placering");
    // A copy taken before the click. The file's own coordinates lie far from the view, and the
    // checks at the end see to it that placing them does not move or zoom the map.
    const view_type view = curView();
    const int levels = undoLevel;
    const QPointF at = world(pixel(230, 120));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *scale = qobject_cast<TScaleFrm *>(&dialog);
            EXPECT_NE(scale, nullptr) << "not Skalering";
            if (!scale)
                return int(QDialog::Rejected);
            // "Lås" comes ticked: the two factors differ only without it.
            EXPECT_TRUE(scale->lock->isChecked());
            scale->lock->setChecked(false);
            scale->factors[0]->setText("2");  // y
            scale->factors[1]->setText("3");  // x
            scale->factors[2]->setText("1");
            return int(QDialog::Accepted);
        });
        click(pixel(230, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_NE(pkt("31"), nullptr);
    // Each coordinate is first scaled and then moved by the clicked position: point 31 at (1, 2)
    // with factors 3 for x and 2 for y lands 3 and 4 from the click. Different factors are used so
    // that a mix-up of the two axes shows.
    EXPECT_NEAR(pkt("31")->xp, 1 * 3 + at.x(), 1e-9);
    EXPECT_NEAR(pkt("31")->yp, 2 * 2 + at.y(), 1e-9);
    EXPECT_NEAR(pkt("31")->zp, 10 + 5, 1e-9);
    EXPECT_NEAR(pkt("32")->xp, -3 * 3 + at.x(), 1e-9);
    // The placed points share one group number, higher than that of the point already there, so
    // the block stays apart from the older data.
    EXPECT_EQ(pkt("31")->grp, pkt("32")->grp);
    EXPECT_GT(pkt("31")->grp, pkt("1")->grp);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_DOUBLE_EQ(curView().xmin, view.xmin);
    EXPECT_DOUBLE_EQ(curView().ymax, view.ymax);
}

class FileViewCommands : public FileCommands {
protected:
    // The magnifier window and the desktop folder are kept outside the form and would reach into
    // the next test. They are reset before the base class takes down what the test was built on.
    void TearDown() override
    {
        resetMagnifier();
        resetShortcuts();
        FileCommands::TearDown();
    }

    // Answers one yes/no question. The text is checked as well as the button, because "Punktfarve"
    // asks up to two questions in a row and a wrong order would otherwise answer the wrong one.
    // The text is read as UTF-8 for the sake of "Z-værdi".
    static void answerAccept(qeltest::ScriptedDialogs &dialogs, bool ja, const char *question)
    {
        dialogs.onModal([ja, question](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << question;
            if (!accept)
                return int(QDialog::Rejected);
            EXPECT_EQ(accept->Edit2->text(), QString::fromUtf8(question));
            return qeltest::pressButton(dialog, ja ? accept->JaButton : accept->NejButton);
        });
    }

    // Gives 0 both for a point without colour and for a black one, so tests that expect no colour
    // look at rval1 itself.
    static QRgb colourOf(const punkttype *p)
    {
        const PointValues v = valuesOf(*p);
        if (v.rval1 == undefReal)
            return 0;
        // qRgb sets the alpha byte to 255; the mask takes it off. The expected colours have to be
        // masked the same way before they are compared.
        return qRgb(int(v.rval1), int(v.rval2), int(v.rval3)) & 0xffffffu;
    }
};

TEST_F(FileViewCommands, UndoOnOffKeepsTheStepsTakenBefore)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3"));
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, pasteXyzLines);
        start("Paste1");
    }
    ASSERT_EQ(numPkt, 2);
    start("Undotilfra1");
    EXPECT_FALSE(undoOn);
    EXPECT_FALSE(form->menus.isChecked("Undotilfra1"));
    EXPECT_FALSE(form->menus.item("Undo1")->isEnabled());
    // The level is read after undo was switched off, so the second paste is measured alone. It
    // adds a point and no step.
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        answerReading(dialogs, pasteXyzLines);
        start("Paste1");
    }
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(undoLevel, levels);  // no step while off
    start("Undotilfra1");
    EXPECT_TRUE(undoOn);
    EXPECT_TRUE(form->menus.isChecked("Undotilfra1"));
    EXPECT_TRUE(form->menus.item("Undo1")->isEnabled());
    // The step holds the document from before the first paste, so undoing it goes from 3 points to
    // 1: the point pasted while undo was off goes too.
    undoOnce();
    EXPECT_EQ(numPkt, 1);  // the step before switching off came back
}

TEST_F(FileViewCommands, PointColoursSwitchAndRedraw)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    // The mode is global, so it is set to a known value, and updateChecks brings the menu's tick
    // in line before the command turns both over.
    pointColorMode = 0;
    form->updateChecks();
    const int before = redraws();
    start("Punktfarver1");
    EXPECT_EQ(pointColorMode, 1);
    EXPECT_TRUE(form->menus.isChecked("Punktfarver1"));
    EXPECT_EQ(redraws(), before + 1);
    start("Punktfarver1");
    EXPECT_EQ(pointColorMode, 0);
    EXPECT_FALSE(form->menus.isChecked("Punktfarver1"));
}

TEST_F(FileViewCommands, PointColourFromTheMapSkipsPointsOutsideIt)
{
    // The second point lies far outside the view, so there is no map pixel to take a colour from,
    // and it must be passed over although it is selected.
    measureForm({pointAt("1", "K1.0", 200, 100), pointAt("2", "K1.0", 9000, 9000)});
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        answerAccept(dialogs, true, "Farve hentes fra baggundskort ?");
        start("Punktfarve1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // The expected colour is worked out independently: the point's pixel is found with
    // worldToScreen and read from the map's own picture. valid() is asserted first, as reading a
    // pixel outside the image gives no meaningful colour.
    int px = 0, py = 0;
    worldToScreen(200, 100, px, py);
    const QImage picture = map().picture();
    ASSERT_TRUE(picture.valid(px, py));
    EXPECT_EQ(colourOf(pkt("1")), picture.pixel(px, py) & 0xffffffu);
    EXPECT_NE(valuesOf(*pkt("1")).rval1, undefReal);
    EXPECT_EQ(valuesOf(*pkt("2")).rval1, undefReal);  // outside the map
    EXPECT_TRUE(showTexts);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(valuesOf(*pkt("1")).rval1, undefReal);

    // With nothing selected the command stops at its message before the first question, so no
    // answer is scripted.
    select_all(false);
    resetErrorWindow();
    start("Punktfarve1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(FileViewCommands, PointColoursFromHeightsTakeTheScaleOfTheDialog)
{
    measureForm({pointAt("1", "K1.0", 200, 100), pointAt("2", "K1.0", 210, 100), pointAt("3", "K1.0", 220, 100)});
    pkt("1")->zp = 10;
    pkt("2")->zp = 15;
    pkt("3")->zp = 20;
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    QImage scale;
    QString range;
    bool missingDisabled = false;
    {
        qeltest::ScriptedDialogs dialogs;
        // "Nej" to the map leads to the question about heights, and "Ja" there opens the scale
        // dialog; the three answers follow that path.
        answerAccept(dialogs, false, "Farve hentes fra baggundskort ?");
        answerAccept(dialogs, true, "Farveforløb udfra Z-værdi ?");
        dialogs.onModal([&](QDialog &dialog) {
            auto *colours = qobject_cast<Tdan3DBitmapPntF *>(&dialog);
            EXPECT_NE(colours, nullptr) << "not \"3D Farver\"";
            if (!colours)
                return int(QDialog::Rejected);
            // The dialog comes with its range filled in from the selected points, the lowest
            // height 10 and the highest 20.
            range = colours->Panel->Edit2->text() + "-" + colours->Panel->Edit3->text();
            missingDisabled = !colours->Panel->Shape3->isEnabled();
            // The spectrum has to be chosen before the scale is copied out, since the copy is what
            // the point colours are compared with after the dialog has closed.
            colours->Panel->SpectrumButton->click();
            scale = colours->Panel->scale();
            return qeltest::pressButton(dialog, colours->OKButton);
        });
        start("Punktfarve1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(range, "10.000-20.000");
    EXPECT_TRUE(missingDisabled);
    EXPECT_TRUE(zScaleSpectrum);
    ASSERT_GT(scale.width(), 2);
    // The ramp is the scale after its first column (the missing colour):
    // the lowest point takes its first colour, the highest its last.
    const int w = scale.width();
    EXPECT_EQ(colourOf(pkt("1")), scale.pixel(1, 0) & 0xffffffu);
    // Height 15 lies halfway between 10 and 20. With a scale 101 columns wide, 0.5 × 100 gives 50,
    // and the missing colour's column moves that to column 51.
    EXPECT_EQ(colourOf(pkt("2")), scale.pixel(1 + int(std::nearbyint(0.5 * (w - 1))), 0) & 0xffffffu);
    EXPECT_EQ(colourOf(pkt("3")), spectrumColor(1.0, wlMin, wlMax) & 0xffffffu);

    // Equal heights: no division by zero, the first colour; heights outside
    // the range keep their colours.
    const std::vector<QRgb> ramp{qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3)};
    pkt("1")->zp = 12;
    pkt("2")->zp = 12;
    // The returned number is how many points got a colour. Points 1 and 2 stand at 12, while point
    // 3 at 20 is outside both ranges tried, so it is 2 each time.
    EXPECT_EQ(coloursFromRamp(ramp, 12, 12), 2);
    EXPECT_EQ(colourOf(pkt("2")), qRgb(1, 1, 1) & 0xffffffu);
    EXPECT_EQ(colourOf(pkt("3")), spectrumColor(1.0, wlMin, wlMax) & 0xffffffu);
    EXPECT_EQ(coloursFromRamp(ramp, 11, 19), 2);
    EXPECT_EQ(colourOf(pkt("2")), qRgb(1, 1, 1) & 0xffffffu);  // (12 − 11)/8 × 3 rounds to 0
}

// "Nej" to both questions leads to the plain colour dialog. The colour goes to the selected point
// alone; the other one still has none.
TEST_F(FileViewCommands, PointColourChosenInTheColourDialog)
{
    measureForm({pointAt("1", "K1.0", 200, 100), pointAt("2", "K1.0", 210, 100)});
    setSelected(*pkt("2"), true);
    {
        qeltest::ScriptedDialogs dialogs;
        answerAccept(dialogs, false, "Farve hentes fra baggundskort ?");
        answerAccept(dialogs, false, "Farveforløb udfra Z-værdi ?");
        dialogs.onModal([](QDialog &dialog) {
            auto *colours = qobject_cast<QColorDialog *>(&dialog);
            EXPECT_NE(colours, nullptr);
            if (!colours)
                return int(QDialog::Rejected);
            colours->setCurrentColor(QColor(10, 20, 30));
            colours->accept();
            return int(QDialog::Accepted);
        });
        start("Punktfarve1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(colourOf(pkt("2")), qRgb(10, 20, 30) & 0xffffffu);
    EXPECT_EQ(valuesOf(*pkt("1")).rval1, undefReal);
}

TEST_F(FileViewCommands, ProjectShortcutGoesOnTheDesktop)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString desktop = path(QStringLiteral("Skrivebord"));
    QDir().mkpath(desktop);
    // Points the command to a folder of the test; without this the shortcut would land on the real
    // desktop of whoever runs the tests.
    setDesktopFolder(desktop);
    start("Projektgenvej1");
    const QDir folder(desktop);
    const QStringList made = folder.entryList({"*.desktop"});
    ASSERT_EQ(made.size(), 1);
    QFile file(folder.filePath(made.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QFileInfo(pointFile()).fileName()));
}

// The flag and the window follow each other both ways: the command turns the flag on and shows the
// window, and closing the window turns the flag off again.
TEST_F(FileViewCommands, SkaermInfoShowsTheFunctionWindow)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    functionWindowOn = false;
    start("Info2");
    EXPECT_TRUE(functionWindowOn);
    ASSERT_NE(FunktionF, nullptr);
    EXPECT_TRUE(FunktionF->isVisible());
    FunktionF->close();
    EXPECT_FALSE(functionWindowOn);
}

TEST_F(FileViewCommands, TheMagnifierStartsAtThreeHundredPerCent)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    start("Zoomvindue1");
    TzoomF *zoom = magnifierWindow();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->windowTitle(), "Zoom");
    EXPECT_EQ(zoom->magnification(), 300);
    zoom->TrackBar1->setValue(500);
    EXPECT_EQ(zoom->magnification(), 500);
    // Hidden with the slider at 500, so the second start shows two things: the magnification goes
    // back to 300, and the same window object is used again.
    zoom->hide();
    start("Zoomvindue1");
    EXPECT_EQ(zoom->magnification(), 300);
    EXPECT_EQ(magnifierWindow(), zoom);  // one window
}

TEST(MagnifierSource, ThePartAroundThePointerShrinksWithTheMagnification)
{
    // The part is the view's size divided by the magnification and cut to whole pixels: 300 × 200
    // at 300 % gives 100 × 66. Half of that is taken off the pointer's position, so the corner is
    // (100 − 50, 100 − 33) = (50, 67).
    EXPECT_EQ(magnifierSource({100, 100}, {300, 200}, 300), QRect(50, 67, 100, 66));
    // Near the edge the part is not moved inwards: its corner may be negative, and the pointer
    // stays in the middle.
    EXPECT_EQ(magnifierSource({0, 0}, {300, 200}, 100), QRect(-150, -100, 300, 200));
    EXPECT_EQ(magnifierSource({0, 0}, {300, 200}, 10), QRect(-150, -100, 300, 200));  // at least 100 %
    // 2 pixels at 1000 % would be a fifth of a pixel; the part never gets smaller than 1 × 1, so
    // there is something to enlarge.
    EXPECT_EQ(magnifierSource({5, 5}, {2, 2}, 1000), QRect(5, 5, 1, 1));
}

TEST_F(FileViewCommands, PunktShowsThePickedPositionUntilARightClick)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    start("Punkt2");
    EXPECT_EQ(runningCommand.cmdState, showCoordinatesState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg punkt");
    // Two rounds, as the command must still be active after the first position is shown and
    // closed.
    for (int round = 0; round < 2; ++round) {
        qeltest::ScriptedDialogs dialogs;
        QString shown;
        answerInfo(dialogs, shown);
        click(pixel(200, 100));  // snaps to point 1
        EXPECT_TRUE(dialogs.allAnswered());
        // North comes first and east second, with the sign of x turned: the point at x 200 and y
        // 100 is shown as 100 and then -200, followed by its height of 10.
        const QString expected = projectSystemKey() + ": " + fmtXY(100).trimmed() + "," + fmtXY(-200).trimmed() + ","
                                 + fmtZ(10).trimmed();
        EXPECT_TRUE(shown.startsWith(expected)) << shown.toStdString();
    }
    EXPECT_EQ(runningCommand.cmdState, showCoordinatesState);
    click(pixel(200, 100), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST(DroppedFiles, TheExtensionSaysWhatAFileIs)
{
    // The kind comes from the name alone, and none of these files has to exist. Capitals and
    // blanks around the name make no difference; a name without an extension is ignored.
    const struct {
        const char *name;
        DroppedKind kind;
    } cases[] = {
        {"/data/skel.pkt", DroppedKind::PointFile}, {"/data/SKEL.PKT", DroppedKind::PointFile},
        {" /data/kort.PNG ", DroppedKind::Picture}, {"/data/kort.jpg", DroppedKind::Picture},
        {"/data/kort.tif", DroppedKind::Picture},   {"/data/kort.bmp", DroppedKind::Picture},
        {"/data/kort.gif", DroppedKind::Ignored},   {"/data/noter.txt", DroppedKind::Ignored},
        {"/data/uden", DroppedKind::Ignored},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(droppedKind(QString::fromUtf8(entry.name)), entry.kind) << entry.name;
}

// The files dropped on the main window, as the desktop drops them.
void dropOnForm(TTyxMainForm &form, const QStringList &files)
{
    // The events only point at the mime data, so it has to live until both are handled. sendEvent
    // returns after the form has dealt with the event, which makes a local variable enough.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint at = form.rect().center();
    // The drop is preceded by the entry, as on a real desktop, where a window that refuses the
    // entry gets no drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

TEST_F(FileViewCommands, ADroppedPointFileAsksToSaveThenReplacesTheDocument)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString other = path(QStringLiteral("andet.pkt"));
    writeLines(other, {pointAt("41", "K1.0", 240, 100), pointAt("42", "K1.0", 250, 100)});
    dataChanged = true;

    auto dropOn = [this](const QStringList &files) { dropOnForm(*form, files); };
    {
        // Two files dropped: only the first counts; the save question first.
        qeltest::ScriptedDialogs dialogs;
        dialogs.onMessage([](const platform::MessageRequest &request) {
            EXPECT_TRUE((request.title + request.text).contains("data.pkt")) << request.text.toStdString();
            return QMessageBox::Cancel;  // "Afbryd"
        });
        dropOn({other, pointFile()});
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numPkt, 1);  // Afbryd kept the document
    // Marked as unchanged, so the same drop now goes through without the question, and no answer
    // is scripted for it.
    dataChanged = false;
    dropOn({other, pointFile()});
    // Two points mean that the document was replaced: adding the file would give 3. The second
    // dropped file is not read, and the document takes the name of the first, unlike with "Hent".
    EXPECT_EQ(numPkt, 2);
    EXPECT_NE(pkt("41"), nullptr);
    EXPECT_EQ(dataFileName, other);
    EXPECT_TRUE(form->windowTitle().endsWith(other));

    // A missing file and a file of another kind are ignored without a word.
    resetErrorWindow();
    dropOn({path(QStringLiteral("mangler.pkt"))});
    dropOn({path(QStringLiteral("noter.txt"))});
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(dataFileName, other);
}

// A picture without a world file waits for its area: the placement's
// prompt stands in the status line, not the scale of a redraw.
TEST_F(FileViewCommands, ADroppedPictureWithoutPlaceAsksForItsArea)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString picture = path(QStringLiteral("drop.png"));
    // The picture is saved alone, with no file beside it that says where it lies, which is what
    // makes the program ask for the area.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    dropOnForm(*form, {picture});
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Angiv område for: drop.png"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral(" Udpeg 1. punkt ..."));
}

TEST_F(FileViewCommands, ADroppedPictureOpensAndABrokenOneIsTold)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    const QString good = path(QStringLiteral("foto.png"));
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(good));
    FileDropActions actions;
    int refreshed = 0;
    // Only this action is filled in, as it is the one a picture calls. The counter shows that it
    // is called once for a picture that opens and not at all for the broken one.
    actions.picturesChanged = [&refreshed] { ++refreshed; };
    EXPECT_TRUE(dropFile(good, actions));
    EXPECT_EQ(refreshed, 1);
    ASSERT_GE(curPict, 1);
    EXPECT_TRUE(pictures[curPict].TransP);

    const QString broken = path(QStringLiteral("itu.png"));
    // The extension makes the file count as a picture, so it gets as far as the opening, and the
    // fault is told there. A file of an unknown kind would be ignored silently.
    writeLines(broken, {"ikke et billede"});
    resetErrorWindow();
    EXPECT_FALSE(dropFile(broken, actions));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er fejl i billedefil"});
    EXPECT_EQ(refreshed, 1);
}

// The picture manager's "&Image Map" and "&Tekstur" over a 40 × 40 pixel
// picture that the square area (200, 80) to (240, 120) covers exactly.
class PictureOutputCommands : public FileViewCommands {
protected:
    // Makes the area, opens the picture and lays it exactly under the area. An ASSERT that fails
    // here ends only this helper, and the test that called it goes on.
    void pictureUnderSquare()
    {
        measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80), pointAt("3", "K1.1", 240, 120),
                     pointAt("4", "K1.1", 200, 120), pointAt("5", "K1.8", 200, 80)});
        // The blank in the name is wanted: the two outputs treat it differently, the HTML keeping
        // it and the code table writing # in its place.
        const QString file = path(QStringLiteral("luft foto.png"));
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(file));
        bool geoLoc = false;
        ASSERT_EQ(openPicture(file, PictureOpenOptions{}, geoLoc), int(pictOk));
        // The area is 40 units wide and the picture 40 pixels, so one unit is one pixel and the
        // expected image coordinates can be worked out in the head.
        pictures[curPict].Rect = view_type{200, 80, 240, 120, 0};
        form->redrawMap();
    }

    // These items belong to the picture manager and not to the main menu, so start() does not
    // reach them. The item has to be enabled even without a current picture; the command itself
    // refuses then, as the last test shows.
    void startFromManager(const char *item)
    {
        ASSERT_NE(pictureManager(), nullptr);
        QAction *action = pictureManager()->item(QLatin1String(item));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
    }

    // Esc saves into file, answering the save dialog and the message.
    QStringList endAndSave(const QString &file, const char *caption, QString &told)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([&file, caption](const platform::FileDialogRequest &request) {
            EXPECT_EQ(request.caption, QString::fromUtf8(caption));
            platform::FileDialogAnswer answer;
            answer.files = {file};
            return answer;
        });
        dialogs.onMessage([&told](const platform::MessageRequest &request) {
            told = request.text;
            return QMessageBox::Ok;
        });
        // Both commands collect their lines while they run and write them when Esc ends them, so
        // the save dialog and the message have to be scripted before the key is pressed.
        key(Qt::Key_Escape);
        EXPECT_TRUE(dialogs.allAnswered());
        QStringList lines;
        platform::readTextLines(file, lines);
        return lines;
    }
};

TEST_F(PictureOutputCommands, AnImageMapOfOnePickedAreaIsSavedWhenTheCommandEnds)
{
    pictureUnderSquare();
    startFromManager("ImageMap1");
    EXPECT_EQ(runningCommand.cmdState, imageMapState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg flade");
    {
        qeltest::ScriptedDialogs dialogs;
        // Each picked area asks twice, first for the address and then for the text, so the order
        // of the answers matters.
        qeltest::answerInputWindow(dialogs, "http://kort.dk/?a=1&b=2");
        qeltest::answerInputWindow(dialogs, "Grund \"A\"");
        click(pixel(240, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(form->statusPanelText(1), "Udpeg hjørne i flade, Højreklik for afbryd");
    {
        // A refused address adds no line and says so.
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, "javascript:alert(1)");
        qeltest::answerInputWindow(dialogs, "x");
        resetErrorWindow();
        click(pixel(240, 120));
        EXPECT_EQ(errWinShownMessages().size(), 1);
    }
    QString told;
    const QString file = path(QStringLiteral("kort.htm"));
    const QStringList lines = endAndSave(file, "Gem HTML-fil", told);
    EXPECT_EQ(told, "ImageMap skrevet til: " + file);
    // The fixed number of lines also shows that the refused address left nothing in the file: a
    // second area would add a line.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[9], "<IMG SRC=\"luft foto.png\" USEMAP=\"#luft foto\" BORDER=0>");
    // x grows towards the west, so x 200 is the right edge, pixel 40, and y 80 is the bottom, also
    // 40. The corners become 40,40, then 0,40, then 0,0, then 40,0; the fifth point is back at
    // 40,40, and a sixth pair closes the outline. In the attributes & and quotes are written as
    // &amp; and &quot;, or the quote in the text would end the attribute early.
    EXPECT_EQ(lines[11], "<AREA SHAPE=POLY COORDS=\"40,40,0,40,0,0,40,0,40,40,40,40\" "
                         "HREF=\"http://kort.dk/?a=1&amp;b=2\"  ALT=\"Grund &quot;A&quot;\">");
    EXPECT_EQ(lines.last(), "</HTML>");
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(PictureOutputCommands, TextureLinesOfTheAreaGoToACodeTable)
{
    pictureUnderSquare();
    startFromManager("Tekstur1");
    EXPECT_EQ(runningCommand.cmdState, textureState);
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, "TAG");
        click(pixel(200, 120), Qt::RightButton);  // a right click picks as well
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // and opens the drawing pop-up menu with "&Afbryd".
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QString told;
    const QString file = path(QStringLiteral("tekstur.kod"));
    const QStringList lines = endAndSave(file, "Gem kodetabel", told);
    EXPECT_EQ(told, "Data skrevet til: " + file);
    ASSERT_EQ(lines.size(), 1);
    // The fields of the line are separated by blanks, so the blank in the file name is written as
    // # to keep the name one field.
    EXPECT_EQ(lines[0].toStdString(), ("    MESH      TAG $00000000 " + path("luft#foto.png")
                                        + " 0.00 0.00 0.00 0.00 1.00 0.00 0.00 0.00 0.00 1.00 1.00 1.00 1.00 0.00 ")
                                           .toStdString());
}

TEST_F(PictureOutputCommands, WithoutACurrentPictureTheStartIsRefused)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    // No picture is current, so the command must tell what to do first and leave the program idle,
    // with no command waiting for a click.
    curPict = -1;
    resetErrorWindow();
    startFromManager("ImageMap1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Udpeg billede i liste først"});
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
