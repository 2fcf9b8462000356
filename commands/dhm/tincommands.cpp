#include "commands/dhm/tincommands.h"

#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "terrain/heightprojection.h"
#include "terrain/triangulation.h"

namespace {

constexpr int largeList = 5000;  // above this, the block index is rebuilt after a command

void finishChange(CommandContext &context)
{
    dataChanged = true;
    if (numPkt > largeList)
        rebuildBlocks = true;
    context.redrawMap();
}

// The triangles just made, in the new group they were written in, are the
// selection and nothing else: "Højdekurver", "Dan net" and the grids take
// them as they are. Their centroids are lone points and stay unselected.
void selectNewTriangles(int group)
{
    select_all(false);
    for (punkttype *p = pktFirst; p; p = p->next)
        if (p->grp == group && p->slettet == 0 && (p->gkod == gkVertex || p->gkod == gkClosedEnd))
            setSelected(*p, true);
}

// "Dan trekanter".
void Dantrekanter1Click(CommandContext &context)
{
    const int triangles = triangulateSelection(context.dialogParent());
    if (triangles > 0) {
        selectNewTriangles(aktGrp);
        finishChange(context);
        context.showStatus(countText(triangles, QStringLiteral("trekant"), QStringLiteral("trekanter")) + QStringLiteral(" dannet"));
    }
}

// "Projicér koter" of the triangle menu.
void Projicrkoter1Click(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    runningCommand.act_funktion = QStringLiteral("Projicér koter");
    context.showStatus(runningCommand.act_funktion);
    if (projectHeightsToCopies())
        finishChange(context);
}

// "Projicér koter" of the grid menu: the frame refuses it without a
// selection and names it.
void Projicrkoter2Click(CommandContext &context)
{
    UndoStepScope step(runningCommand.act_funktion);
    if (projectSelectedHeights() > 0) {
        keepUndoStep();
        finishChange(context);
    }
    context.showStatus(runningCommand.act_funktion + QStringLiteral(" slut..."));
}

void registerShowHeight(CommandContext &context)
{
    CommandRow row;
    row.state = showHeightState;
    row.subState = anySubState;
    row.name = QStringLiteral("Vis kote");
    row.prompt = QStringLiteral("Udpeg punkt");
    row.writesProtocol = true;
    row.leftClick = [&context](const MapEvent &click) {
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        TinfoFrm::info_win(heightReadout(pick.x, pick.y), false);
    };
    context.commandTable().add(std::move(row));
}

// "Peg i kort" of the "Kote" window: each click makes the height there the
// active height: a snapped point's own height, else the terrain's (0 with
// nothing to read it from); the state stays until another command or Esc.
void registerPickHeight(CommandContext &context)
{
    CommandRow row;
    row.state = pickHeightState;
    row.subState = anySubState;  // the button sets the state alone
    row.name = QStringLiteral("Aktiv kote");
    row.prompt = QStringLiteral("Udpeg punkt");
    row.leftClick = [&context](const MapEvent &click) {
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        double z = 0.0;
        if (pick.snapped) {
            // The snapped point's own height, undefined where it has none.
            z = pick.snapZ.value_or(undefReal);
        } else {
            int err = terrainHeightMissing;
            getTerrainHeight(pick.y, pick.x, z, err);
            // Nothing to read from gives 0; a grid cell without a value
            // leaves the height undefined.
            if (err != terrainHeightFound)
                z = dtmLoaded ? undefReal : 0.0;
        }
        defaultZ = z;
        context.showActiveHeight();
    };
    context.commandTable().add(std::move(row));
}

// "Vis kote": only with something to read heights from.
void Viskote1Click(CommandContext &context)
{
    if (numSel == 0 && !dtmLoaded) {
        err_win(QStringLiteral("Der er ikke indlæst datagrundlag for kote-beregning !"));
        return;
    }
    context.startCommand(showHeightState, noSubState);
}

}  // namespace

void connectTinCommands(CommandContext &context)
{
    registerShowHeight(context);
    registerPickHeight(context);
    context.commandTable().addMenuCommand({.item = QStringLiteral("Dantrekanter1"),
                                           .name = QStringLiteral("Dan trekanter"), .needsSelection = true,
                                           .run = [&context] { Dantrekanter1Click(context); }});
    context.connectMenuItem(QStringLiteral("Projicrkoter1"), [&context] { Projicrkoter1Click(context); });
    context.commandTable().addMenuCommand({.item = QStringLiteral("Projicrkoter2"),
                                           .name = QStringLiteral("Proj. koter (3D)"), .needsSelection = true,
                                           .run = [&context] { Projicrkoter2Click(context); }});
    for (const char *item : {"Viskote1", "Viskote2"})
        context.connectMenuItem(QLatin1String(item), [&context] { Viskote1Click(context); });
}
