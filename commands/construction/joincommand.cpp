// The ending of the constructions from picked line strings: the strings
// picked so far joined when the command is aborted.

#include "commands/construction/joincommand.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "engine/joinlinestrings.h"
#include "engine/objectlists.h"

static_assert(constructFromStringsSub::area == joinToArea && constructFromStringsSub::lineString == joinToLineString &&
                  constructFromStringsSub::areaGroup == joinToAreaGroup,
              "the sub-state of the construction is the kind of join");

void endLineStringConstruction(CommandContext &context, PickedLineStrings &picked)
{
    joinLineStrings(runningCommand.cmdSubState, picked.strings, runningCommand.act_funktion);
    picked.strings.clear();
    context.endCommand();
    context.redrawMap();
}

void registerJoinCommand(CommandContext &context)
{
    auto picked = std::make_shared<PickedLineStrings>();
    // The picked strings point into the point list: a load, new data or an
    // undo frees those records, so the picks go with them.
    addListCursorReset([forget = std::weak_ptr<PickedLineStrings>(picked)] {
        if (const std::shared_ptr<PickedLineStrings> strings = forget.lock())
            strings->strings.clear();
    });

    CommandRow &row = context.commandTable().rowFor(constructFromStringsState, anySubState);
    row.picks = picked;
    row.abort = [&context, picked] { endLineStringConstruction(context, *picked); };
}

std::shared_ptr<PickedLineStrings> pickedLineStrings(const CommandTable &table)
{
    const CommandRow *row = table.find(constructFromStringsState, anySubState);
    return row ? std::dynamic_pointer_cast<PickedLineStrings>(row->picks) : nullptr;
}
