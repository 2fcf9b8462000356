// The text commands driven from their menu items on the shown main window:
// the new-text window with typed and mouse placement, the text-attribute
// picks, texts to point numbers and heights, segment labels, text files,
// texts to vector outlines, curved text and the single selection picks.

#include "commands/measurefixture.h"

#include "calc/textplacement.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "engine/objectstroking.h"
#include "engine/pointnumbers.h"
#include "mainwindow/mapoverlay.h"
#include "render/textoutline.h"
#include "toolwindows/toolwindows.h"
#include "windows/newtextform.h"
#include "windows/txtparform.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFile>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <set>
#include <numbers>

namespace {

// Drives the text commands as a user would: a test starts a menu item on the shown main window,
// answers any dialogs, clicks on the map, then reads the result back from the global text and
// point lists. The settings (textSize, textRot, textJust and so on), the lists, numSel and
// undoLevel are shared globals, so each test first opens a form with known points and sets what it
// needs afterwards. Modal answers must be queued in ScriptedDialogs before the action that opens
// the window, because that action does not return until the window closes. Many tests save
// undoLevel beforehand to show that a command costs exactly one undo step, and undo it to see the
// old data return. Positions pass through pixel() to become screen points, and world() turns them
// back where the rounding matters.
class TextCommands : public qeltest::MeasureCommandTest {
protected:
    // The form on the points given, texts of size 200 (two map units).
    TTyxMainForm &textForm(const QStringList &pointLines)
    {
        // The form is made first and the text globals are set after it, so a test gets these
        // values whatever opening the form does to them. A test that needs another size or angle
        // sets it after this call.
        TTyxMainForm &main = measureForm(pointLines);
        textSize = 200;
        textRot = 180;
        textJust = 2;
        textLineSpace = 0;
        return main;
    }

    // A text of the active code at (x, y), shown on the map.
    txt_type *addText(const char *text, double x, double y, int size = 200, double rot = 180, int just = 2)
    {
        // newTxt is the shared record that addTxt() takes its values from. It is cleared first so
        // that nothing from an earlier text or command, such as a height or a group, leaks into
        // this one.
        newTxt = txt_type{};
        newTxt.txt = QString::fromUtf8(text);
        newTxt.pkode = QStringLiteral("K1.0");
        newTxt.xp = x;
        newTxt.yp = y;
        newTxt.size = size;
        newTxt.rot = rot;
        newTxt.just = just;
        addTxt();
        // The pointer is taken from txtNew right after addTxt(), before anything else can add a
        // text. Callers use it to select or inspect the text, but look it up again after an undo.
        txt_type *made = txtNew;
        form->redrawMap();
        return made;
    }

    // Builds the code a new text should get from the current aktKode with zeros for the two
    // digits, so the expectations follow the active code. Texts made by addText() carry the fixed
    // code K1.0 instead.
    static QString activeTextCode()
    {
        QString code;
        makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        return code;
    }

    // Walks the linked list from txtFirst and leaves out texts whose slettet is not 0, so a
    // deleted text still in the list is not counted. The order is that of the list, which lets
    // tests address texts by index.
    static std::vector<const txt_type *> texts()
    {
        std::vector<const txt_type *> list;
        for (const txt_type *t = txtFirst; t; t = t->next)
            if (t->slettet == 0)
                list.push_back(t);
        return list;
    }

    // Sends a mouse move with no button held straight to the map image, so the pointer of the
    // machine plays no part. The handler has run by the time sendEvent() returns, and the picture
    // can be compared at once.
    void move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), form->Image1->mapToGlobal(QPointF(at)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Image1, &event);
    }

    TMapOverlay &overlay() { return *TMapOverlay::of(form->Image1); }

    // Looks the window up below the main form on each call and gives null while none exists, so
    // tests assert on the result before using it.
    TnyTextF *newTextWindow() const { return form->findChild<TnyTextF *>(); }

    // Queues an answer for the next modal window, which must be the choice between lengths (0) and
    // angle (1). If another window turns up it is rejected, so the test fails with a message and
    // does not hang in an open dialog.
    static void answerRadio(qeltest::ScriptedDialogs &dialogs, int choice)
    {
        dialogs.onModal([choice](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            EXPECT_EQ(radio->items(), QStringList({"Længder", "Vinkel"}));
            radio->setItemIndex(choice);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
    }
};

// Guards the wiring by name: a menu item whose name no longer matches its command, or a tool
// button left disabled, is reported here with its name.
TEST_F(TextCommands, TheMenuItemsAndToolButtonsHaveTheirCommands)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    for (const char *item : {"Nytekst1", "Rettekst1", "Tekstattrib1", "Stattrib1", "Retattrib1", "Indlstekstfil1",
                             "Tilvektor1", "Kurvetekst1", "Nystrrelse1", "Nydrejning1", "Nyjustifikation1",
                             "Teksttilpunktnr1", "Teksttilkote1", "Lngdeplinier1", "Split3"})
        EXPECT_TRUE(form->menus.isConnected(QLatin1String(item))) << item;
    QWidget *select = createToolWindow(QStringLiteral("TUdvTFrm"), *form);
    QWidget *draw = createToolWindow(QStringLiteral("TtegnTFrm"), *form);
    ASSERT_TRUE(select && draw);
    for (const char *button : {"Vælg punkt", "Fravælg punkt"}) {
        auto *b = select->findChild<QToolButton *>(QString::fromUtf8(button));
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(b->isEnabled()) << button;
    }
    auto *textButton = draw->findChild<QToolButton *>(QStringLiteral("Tekst"));
    ASSERT_NE(textButton, nullptr);
    EXPECT_TRUE(textButton->isEnabled());
}

