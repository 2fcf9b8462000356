#pragma once
// "&Undo" (Ctrl+Z): the newest undo level put back (engine/undo.h) after
// the question "Fortryd: " with the name of the command that took it, in
// the accept window; "Der kan ikke fortrydes" in the error window when there
// is nothing to undo. GUI thread only.

void UndoData();
