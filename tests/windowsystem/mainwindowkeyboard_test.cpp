// The main window keeps the keyboard for the map's work, under the window
// manager with keys sent through the X server as a user types them: the
// code box has it at start, the tool bar's buttons never take it (Space
// and Enter press none of them), the window's own keys (the arrows, Page
// Up and Page Down, Esc) work whichever of its controls has it, the menu
// bar walked by Alt and a letter gives it back on the second Esc, and a
// window closing gives it back to the window's control, not to a tool
// button or the menu bar.

#include "windowsystem/programwindowfixture.h"
#include "windowsystem/watchedprogram.h"

#include "engine/viewwindows.h"
#include "platform/dialogs.h"
#include "platform/keyboardhandover.h"
#include "platform/windowplace.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t spaceKey = 0x20;
constexpr uint32_t leftKey = 0xff51;
constexpr uint32_t pageDownKey = 0xff56;

// The control of the main window with the keyboard, for a message.
QString keyboardAt()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nowhere");
    return QStringLiteral("%1 %2 in %3")
        .arg(QLatin1String(focus->metaObject()->className()), focus->objectName(), focus->window()->windowTitle());
}

// The keyboard is in one of the main window's own controls: neither a
// tool button nor the menu bar.
bool keyboardAtHome(const TTyxMainForm &main)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == &main && !qobject_cast<const QToolButton *>(focus) &&
           !qobject_cast<const QMenuBar *>(focus);
}

class MainWindowKeyboard : public qeltest::ProgramWindowTest {
protected:
    // The main window shown and given the keyboard as start-up does.
    TTyxMainForm &startedWindow()
    {
        TTyxMainForm &main = mainWindow();
        platform::returnKeyboardTo(main);
        EXPECT_TRUE(keyboardStaysIn(main));
        return main;
    }
};

TEST_F(MainWindowKeyboard, NoToolButtonTakesTheKeyboard)
{
    TTyxMainForm &main = startedWindow();
    const QList<QToolButton *> buttons = main.ToolBar1->findChildren<QToolButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton *button : buttons)
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << qPrintable(button->objectName());
    EXPECT_EQ(QApplication::focusWidget(), main.ComboBox2) << qPrintable(keyboardAt());
    // Tab stays among the window's controls.
    for (int i = 0; i < 3; ++i) {
        desktop.key(tabKey);
        QTest::qWait(50);
        EXPECT_TRUE(keyboardAtHome(main)) << qPrintable(keyboardAt());
    }
}

// The arrows pan, Page Down zooms in and Esc ends the command with the
// keyboard in the code box, as on the map.
TEST_F(MainWindowKeyboard, TheWindowsKeysWorkWithTheKeyboardInTheCodeBox)
{
    TTyxMainForm &main = startedWindow();
    ASSERT_EQ(QApplication::focusWidget(), main.ComboBox2) << qPrintable(keyboardAt());
    const int codeBefore = main.ComboBox2->currentIndex();
    const view_type before = curView();
    const double width = before.xmax - before.xmin;
    desktop.key(leftKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return curView().xmin != before.xmin; }, waitMs));
    // The map goes half a view to the left: what stood right of the middle
    // comes to the middle.
    EXPECT_NEAR(curView().xmin, before.xmin + width / 2, 1e-6 * width);
    EXPECT_EQ(main.ComboBox2->currentIndex(), codeBefore);
    desktop.key(pageDownKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return curView().xmax - curView().xmin < 0.75 * width; }, waitMs));
    EXPECT_NEAR(curView().xmax - curView().xmin, width / 2, 1e-6 * width);

    start("Afstand1");
    ASSERT_NE(runningCommand.cmdState, idleState);
    platform::returnKeyboardTo(main);
    ASSERT_TRUE(keyboardStaysIn(main));
    desktop.key(escapeKey);
    EXPECT_TRUE(QTest::qWaitFor([] { return runningCommand.cmdState == idleState; }, waitMs));
}

