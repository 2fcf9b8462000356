// "Kopier valgte" (state 102, sub-state 3): the selected points and texts are
// copied by the two picked positions, and the copies are selected in place
// of them; refused without a selection.

#include "commands/objects/movecommands.h"

#include "calc/selection.h"
#include "commandfacets/commandstates.h"
#include "commands/bulkcopies.h"
#include "commands/objects/editpicks.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The selected points and texts that are not deleted.
qint64 liveSelected()
{
    qint64 live = 0;
    live += std::ranges::distance(selectedPoints());
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        live += t->selected && t->slettet == 0 ? 1 : 0;
    return live;
}

}  // namespace

void registerCopySelected(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::copySelected, "Kopier valgte", "Udpeg punkt", "Kopir1");
    command.needsSelection = true;
    command.apply = [](const EditTarget &to) {
        // The copies are moved and left selected in place of the originals;
        // their records are laid out at once.
        return copyWithinMemory(liveSelected(), [&to] {
            std::vector<punkttype *> points;
            std::vector<txt_type *> texts;
            selectedRecords(points, texts);
            reservePktRecords(points.size());
            for (punkttype *copy : copyPoints(points, to.dx, to.dy, to.dz, to.moveZ))
                setSelected(*copy, true);
            for (txt_type *copy : copyTexts(texts, to.dx, to.dy))
                setSelected(*copy, true);
            for (punkttype *p : points)
                setSelected(*p, false);
            for (txt_type *t : texts)
                setSelected(*t, false);
        });
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}
