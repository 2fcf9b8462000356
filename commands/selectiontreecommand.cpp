// "V&is" of "V&algte": the window "Vis" (editor/visobjform.h) lists the
// selected points; each start lists them anew. The window is the one the
// object's "&Vis" shows too, made once with the main window as its parent.
// The point chosen in it is marked with the map's marker 4, as the
// object's "&Vis" marks it; "&Luk" ends in the idle state.

#include "commands/selectioncommands.h"

#include "commands/commandcontext.h"
#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "editor/visobjform.h"

namespace {

constexpr int selectionTreeMarker = 4;

void showSelectionTree(CommandContext &context)
{
    if (!selectionNeeded())
        return;
    QWidget *main = mainwin::window();
    auto *window = main ? main->findChild<TVisObjF *>() : nullptr;
    if (!window) {
        TVisObjF::Hooks hooks;
        hooks.mark = [&context](const punkttype &point) {
            context.showMarker(selectionTreeMarker, trimBlanks(point.pktnr), point.xp, point.yp);
        };
        hooks.unmark = [&context] { context.hideMarker(selectionTreeMarker); };
        hooks.done = [&context] { context.endCommand(); };
        window = new TVisObjF(std::move(hooks), main);
    }
    window->hide();
    window->UpdateTree(TVisObjF::selectedPointsState);
    window->show();
    window->raise();
}

}  // namespace

void registerSelectionTree(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Vis4"), [&context] { showSelectionTree(context); });
}
