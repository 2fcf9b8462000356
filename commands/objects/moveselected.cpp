// "Flyt valgte" (state 102, sub-state 2): the selected points and texts move
// by the two picked positions; refused without a selection.

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstates.h"
#include "commands/objects/editpicks.h"
#include "core/records.h"
#include "engine/objectedits.h"

#include <memory>
#include <utility>
#include <vector>

void registerMoveSelected(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::moveSelected, "Flyt valgte", "Udpeg punkt", "Flyt2");
    command.needsSelection = true;
    command.apply = [](const EditTarget &to) {
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        selectedRecords(points, texts);
        movePoints(points, to.dx, to.dy, to.dz, to.moveZ);
        moveTexts(texts, to.dx, to.dy);
        return true;
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}
