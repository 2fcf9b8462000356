/*
 * Feeds vertices to the drawing commands from typed values instead of clicks. A test starts a menu
 * command, queues a scripted answer for the next modal dialog and then triggers "Indtast1" or the
 * key I; the answer has to be queued first because the dialog runs inside that call. Depending on
 * the drawing, the dialog asks for coordinates or for a distance square to a reference line.
 * Results are read from the tail of the global point list, and the tests that loop over cases drop
 * the form and the lists after each round.
 */
#include "support/commandmachinefixture.h"

#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "core/snapchoices.h"
#include "core/texthelpers.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/drawstate.h"
#include "windows/getcoordform.h"
#include "commands/keyedentry.h"
#include "support/filebytes.h"
#include "support/inputanswers.h"
#include "support/scripteddialogs.h"
#include "support/testdata.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cmath>

namespace {

class KeyedEntry : public qeltest::CommandMachineTest {
protected:
    // Snapping is off so that vertices land where the mouse or the typed values put them; the test
    // that needs a snapped point turns it on again afterwards.
    TTyxMainForm &entryForm()
    {
        TTyxMainForm &main = shownForm();
        snapPkts = false;
        snapLines = false;
        runningCommand.autoAcceptOn = true;
        return main;
    }

    void start(const char *item) { form->menus.item(QLatin1String(item))->trigger(); }
    void typeEntry() { form->popupItems.value(QStringLiteral("Indtast1"))->trigger(); }

