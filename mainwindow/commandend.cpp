// How a command ends: "&Afbryd" of the drawing menu and Esc end or abort
// the current command; "&Slet sidste" takes back the last vertex of the
// object being drawn.

#include "mainwindow/tyxmainform.h"

#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"

void TTyxMainForm::Afbryd1Click()
{
    const CommandRow *row = commandTable.find(runningCommand.cmdState, runningCommand.cmdSubState);
    if (row && row->abort) {
        row->abort();
        return;
    }
    InfoState();
    redrawMap();
}

void TTyxMainForm::Sletsidste1Click()
{
    if (runningCommand.cmdState != drawState) {
        InfoState();
        redrawMap();
        return;
    }
    if (numWork == 0) {
        InfoState();
        return;
    }
    const CommandRow *row = commandTable.find(runningCommand.cmdState, runningCommand.cmdSubState);
    if (row && row->deleteLast)
        row->deleteLast();
}
