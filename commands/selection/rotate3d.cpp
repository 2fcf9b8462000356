// "Rotér &3D": refused without a selection; the angle (" Vinkel : ", in the
// configured angle unit) is asked first, and a cancel ends it. Each of the
// two picks is a position in space: the click snapped to a point or a line
// (taking its height), else on the grid at the active height. The second
// pick turns the selection about the axis through both (calc/rotate3d.h)
// as one undo step and ends in the idle state.

#include "commands/selection/rotate3d.h"

#include "calc/rotate3d.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/pick3d.h"
#include "core/inputwindow.h"
#include "core/records.h"
#include "engine/angleunits.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "engine/undo.h"

#include <memory>

namespace {


struct Rotate3DPicks : RotationAxisPicks {
    double angle = 0.0;  // radians
};

void rotate3DPick(CommandContext &context, Rotate3DPicks &pick, const MapEvent &click)
{
    const auto axis = pickRotationAxis(context, pick, click);
    if (!axis)
        return;
    const auto &[a, at] = *axis;
    if (rotate3d_selected(a.x, a.y, a.z, at.x, at.y, at.z, pick.angle, false)) {
        keepUndoStep();
        rebuildBlocksIfLarge();
    }
    context.redrawMap();
    context.endCommand();
}

}  // namespace

void registerRotate3D(CommandContext &context)
{
    auto pick = std::make_shared<Rotate3DPicks>();
    CommandRow row;
    row.state = rotate3DState;
    row.subState = noSubState;
    row.name = QStringLiteral("Rotér 3D");
    row.prompt = rotationAxisPrompt();
    row.undo = UndoStep::WholeCommand;
    row.picks = pick;
    row.leftClick = [&context, pick](const MapEvent &click) { rotate3DPick(context, *pick, click); };
    context.commandTable().add(std::move(row));
    context.commandTable().addMenuCommand(
        {.item = QStringLiteral("Rotr3D1"), .needsSelection = true, .idleWhenNoSelection = true,
         .run = [&context, pick] {
             const std::optional<double> angle = inputNumber(QStringLiteral(" Vinkel : "), 100, angleRange, 8, 2);
             if (!angle)
                 return;
             if (context.startCommand(rotate3DState, noSubState))
                 pick->angle = angleToRad(*angle);
         }});
}
