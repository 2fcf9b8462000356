// The group commands of "V&algte" and "Flyt &øverst":
// - "Tilføj til gr&uppe" ("Dan gruppe med valgte punkter"): the group
//   window lists the groups in use and proposes the highest + 1; after
//   "&OK" with a whole number the selection belongs to that group. New
//   objects then get the highest group that was in use before. The command
//   ends in the idle state; the map is not redrawn.
// - "&Fjern fra gruppe": the selection leaves its groups (group 0).
// Both refuse without a selection ("Der er ikke valgt punkter !"), through
// the frame, before anything of theirs runs.
// - "Flyt &øverst": the selected objects move to the ends of their lists,
//   keeping their order and the order of the rest, so they are drawn last
//   (on top); afterwards nothing is selected. No refusal while a drawing is open.
//   Without memory for the copies nothing moves, and the error window says so.
// Each change is one undo step.

#include "commands/selection/selectioncommands.h"

#include "calc/changeselection.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/bulkcopies.h"
#include "commands/commandtable.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "windows/selectgroupform.h"

#include <QComboBox>
#include <QLabel>

namespace {

bool selectionHasGroup()
{
    for (const punkttype *p : selectedPoints())
        if (p->grp != 0)
            return true;
    for (const txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0 && t->grp != 0)
            return true;
    return false;
}

void addSelectionToGroup(CommandContext &context)
{
    int highest = 0;
    maxGroup(highest);
    aktGrp = highest;
    countGroups();
    TselGrpF window(context.dialogParent());
    window.listGroups();
    window.ComboBox1->setEditText(QStringLiteral("%1").arg(highest + 1, 8));
    window.AntalLabel->clear();
    if (platform::runModal(window) == QDialog::Accepted) {
        if (numSel > 0) {
            UndoStepScope step(runningCommand.act_funktion);
            keepUndoStep();
            setGroupSelected(window.group());
        }
    }
    context.endCommand();
}

void removeSelectionFromGroups()
{
    UndoStepScope step(runningCommand.act_funktion);
    if (!selectionHasGroup())
        return;
    keepUndoStep();
    setGroupSelected(0);
}

void moveSelectionToTop(CommandContext &context)
{
    UndoStepScope step(runningCommand.act_funktion);
    // The selection copied to the end of the lists, all of it or none.
    if (copyWithinMemory(numSel, [] { copy_selected(true); })) {
        keepUndoStep();
        delete_selected(false);
    }
    context.redrawMap();
}

}  // namespace

void registerSelectionGroups(CommandContext &context)
{
    context.commandTable().addMenuCommand({.item = QStringLiteral("Dangruppe1"),
                                           .name = QStringLiteral("Dan gruppe med valgte punkter"),
                                           .needsSelection = true,
                                           .run = [&context] { addSelectionToGroup(context); }});
    context.commandTable().addMenuCommand({.item = QStringLiteral("Fjernfragruppe1"),
                                           .name = QStringLiteral("Fjern fra gruppe"),
                                           .needsSelection = true,
                                           .run = [] { removeSelectionFromGroups(); }});
    context.commandTable().addMenuCommand({.item = QStringLiteral("Flytverst1"), .refusal = Refusal::None,
                                           .needsSelection = true, .run = [&context] { moveSelectionToTop(context); }});
}
