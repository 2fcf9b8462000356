// "V&algte" > "&Tekster": texts from the selected points' numbers, codes,
// heights, origins or info values (calc/textsfrompoints.h). Each is a menu
// command on the selection: the frame refuses it while a drawing is open or
// nothing is selected; it names itself (panel 2) and redraws.

#include "commands/selection/selectioncommands.h"

#include "calc/textsfrompoints.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"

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
        context.commandTable().addMenuCommand({.item = QString::fromLatin1(command.item),
                                               .name = QString::fromUtf8(command.name),
                                               .showName = false,
                                               .needsSelection = true,
                                               .run = [&context, &command] {
                                                   context.showMessage(runningCommand.act_funktion);
                                                   texts_from_points(command.kind);
                                                   context.redrawMap();
                                               }});
    }
}
