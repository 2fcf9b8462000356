// "Vælg &speciel": adding objects to the selection by a property (group,
// code, origin, quad block, first vertex), and the boundary polygon. None
// clears the selection first or takes an undo snapshot; a cancelled
// question ends without a redraw.

#include "commands/selection/selectioncommands.h"

#include "calc/boundarypolygon.h"
#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "platform/dialogs.h"
#include "render/fullredraw.h"
#include "windows/getcodeform.h"
#include "windows/selectgroupform.h"

#include <QComboBox>
#include <QLabel>

namespace {

void selectByGroup(CommandContext &context)
{
    runningCommand.act_funktion = QStringLiteral("Udvælg punkter i gruppe");
    context.showStatus(runningCommand.act_funktion);
    countGroups();
    TselGrpF window(context.dialogParent());
    window.listGroups();
    window.AntalLabel->clear();
    if (platform::runModal(window) != QDialog::Accepted) {
        pktCur = pktLast;
        return;
    }
    selectGroup(window.group());
    context.redrawMap();
}

void selectByCode(CommandContext &context)
{
    TgetCodeF window(context.dialogParent());
    window.fillWithUsedCodes();
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    select_by_code(TgetCodeF::codeOfItem(window.ComboBox1->currentText()), false);
    context.redrawMap();
}

void selectByFullCode(CommandContext &context)
{
    QString mask;
    bool ok = false;
    input_win(mask, QString(), QStringLiteral("Indtast fuld kode (*,? kan benyttes)"), ok);
    if (!ok)
        return;
    select_by_code(mask, true);
    context.redrawMap();
}

void selectByOrigin(CommandContext &context)
{
    QString origin;
    bool ok = false;
    input_win(origin, specialOprind, QStringLiteral("Indtast oprindelse"), ok);
    if (!ok)
        return;
    select_by_origin(origin, QString());
    context.redrawMap();
}

void selectByQuadBlock(CommandContext &context)
{
    // A block number has up to four digits of 1 to 4, a level each: the
    // bound of a block number. 0, offered first, is the block of the points
    // whose number is not yet computed.
    const std::optional<int> block =
        inputWholeNumber(QStringLiteral("Indtast bloknr"), 0, NumberRange::wholeFrom(0, 4444));
    if (!block)
        return;
    select_by_quadblock(*block, true);
    context.redrawMap();
}

void boundaryPolygon(CommandContext &context)
{
    runningCommand.act_funktion = QStringLiteral("Dan omfangspolygon");
    result_function(runningCommand.act_funktion);
    boundary_polygon([&context] {
        context.showSelectionMarksOnce();
        context.redrawMap();
    });
    context.redrawMap();
}

}  // namespace

void registerSelectSpecialCommands(CommandContext &context)
{
    const std::pair<const char *, void (*)(CommandContext &)> commands[] = {
        {"Gruppe1", selectByGroup},
        {"Punktkode1", selectByCode},
        {"Punktkodeinklgeom1", selectByFullCode},
        {"Oprindelse4", selectByOrigin},
        {"Startpunkt1",
         [](CommandContext &c) {
             select_start_points();
             c.redrawMap();
         }},
        {"Quadblok1", selectByQuadBlock},
        {"Omfangspolygon1", boundaryPolygon},
    };
    for (const auto &[item, command] : commands) {
        context.connectMenuItem(QString::fromLatin1(item), [&context, command = command] {
            if (context.checkDrawing())
                return;
            command(context);
        });
    }
}