TEST_F(TextCommands, ANewTextAtATypedPositionIsOneUndoStep)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // Saved before the command starts, so the later check for levels + 1 also shows that opening
    // the window adds no undo step of its own.
    const int levels = undoLevel;
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(runningCommand.act_funktion, "Ny tekst");
    EXPECT_EQ(window->Edit2->text(), activeTextCode());
    EXPECT_EQ(window->SpinEdit3->value(), 200);
    EXPECT_EQ(window->SpinEdit2->value(), 180);
    EXPECT_TRUE(window->Edit3->text().startsWith(QStringLiteral("---")));  // no position yet

    // Axis order "NW": the first field holds the internal y, the second x.
    window->RzMRUComboBox1->setEditText(QStringLiteral("Vejnavn"));
    // Under the order "NW" the first field is yp, so 110.5 must end up in yp and 220.25 in xp. Two
    // different values make a swap of the fields visible.
    window->Edit3->setText(QStringLiteral("110.5"));
    window->Edit4->setText(QStringLiteral("220.25"));
    window->OKButton->click();
    ASSERT_EQ(numTxt, 1);
    EXPECT_EQ(txtLast->txt, "Vejnavn");
    EXPECT_NEAR(txtLast->yp, 110.5, 1e-9);
    EXPECT_NEAR(txtLast->xp, 220.25, 1e-9);
    EXPECT_EQ(txtLast->size, 200);
    EXPECT_EQ(txtLast->pkode, activeTextCode());
    EXPECT_EQ(runningCommand.cmdState, idleState);  // placed at once
    EXPECT_TRUE(window->isVisible());  // ready for the next text
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numTxt, 0);

    window->Button2->click();  // "&Luk"
    EXPECT_FALSE(window->isVisible());
}

// A text of no characters, or blanks alone, would be an invisible mark: it
// is refused naming the field, the window stays open, nothing is placed,
// with a position typed or to be placed by the mouse.
TEST_F(TextCommands, ANewTextWithNoCharactersIsRefused)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    const int levels = undoLevel;
    for (const bool typedPosition : {true, false}) {
        for (const char *text : {"", "   "}) {
            SCOPED_TRACE(std::string(typedPosition ? "typed position, '" : "mouse, '") + text + "'");
            window->RzMRUComboBox1->setEditText(QString::fromLatin1(text));
            // The row of dashes is how the field shows that no position is given, and OK would
            // then normally go on to placing by mouse. The two loops thus cover both ways out of
            // the window, each with an empty text and with three blanks.
            window->Edit3->setText(typedPosition ? QStringLiteral("110.5") : QStringLiteral("----------"));
            window->Edit4->setText(typedPosition ? QStringLiteral("220.25") : QStringLiteral("----------"));
            window->OKButton->click();
            ASSERT_FALSE(errWinShownMessages().isEmpty());
            EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Tekst: Der skal indtastes mindst ét tegn - Prøv igen!"));
            EXPECT_EQ(numTxt, 0);
            EXPECT_EQ(undoLevel, levels);
            EXPECT_NE(runningCommand.cmdState, placeTextState) << "no placing by the mouse either";
            EXPECT_TRUE(window->isVisible());
        }
    }
    // The same window is used after four refusals, which shows that a refusal leaves it able to
    // take a valid text.
    window->RzMRUComboBox1->setEditText(QStringLiteral("A"));
    window->Edit3->setText(QStringLiteral("110.5"));
    window->Edit4->setText(QStringLiteral("220.25"));
    window->OKButton->click();
    EXPECT_EQ(numTxt, 1) << "one character is a text";
}

TEST_F(TextCommands, ANewTextWhileTextsAreHiddenSaysSo)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // Set after the form is made and before the command starts, since the notice comes at the
    // start. It is a notice and no refusal: the window must still open afterwards.
    showTexts = false;
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        answerInfo(dialogs, shown);
        start("Nytekst1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(shown, "Tekster vises ikke - Vælg Vis - Tekster");
    ASSERT_NE(newTextWindow(), nullptr);
    EXPECT_TRUE(newTextWindow()->isVisible());
}

TEST_F(TextCommands, TheNewTextWindowShowsAndReadsTheAxisOrder)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    // Each pass goes both ways: showValues() writes newTxt to the fields, and readValues() must
    // bring the same numbers back. Under "EN", xp = -500000 shows as 500000 in Edit3 and yp =
    // 6200000 in Edit4; reading negates the east value again, giving xp = -500000.
    for (const char *axes : {"NE", "EN"}) {
        axisOrder = QLatin1String(axes);
        newTxt.yp = 6200000;   // north
        newTxt.xp = -500000;   // east, negated inside under "NE" and "EN"
        window->showValues();
        const bool eastFirst = QLatin1String(axes) == QLatin1String("EN");
        EXPECT_EQ(window->Edit3->text().toDouble(), eastFirst ? 500000 : 6200000) << axes;
        EXPECT_EQ(window->Edit4->text().toDouble(), eastFirst ? 6200000 : 500000) << axes;
        window->readValues();
        EXPECT_DOUBLE_EQ(newTxt.yp, 6200000) << axes;
        EXPECT_DOUBLE_EQ(newTxt.xp, -500000) << axes;
    }
}

