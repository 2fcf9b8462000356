// The keyboard in the tool windows and in the windows with menus of their
// own, as the window manager hands it on: keys go through the X server as
// a user's do.
// - Every tool window opened by its menu item: one shown to type a value
//   in ("Kote", "Symbol rotation") takes the keyboard, in its field, and
//   Enter gives it back to the main window; the others leave it there.
// - "Aktiv kote" by Ctrl+H from the map: what is typed next is the height.
// - In the WMS, WFS and WCS lists and "Billeder", Alt and the &-letter of
//   one of the window's menus opens that menu, not the main window's
//   ("&Funktioner", not "&Filer"); where a menu and a button share a
//   letter ("&Liste" and "&Luk"), each press moves on to the next of them,
//   and none is pressed.

#include "windowsystem/programwindowfixture.h"

#include "core/records.h"
#include "mainwindow/mapimage.h"
#include "params/tyxpar.h"
#include "support/menuletters.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindows.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using qeltest::letterOf;
using qeltest::plainCaption;

// A field of the window's own that the user types in: a line edit that is
// not the edit of a spin box or a combo box.
QLineEdit *typedField(QWidget &window)
{
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (edit->window() == &window && edit->isVisible() && !edit->isReadOnly() &&
            !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
            !qobject_cast<QComboBox *>(edit->parentWidget()))
            return edit;
    return nullptr;
}

QMenuBar *menuBarOfWindow(QWidget &window)
{
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        if (bar->window() == &window && bar->isVisible())
            return bar;
    return nullptr;
}

class MenusOnTheDesktop : public qeltest::ProgramWindowTest {
protected:
    // The keyboard is the main window's for a moment, in the X server and
    // in the program: the window opened did not take it.
    bool keyboardLeftIn(const QWidget &main)
    {
        QTest::qWait(300);
        return keyboardStaysIn(main);
    }

    static QString openMenuTitle()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu ? plainCaption(menu->title()) : QString();
    }
};

// Each tool window through its menu item, with the keyboard in the map.
TEST_F(MenusOnTheDesktop, AToolWindowOpenedToTypeAValueTakesTheKeyboardAndEnterGivesItBack)
{
    TTyxMainForm &main = mainWindow();
    createToolWindows(main);
    int typedIn = 0;
    int left = 0;
    for (const QString &name : toolWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        auto *window = findToolWindow(main, name);
        ASSERT_NE(window, nullptr);
        QAction *opener = main.menus.item(window->setup().opener);
        ASSERT_NE(opener, nullptr) << "no menu item opens it";
        keyboardInTheMap(main);
        opener->trigger();
        ASSERT_TRUE(framed(*window));
        QLineEdit *field = typedField(*window);
        if (!field) {
            ++left;
            EXPECT_TRUE(keyboardLeftIn(main)) << "the keyboard went to the tool window";
            window->hide();
            continue;
        }
        ++typedIn;
        ASSERT_TRUE(keyboardStaysIn(*window)) << "the keyboard stayed in the map";
        EXPECT_EQ(QApplication::focusWidget(), field);
        // The value shown is replaced by what is typed.
        desktop.type(QStringLiteral("7"));
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->text() == QStringLiteral("7"); }, waitMs))
            << qPrintable(field->text());
        desktop.key(returnKey);
        EXPECT_TRUE(keyboardStaysIn(main)) << "Enter did not give the keyboard back";
        EXPECT_EQ(field->text().toDouble(), 7.0) << qPrintable(field->text());
        window->hide();
    }
    // "Kote" and "Symbol rotation"; the eleven of "Menuer".
    EXPECT_EQ(typedIn, 2);
    EXPECT_EQ(left, 11);
}

