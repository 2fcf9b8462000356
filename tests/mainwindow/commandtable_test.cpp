/*
 * Checks two lookups that start from a command's state and sub-state: the table that finds a
 * command row, and the function that gives a cursor number. The first two tests fill a table
 * through row() and query it; the third runs a list of cases through stateCursorNumber, once for
 * each of its two uses.
 */
#include "commands/commandtable.h"
#include "mainwindow/statecursors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

CommandRow row(int state, int subState, const char *name)
{
    CommandRow r;
    r.state = state;
    r.subState = subState;
    r.name = QLatin1String(name);
    return r;
}

TEST(CommandTable, ASubStateFindsItsOwnRowElseTheRowForAnySubState)
{
    CommandTable table;
    table.add(row(1, 1, "zoom"));
    table.add(row(1, anySubState, "rectangle"));
    table.add(row(1, 5, "box"));
    CommandRow &pan = table.add(row(4, 1, "pan"));

    ASSERT_NE(table.find(1, 1), nullptr);
    EXPECT_EQ(table.find(1, 1)->name, "zoom");
    EXPECT_EQ(table.find(1, 5)->name, "box");
    // Sub-state 7 has no row of its own, so the anySubState row answers; 5 above gets its exact
    // row although that was added later.
    EXPECT_EQ(table.find(1, 7)->name, "rectangle");
    EXPECT_EQ(table.find(4, 1), &pan);
    // State 4 has no row for any sub-state, so an unmatched sub-state gives null and not the pan
    // row.
    EXPECT_EQ(table.find(4, 3), nullptr);
    EXPECT_EQ(table.find(9999, 0), nullptr);
}

TEST(CommandTable, AddingARowAgainIsRefusedAndEarlierRowsStayWhereTheyAre)
{
    CommandTable table;
    CommandRow &first = table.add(row(933, 0, "first"));
    // These 199 rows make the table grow; a store that moved its rows would break the reference
    // taken above.
    for (int state = 1; state < 200; ++state)
        table.add(row(state + 1000, 0, "more"));
    EXPECT_THROW(table.add(row(933, 0, "second")), std::logic_error);
    EXPECT_EQ(&first, table.find(933, 0));
    EXPECT_EQ(first.name, "first");
}

struct CursorCase {
    int state, subState, newType;
    // The two differ in one case, 201/1: 2 for SetCursor and 9 for the timer.
    int forSetCursor, forTimer;
};

TEST(StateCursors, EachStateHasTheCursorOfTheTable)
{
    const CursorCase cases[] = {
        {4, 1, 0, 1, 1},      {4, 4, 0, 1, 1},      {4, 3, 0, 2, 2},      // RECENTRE, not while the frame moves
        {100, 0, 0, 3, 3},    {1, 1, 0, 4, 4},      {1, 2, 0, 7, 7},
        {1, 5, 0, 17, 17},    {1, 6, 0, 2, 2},      {933, 0, 0, 5, 5},
        {602, 1, 0, 11, 11},  {201, 3, 0, 9, 9},    {201, 1, 0, 2, 9},    // the timer: 201 in every sub-state
        {901, 0, 0, 6, 6},    {932, 0, 0, 6, 6},    {102, 1, 0, 2, 2},
        {999, 0, 0, 2, 2},    {9999, 0, 0, 2, 2},
        {2, 0, 1, 18, 18},    {2, 0, 9, 18, 18},    {2, 0, 2, 19, 19},    {2, 0, 8, 19, 19},
        {2, 0, 3, 14, 14},    {2, 0, 4, 16, 16},    {2, 0, 5, 12, 12},    {2, 0, 6, 15, 15},
        {2, 0, 7, 13, 13},    {2, 0, 11, 0, 0},     {2, 0, 0, 0, 0},      // other kinds leave it
    };
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.subState << " kind " << c.newType);
        EXPECT_EQ(stateCursorNumber(c.state, c.subState, c.newType, CursorUse::SetCursor), c.forSetCursor);
        EXPECT_EQ(stateCursorNumber(c.state, c.subState, c.newType, CursorUse::PeriodicTimer), c.forTimer);
    }
}

}  // namespace
