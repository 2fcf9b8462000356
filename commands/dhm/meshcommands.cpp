#include "commands/dhm/meshcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "terrain/trianglemeshes.h"

#include <functional>

namespace {

// A command that adds objects to the document: refused while a drawing is
// open; named, one undo step that is kept when the work added points or
// texts (a cancelled question adds none), and a redraw after.
void runDocumentCommand(CommandContext &context, const QString &name, const std::function<void()> &work)
{
    if (context.checkDrawing())
        return;
    runningCommand.act_funktion = name;
    context.showMessage(runningCommand.act_funktion);
    UndoStepScope step(runningCommand.act_funktion);
    const int points = numPkt, texts = numTxt;
    work();
    if (numPkt != points || numTxt != texts)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void connectMeshCommands(CommandContext &context)
{
    const struct {
        const char *item;
        const char *name;
        std::function<void()> work;
    } commands[] = {
        {"Punkter1", "Punkter", [] { verticesToPkts(); }},
        {"Flader1", "Flader", [] { facesToObjects(); }},
        {"Simplificr1", "Simplificér", [] { simplifyTriangles(aktGrp); }},
    };
    for (const auto &command : commands) {
        const QString name = QString::fromUtf8(command.name);
        const std::function<void()> work = command.work;
        context.connectMenuItem(QLatin1String(command.item),
                                [&context, name, work] { runDocumentCommand(context, name, work); });
    }
}
