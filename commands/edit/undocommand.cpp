#include "commands/edit/undocommand.h"

#include "core/confirmwindows.h"
#include "engine/undo.h"

void UndoData()
{
    undoNewest([](const QString &funktion) { return TacceptForm::accept_win(QStringLiteral("Fortryd: ") + funktion); });
}
