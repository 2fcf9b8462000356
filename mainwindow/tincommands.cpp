/*
 * Connects the triangle and height items of the main window's menus to their handlers. The
 * handlers that change the document refuse while a drawing is open, put their name in act_funktion
 * and on the status line, do the work, and go through finishChange only when something came of it.
 * Reading a height is a map command instead: its row is put in the form's command table first, and
 * the menu items merely start that row, whose click handler then answers each pick.
 */
#include "mainwindow/tincommands.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "commands/commandtable.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"
#include "terrain/heightprojection.h"
#include "terrain/triangulation.h"

namespace {

constexpr int showHeightState = 1005;
constexpr int largeList = 5000;  // above this, the block index is rebuilt after a command

// Call this only after a real change, since it marks the document changed. The rebuild flag is
// only ever set here, not cleared, so a request made elsewhere survives a small list: 5000 points
// leave it alone, 5001 set it.
void finishChange(TTyxMainForm &form)
{
    dataChanged = true;
    if (numPkt > largeList)
        rebuildBlocks = true;
    form.redrawMap();
}

// "Dan trekanter".
void Dantrekanter1Click(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    act_funktion = QStringLiteral("Dan trekanter");
    form.wr_status(act_funktion);
    if (numSel == 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    const int triangles = triangulateSelection(&form);
    // With no triangle made, the document stays unmarked, the map is not redrawn and the status
    // line keeps the command's name instead of a count.
    if (triangles > 0) {
        finishChange(form);
        form.wr_status(QStringLiteral("%1 trekanter dannet").arg(triangles));
    }
}

// "Projicér koter" of the triangle menu.
void Projicrkoter1Click(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    act_funktion = QStringLiteral("Projicér koter");
    form.wr_status(act_funktion);
    if (projectHeightsToCopies())
        finishChange(form);
}

// "Projicér koter" of the grid menu.
void Projicrkoter2Click(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    act_funktion = QStringLiteral("Proj. koter (3D)");
    form.wr_status(act_funktion);
    if (numSel == 0) {
        TinfoFrm::info_win(QStringLiteral("Der er ikke valgt data!"), false);
        return;
    }
    // Opened after the selection check, so a refused command makes no step, and before the heights
    // change. The step is dropped at the end of the scope unless keepUndoStep has been called.
    UndoStepScope step(act_funktion);
    if (projectSelectedHeights() > 0) {
        keepUndoStep();
        finishChange(form);
    }
    form.wr_status(act_funktion + QStringLiteral(" slut..."));
}

void registerShowHeight(TTyxMainForm &form)
{
    CommandRow row;
    row.state = showHeightState;
    row.subState = anySubState;
    row.name = QStringLiteral("Vis kote");
    row.prompt = QStringLiteral("Udpeg punkt");
    row.writesProtocol = true;
    // The handler lives in the form's own command table, so the captured reference does not
    // outlive the form.
    row.leftClick = [&form](const MapEvent &click) {
        int px = click.x;
        int py = click.y;
        double x = 0.0;
        double y = 0.0;
        form.snapPickPosition(click, px, py, x, y);
        TinfoFrm::info_win(heightReadout(x, y), false);
    };
    form.commandTable.add(std::move(row));
}

// "Vis kote": only with something to read heights from.
void Viskote1Click(TTyxMainForm &form)
{
    // Either source is enough: the command is refused only when nothing is selected and dtmLoaded
    // is false too.
    if (numSel == 0 && !dtmLoaded) {
        err_win(QStringLiteral("Der er ikke indlæst datagrundlag for kote-beregning !"));
        return;
    }
    // There is no checkDrawing here because startCommand does that refusal itself. Substate 0
    // finds the row because it was registered with anySubState.
    form.startCommand(showHeightState, 0);
}

}  // namespace

void connectTinCommands(TTyxMainForm &form)
{
    registerShowHeight(form);
    form.menus.connect(QStringLiteral("Dantrekanter1"), &form, [&form] { Dantrekanter1Click(form); });
    form.menus.connect(QStringLiteral("Projicrkoter1"), &form, [&form] { Projicrkoter1Click(form); });
    form.menus.connect(QStringLiteral("Projicrkoter2"), &form, [&form] { Projicrkoter2Click(form); });
    for (const char *item : {"Viskote1", "Viskote2"})
        form.menus.connect(QLatin1String(item), &form, [&form] { Viskote1Click(form); });
}