// Alt+F opens "Filer", the first Esc closes it, the second gives the
// keyboard back to the code box: a letter typed then opens no menu.
TEST_F(MainWindowKeyboard, TheSecondEscLeavesTheMenuBar)
{
    TTyxMainForm &main = startedWindow();
    desktop.chord(altKey, 'f');
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, waitMs));
    desktop.key(escapeKey);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, waitMs));
    desktop.key(escapeKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyboardAtHome(main); }, waitMs)) << qPrintable(keyboardAt());
    desktop.key('a');
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened by a letter typed for the map";
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    EXPECT_TRUE(keyboardAtHome(main)) << qPrintable(keyboardAt());
}

// A window opened from a menu by the keyboard (Alt+F, an item marked,
// Enter) gives the keyboard back to the window's control as it closes.
TEST_F(MainWindowKeyboard, AWindowOpenedFromTheMenuGivesTheKeyboardBackHome)
{
    TTyxMainForm &main = startedWindow();
    QMenu *files = main.menus.menu(QStringLiteral("Filer1"));
    ASSERT_NE(files, nullptr);
    QPointer<QDialog> shown;
    platform::DialogHandler forReal;  // Qt's own modal loop, the window shown
    platform::DialogHandler *previous = &platform::dialogHandler();
    platform::setDialogHandler(&forReal);
    QAction *item = files->addAction(QStringLiteral("Vindue"));
    bool hadKeyboard = false;
    QObject::connect(item, &QAction::triggered, &main, [&] {
        QDialog dialog(&main);
        dialog.setWindowTitle(QStringLiteral("Vindue"));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLineEdit(&dialog));
        shown = &dialog;
        // In the window's own modal loop: Esc closes it once it has the
        // keyboard.
        QTimer::singleShot(0, &dialog, [&] {
            hadKeyboard = framed(dialog) && keyboardIn(dialog);
            desktop.key(escapeKey);
            if (!QTest::qWaitFor([&] { return !dialog.isVisible(); }, waitMs))
                dialog.reject();
        });
        platform::runModal(dialog);
    });
    desktop.chord(altKey, 'f');
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == files; }, waitMs));
    files->setActiveAction(item);
    desktop.key(returnKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hadKeyboard && !shown; }, waitMs));
    delete item;
    platform::setDialogHandler(previous);
    EXPECT_TRUE(keyboardStaysIn(main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyboardAtHome(main); }, waitMs)) << qPrintable(keyboardAt());
    desktop.key('a');
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened by a letter typed for the map";
    if (QWidget *open = QApplication::activePopupWidget())
        open->close();
}

// Tyxmain as the user starts it on the sample: Space and Enter, typed
// before anything else, leave demo.pkt open (the button "Ny" would have
// replaced it by a new document).
class TyxmainKeyboardAtStart : public qeltest::WatchedProgram {
protected:
    TyxmainKeyboardAtStart() : WatchedProgram(QStringLiteral("tyxmain"), tyxTraceMarker) {}
};

TEST_F(TyxmainKeyboardAtStart, SpaceAndEnterPressNoToolButton)
{
    const auto isMain = [](const QString &title) { return title.startsWith(mainCaptionPrefix); };
    start({project(), QStringLiteral("demo.pkt")}, onTheDisplay(), [] {});
    ASSERT_TRUE(waitFor(
        [&] {
            const QList<qeltest::ClientWindow> now = windows();
            const int main = indexOf(now, isMain);
            return main >= 0 && clients.active() == now[main].id;
        },
        30000))
        << ended() << ": " << titles().toStdString();
    // The start-up is done: the window has had the keyboard a moment.
    m_process->waitForFinished(1000);
    for (const uint32_t key : {spaceKey, returnKey, spaceKey}) {
        desktop.key(key);
        m_process->waitForFinished(300);
    }
    m_process->waitForFinished(1000);
    const QList<qeltest::ClientWindow> now = windows();
    const int main = indexOf(now, isMain);
    ASSERT_GE(main, 0) << ended() << ": " << titles().toStdString();
    EXPECT_TRUE(now[main].title.endsWith(QStringLiteral("demo.pkt"))) << titles().toStdString();
    EXPECT_EQ(indexOf(now, [](const QString &title) { return title.endsWith(QStringLiteral("uden_navn.pkt")); }), -1)
        << titles().toStdString();
}

}  // namespace