TEST_F(TextCommands, ACoordinateFieldTakesOneNumber)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    // The one message expected for each refused entry, whatever the reason: two numbers, letters,
    // nan, inf, or a number beyond the limits such as 1e308. An empty field and a row of dashes
    // are accepted without a message.
    const QString refused = QStringLiteral("Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!");
    struct Case {
        const char *typed;
        bool taken;
    } cases[] = {
        {"12.5", true}, {"-----------", true}, {"", true}, {"-5", true},     {"12.5 13", false},
        {"abc", false}, {"nan", false},        {"inf", false}, {"1e308", false},
    };
    for (const Case &c : cases) {
        // Messages pile up until reset, so each entry starts with an empty list and the comparison
        // covers that entry alone.
        resetErrorWindow();
        window->Edit3->setText(QString::fromUtf8(c.typed));
        // The field is left for the next.
        window->Edit4->setFocus();
        // The focus-out event is sent to the field directly, so the check runs even if the window
        // system gives the test window no real focus. The short wait then lets queued work finish
        // before the messages are read.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(window->Edit3, &left);
        QTest::qWait(0);
        EXPECT_EQ(errWinShownMessages(), c.taken ? QStringList{} : QStringList{refused}) << c.typed;
    }
    // Enter goes on to the next field; a typed comma is a full stop.
    window->Edit3->clear();
    window->Edit3->setFocus();
    QTest::keyClicks(window->Edit3, QStringLiteral("12,5"));
    EXPECT_EQ(window->Edit3->text(), "12.5");
}

TEST_F(TextCommands, TheSizeStepFollowsTheDigitsOfTheSize)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    // In these cases the step is the largest power of ten not above the size: 10000 steps by
    // 10000, 9000 by 1000, 250 by 100 and 5 by 1.
    window->SpinEdit3->setValue(10000);
    EXPECT_EQ(window->SpinEdit3->singleStep(), 10000);
    // A plain step down from 10000 by 10000 would give 0, which is no usable size. The value drops
    // to 9000 instead, and the step shrinks with it.
    window->SpinEdit3->stepDown();  // 0 becomes 9000
    EXPECT_EQ(window->SpinEdit3->value(), 9000);
    EXPECT_EQ(window->SpinEdit3->singleStep(), 1000);
    window->SpinEdit3->setValue(250);
    EXPECT_EQ(window->SpinEdit3->singleStep(), 100);
    window->SpinEdit3->setValue(5);
    EXPECT_EQ(window->SpinEdit3->singleStep(), 1);
}

TEST_F(TextCommands, ANewTextWithoutPositionFollowsThePointerUntilPlaced)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // Snapping is off so that the text lands exactly under the pointer and is not drawn to the
    // point at (200, 100).
    snapPkts = false;
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    window->RzMRUComboBox1->setEditText(QStringLiteral("Skov"));
    window->OKButton->click();
    EXPECT_EQ(runningCommand.cmdState, placeTextState);
    EXPECT_EQ(runningCommand.cmdSubState, placeTextSub::place);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg placering");
    EXPECT_EQ(numTxt, 0);
    EXPECT_TRUE(overlay().hasFigures());  // the outline at the centre of the view

    // The two pictures differ in nothing but the pointer position, so a difference between them
    // means the outline was redrawn at the new place.
    const QImage before = form->Image1->grab().toImage();
    move(pixel(180, 70));
    const QImage after = form->Image1->grab().toImage();
    EXPECT_NE(before, after);  // the outline moved with the pointer

    const int levels = undoLevel;
    // The pixel for (180, 70) is rounded to whole screen units, so the exact map position is
    // worked out back from it. Comparing with 180 and 70 directly would fail at a tolerance of
    // 1e-9.
    const QPointF first = world(pixel(180, 70));
    click(pixel(180, 70));
    ASSERT_EQ(numTxt, 1);
    EXPECT_EQ(txtLast->txt, "Skov");
    EXPECT_NEAR(txtLast->xp, first.x(), 1e-9);
    EXPECT_NEAR(txtLast->yp, first.y(), 1e-9);
    EXPECT_EQ(runningCommand.cmdState, placeTextState);  // every further click places another copy
    click(pixel(250, 140));
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(undoLevel, levels + 2);

    // The right button ends the command and must also clear the outline. The undo after it removes
    // the second copy and leaves the first, as each placing has its own step.
    click(pixel(230, 120), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(overlay().hasFigures());
    undoOnce();
    EXPECT_EQ(numTxt, 1);
}

TEST_F(TextCommands, APlacedTextSnapsToAPoint)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Nytekst1");
    TnyTextF *window = newTextWindow();
    ASSERT_NE(window, nullptr);
    window->RzMRUComboBox1->setEditText(QStringLiteral("P1"));
    window->OKButton->click();
    // The click is two pixels right and one down of the point, yet the text must take the exact
    // position of the point, and its height of 10 too.
    click(pixel(200, 100) + QPoint(2, 1));
    ASSERT_EQ(numTxt, 1);
    EXPECT_NEAR(txtLast->xp, 200, 1e-9);
    EXPECT_NEAR(txtLast->yp, 100, 1e-9);
    EXPECT_NEAR(txtLast->zp, 10, 1e-9);
}

