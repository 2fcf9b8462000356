/*
 * Drives snapping and "Autoberegn1" through a real main window, with the hooks and menu items as
 * entry points. The first test sets the shared globals directly and reads the answer back through
 * the hooks. The other two append points to the document's list, script the modal question before
 * triggering the menu item, since the trigger blocks on it, and then check the list, the undo
 * entry and the error messages.
 */
#include "support/mainwindowfixture.h"

#include "core/confirmwindows.h"
#include "core/pointvalues.h"
#include "core/snapchoices.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

using SnapCommands = qeltest::MainWindowTest;

TEST_F(SnapCommands, TheSnapWindowsReachTheMainWindow)
{
    TTyxMainForm &main = createForm();
    const MainWindowHooks &hooks = mainWindowHooks();
    // Both hooks are called below, so an unset one has to end the test here.
    ASSERT_TRUE(hooks.snapZChanged && hooks.snapAngleAllowed);
    // On and then off, so a menu tick stuck in either position fails.
    for (const bool on : {true, false}) {
        snapZ = on;
        hooks.snapZChanged();
        EXPECT_EQ(main.menus.isChecked("SnapZ1"), on);
    }
    struct Case {
        int state, subState, kind;
        bool allowed;
    };
    // The same kind can differ by state: kind 2 is allowed while moving an object but not while
    // drawing, and kind 1 in drawing only without a sub-state.
    const Case cases[] = {{editState, editSub::copyObject, 0, true},    {editState, editSub::moveObject, 2, true},
                          {editState, editSub::copySelected, 0, false}, {drawState, noSubState, 1, true},
                          {drawState, noSubState, 2, false},            {drawState, 1, 1, false},
                          {idleState, noSubState, 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.subState << " kind " << c.kind);
        runningCommand.cmdState = c.state;
        runningCommand.cmdSubState = c.subState;
        runningCommand.new_type = c.kind;
        EXPECT_EQ(hooks.snapAngleAllowed(), c.allowed);
    }
}

TEST_F(SnapCommands, AutoBeregnExpandsTheShorthandsOnceWithUndo)
{
    TTyxMainForm &main = createForm();
    ASSERT_TRUE(main.menus.isConnected("Autoberegn1"));
    // Counted before the three points are added, so the expected + 4 is those three and one point
    // made by the command.
    const int before = numPkt;
    for (const auto &[nr, x, y] : {std::tuple{"20", 0.0, 0.0}, std::tuple{"21", 10.0, 0.0}, std::tuple{"22", 10.0, 5.0}})
        qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("K1.12"), x, y);
    // Cleared after the points are in, so the true checked below comes from the command.
    dataChanged = false;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TacceptForm *>(&dialog);
        EXPECT_EQ(window->Edit2->text(), QStringLiteral("Sæt ") + trimBlanks(headPktnr) +
                                             QStringLiteral(" til \"-\" (orto. pkt.)?"));
        window->NejButton->click();
        return dialog.result();
    });
    main.menus.item("Autoberegn1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(numPkt, before + 4);
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("23"));
    EXPECT_EQ(pktLast->pkode, QStringLiteral("K1.8"));
    EXPECT_TRUE(dataChanged);
    // Level 0 would mean no undo step to look up, so the test stops before indexing.
    ASSERT_GT(undoLevel, 0);
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel)], QStringLiteral("Auto beregn"));

    runningCommand.drawingOpen = true;  // refused while a drawing is open
    main.menus.item("Autoberegn1")->trigger();
    EXPECT_EQ(numPkt, before + 4);
    runningCommand.drawingOpen = false;
}

TEST_F(SnapCommands, AutoBeregnSaysWhereARadiusIsTooSmall)
{
    TTyxMainForm &main = createForm();
    punkttype *first = qeltest::appendPoint(QStringLiteral("30"), QStringLiteral("K3.31"), 0.0, 0.0);
    // A radius of 4 reaches across 8 at most, less than the chord of 10 to the next point.
    setValues(*first, PointValues{.rval1 = 4.0});
    qeltest::appendPoint(QStringLiteral("31"), QStringLiteral("K3.31"), 10.0, 0.0);  // a chord of 10
    // Here the count includes both points, so an unchanged number means nothing was added.
    const int before = numPkt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        qobject_cast<TacceptForm *>(&dialog)->NejButton->click();
        return dialog.result();
    });
    main.menus.item("Autoberegn1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    // The message names the chord's end point, 31, though the radius was set on 30.
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Fejl: R for lille: (31)        4.000")});
    EXPECT_EQ(numPkt, before);
}

}  // namespace
