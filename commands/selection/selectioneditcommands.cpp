// "V&algte" > "&Redigér": deleting the selection and changing its code,
// height, origin, geometry code and numbers; and "&Fortryd slet". The routines are
// calc/changeselection.h's; the commands name themselves and redraw.

#include "commands/selection/selectioncommands.h"

#include "calc/changeselection.h"
#include "calc/pointrotation.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "windows/getcodeform.h"

namespace {

void deleteSelected(CommandContext &context)
{
    runningCommand.act_funktion = QStringLiteral("Slet valgte");
    context.showMessage(runningCommand.act_funktion);
    UndoStepScope step(runningCommand.act_funktion);
    if (!TacceptForm::accept_win(QStringLiteral("Slet ") + countText(numSel, QStringLiteral("valgt"), QStringLiteral("valgte")) + QStringLiteral(" ?")))
        return;
    keepUndoStep();
    delete_selected(true);
    context.redrawMap();
}

// The new object code of "Skift objektkode", asked in the code picker.
std::optional<QString> askObjectCode(const QString &start)
{
    QString code = start;
    bool ok = false;
    TgetCodeF::getObjCode(code, ok);
    return ok ? std::optional<QString>(code) : std::nullopt;
}

struct ChangeCommand {
    const char *item;
    const char *name;
    const char *prompt;
    SelectionChange kind;
};

}  // namespace

void registerSelectionEditCommands(CommandContext &context)
{
    context.commandTable().addMenuCommand(
        {.item = QStringLiteral("Slet4"), .needsSelection = true, .run = [&context] { deleteSelected(context); }});
    // "&Fortryd slet": the objects of the newest delete come back.
    context.connectMenuItem(QStringLiteral("Undo2"), [&context] {
        if (context.checkDrawing())
            return;
        if (const Outcome done = undeleteCommand(); !done)
            err_win(done.why());
    });
    // "Rotér punkt ud fra retningspunkt": lone points turn towards their
    // selected direction points.
    context.connectMenuItem(QStringLiteral("Rotrpunktudfraretningspunkt1"), [&context] {
        if (context.checkDrawing())
            return;
        rotatePkts();
        context.redrawMap();
    });
    // The undo snapshot of a change is named after the command.
    static const ChangeCommand changes[] = {
        {"Skiftobjektkode1", "Skift objektkode", "Indtast objekt-kode: ", SelectionChange::ObjectCode},
        {"SkiftkoteZ1", "Skift kote", "Indtast kote: ", SelectionChange::Height},
        {"Skiftoprindelse1", "Skift oprindelse", "Indtast oprindelse: ", SelectionChange::Origin},
        {"Skifttegnekode1", "Konv. til punkter", "Tegne-kode=0: ", SelectionChange::LonePoints},
        {"Omnummerr1", "Renummerér", "Indtast start pktnr: ", SelectionChange::Renumber},
    };
    // Each is a menu command on the selection: refused by the frame without one.
    for (const ChangeCommand &change : changes) {
        context.commandTable().addMenuCommand({.item = QString::fromLatin1(change.item),
                                               .name = QString::fromUtf8(change.name),
                                               .showName = false,
                                               .needsSelection = true,
                                               .run = [&context, &change] {
                                                   change_selected(QString::fromUtf8(change.prompt), change.kind,
                                                                   askObjectCode);
                                                   context.redrawMap();
                                               }});
    }
}