TEST_F(TextCommands, AttributesAreCopiedFromOneTextToOthers)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // Model and target differ in size, angle and justification, so each of the three attributes is
    // seen to be copied. The settings from textForm() differ from the model as well, except where
    // a copy would go unnoticed.
    txt_type *model = addText("Model", 180, 70, 300, 200, 7);
    txt_type *other = addText("Anden", 240, 130, 150, 180, 2);
    start("Retattrib1");  // "Sæt attri&b.": the settings take the picked text's
    EXPECT_EQ(runningCommand.cmdState, textAttributeState);
    EXPECT_EQ(runningCommand.cmdSubState, textAttributeSub::takeFromText);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg tekst");
    click(pixel(180, 70));
    EXPECT_EQ(textSize, 300);
    EXPECT_DOUBLE_EQ(textRot, 200);
    EXPECT_EQ(textJust, 7);
    // Taking attributes reads the picked text without changing it; the settings are what change.
    EXPECT_EQ(model->size, 300);

    const int levels = undoLevel;
    start("Stattrib1");  // "Ret &attrib.": the picked text takes the settings
    EXPECT_EQ(runningCommand.cmdSubState, textAttributeSub::setFromSettings);
    click(pixel(240, 130));
    EXPECT_EQ(other->size, 300);
    EXPECT_DOUBLE_EQ(other->rot, 200);
    EXPECT_EQ(other->just, 7);
    EXPECT_EQ(undoLevel, levels + 1);
    click(pixel(160, 150));  // no text there: nothing
    EXPECT_EQ(undoLevel, levels + 1);
    key(Qt::Key_Escape);
    undoOnce();
    // Read afresh from the list, because the undo may have put other records in place of those
    // that were there before. Index 1 is the second text added.
    const txt_type *restored = texts()[1];
    EXPECT_EQ(restored->size, 150);
    EXPECT_EQ(restored->just, 2);
}

TEST_F(TextCommands, SelectedTextsTakeOneAttributeAfterTheQuestion)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    addText("A", 180, 70, 100, 90, 0)->selected = true;
    addText("B", 240, 130, 100, 90, 0);
    pkt("1")->selected = true;
    // The selection is made by hand here, so the counter must be set to match the flags: one text
    // and one point. Text B stays unselected as the control.
    numSel = 2;
    textSize = 250;
    textRot = 135;
    textJust = 8;
    struct Case {
        const char *item;
        int size, just;
        double rot;
    } cases[] = {{"Nystrrelse1", 250, 0, 90}, {"Nydrejning1", 250, 0, 135}, {"Nyjustifikation1", 250, 8, 135}};
    // The passes build on each other, since nothing is undone between them. Text A starts with
    // size 100, angle 90 and justification 0; after the first pass its size is 250, after the
    // second its angle is 135 as well, and after the third its justification is 8. The order of
    // the table therefore matters.
    for (const Case &c : cases) {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered()) << c.item;
        EXPECT_EQ(txtFirst->size, c.size) << c.item;
        EXPECT_DOUBLE_EQ(txtFirst->rot, c.rot) << c.item;
        EXPECT_EQ(txtFirst->just, c.just) << c.item;
        EXPECT_EQ(txtFirst->next->size, 100) << c.item;  // not selected
    }
    // Only points selected: the error window, no question.
    txtFirst->selected = false;
    resetErrorWindow();
    start("Nystrrelse1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt tekster !"});
}

TEST_F(TextCommands, TextsGiveNearPointsTheirNumbersAndHeights)
{
    textForm({pointAt("1", "K1.0", 200, 100), pointAt("2", "K1.0", 230, 100)});
    // The texts lie 0.5 and 0.4 map units from their points, within the 1 entered in the input
    // window below. Both contents work as a number and as a height, so the same texts serve both
    // commands.
    addText("117", 200.5, 100, 200)->selected = true;
    addText("12.5", 230, 100.4, 200)->selected = true;
    numSel = 2;
    struct Case {
        const char *item;
        const char *shown;
    } cases[] = {{"Teksttilpunktnr1", "2 punktnr ændret !"}, {"Teksttilkote1", "2 koter ændret !"}};
    for (const Case &c : cases) {
        qeltest::ScriptedDialogs dialogs;
        // Two windows follow each other in each pass, first the input and then the count of
        // changed points, and the answers are queued in that order.
        qeltest::answerInputWindow(dialogs, QStringLiteral("1"));
        QString shown;
        answerInfo(dialogs, shown);
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered()) << c.item;
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.item;
    }
    const punkttype *first = pktFirst;
    const punkttype *second = pktFirst->next;
    EXPECT_EQ(first->pktnr, "117");
    EXPECT_EQ(second->pktnr, "12.5");
    EXPECT_TRUE(pktnrExists(QStringLiteral("117")));  // the number index follows
    EXPECT_FALSE(pktnrExists(QStringLiteral("2")));
    EXPECT_NEAR(first->zp, 117, 1e-9);
    EXPECT_NEAR(second->zp, 12.5, 1e-9);
    // This takes back the heights alone, as they were set by the last command. The numbers from
    // the command before stay, so each command has its own undo step.
    undoOnce();
    EXPECT_EQ(pktFirst->next->pktnr, "12.5");
    EXPECT_NEAR(pktFirst->next->zp, 10, 1e-9);
}

