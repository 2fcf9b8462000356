// "V&is" of "V&algte": the window "Vis" (windows/visobjform.h) lists the
// selected points; each start lists them anew. The window is the one the
// object's "&Vis" shows too, made once with the main window as its parent.
// The point chosen in it is marked with the map's marker 4, as the
// object's "&Vis" marks it; "&Luk" ends in the idle state.

#include "commands/selection/selectioncommands.h"

#include "commands/commandcontext.h"
#include "commandfacets/commandstates.h"
#include "commands/commandtable.h"
#include "commands/objects/objectcommands.h"
#include "windows/visobjform.h"

namespace {

void showSelectionTree(CommandContext &context)
{
    TVisObjF &window = showTreeWindow(context, PointTree::SelectedPoints);
    window.raise();
}

}  // namespace

void registerSelectionTree(CommandContext &context)
{
    context.commandTable().addMenuCommand({.item = QStringLiteral("Vis4"), .refusal = Refusal::None,
                                           .needsSelection = true, .run = [&context] { showSelectionTree(context); }});
}
