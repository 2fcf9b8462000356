// "Omdrejnings-objekt" (state 950, "Omdrejnings-objekt 3D"): with points
// selected, the dialog "Omdrejnings-objekt 3D" sets the step angle and the
// number of steps (or a closed turn of 400 gon); then two picks in space
// give the axis, and the selection turns about it step by step, leaving the
// swept faces behind in one new group (calc/rotate3d.h). One undo step;
// the idle state follows the second pick.

#include "commands/drawing/solids.h"

#include "calc/rotate3d.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "engine/blocknumbers.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/solidsdialogs.h"

#include <QCheckBox>
#include <QSpinBox>

#include <memory>
#include <numbers>

namespace {


struct RevolutionPicks : RotationAxisPicks {
    double angle = 0.0;  // radians, one step
    int steps = 1;
};

void revolutionPick(CommandContext &context, RevolutionPicks &pick, const MapEvent &click)
{
    const auto axis = pickRotationAxis(context, pick, click);
    if (!axis)
        return;
    const auto &[first, at] = *axis;
    pick.restart();
    int highest = 0;
    maxGroup(highest);
    aktGrp = highest + 1;
    bool turned = false;
    for (int step = 0; step < pick.steps; ++step) {
        if (!rotate3d_selected(first.x, first.y, first.z, at.x, at.y, at.z, pick.angle, true))
            break;
        turned = true;
    }
    aktGrp = 0;
    if (turned) {
        keepUndoStep();
        rebuildBlocksIfLarge();
    }
    context.endCommand();
    context.redrawMap();
}

}  // namespace

void registerSolidsRevolution(CommandContext &context)
{
    auto pick = std::make_shared<RevolutionPicks>();
    CommandRow row;
    row.state = revolutionState;
    row.subState = noSubState;
    row.name = QStringLiteral("Omdrejnings-objekt 3D");
    row.prompt = rotationAxisPrompt();
    row.refusal = Refusal::ActiveCode;
    row.undo = UndoStep::WholeCommand;
    row.picks = pick;
    row.leftClick = [&context, pick](const MapEvent &click) { revolutionPick(context, *pick, click); };
    context.commandTable().add(std::move(row));
    context.commandTable().addMenuCommand(
        {.item = QStringLiteral("Omdrejningsobjekt1"), .needsSelection = true, .idleWhenNoSelection = true,
         .run = [&context, pick] {
             TOmdrejning3DF dialog(numSel, context.dialogParent());
             if (platform::runModal(dialog) != QDialog::Accepted)
                 return;
             pick->angle = dialog.SpinEdit1->value() * 2.0 * std::numbers::pi / 400.0;
             pick->steps = dialog.SpinEdit2->value();
             context.startCommand(revolutionState, noSubState);
         }});
}