    // The next coordinate dialog: what it shows, then the typed values.
    static void answerCoordinates(qeltest::ScriptedDialogs &dialogs, QStringList *shown, const QString &first,
                                  const QString &second, const QString &height = {}, bool accept = true)
    {
        // Captured by value, as the strings may be temporaries that are gone when the dialog
        // opens. The list behind shown is still reached through its pointer and has to live until
        // then.
        dialogs.onModal([=](QDialog &dialog) {
            auto *coord = qobject_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coord, nullptr);
            if (!coord)
                return int(QDialog::Rejected);
            EXPECT_EQ(coord->windowTitle(), "Indtast");
            // isHidden() reads the field's own flag, whereas isVisible() would also be false while
            // the dialog itself is not on screen.
            if (shown)
                *shown = {coord->Edit3->text(), coord->Edit4->text(), coord->Edit5->isHidden() ? "-" : coord->Edit5->text()};
            coord->Edit3->setText(first);
            coord->Edit4->setText(second);
            if (!height.isEmpty())
                coord->Edit5->setText(height);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }
};

TEST_F(KeyedEntry, CoordinatesAreShownAndTakenInTheAxisOrder)
{
    struct Case {
        const char *order;
        // The fields for the internal position (x, y) = (-12.5, 34.25).
        const char *first, *second;
    };
    // Internal x grows towards west: -12.5 is shown unchanged under W and as 12.500 under E. The
    // order of the letters decides the order of the fields, so EN puts the x value first.
    const Case cases[] = {
        {"NW", "34.250", "-12.500"},
        {"NE", "34.250", "12.500"},
        {"EN", "12.500", "34.250"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        entryForm();
        axisOrder = QLatin1String(c.order);
        defaultZ = 7.5;
        start("Punkt1");
        const QPoint at(250, 260);
        QTest::mouseMove(&map(), at);
        const QPointF mouseWorld = world(at);

        // The shown values typed back put the point on the mouse position.
        qeltest::ScriptedDialogs dialogs;
        QStringList shown;
        dialogs.onModal([&](QDialog &dialog) {
            auto &coord = static_cast<TgetCoordF &>(dialog);
            shown = {coord.Edit3->text(), coord.Edit4->text(), coord.Edit5->text()};
            return int(QDialog::Accepted);
        });
        typeEntry();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[2], "7.500");
        // The fields show three decimals, so taking them back can move the point by up to 0.0005
        // on each axis. The values typed further down are exact and get the tight bound.
        EXPECT_NEAR(pktLast->xp, mouseWorld.x(), 0.001);
        EXPECT_NEAR(pktLast->yp, mouseWorld.y(), 0.001);
        EXPECT_NEAR(pktLast->zp, 7.5, 1e-9);
        EXPECT_EQ(pktLast->pkode, "K1.0");
        EXPECT_FALSE(runningCommand.drawingOpen);  // a lone point leaves no drawing open

        // Typed values in the order of the coordinate system.
        answerCoordinates(dialogs, nullptr, QLatin1String(c.first), QLatin1String(c.second), "2");
        typeEntry();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_NEAR(pktLast->xp, -12.5, 1e-9);
        EXPECT_NEAR(pktLast->yp, 34.25, 1e-9);
        EXPECT_NEAR(pktLast->zp, 2, 1e-9);
        form.reset();
        resetObjectLists();
    }
}

TEST_F(KeyedEntry, ALineKeyedByCoordinatesIsSavedAsExpected)
{
    TTyxMainForm &main = entryForm();
    defaultZ = undefReal;
    start("Linie1");
    qeltest::ScriptedDialogs dialogs;
    QStringList shown;
    answerCoordinates(dialogs, &shown, "205.000", "120.000");
    typeEntry();
    EXPECT_EQ(shown.value(2), "-");  // no active height: no height field
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(main.statusPanelText(1), " 2. pkt (Afbryd med højreklik)");
    answerCoordinates(dialogs, nullptr, "215.5", "130.25");
    typeEntry();
    // "Linie1" ends by itself at the second vertex, which gets the end code K1.9; no Esc is
    // needed.
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(pktLast->pkode, "K1.9");

    // A cancelled dialog changes nothing.
    const int before = numPkt;
    answerCoordinates(dialogs, nullptr, "1", "2", {}, false);
    typeEntry();
    EXPECT_EQ(numPkt, before);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_TRUE(dialogs.allAnswered());

    main.menus.item("Save1")->trigger();
    EXPECT_TRUE(QFile::exists(path("data.bak")));
    // The objects as written (the header lines carry the date and view).
    QByteArrayList objects;
    // split() leaves an empty piece after the final newline; it is dropped here, and the newline
    // is put back in the comparison below.
    for (const QByteArray &line : qeltest::fileBytes(pointFile()).split('\n'))
        if (!line.startsWith(" 8 ") && !line.isEmpty())
            objects << line;
    EXPECT_EQ(objects.join('\n') + '\n', qeltest::fileBytes(qeltest::dataPath("drawn_line.pkt")));
}

TEST_F(KeyedEntry, TypedCoordinatesAreEnteredWithEnterFromTheLastField)
{
    // With and without the height field: Enter in the last field shown
    // takes the keyboard to "&OK", and Enter there puts the vertex in, as
    // keyed through the real dialog.
    struct Case {
        double height;  // undefReal: no height field
        int enters;     // Enter after the first value, the second and the height
    };
    for (const Case &c : {Case{undefReal, 2}, Case{4.25, 3}}) {
        SCOPED_TRACE(c.enters);
        entryForm();
        axisOrder = QStringLiteral("NW");  // first field internal y, second internal x
        defaultZ = c.height;
        start("Linieflge1");
        const QPoint first(200, 200);
        QTest::mouseMove(&map(), first);
        // A clicked first vertex opens the line string, so the keyed one is added to a drawing in
        // progress.
        click(first);
        ASSERT_TRUE(runningCommand.drawingOpen);
        const int before = numPkt;

        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            auto *coord = qobject_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coord, nullptr);
            if (!coord)
                return int(QDialog::Rejected);
            coord->show();
            // Qt gives keyboard focus only within the active window, so without this the
            // hasFocus() checks would fail.
            QApplication::setActiveWindow(coord);
            EXPECT_TRUE(QTest::qWaitForWindowActive(coord));
            auto typeField = [](QLineEdit *edit, const char *text) {
                edit->setFocus();
                // Selecting first makes the typed text replace the suggested value instead of
                // being inserted into it.
                edit->selectAll();
                QTest::keyClicks(edit, QLatin1String(text));
                QTest::keyClick(edit, Qt::Key_Return);
            };
            typeField(coord->Edit3, "120.5");
            EXPECT_TRUE(coord->isVisible()) << "Enter in the first field moves on";
            typeField(coord->Edit4, "210.25");
            // The height is left as suggested from defaultZ, 4.25, so Enter here only moves the
            // focus on. Without the height field, Enter in Edit4 has already reached OK.
            if (c.enters == 3) {
                EXPECT_TRUE(coord->Edit5->hasFocus());
                QTest::keyClick(coord->Edit5, Qt::Key_Return);
            }
            EXPECT_TRUE(coord->isVisible()) << "Enter in the last field goes on to OK";
            EXPECT_TRUE(coord->OKButton->hasFocus());
            QTest::keyClick(coord->OKButton, Qt::Key_Return);
            EXPECT_FALSE(coord->isVisible()) << "Enter on OK accepts";
            return coord->result();
        });
        key(Qt::Key_I);
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_EQ(numPkt, before + 1);
        EXPECT_NEAR(pktLast->xp, 210.25, 1e-9);
        EXPECT_NEAR(pktLast->yp, 120.5, 1e-9);
        if (isUndef(c.height))
            EXPECT_TRUE(isUndef(pktLast->zp));
        else
            EXPECT_NEAR(pktLast->zp, c.height, 1e-9);
        EXPECT_TRUE(runningCommand.drawingOpen);  // the line string goes on
        key(Qt::Key_Escape);  // "Afbryd"
        EXPECT_FALSE(runningCommand.drawingOpen);
        form.reset();
        resetObjectLists();
    }
}