TEST_F(TextCommands, TextsToPointsRefuseWithoutSnapOrSelection)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    snapPkts = false;
    snapLines = false;
    resetErrorWindow();
    start("Teksttilkote1");  // nothing selected either: snap is told first
    EXPECT_EQ(errWinShownMessages(), QStringList{"Snap skal være aktiv !"});
    // One kind of snap is enough: with line snap on and point snap still off, the command gets
    // past the first check and complains about the selection instead.
    snapLines = true;
    resetErrorWindow();
    start("Teksttilpunktnr1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt tekster !"});
}

TEST_F(TextCommands, SegmentLabelsOfASelectedLine)
{
    // The two-point line from (0, 0) to (30, 40) and a line whose second
    // segment has no length.
    textForm({pointAt("1", "K1.1", 0, 0), pointAt("2", "K1.9", 30, 40), pointAt("3", "K1.1", 100, 0),
              pointAt("4", "K1.1", 100, 10), pointAt("5", "K1.9", 100, 10)});
    // Each row gives the choice in the window and the two labels expected. The lengths are √(30² +
    // 40²) = 50 and 10. For the angles, atan2(-40, -30) is about -126.87 degrees, and a full turn
    // is added to bring it to 233.13; the second is 270.
    struct Case {
        int choice;
        QString first, second;
    } cases[] = {{0, fmtReal9(50), fmtReal9(10)},
                 // Directions of V - W: (-30, -40) and (0, -10).
                 {1, fmtReal8(radToAngle(std::atan2(-40.0, -30.0) + 2 * std::numbers::pi)),
                  fmtReal8(radToAngle(3 * std::numbers::pi / 2))}};
    for (const Case &c : cases) {
        // The selection is set up again in each pass, because the command and the undo at the end
        // of the pass have run in between. All five points are selected, which takes in both
        // lines.
        for (punkttype *p = pktFirst; p; p = p->next)
            p->selected = true;
        numSel = 5;
        {
            qeltest::ScriptedDialogs dialogs;
            answerRadio(dialogs, c.choice);
            start("Lngdeplinier1");
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(runningCommand.act_funktion, "Tekst på linier");
        const std::vector<const txt_type *> labels = texts();
        ASSERT_EQ(labels.size(), 2u) << c.choice;  // first vertices and the null segment get none
        EXPECT_EQ(labels[0]->txt, c.first);
        // The label sits at the middle of its segment, (0 + 30) / 2 = 15 and (0 + 40) / 2 = 20.
        // Its angle is 180 less the slope of 53.13 degrees, that is 126.87, whichever label text
        // was chosen.
        EXPECT_NEAR(labels[0]->xp, 15, 1e-9);
        EXPECT_NEAR(labels[0]->yp, 20, 1e-9);
        EXPECT_NEAR(labels[0]->rot, 126.86989764584402, 1e-6);
        EXPECT_EQ(labels[0]->pkode, activeTextCode());
        EXPECT_EQ(labels[0]->size, 200);
        // The label is given no height, even though the points it lies between have one.
        EXPECT_TRUE(isUndef(labels[0]->zp));
        EXPECT_EQ(labels[1]->txt, c.second);
        EXPECT_NEAR(labels[1]->yp, 5, 1e-9);
        EXPECT_NEAR(labels[1]->rot, 270, 1e-6);
        undoOnce();
        EXPECT_EQ(numTxt, 0);
    }
    for (punkttype *p = pktFirst; p; p = p->next)
        p->selected = false;
    numSel = 0;
    resetErrorWindow();
    start("Lngdeplinier1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(TextCommands, TheNewTextAttributesChangeOnlyOnOk)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // An angle of more than a full turn, to see that the window shows it brought below 360.
    textRot = 450;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TtxtParF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_DOUBLE_EQ(window->angle(), 90);  // 450 - 360
            EXPECT_DOUBLE_EQ(window->textSize(), 200);
            window->VinkelEdit->setValue(135);
            return qeltest::pressButton(dialog, window->CancelButton);
        });
        start("Tekstattrib1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // The 135 typed before Cancel is dropped, but the setting does not go back to 450: the
    // reduction to 90 remains even when the window is cancelled.
    EXPECT_DOUBLE_EQ(textRot, 90);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TtxtParF *>(&dialog);
            if (!window)
                return int(QDialog::Rejected);
            window->VinkelEdit->setValue(135);
            window->SizeEdit->setValue(350);
            window->SpacingEdit->setValue(20);
            window->JustEdit->setValue(12);
            return qeltest::pressButton(dialog, window->OKButton);
        });
        start("Tekstattrib1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_DOUBLE_EQ(textRot, 135);
    EXPECT_EQ(textSize, 350);
    EXPECT_EQ(textLineSpace, 20);
    EXPECT_EQ(textJust, 12);
}

