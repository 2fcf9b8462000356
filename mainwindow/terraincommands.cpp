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

// A command that adds objects to the document: refused while a drawing is
// open; named, one undo step that is kept when the work added points or
// texts (a cancelled question adds none), and a redraw after.
void runDocumentCommand(TTyxMainForm &form, const QString &name, const std::function<void()> &work)
{
    if (form.checkDrawing())
        return;
    act_funktion = name;
    form.wr_scr_funktion(act_funktion);
    UndoStepScope step(act_funktion);
    const int points = numPkt, texts = numTxt;
    work();
    if (numPkt != points || numTxt != texts)
        keepUndoStep();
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
