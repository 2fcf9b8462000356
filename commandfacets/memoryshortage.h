#pragma once
// The one answer of every command to a shortage of memory: where
// std::bad_alloc leaves a command (a menu item, a tool button, a click on
// the map), the command's open undo step is taken back, so that the
// document is as it was before the command and no level stays (an
// UndoStepScope or a DocumentRollback left by the exception has put back
// what it held by then, engine/undo.h, engine/longwork.h), and the error
// window says in Danish which command could not be done. A command that
// had no undo step to go back to (undo off, or no memory for its snapshot)
// is not said to have left the document as before: it may have changed
// part of it, and the message says so. The program goes on. Commands that can tell more (how many copies, which file) refuse in
// their own words before they run short; this catches what is left.
// GUI thread only.

#include <QString>

#include <functional>

// "Der er ikke hukommelse nok til "<command>": ..."
QString commandNoMemoryMessage(const QString &command);

// The same where the command had no way back from its start (undo off, or
// no memory for its undo step, engine/undo.h: wayBackLostSince): "...
// kommandoen er ikke fuldført, og dokumentet kan være delvist ændret."
QString commandPartlyDoneMessage(const QString &command);

// The name of a menu item's command as its caption gives it: without the
// "&" of its key and without a trailing "...".
QString commandNameFromCaption(const QString &caption);

// Runs the command. Where it runs out of memory, its open undo step is
// taken back and commandNoMemoryMessage is shown, or, where the command
// ran without a way back, commandPartlyDoneMessage; false then.
bool runCommandWithinMemory(const QString &command, const std::function<void()> &run);
