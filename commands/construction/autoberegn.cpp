#include "commands/construction/autoberegn.h"

#include "commands/commandcontext.h"
#include "core/document.h"
#include "engine/undo.h"
#include "engine/geomexpansion.h"

void connectAutoBeregn(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Autoberegn1"), [&context] {
        if (context.checkDrawing())
            return;
        UndoStepScope step(QStringLiteral("Auto beregn"));
        keepUndoStep();
        expandGeomCodes();
        dataChanged = true;
        context.redrawMap();
    });
}
