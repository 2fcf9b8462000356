// The commands on the selected points refuse to start without a selection,
// from their menu items and from the frame's starter alike (a tool button
// or a window's button runs the same starter): "Der er ikke valgt punkter !"
// in the error window, the idle state and no undo step. With a selection
// each starts.

#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/undo.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

struct GuardedCommand {
    const char *menuItem;
    int state;
    int subState;
};

// The commands whose row says that they need a selection.
const GuardedCommand guardedCommands[] = {
    {"Flyt2", editState, editSub::moveSelected},
    {"Kopir1", editState, editSub::copySelected},
    {"Rotr1", rotateSelectionState, noSubState},
    {"Spejling1", pickState, pickSub::mirrorSelection},
    {"Skalering1", pickState, pickSub::scaleSelection},
    {"Projvalgte1", projectSelectionState, noSubState},
    {"Profil1", pickState, pickSub::profile},
};

class SelectionGuard : public qeltest::CommandMachineTest {
protected:
    // The refusal of one start: the message once more in the error window,
    // nothing running, no undo level and no open step.
    void expectRefused(const std::function<void()> &starting)
    {
        const qsizetype shown = errWinShownMessages().size();
        const int levels = undoLevel;
        const QString before = runningCommand.act_funktion;
        starting();
        ASSERT_EQ(errWinShownMessages().size(), shown + 1);
        EXPECT_EQ(errWinShownMessages().last(), "Der er ikke valgt punkter !");
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_EQ(runningCommand.act_funktion, before);
        EXPECT_EQ(undoLevel, levels);
        EXPECT_FALSE(undoStepOpen());
    }
};

TEST_F(SelectionGuard, EachCommandOnTheSelectionRefusesWithoutOneAndStartsWithOne)
{
    shownForm();
    for (const GuardedCommand &c : guardedCommands) {
        SCOPED_TRACE(c.menuItem);
        select_all(false);
        ASSERT_EQ(numSel, 0);
        form->commandContext().endCommand();
        expectRefused([&] { start(c.menuItem); });
        expectRefused([&] { EXPECT_FALSE(form->commandContext().startCommand(c.state, c.subState)); });

        setSelected(*pkt("2"), true);
        const qsizetype shown = errWinShownMessages().size();
        start(c.menuItem);
        EXPECT_EQ(errWinShownMessages().size(), shown);
        EXPECT_EQ(runningCommand.cmdState, c.state);
        EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        form->commandContext().endCommand();
    }
}

// The rows that carry the flag are those of the table above, so that a
// command that needs a selection is not left out of it, nor a flag lost.
TEST_F(SelectionGuard, TheRowsThatNeedASelectionAreTheCommandsOnTheSelection)
{
    shownForm();
    std::vector<std::pair<int, int>> flagged;
    for (const CommandRow &row : form->commandTable.rows()) {
        if (row.needsSelection)
            flagged.emplace_back(row.state, row.subState);
    }
    std::vector<std::pair<int, int>> expected;
    for (const GuardedCommand &c : guardedCommands)
        expected.emplace_back(c.state, c.subState);
    std::sort(flagged.begin(), flagged.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(flagged, expected);
}

}  // namespace
