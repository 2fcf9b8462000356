/*
 * Passes undoNewest the question as a callback, and shows the reason when the returned outcome is
 * false.
 */
#include "commands/edit/undocommand.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/undo.h"

void UndoData()
{
    const Outcome done =
        undoNewest([](const QString &funktion) { return TacceptForm::accept_win(QStringLiteral("Fortryd: ") + funktion); });
    if (!done)
        err_win(done.why());
}