// Ctrl+H with the keyboard in the map, then 12,5 and Enter: the active
// height is 12.5 and the keyboard is back in the main window.
TEST_F(MenusOnTheDesktop, AktivKoteByCtrlHTakesWhatIsTypedNext)
{
    TTyxMainForm &main = mainWindow();
    createToolWindows(main);
    auto *kote = dynamic_cast<TKoteFrm *>(findToolWindow(main, QStringLiteral("TKoteFrm")));
    ASSERT_NE(kote, nullptr);
    defaultZ = undefReal;
    keyboardInTheMap(main);
    desktop.chord(controlKey, 'h');
    ASSERT_TRUE(QTest::qWaitFor([kote] { return kote->isVisible(); }, waitMs)) << "Ctrl+H opened no Kote";
    ASSERT_TRUE(framed(*kote));
    ASSERT_TRUE(keyboardStaysIn(*kote)) << "Kote opened without the keyboard";
    desktop.type(QStringLiteral("12,5"));
    EXPECT_TRUE(QTest::qWaitFor([kote] { return kote->Edit1->text() == QStringLiteral("12.5"); }, waitMs))
        << qPrintable(kote->Edit1->text());
    desktop.key(returnKey);
    EXPECT_TRUE(keyboardStaysIn(main));
    EXPECT_DOUBLE_EQ(defaultZ, 12.5);
    kote->hide();
}

// Each letter of the window's menus, pressed with Alt as often as menus
// and buttons of the window have it.
TEST_F(MenusOnTheDesktop, TheLettersOfAWindowsOwnMenusOpenThoseMenus)
{
    TTyxMainForm &main = mainWindow();
    int windows = 0;
    int shared = 0;
    for (const char *item : {"WEBMapServer1", "WFSadmin1", "WCSadmin1", "Billede2"}) {
        SCOPED_TRACE(item);
        keyboardInTheMap(main);
        main.menus.item(QLatin1String(item))->trigger();
        // The one window with a menu bar of its own on the screen: each is
        // hidden again after its look.
        QPointer<QWidget> window;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w != &main && w->isVisible() && menuBarOfWindow(*w))
                        window = w;
                return window != nullptr;
            },
            waitMs));
        ASSERT_TRUE(framed(*window));
        ASSERT_TRUE(keyboardStaysIn(*window)) << qPrintable(window->windowTitle()) << " opened without the keyboard";
        ++windows;
        QMenuBar *bar = menuBarOfWindow(*window);
        std::set<QString> letters;
        for (QAction *title : bar->actions())
            if (title->menu() && title->isVisible() && title->isEnabled() && !letterOf(title->text()).isEmpty())
                letters.insert(letterOf(title->text()));
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            button->blockSignals(true);
            buttons.emplace_back(button);
        }
        for (const QString &letter : letters) {
            SCOPED_TRACE(letter.toStdString());
            // What the letter reaches: the menus first, then the buttons.
            QStringList holders;
            for (QAction *title : bar->actions())
                if (title->menu() && title->isVisible() && title->isEnabled() && letterOf(title->text()) == letter)
                    holders << plainCaption(title->text());
            for (const QPointer<QAbstractButton> &button : buttons)
                if (button->window() == window && button->isVisible() && button->isEnabled() &&
                    !qobject_cast<QToolButton *>(button) && letterOf(button->text()) == letter)
                    holders << plainCaption(button->text());
            if (holders.size() > 1)
                ++shared;
            QStringList reached;
            for (qsizetype press = 0; press < holders.size(); ++press) {
                desktop.chord(altKey, letter.toLower()[0].unicode());
                // A menu opens, or a button takes the keyboard.
                QString now;
                static_cast<void>(QTest::qWaitFor(
                    [&] {
                        now = openMenuTitle();
                        if (now.isEmpty())
                            if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
                                button && button->window() == window)
                                now = plainCaption(button->text());
                        return holders.contains(now) && !reached.contains(now);
                    },
                    waitMs));
                reached << now;
                for (const QPointer<QAbstractButton> &button : buttons)
                    EXPECT_FALSE(button && button->isDown()) << "Alt+" << qPrintable(letter) << " pressed "
                                                              << qPrintable(plainCaption(button->text()));
                ASSERT_TRUE(window && window->isVisible()) << "Alt+" << qPrintable(letter) << " closed the window";
            }
            QStringList sortedReached = reached;
            sortedReached.sort();
            QStringList sortedHolders = holders;
            sortedHolders.sort();
            EXPECT_EQ(sortedReached, sortedHolders) << "reached in turn: " << qPrintable(reached.join(", "));
            if (QApplication::activePopupWidget()) {
                desktop.key(escapeKey);
                EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, waitMs));
            }
        }
        for (const QPointer<QAbstractButton> &button : buttons)
            if (button)
                button->blockSignals(false);
        window->hide();
    }
    EXPECT_EQ(windows, 4);
    // "&Liste" and "&Luk" of the three lists.
    EXPECT_EQ(shared, 3);
}

}  // namespace