TEST_F(KeyedEntry, ADistanceContinuesAtARightAngleOnTheMouseSide)
{
    entryForm();
    // With retVinkel on and two vertices down, the entry asks for a single length. The direction
    // is square to the last leg, and the mouse only picks the side.
    runningCommand.retVinkel = true;
    start("Flade1");
    const QPoint a(200, 200), b(300, 200);
    for (const QPoint &at : {a, b}) {
        QTest::mouseMove(&map(), at);
        click(at);
    }
    // The mouse below the leg a-b (pixels grow downwards).
    const QPoint mouseAt(320, 260);
    QTest::mouseMove(&map(), mouseAt);
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, "12.5");
    typeEntry();
    EXPECT_TRUE(dialogs.allAnswered());
    const QPointF wa = world(a), wb = world(b), mouseWorld = world(mouseAt);
    const double legX = wb.x() - wa.x(), legY = wb.y() - wa.y();
    const double dx = pktLast->xp - wb.x(), dy = pktLast->yp - wb.y();
    EXPECT_NEAR(std::hypot(dx, dy), 12.5, 1e-9);
    // A zero dot product means square to the leg. The tolerance is wider than for the length
    // because the product scales with the length of the leg.
    EXPECT_NEAR(dx * legX + dy * legY, 0, 1e-6);
    // On the side of the mouse.
    const double sideNew = legX * dy - legY * dx;
    const double sideMouse = legX * (mouseWorld.y() - wa.y()) - legY * (mouseWorld.x() - wa.x());
    // Both are cross products with the leg, whose sign tells the side. Equal signs give a positive
    // product, whichever way the screen and world axes run.
    EXPECT_GT(sideNew * sideMouse, 0);
    EXPECT_EQ(numWork, 3);
    // The band starts on the new vertex.
    int px = 0, py = 0;
    worldToScreen(pktLast->xp, pktLast->yp, px, py);
    EXPECT_EQ(band().anchorPx, QPoint(px, py));
}

TEST_F(KeyedEntry, ALineFromASnappedPointTakesItsSecondVertexAsADistance)
{
    entryForm();
    runningCommand.retVinkel = true;
    snapPkts = true;
    // Point 3 ends the line 2-3: the new line starts square to it there.
    const punkttype *two = pktFirst->next;
    const punkttype *three = two->next;
    int px = 0, py = 0;
    worldToScreen(three->xp, three->yp, px, py);
    start("Linie1");
    QTest::mouseMove(&map(), QPoint(px, py));
    click(QPoint(px, py));
    // The snap on the end of 2-3 sets a reference for the right angle. Without it, a drawing with
    // one vertex has no leg of its own to be square to.
    ASSERT_TRUE(drawDraftOf(form->commandTable)->lockRefSet);
    const QPoint mouseAt(px + 40, py + 30);
    QTest::mouseMove(&map(), mouseAt);
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, "4");
    typeEntry();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(pktLast->pkode, "K1.9");
    EXPECT_FALSE(runningCommand.drawingOpen);
    const double dx = pktLast->xp - three->xp, dy = pktLast->yp - three->yp;
    EXPECT_NEAR(std::hypot(dx, dy), 4, 1e-9);
    EXPECT_NEAR(dx * (three->xp - two->xp) + dy * (three->yp - two->yp), 0, 1e-6);
}

TEST_F(KeyedEntry, OtherStatesTakeNoEntry)
{
    TTyxMainForm &main = entryForm();
    resetErrorWindow();
    // Called directly in the idle state, since no command was started. The refusal is a message in
    // the error window, and no dialog answer is queued.
    Indtast1Click(main.commandContext());
    EXPECT_EQ(errWinShownMessages(), QStringList({"Indtastning ikke understøttet"}));
    // Picking a point to edit: no entry and no message.
    resetErrorWindow();
    main.setState(editState, editSub::copySelected);
    Indtast1Click(main.commandContext());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

}  // namespace