TEST_F(TextCommands, ATextFileBecomesAColumnOfSelectedTexts)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // With point snap off the click position is used as it is, so the first text can be compared
    // with it exactly.
    snapPkts = false;
    textSize = 20;
    textLineSpace = 10;
    const QString file = path(QStringLiteral("navne.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The literal is broken after \xc5 because a hex escape takes in every hex digit that
        // follows, and the d and a of "dalen" are such digits. The line ends are CR and LF, and
        // neither may show up in the texts.
        out.write("Vejen\r\nN\xe6" "rum\r\n\xc5" "dalen\r\n");  // Windows-1252
    }
    start("Indlstekstfil1");
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::textFile);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg placering");
    {
        qeltest::ScriptedDialogs dialogs;
        // Cancelling the file window makes no text and leaves the command waiting for a position,
        // so the next click can ask for a file again.
        dialogs.onFile([](const platform::FileDialogRequest &request) {
            EXPECT_EQ(request.caption, "Læs tekst fil");
            return platform::FileDialogAnswer{};  // cancelled
        });
        click(pixel(200, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numTxt, 0);
    const int levels = undoLevel;
    const QPointF at = world(pixel(200, 120));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        click(pixel(200, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const std::vector<const txt_type *> made = texts();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->txt, "Vejen");
    EXPECT_EQ(made[1]->txt, "Nærum");
    EXPECT_EQ(made[2]->txt, "Ådalen");
    // The first line of the file lands on the clicked position and the later ones below it, with
    // falling yp.
    EXPECT_NEAR(made[0]->xp, at.x(), 1e-9);
    EXPECT_NEAR(made[0]->yp, at.y(), 1e-9);
    EXPECT_NEAR(made[0]->yp - made[2]->yp, 0.7, 1e-9);  // two steps of 0.35
    EXPECT_TRUE(made[1]->selected);
    EXPECT_EQ(numSel, 3);
    EXPECT_EQ(runningCommand.cmdState, pickState);  // each click imports again
    EXPECT_EQ(undoLevel, levels + 1);

    // A file that cannot be read is told and makes nothing.
    resetErrorWindow();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({path(QStringLiteral("mangler.txt"))});
        click(pixel(220, 120));
    }
    EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl ved filen: " + path(QStringLiteral("mangler.txt"))});
    EXPECT_EQ(numTxt, 3);
    EXPECT_EQ(undoLevel, levels + 1);

    // An empty file makes nothing and no undo step.
    const QString empty = path(QStringLiteral("tom.txt"));
    // This file can be opened but holds no lines, unlike the missing one above. An undo step with
    // nothing in it must not be left behind.
    writeLines(empty, {});
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({empty});
        click(pixel(220, 120));
    }
    EXPECT_EQ(numTxt, 3);
    EXPECT_EQ(undoLevel, levels + 1);
}

// Signed area of a ring (shoelace).
double textRingArea(const std::vector<const punkttype *> &ring)
{
    double sum = 0;
    // The modulo joins the last point to the first, so the ring needs no repeated closing point.
    // The sum is positive for a ring running anticlockwise: (0, 0), (1, 0), (1, 1) gives 1, an
    // area of 0.5. An empty ring gives 0.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const punkttype *a = ring[i], *b = ring[(i + 1) % ring.size()];
        sum += a->xp * b->yp - b->xp * a->yp;
    }
    return sum / 2;
}

// Counts the edges crossed by a ray from (x, y) towards larger x; an odd number means inside. For
// the square from (0, 0) to (4, 4) and the point (1, 1), the right edge at x = 4 is crossed and
// the left one at x = 0 is not, so the result is true.
bool textRingContains(const std::vector<const punkttype *> &ring, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const punkttype *a = ring[i], *b = ring[j];
        // The first test is true only if the edge has one end above y and one not, which also
        // keeps level edges from reaching the division by their height of zero. A corner at
        // exactly y counts as not above, so it is not counted twice.
        if ((a->yp > y) != (b->yp > y) && x < (b->xp - a->xp) * (y - a->yp) / (b->yp - a->yp) + a->xp)
            inside = !inside;
    }
    return inside;
}

TEST_F(TextCommands, SplitTurnsAnOIntoAnAreaWithAHole)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    // A text outline has no heights of its own, so the new points are expected to take this
    // default. The odd value tells it from the height of 10 on the existing point.
    defaultZ = 7.5;
    addText("O", 215, 100, 1000, 180, 7);  // ten map units high, centred
    const int levels = undoLevel;
    start("Tilvektor1");
    EXPECT_EQ(runningCommand.cmdState, textToVectorState);
    EXPECT_EQ(runningCommand.act_funktion, "Tekst til vektor");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg tekst");
    click(pixel(215, 100));
    EXPECT_EQ(numTxt, 1);  // the text stays

    // Starts with one open ring. The digit 6 closes a ring and opens the next, while the final 8
    // opens none, so no empty ring is left at the end. The letter O must give exactly two.
    std::vector<std::vector<const punkttype *>> rings(1);
    QString lastDigit;
    const punkttype *p = pktFirst->next;
    ASSERT_NE(p, nullptr);
    const int group = p->grp;
    EXPECT_GT(group, 0);
    for (; p; p = p->next) {
        rings.back().push_back(p);
        EXPECT_EQ(p->grp, group);
        EXPECT_DOUBLE_EQ(p->zp, 7.5);
        QString digit;
        splitGkodDigits(p->pkode, digit);
        QString base;
        getKode(p->pkode, base);
        // Apart from the digit that marks the ends of rings, the points carry the active code and
        // not the K1.0 of the text they come from.
        EXPECT_EQ(base, aktKode);
        if (digit == "6")
            rings.emplace_back();
        lastDigit = digit;
    }
    EXPECT_EQ(lastDigit, "8");
    ASSERT_EQ(rings.size(), 2u);  // the outer ring ends with 6, the inner one with 8
    EXPECT_GT(rings[0].size(), 8u);
    EXPECT_GT(rings[1].size(), 8u);
    const punkttype *inner = rings[1].front();
    // The outlines of a letter do not cross, so one point of the inner ring is enough to place the
    // whole ring inside.
    EXPECT_TRUE(textRingContains(rings[0], inner->xp, inner->yp));
    EXPECT_LT(std::abs(textRingArea(rings[1])), std::abs(textRingArea(rings[0])));
    // The inner ring runs the other way round: a hole.
    EXPECT_LT(textRingArea(rings[0]) * textRingArea(rings[1]), 0);
    // Its points are numbered on from the last point.
    EXPECT_EQ(pktFirst->next->pktnr, "2");
    EXPECT_EQ(undoLevel, levels + 1);

    // New objects drawn next are in no group.
    EXPECT_EQ(aktGrp, 0);
    click(pixel(170, 150));  // nothing there
    EXPECT_EQ(undoLevel, levels + 1);
    key(Qt::Key_Escape);
    // One undo takes away the points of both rings together, leaving the single point of the form.
    undoOnce();
    EXPECT_EQ(numPkt, 1);
}

