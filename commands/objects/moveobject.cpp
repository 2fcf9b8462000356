// "Flyt objekt" (state 102, sub-state 5): the picked object or text, or under
// "Gruppe l&ås" its whole group, moves to the second pick; with "Snap ved
// flyt" on, points on its vertices go along, and with "Snap vinkel" it turns
// along a snapped line.

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/objects/editpicks.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "engine/objectedits.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

void registerMoveObject(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::moveObject, "Flyt objekt", "Udpeg objekt/tekst", "FlytObjekt1");
    command.apply = [](const EditTarget &to) {
        const EditPick &edit = editPickFound();
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        pickedRecords(points, texts);
        const bool wholeGroup = runningCommand.grpLock && (edit.point ? edit.point->grp : edit.text->grp) != 0;
        std::vector<punkttype *> along;
        if (snapOnMove && !wholeGroup) {
            for (const punkttype *vertex : points) {
                for (punkttype *p : coincidentPoints(vertex->xp, vertex->yp, points)) {
                    if (std::find(along.begin(), along.end(), p) == along.end())
                        along.push_back(p);
                }
            }
        }
        movePoints(along, to.dx, to.dy, to.dz, snapZ);
        movePoints(points, to.dx, to.dy, to.dz, to.moveZ);
        moveTexts(texts, to.dx, to.dy);
        if (to.alongLine && !wholeGroup) {
            rotatePoints(points, to.x, to.y, to.lineTurn);
            if (edit.text)
                edit.text->rot = snapAngle;
        }
        return true;
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}
