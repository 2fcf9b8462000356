// The command table takes one row per command state and sub-state: a second
// command registered on a state and sub-state that is taken is refused, not
// silently put in the first one's place, and the main window's table after
// start-up holds each state and sub-state once.

#include "support/mainwindowfixture.h"

#include "commandfacets/commandstates.h"
#include "commands/commandtable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

CommandRow namedStateRow(int state, int subState, const char *name)
{
    CommandRow row;
    row.state = state;
    row.subState = subState;
    row.name = QString::fromUtf8(name);
    return row;
}

TEST(CommandStateRegister, ASecondRowForATakenStateAndSubStateIsRefusedNamingBoth)
{
    CommandTable table;
    CommandRow &centre = table.add(namedStateRow(pickState, pickSub::circleCentre, "Cirkel centrum"));
    try {
        table.add(namedStateRow(pickState, pickSub::circleCentre, "Skalér valgte"));
        FAIL() << "the second row was taken";
    } catch (const std::logic_error &refused) {
        // "&Centrum" runs in state 12, sub-state 4.
        const std::string message = refused.what();
        EXPECT_NE(message.find("12"), std::string::npos) << message;
        EXPECT_NE(message.find(" 4 "), std::string::npos) << message;
        EXPECT_NE(message.find("Cirkel centrum"), std::string::npos) << message;
    }
    // The first command keeps its row, and no second one was added.
    EXPECT_EQ(table.find(pickState, pickSub::circleCentre), &centre);
    EXPECT_EQ(centre.name, "Cirkel centrum");
    EXPECT_EQ(table.rows().size(), 1u);

    // A row for any sub-state is a row of its own, taken once too.
    table.add(namedStateRow(rectangleState, anySubState, "rectangle"));
    EXPECT_THROW(table.add(namedStateRow(rectangleState, anySubState, "rectangle again")), std::logic_error);
    EXPECT_EQ(table.rows().size(), 2u);
}

TEST(CommandStateRegister, OtherSubStatesOfATakenStateAndRowsSetInPartsAreTaken)
{
    CommandTable table;
    table.add(namedStateRow(pickState, pickSub::circleCentre, "Cirkel centrum"));
    CommandRow &radius = table.add(namedStateRow(pickState, pickSub::circleRadius, "Cirkel center/radius"));
    EXPECT_NO_THROW(table.add(namedStateRow(pickState, anySubState, "picks")));
    EXPECT_NO_THROW(table.add(namedStateRow(measureState, pickSub::circleCentre, "same sub-state, other state")));
    EXPECT_EQ(table.find(pickState, pickSub::circleRadius)->name, "Cirkel center/radius");

    // A part set on a row that is there changes that row; a part of a new
    // state and sub-state makes its row once.
    bool aborted = false;
    table.rowFor(pickState, pickSub::circleRadius).abort = [&aborted] { aborted = true; };
    EXPECT_EQ(&table.rowFor(pickState, pickSub::circleRadius), &radius);
    ASSERT_TRUE(radius.abort);
    radius.abort();
    EXPECT_TRUE(aborted);
    table.rowFor(constructFromStringsState, anySubState).abort = [] {};
    table.rowFor(constructFromStringsState, anySubState).name = QStringLiteral("Konstruér");
    EXPECT_EQ(table.rows().size(), 5u);
}

class MainWindowCommandStates : public qeltest::MainWindowTest {};

TEST_F(MainWindowCommandStates, TheTableAfterStartUpHoldsEachStateAndSubStateOnce)
{
    TTyxMainForm &main = createForm();
    std::map<std::pair<int, int>, QString> seen;
    for (const CommandRow &row : main.commandTable.rows()) {
        const auto [at, fresh] = seen.emplace(std::pair{row.state, row.subState}, row.name);
        EXPECT_TRUE(fresh) << "state " << row.state << " sub-state " << row.subState << ": \""
                           << row.name.toStdString() << "\" and \"" << at->second.toStdString() << "\"";
    }
    // The commands are there: a zoom window, a drawing and the centre of a
    // circle among them (1/1, 2/0 and 12/4).
    EXPECT_TRUE(seen.count({1, 1}));
    EXPECT_TRUE(seen.count({2, 0}));
    EXPECT_TRUE(seen.count({12, 4}));
    EXPECT_GT(seen.size(), 100u);
}

}  // namespace
