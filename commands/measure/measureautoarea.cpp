// "Areal (auto)" ("Arealberegning"): the selected texts name areas of the
// selected lines. For each text the closed polygon of lines around it
// (calc/areasfromnetwork.h) becomes a new area of the active code, with a
// text of its area under the name; the names and areas go to the result
// protocol, and a message says how many areas were made. Lines of any
// number of segments and any number of names are taken. The new areas and
// texts are one undo step.

#include "commands/measure/measurecommands.h"

#include "calc/areasfromnetwork.h"
#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/noselection.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

namespace {

const QString autoAreaName() { return QStringLiteral("Arealberegning"); }

void areasFromNamedLines(CommandContext &context)
{
    if (runningCommand.drawingOpen) {
        err_win(QStringLiteral("Afbryd først [") + trimBlanks(runningCommand.act_funktion) +
                QStringLiteral("] funktion (højreklik)"));
        return;
    }
    runningCommand.act_funktion = autoAreaName();
    context.showStatus(autoAreaName());
    TinfoFrm::info_win(QStringLiteral(" 1. Tekster skal benyttes som ID i flade.# 2. ID og linier skal være valgte.#"
                                      " 3. Nye arealer får aktuel kode."),
                       false);
    if (numSel == 0) {
        err_win(noPointsSelected());
        return;
    }
    result_function(autoAreaName());
    result_write(QStringLiteral("Id").leftJustified(20) + QStringLiteral("Areal").leftJustified(20));
    if (const Outcome opened = beginUndoStep(autoAreaName()); !opened)
        err_win(opened.why());  // the areas are made without an undo level
    const NamedAreasResult result = areas_from_named_network();
    if (result.curves)
        err_win(QStringLiteral("Der er spline/cirkelbuer i data !"));
    for (const NamedArea &named : result.names) {
        if (!named.failure.isEmpty()) {
            err_win(named.failure, true);
            result_write(named.failure);
        } else {
            result_write(named.name.leftJustified(20) + named.areaText.leftJustified(20));
        }
    }
    const int made = result.areas;
    if (made > 0)
        keepUndoStep();
    else
        dropUndoStep();
    msgBox(QString::number(made) + QStringLiteral(" af ") +
           countText(result.names.size(), QStringLiteral("areal"), QStringLiteral("arealer")) +
           QStringLiteral(" beregnet"));
    context.redrawMap();
}

}  // namespace

void registerAutoArea(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Arealauto1"), [&context] { areasFromNamedLines(context); });
}
