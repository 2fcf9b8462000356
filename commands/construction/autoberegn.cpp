/*
 * Runs the geometry-code expansion from its menu item, as one undo step that is opened only once
 * the check for an open drawing has passed.
 */
#include "commands/construction/autoberegn.h"

#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/geomexpansion.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/zupopar.h"

void connectAutoBeregn(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Autoberegn1"), [&context] {
        if (context.checkDrawing())
            return;
        UndoStepScope step(QStringLiteral("Auto beregn"));
        keepUndoStep();
        // With no points the question is skipped and the numbers stay.
        const bool numbersToDash =
            numPkt > 0 && TacceptForm::accept_win(QStringLiteral("Sæt ") + trimBlanks(headPktnr) +
                                                  QStringLiteral(" til \"-\" (orto. pkt.)?"));
        // A failed expansion is reported, yet the document is still marked changed and redrawn.
        if (const Outcome expanded = expandGeomCodes(numbersToDash); !expanded)
            err_win(expanded.why(), true);
        dataChanged = true;
        context.redrawMap();
    });
}
