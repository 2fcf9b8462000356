/*
 * Shows the main form with its tool windows and finds those windows by name and their buttons by
 * hint. The look-ups read the current form, so formWithToolWindows() runs first, and again after
 * form.reset().
 */
#pragma once
// The main window shown with its tool windows, as start-up makes them.

#include "support/commandmachinefixture.h"

#include "toolwindows/buttontoolwindow.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindows.h"

#include <QToolButton>

namespace qeltest {

class ToolWindowTest : public CommandMachineTest {
protected:
    TTyxMainForm &formWithToolWindows()
    {
        TTyxMainForm &main = shownForm();
        createToolWindows(main);
        // The tests place the windows themselves.
        main.keepMenuPlacements = false;
        return main;
    }

    // A missing window or one of another type records a failure but does not end the test; the
    // caller gets null.
    template <typename Window = TToolWindowFrame>
    Window *window(const char *name)
    {
        auto *found = dynamic_cast<Window *>(findToolWindow(*form, QLatin1String(name)));
        EXPECT_TRUE(found) << name;
        return found;
    }

    QToolButton *button(const char *windowName, const char *hint)
    {
        TButtonToolWindow *buttons = window<TButtonToolWindow>(windowName);
        // Without the window the hint is not looked up, so one wrong window name records two
        // failures.
        QToolButton *found = buttons ? buttons->button(QString::fromUtf8(hint)) : nullptr;
        EXPECT_TRUE(found) << windowName << " " << hint;
        return found;
    }
};

}  // namespace qeltest
