// The ending of the constructions from picked line strings (state 928,
// sub-states 1 area, 2 line string, 3 group of areas): "&Afbryd" and Esc
// join the strings picked so far. The starters and the picks of the state
// register their own rows; a row of a single sub-state must end with
// endLineStringConstruction too.

#include "mainwindow/tyxmainform.h"

#include "engine/joinlinestrings.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "commands/pickrecord.h"

namespace {

constexpr int joinState = 928;

}  // namespace

void TTyxMainForm::endLineStringConstruction()
{
    joinLineStrings(cmdSubState, picks.konstrStrings, act_funktion);
    picks.konstrStrings.clear();
    InfoState();
    redrawMap();
}

void TTyxMainForm::registerJoinCommand()
{
    // The picked strings point into the point list: a load, new data or an
    // undo frees those records, so the picks go with them.
    static const int forgetPicks = addListCursorReset([] { picks.konstrStrings.clear(); });
    Q_UNUSED(forgetPicks);

    commandTable.rowFor(joinState, anySubState).abort = [this] { endLineStringConstruction(); };
}