TEST_F(TextCommands, ALargerZoomGivesMoreVertices)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    txt_type *text = addText("O", 215, 100, 1000, 180, 7);
    const std::size_t coarse = outlineVertices(textOutlinePath(outlineSourceOf(*text))).size();
    // Narrows the view to 40 map units each way around the text at (215, 100). The text itself is
    // unchanged, so any difference in the number of vertices comes from the scale at which its
    // curves are broken into lines.
    curView() = view_type{195.0, 80.0, 235.0, 120.0, 0.0};
    updateView();
    form->redrawMap();
    const std::size_t fine = outlineVertices(textOutlinePath(outlineSourceOf(*text))).size();
    EXPECT_GT(coarse, 0u);
    EXPECT_GT(fine, coarse);
}

TEST_F(TextCommands, SplitOfTheSelectedTextsKeepsTheView)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    addText("O", 215, 100, 1000)->selected = true;
    addText("I", 170, 70, 1000)->selected = true;
    numSel = 2;
    // A copy of the view, taken before the command, so that a changed view cannot change the
    // values it is compared with.
    const view_type before = curView();
    start("Split3");
    EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
    EXPECT_DOUBLE_EQ(curView().ymax, before.ymax);
    std::set<int> groups;
    for (const punkttype *p = pktFirst->next; p; p = p->next)
        groups.insert(p->grp);
    EXPECT_EQ(groups.size(), 2u);  // one group per text
    // The 1 is the point the form started with, and the two outlines must add more than 16
    // vertices to it.
    EXPECT_GT(numPkt, 1 + 16);

    // Flags and counter are cleared together, for texts and points alike, so that nothing selected
    // is left from the first part. The refusal speaks of points although the command also works on
    // texts.
    numSel = 0;
    for (txt_type *t = txtFirst; t; t = t->next)
        t->selected = false;
    for (punkttype *p = pktFirst; p; p = p->next)
        p->selected = false;
    resetErrorWindow();
    start("Split3");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(TextCommands, ACurvedTextLaysOneLetterPerStrokedPiece)
{
    textForm({pointAt("1", "K1.1", 180, 100), pointAt("2", "K1.9", 240, 100)});
    textSize = 500;
    start("Kurvetekst1");
    EXPECT_EQ(runningCommand.cmdState, curveTextState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt i cirkelbue/spline");
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *input = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(input, nullptr);
            if (!input)
                return int(QDialog::Rejected);
            EXPECT_EQ(input->RzMRUComboBox1->currentText().trimmed().toDouble(), 4);  // 500 × 0.008
            input->RzMRUComboBox1->setEditText(QStringLiteral("10"));
            // The click closes the window through its own button, so the entered value is checked
            // as for a user. The handler then passes on the result the window has set.
            input->Button1->click();
            return dialog.result();
        });
        // The second window, for the text, opens after the one for the distance, so its answer is
        // queued second. One click on the map brings up both.
        qeltest::answerInputWindow(dialogs, QStringLiteral("VEJ"));
        click(pixel(200, 100));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const std::vector<const txt_type *> letters = texts();
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0]->txt, "V");
    EXPECT_EQ(letters[2]->txt, "J");
    // Stroked every 10 from (180, 100): the letters start at the stroked
    // point nearest the click, half a step on.
    EXPECT_NEAR(letters[1]->xp - letters[0]->xp, 10, 1e-6);
    EXPECT_NEAR(letters[0]->yp, 100, 1e-9);
    EXPECT_GT(letters[0]->grp, 0);
    // The letters are separate texts but share one group, whose number is above zero, and they
    // count as one undo step.
    EXPECT_EQ(letters[0]->grp, letters[2]->grp);
    EXPECT_DOUBLE_EQ(letters[0]->rot, 360);
    EXPECT_EQ(undoLevel, levels + 1);

    // Too long for the rest of the line: the last letters are dropped.
    resetErrorWindow();
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // The line is 60 long, so at a distance of 10 it has six pieces at most and cannot hold 26
        // letters. The count below also includes the three letters from before.
        click(pixel(200, 100));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(errWinShownMessages().contains("Teksten er afskåret"));
    EXPECT_LT(texts().size(), 3u + 26u);

    // A cancelled text ends the command.
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        click(pixel(200, 100));
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(TextCommands, SinglePicksJoinAndLeaveTheSelection)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    txt_type *text = addText("T", 240, 130);
    QWidget *select = createToolWindow(QStringLiteral("TUdvTFrm"), *form);
    ASSERT_NE(select, nullptr);
    select->findChild<QToolButton *>(QStringLiteral("Vælg punkt"))->click();
    EXPECT_EQ(runningCommand.cmdState, selectPointState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg punkt ...");
    // Points and texts are picked with the same command and counted in the same numSel. The
    // repeated pick of the point must not raise it, so the three clicks give 2.
    click(pixel(200, 100));
    click(pixel(200, 100));  // counted once
    click(pixel(240, 130));
    EXPECT_TRUE(pkt("1")->selected);
    EXPECT_TRUE(text->selected);
    EXPECT_EQ(numSel, 2);

    select->findChild<QToolButton *>(QStringLiteral("Fravælg punkt"))->click();
    EXPECT_EQ(runningCommand.cmdState, deselectPointState);
    click(pixel(240, 130));
    click(pixel(240, 130));  // no longer selected: unchanged
    EXPECT_FALSE(text->selected);
    EXPECT_EQ(numSel, 1);
    click(pixel(200, 100), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(TextCommands, RetTekstIsTheIdleState)
{
    textForm({pointAt("1", "K1.0", 200, 100)});
    start("Stattrib1");
    EXPECT_EQ(runningCommand.cmdState, textAttributeState);
    // Started while another command is running, this item ends that command and leaves no new one
    // in its place.
    start("Rettekst1");
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace

namespace {

// An empty fixture that gives these tests a suite name of their own. They open the form with
// measureForm() directly, without the text settings that textForm() makes.
class TextSymbols : public qeltest::MeasureCommandTest {};

TEST_F(TextSymbols, APickedPointGivesTheOutlineOfItsSymbol)
{
    measureForm({pointAt("1", "K1.0", 200, 100)});
    // Worked out before the command runs, at the same view, so it can serve as the expected
    // result: each outline vertex must become one new point beside the original.
    const QPainterPath symbol = symbolOutlinePath(*pktFirst);
    ASSERT_FALSE(symbol.isEmpty());
    const std::vector<OutlineVertex> outline = outlineVertices(symbol);
    start("Tilvektor1");
    click(pixel(200, 100));
    ASSERT_EQ(numPkt, 1 + int(outline.size()));
    const QRectF around = symbol.boundingRect();
    int px = 0, py = 0;
    worldToScreen(200, 100, px, py);
    // The outline is in screen coordinates, so the point is converted before the comparison. The
    // rectangle is widened by one pixel on each side to allow for the rounding to whole pixels.
    EXPECT_TRUE(around.adjusted(-1, -1, 1, 1).contains(QPointF(px, py)));  // drawn where the point is
    QString digit;
    splitGkodDigits(pktLast->pkode, digit);
    EXPECT_EQ(digit, "8");
    // The first and the last new point have the same group, and the last carries the 8 that ends
    // the outline.
    EXPECT_EQ(pktLast->grp, pktFirst->next->grp);
    EXPECT_GT(pktLast->grp, 0);
}

}  // namespace

namespace {

// An empty fixture like the one above, with the text size set in the test itself.
class TextOnCurves : public qeltest::MeasureCommandTest {};

TEST_F(TextOnCurves, LettersFollowAnArc)
{
    // The arc from (200, 100) over (220, 120) to (240, 100): centre (220, 100), radius 20.
    measureForm({pointAt("1", "K1.3", 200, 100), pointAt("2", "K1.3", 220, 120), pointAt("3", "K1.9", 240, 100)});
    textSize = 500;
    start("Kurvetekst1");
    {
        qeltest::ScriptedDialogs dialogs;
        // The distance between the stroked points comes first, then the word. At 4 the arc, about
        // 62.8 long, has room for the three letters from its top onwards.
        qeltest::answerInputWindow(dialogs, QStringLiteral("4"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("BUE"));
        click(pixel(220, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    std::vector<const txt_type *> letters;
    for (const txt_type *t = txtFirst; t; t = t->next)
        letters.push_back(t);
    ASSERT_EQ(letters.size(), 3u);
    double previousX = 200;
    for (const txt_type *letter : letters) {
        // A letter sits at the middle of a chord, slightly inside the arc. For a chord of 4 in a
        // radius of 20 that is √(20² - 2²), about 19.90 from the centre, hence the limits 19.8 and
        // 20.0.
        const double fromCentre = std::hypot(letter->xp - 220, letter->yp - 100);
        EXPECT_GT(fromCentre, 19.8) << letter->txt.toStdString();
        EXPECT_LT(fromCentre, 20.0) << letter->txt.toStdString();
        // The arc runs over the top from x = 200 to x = 240, so x grows all the way along it.
        // Starting from 200, each letter must lie further right than the one before, which also
        // shows that the word is not reversed.
        EXPECT_GT(letter->xp, previousX);  // along the arc towards its end
        previousX = letter->xp;
    }
}

}  // namespace
