#pragma once
// Commands that copy records in bulk (a selection, a group) make all the
// copies or none: where the memory for them, or for the copy of the
// document that would take them back, cannot be had, the copies made so far
// go, the document is as it was, and the error window says so in Danish.
// GUI thread only; within the command's undo step, before it is kept.

#include <QString>
#include <QtGlobal>

#include <functional>

// Runs copy, which makes about `records` points and texts; false when it
// ran out of memory and nothing was made (copyNoMemoryMessage is shown).
bool copyWithinMemory(qint64 records, const std::function<void()> &copy);
QString copyNoMemoryMessage(qint64 records);

// The same for a copy the user can stop (its progress window): copy
// returns false when stopped, and the copies made so far go then too.
enum class CopyEnd { Done, Stopped, NoMemory };
CopyEnd stoppableCopyWithinMemory(qint64 records, const std::function<bool()> &copy);
