// "V&algte" > "&Tekster": texts from the selected points' numbers, codes,
// heights, origins or info values (calc/textsfrompoints.h). Each refuses
// while a drawing is open, names itself and redraws.

#include "commands/selection/selectioncommands.h"

#include "calc/textsfrompoints.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"

namespace {

struct PointTextCommand {
    const char *item;
    const char *name;
    PointTextKind kind;
};

}  // namespace

void registerSelectionTextCommands(CommandContext &context)
{
    static const PointTextCommand commands[] = {
        {"Punktnummer1", "Tekster - Punktnummer", PointTextKind::Number},
        {"Punktkode2", "Tekster - Punktkode", PointTextKind::Code},
        {"Kote1", "Tekster - Kote", PointTextKind::Height},
        {"Oprindelse2", "Tekster - Oprindelse", PointTextKind::Origin},
        {"Infotekst1", "Tekster - Info", PointTextKind::Info},
    };
    for (const PointTextCommand &command : commands) {
        context.connectMenuItem(QString::fromLatin1(command.item), [&context, &command] {
            if (context.checkDrawing())
                return;
            runningCommand.act_funktion = QString::fromUtf8(command.name);
            context.showMessage(runningCommand.act_funktion);
            texts_from_points(command.kind);
            context.redrawMap();
        });
    }
}
