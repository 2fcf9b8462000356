// Every button of the tool windows is enabled exactly when the command it
// runs exists: a menu item with its command connected, an enabled tool-bar
// button, or a pick state with its clicks in the command table. None waits
// for a command that has been built. And no menu of the menu bar has an
// item that waits for its command.

#include "toolwindowfixture.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

class ToolButtonCommands : public qeltest::ToolWindowTest {};

TEST_F(ToolButtonCommands, EveryButtonWhoseCommandExistsIsEnabled)
{
    TTyxMainForm &main = formWithToolWindows();
    for (const QString &name : toolWindowNames()) {
        auto *window = dynamic_cast<TButtonToolWindow *>(findToolWindow(main, name));
        if (!window)
            continue;
        const std::vector<ToolButtonDef> &defs = window->definitions();
        ASSERT_EQ(defs.size(), window->buttons().size());
        for (size_t i = 0; i < defs.size(); ++i) {
            const ToolButtonDef &def = defs[i];
            const QString target = QString::fromUtf8(def.target);
            bool exists = false;
            switch (def.calls) {
            case ButtonCalls::MenuItem: {
                const QAction *item = main.menus.item(target);
                exists = item && main.menus.isConnected(target) && item->isEnabled();
                break;
            }
            case ButtonCalls::ToolBarButton: {
                const QToolButton *button = main.toolButtons.value(target);
                exists = button && button->isEnabled();
                break;
            }
            case ButtonCalls::PickState:
                exists = main.commandContext().commandTable().find(def.state, 0) != nullptr;
                break;
            }
            EXPECT_EQ(window->buttons()[i]->isEnabled(), exists) << name.toStdString() << " " << def.hint;
        }
    }
}

TEST_F(ToolButtonCommands, EveryMenuOfTheMenuBarHasEveryCommand)
{
    TTyxMainForm &main = formWithToolWindows();
    const QList<QAction *> tops = main.menuBar()->actions();
    ASSERT_GE(tops.size(), 4);
    for (QAction *topItem : tops) {
        QMenu *menu = topItem->menu();
        if (!menu)
            continue;
        const std::string top = topItem->text().toStdString();
        std::function<void(QMenu *)> walk = [&](QMenu *m) {
            for (QAction *action : m->actions()) {
                if (action->menu()) {
                    walk(action->menu());
                } else if (!action->isSeparator() && action->isVisible() && !action->objectName().isEmpty()) {
                    EXPECT_TRUE(main.menus.isConnected(action->objectName()))
                        << top << " " << action->objectName().toStdString();
                }
            }
        };
        walk(menu);
    }
}

}  // namespace
