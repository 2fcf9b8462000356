// "Kopier objekt/tekst" (state 102, sub-state 4): the picked object or text,
// or under "Gruppe l&ås" its whole group as a new group, is copied to the
// second pick, turned along a snapped line with "Snap vinkel".

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstates.h"
#include "commands/bulkcopies.h"
#include "commands/objects/editpicks.h"
#include "commandfacets/commandstate.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "engine/groups.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"

#include <memory>
#include <utility>
#include <vector>

void registerCopyObject(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::copyObject, "Kopier objekt/tekst", "Udpeg objekt/tekst", "KopierPunktTekst1");
    command.apply = [](const EditTarget &to) {
        const EditPick &edit = editPickFound();
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        pickedRecords(points, texts);
        const int grp = edit.point ? edit.point->grp : edit.text->grp;
        if (runningCommand.grpLock && grp != 0) {
            int highest = 0;
            maxGroup(highest);
            aktGrp = highest + 1;
        }
        // A whole group may be many: its records are laid out at once.
        return copyWithinMemory(qint64(points.size() + texts.size()), [&] {
            reservePktRecords(points.size());
            const std::vector<punkttype *> copies = copyPoints(points, to.dx, to.dy, to.dz, to.moveZ);
            const std::vector<txt_type *> textCopies = copyTexts(texts, to.dx, to.dy);
            if (to.alongLine) {
                rotatePoints(copies, to.x, to.y, to.lineTurn);
                if (!edit.point && textCopies.size() == 1)
                    textCopies.front()->rot = snapAngle;
            }
            clearWorkLine();
        });
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}
