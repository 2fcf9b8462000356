// The stored views 1 to 4 of the menu and the tool buttons.

#include "support/commandmachinefixture.h"

#include "engine/viewwindows.h"

#include <QAction>
#include <QKeySequence>
#include <QToolButton>

namespace {

using StoredViews = qeltest::CommandMachineTest;

// Both arrays are indexed by view number minus one, so a view's button and menu item must stand at
// the same place: view 3 is entry 2 in each, "ToolButton28" and "Udsnit31".
const char *const storedViewTestButtons[] = {"ToolButton26", "ToolButton27", "ToolButton28", "ToolButton29"};
const char *const storedViewTestItems[] = {"Udsnit11", "Udsnit21", "Udsnit31", "Udsnit41"};

TEST_F(StoredViews, EachViewOfTheMenuAndTheButtonsIsShownWithItsButtonDown)
{
    TTyxMainForm &main = shownForm();
    // Four different views.
    for (int n = 1; n <= numUserViews; ++n)
        views[size_t(n)] = view_type{100.0 * n, 0, 100.0 * n + 50, 50, 0};
    EXPECT_TRUE(main.toolButtons.value("ToolButton26")->isChecked());

    // The order starts away from view 1, whose button is already down, and never repeats a number,
    // so each step has to change the view and move the checked mark.
    for (int n : {3, 1, 4, 2}) {
        SCOPED_TRACE(n);
        const int before = redraws();
        // The menu for odd views, the buttons for even ones.
        if (n % 2)
            main.menus.item(storedViewTestItems[n - 1])->trigger();
        else
            main.toolButtons.value(storedViewTestButtons[n - 1])->click();
        EXPECT_EQ(viewIdx, n);
        // Exactly one redraw is allowed a step, so moving the marks must not set off another.
        EXPECT_EQ(redraws(), before + 1);
        EXPECT_NEAR(curView().xmin, 100.0 * n, 1e-9);
        for (int k = 1; k <= numUserViews; ++k) {
            EXPECT_EQ(main.toolButtons.value(storedViewTestButtons[k - 1])->isChecked(), k == n) << k;
            EXPECT_EQ(main.menus.isChecked(storedViewTestItems[k - 1]), k == n) << k;
        }
    }
    EXPECT_EQ(main.menus.item("Udsnit31")->shortcut(), QKeySequence("Ctrl+3"));
}

}  // namespace
