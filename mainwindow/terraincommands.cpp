#include "mainwindow/terraincommands.h"

#include "engine/undo.h"
#include "engine/objectlists.h"
#include "mainwindow/dtmcommands.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tincommands.h"
#include "mainwindow/tyxmainform.h"
#include "terrain/trianglemeshes.h"

#include <functional>

namespace {

// A command that changes the document: refused while a drawing is open;
// named, with an undo snapshot first and a redraw after.
void runDocumentCommand(TTyxMainForm &form, const QString &name, const std::function<void()> &work)
{
    if (form.checkDrawing())
        return;
    act_funktion = name;
    form.wr_scr_funktion(act_funktion);
    copyUndoData(act_funktion);
    work();
    form.redrawMap();
}

}  // namespace

void connectTerrainCommands(TTyxMainForm &form)
{
    const struct {
        const char *item;
        const char *name;
        std::function<void()> work;
    } commands[] = {
        {"Punkter1", "Punkter", [] { verticesToPkts(); }},
        {"Flader1", "Flader", [] { facesToObjects(); }},
        {"Simplificr1", "Simplificér", [] { simplifyTriangles(aktGrp); }},
    };
    for (const auto &command : commands) {
        const QString name = QString::fromUtf8(command.name);
        const std::function<void()> work = command.work;
        form.menus.connect(QLatin1String(command.item), &form,
                           [&form, name, work] { runDocumentCommand(form, name, work); });
    }
    connectDtmCommands(form);
    connectTinCommands(form);
}
