/*
 * Gathers the window's switches into one value for a redraw and sets the flags around it. The
 * value is a copy, so a switch changed later reaches only a later call.
 */
#include "mainwindow/rendersettings.h"

#include "mainwindow/mainstate.h"

RedrawSettings redrawSettings()
{
    RedrawSettings settings;
    settings.antialias = antiAliasLines;
    settings.gridValues = gridValues;
    settings.textFrames = textFrames;
    settings.dimUnselected = dimUnselected;
    settings.codePriority = codePriority;
    settings.pointColorMode = pointColorMode;
    settings.showSelected = showSelected;
    settings.selectionMarksOnce = selMarksOnce;
    settings.fillBrushStyle = fillBrushStyle;
    settings.rebuildBlocks = rebuildBlocks;
    settings.statusText = runningCommand.act_funktion;
    return settings;
}

void redrawStarts()
{
    modalBusy = true;
    hoverAllowed = false;
}

void redrawEnds()
{
    hoverAllowed = true;
    // A requested rebuild is used up here, so redrawSettings has to be read before this runs.
    rebuildBlocks = false;
    modalBusy = false;
}
