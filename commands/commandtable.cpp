/*
 * Holds the command rows and menu commands in deques that grow only at the end, which is why
 * references handed out by add and rowFor survive later additions. Lookups scan the rows in order
 * and compare state and sub-state. The uniqueness that add and rowFor keep when rows go in makes
 * the first exact match the only one, as long as nobody changes those two fields through a
 * returned reference.
 */
#include "commands/commandtable.h"

#include "core/numberfieldwatch.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

#include <stdexcept>
#include <string>

CommandRow &CommandTable::add(CommandRow row)
{
    // Only the exact pair clashes: a row for anySubState and one for sub-state 2 of the same state
    // may stand side by side.
    for (const CommandRow &existing : m_rows) {
        if (existing.state == row.state && existing.subState == row.subState) {
            throw std::logic_error("command state " + std::to_string(row.state) + " sub-state " +
                                   std::to_string(row.subState) + " has a row already (\"" +
                                   existing.name.toStdString() + "\"); \"" + row.name.toStdString() +
                                   "\" needs a state of its own in commandfacets/commandstates.h");
        }
    }
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

void CommandTable::addMenuCommand(MenuCommand command)
{
    for (const MenuCommand &existing : m_menuCommands) {
        if (existing.item == command.item)
            throw std::logic_error("menu item \"" + command.item.toStdString() + "\" has a command already");
    }
    m_menuCommands.push_back(std::move(command));
}

CommandRow &CommandTable::rowFor(int state, int subState)
{
    for (CommandRow &existing : m_rows)
        if (existing.state == state && existing.subState == subState)
            return existing;
    // The new row occupies its pair, so a later add for it throws, while rowFor after add returns
    // the added row.
    CommandRow row;
    row.state = state;
    row.subState = subState;
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

const std::function<void(int, int, Qt::KeyboardModifiers)> *CommandTable::mouseMoveOf(int state, int subState) const
{
    // An exact row with an empty mouseMove does not end the search; the second pass still tries
    // the anySubState row. Clicks looked up through find get no such fallback per field.
    for (const int sub : {subState, anySubState})
        if (const CommandRow *row = find(state, sub); row && row->mouseMove)
            return &row->mouseMove;
    return nullptr;
}

const CommandRow *CommandTable::find(int state, int subState) const
{
    // Remembered, not returned at once, because the exact row may have been added after the
    // general one.
    const CommandRow *forAny = nullptr;
    for (const CommandRow &row : m_rows) {
        if (row.state != state)
            continue;
        if (row.subState == subState)
            return &row;
        if (row.subState == anySubState)
            forAny = &row;
    }
    return forAny;
}

const CommandRow *CommandTable::findWindowPick(const QString &pick) const
{
    for (const CommandRow &row : m_rows) {
        // Rows without a windowPick hold an empty name, so an empty pick must not match them.
        if (!pick.isEmpty() && row.windowPick == pick)
            return &row;
    }
    return nullptr;
}

CommandRow *CommandTable::find(int state, int subState)
{
    return const_cast<CommandRow *>(std::as_const(*this).find(state, subState));
}

int nextPickOf(const CommandTable &table, int state, int subState)
{
    const CommandRow *row = table.find(state, subState);
    return row && row->picks ? row->picks->next() : 1;
}

std::vector<const void *> activePickValues() { return {&defaultZ, &curIRot}; }

bool liveValuesTaken(const CommandRow &row)
{
    // Stops at the first value refused; the rest are not asked.
    for (const void *value : row.readsLive)
        if (!liveValueTaken(value))
            return false;
    return true;
}
