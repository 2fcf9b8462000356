// The ending of the constructions from picked line strings: the strings
// picked so far joined when the command is aborted.

#include "commands/construction/joincommand.h"

#include "commands/commandcontext.h"
#include "commands/commandstate.h"
#include "commands/commandtable.h"
#include "commands/pickrecord.h"
#include "engine/joinlinestrings.h"
#include "engine/objectlists.h"

static_assert(constructFromStringsSub::area == joinToArea && constructFromStringsSub::lineString == joinToLineString &&
                  constructFromStringsSub::areaGroup == joinToAreaGroup,
              "the sub-state of the construction is the kind of join");

void endLineStringConstruction(CommandContext &context)
{
    joinLineStrings(cmdSubState, picks.konstrStrings, act_funktion);
    picks.konstrStrings.clear();
    context.endCommand();
    context.redrawMap();
}

void registerJoinCommand(CommandContext &context)
{
    // The picked strings point into the point list: a load, new data or an
    // undo frees those records, so the picks go with them.
    static const int forgetPicks = addListCursorReset([] { picks.konstrStrings.clear(); });
    Q_UNUSED(forgetPicks);

    context.commandTable().rowFor(constructFromStringsState, anySubState).abort = [&context] { endLineStringConstruction(context); };
}
