/*
 * Holds at most one row per pair of state and sub-state, added or replaced by add, and looks rows
 * up with the exact pair ahead of the state's anySubState row.
 */
#include "mainwindow/commandtable.h"

CommandRow &CommandTable::add(CommandRow row)
{
    for (CommandRow &existing : m_rows) {
        if (existing.state == row.state && existing.subState == row.subState) {
            existing = std::move(row);
            return existing;
        }
    }
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

const CommandRow *CommandTable::find(int state, int subState) const
{
    const CommandRow *forAny = nullptr;
    for (const CommandRow &row : m_rows) {
        if (row.state != state)
            continue;
        if (row.subState == subState)
            return &row;
        // Remembered rather than returned, because an exact row may still follow.
        if (row.subState == anySubState)
            forAny = &row;
    }
    return forAny;
}

CommandRow *CommandTable::find(int state, int subState)
{
    return const_cast<CommandRow *>(std::as_const(*this).find(state, subState));
}
