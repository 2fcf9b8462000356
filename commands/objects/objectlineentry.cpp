// "Indtast Linjef&ølge": the line-entry window (windows/linenumbersform.h),
// made once as a child of the main window and shown without blocking. Its
// "&Opret liniefølge" builds the line (calc/linefrompoints.h) as one undo
// step named "Indtast Liniefølge" and redraws; the window stays open.

#include "commands/objects/objectcommands.h"

#include "calc/linefrompoints.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "engine/undo.h"
#include "platform/windowplace.h"
#include "windows/linenumbersform.h"

namespace {

const QString lineEntryName() { return QStringLiteral("Indtast Liniefølge"); }

void createLineOfNumbers(CommandContext &context, const std::vector<punkttype *> &sequence, bool sameCode,
                         bool deleteSources)
{
    runningCommand.act_funktion = lineEntryName();
    UndoStepScope step(runningCommand.act_funktion);
    keepUndoStep();
    lineFromPoints(sequence, sameCode, deleteSources);
    context.redrawMap();
}

void showLineEntry(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    runningCommand.act_funktion = lineEntryName();
    QWidget *main = context.dialogParent();
    auto *window = main ? main->findChild<TIndtastLinieF *>() : nullptr;
    if (!window) {
        window = new TIndtastLinieF(
            [&context](const std::vector<punkttype *> &sequence, bool sameCode, bool deleteSources) {
                createLineOfNumbers(context, sequence, sameCode, deleteSources);
            },
            main);
    }
    // The numbers of the line are typed at once.
    platform::showForInput(*window, main);
}

}  // namespace

void registerObjectLineEntry(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("IndtastLinieflge1"), [&context] { showLineEntry(context); });
}
