// "Kopier valgte" (state 102, sub-state 3): the selected points and texts are
// copied, every field as it is, by the two picked positions, and the copies
// are selected in place of them; refused without a selection. A copy that
// runs long shows its progress and takes a stop.

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/bulkcopies.h"
#include "commands/objects/editpicks.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "platform/progress.h"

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
    command.apply = [&context](const EditTarget &to) {
        // The copies keep every field of their sources, are moved as they
        // are made and are left selected in place of the originals.
        const PktCopyOffset offset{.dx = to.dx, .dy = to.dy, .dz = to.dz, .moveZ = to.moveZ};
        const CopyEnd end = stoppableCopyWithinMemory(liveSelected(), [&] {
            platform::WorkProgress progress(runningCommand.act_funktion, QStringLiteral("Kopierer valgte ..."), 0,
                                            context.dialogParent());
            return copySelectionBy(offset, &progress) && progress.finish();
        });
        if (end == CopyEnd::Stopped)
            context.showMessage(QStringLiteral("Kopiering afbrudt"));
        return end == CopyEnd::Done;
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}
