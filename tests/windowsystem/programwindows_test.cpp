// The program's own windows under a window manager: Tyxmain's main window
// with its "Kote" window, used with the mouse and the keyboard through the
// X server as a user uses them.

#include "windowsystem/programwindowfixture.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindows.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ProgramWindows : public qeltest::ProgramWindowTest {
protected:
    // Tyxmain's main window with its tool windows, as start-up makes them,
    // framed by the window manager.
    TTyxMainForm &mainWindow()
    {
        TTyxMainForm &main = shownForm();
        createToolWindows(main);
        expectFramed(main);
        return main;
    }

    // "Kote" opened from its menu item and placed by the window manager;
    // nullptr when it did not open.
    TKoteFrm *openKote(TTyxMainForm &main)
    {
        main.menus.item("Aktivkote1")->trigger();
        auto *kote = dynamic_cast<TKoteFrm *>(findToolWindow(main, QStringLiteral("TKoteFrm")));
        if (!kote || !framed(*kote) || !settled(*kote))
            return nullptr;
        return kote;
    }

    // Types text into the window that has the keyboard and enters it.
    void typeAndEnter(const QString &text)
    {
        desktop.type(text);
        desktop.key(returnKey);
    }
};

// "Kote" opened from its menu: a click into its field gives it the
// keyboard, the height typed there becomes the active height, and Enter
// gives the keyboard back to the map. A height
// it refuses gets the error window, whole on the screen, above "Kote" and
// clear of it; its OK gives the keyboard back to "Kote", where the next
// height typed replaces the field's "-".
TEST_F(ProgramWindows, TheActiveHeightIsTypedIntoKoteAndARefusalKeepsTheKeyboardThere)
{
    TTyxMainForm &main = mainWindow();
    TKoteFrm *kote = openKote(main);
    ASSERT_TRUE(kote);
    // The map has the keyboard first ("Kote" opens in its middle).
    ASSERT_TRUE(desktop.click(*main.Image1, QPoint(20, 20)));
    ASSERT_TRUE(keyboardIn(main));

    defaultZ = undefReal;
    clickInto(*kote->Edit1);
    kote->Edit1->selectAll();
    typeAndEnter(QStringLiteral("12.5"));
    EXPECT_TRUE(QTest::qWaitFor([] { return defaultZ == 12.5; }, waitMs)) << defaultZ;
    // Enter gives the keyboard back to the map.
    EXPECT_TRUE(keyboardIn(main));

    resetErrorWindow();
    clickInto(*kote->Edit1);
    kote->Edit1->selectAll();
    typeAndEnter(QStringLiteral("abc"));
    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs));
    QPointer<TerrFrm> error = TerrFrm::current();
    ASSERT_TRUE(framed(*error));
    ASSERT_TRUE(settled(*error));
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"});
    const QRect frame = desktop.frameOf(*error);
    const QRect koteFrame = desktop.frameOf(*kote);
    EXPECT_TRUE(desktop.screen().contains(frame)) << qPrintable(rectText(frame));
    EXPECT_FALSE(frame.intersects(koteFrame)) << qPrintable(rectText(frame) + " over " + rectText(koteFrame));
    EXPECT_TRUE(desktop.isAbove(*error, *kote));
    EXPECT_TRUE(desktop.isAbove(*error, main));

    ASSERT_TRUE(desktop.click(*error->OKButton));
    EXPECT_TRUE(QTest::qWaitFor([&error] { return !error || !error->isVisible(); }, waitMs));
    // What is typed then replaces the "-" the refusal left in the field.
    EXPECT_TRUE(keyboardStaysIn(*kote)) << "the keyboard went elsewhere";
    typeAndEnter(QStringLiteral("7"));
    EXPECT_TRUE(QTest::qWaitFor([] { return defaultZ == 7.0; }, waitMs)) << defaultZ;
}

// A text "Kote" refuses, left because a key of the main menu opened a menu
// from the field (Alt+F, "Filer"), is refused once the menu is open: the
// error window tells it, the active height is missing ("-") as after any
// refused height, and the program goes on.
// (Told in the middle of the menu key's handling, it brought the program
// down.)
TEST_F(ProgramWindows, ARefusedHeightLeftForTheMainMenuIsToldAndTheProgramGoesOn)
{
    TTyxMainForm &main = mainWindow();
    TKoteFrm *kote = openKote(main);
    ASSERT_TRUE(kote);
    defaultZ = 3.0;
    kote->showValue();
    resetErrorWindow();

    clickInto(*kote->Edit1);
    kote->Edit1->selectAll();
    desktop.type(QStringLiteral("abc"));
    ASSERT_TRUE(QTest::qWaitFor([kote] { return kote->Edit1->text() == QStringLiteral("abc"); }, waitMs));
    desktop.chord(altKey, 'f');
    EXPECT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs));
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"});
    EXPECT_TRUE(isUndef(defaultZ)) << defaultZ;
    EXPECT_TRUE(QTest::qWaitFor([kote] { return kote->Edit1->text() == QStringLiteral("-"); }, waitMs));
    desktop.key(escapeKey);
    QTest::qWait(100);
}

}  // namespace
