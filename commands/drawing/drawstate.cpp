/*
 * Keeps a single drawing state in the picks of state 2's row, created on first request and shared
 * by later callers.
 */
#include "commands/drawing/drawstate.h"

#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "engine/objectlists.h"

std::shared_ptr<DrawState> drawDraftOf(CommandTable &table)
{
    CommandRow &row = table.rowFor(drawState, noSubState);
    // The cast gives null for empty picks and for picks of another type; both are replaced.
    std::shared_ptr<DrawState> draft = std::dynamic_pointer_cast<DrawState>(row.picks);
    if (!draft) {
        draft = std::make_shared<DrawState>();
        row.picks = draft;
        // A load, new data or an undo frees the records the drawing points
        // into.
        addListCursorReset([forget = std::weak_ptr<DrawState>(draft)] {
            // The weak pointer keeps this callback from prolonging the state's life.
            if (const std::shared_ptr<DrawState> open = forget.lock()) {
                open->insLink = nullptr;
                open->snapNode = nullptr;
            }
        });
    }
    return draft;
}

DrawState &drawDraft(CommandContext &context) { return *drawDraftOf(context.commandTable()); }
