#pragma once
// What the full redraw draws with besides the document, the code table and
// the view: the display switches of the main window, copied by the caller
// just before it redraws (the main window builds it from its own state).
// The redraw reads this value and writes nothing back to the window: what
// follows a redraw there (its busy and hover flags, the block keys being
// current, the work line of a finished command) is the caller's.
//
// The defaults are the start values of the main window.

#include <QString>
#include <Qt>

struct RedrawSettings {
    // "Linje &kantudjævning": lines and outlines smoothed, except on a
    // printer page.
    bool antialias = true;
    // "&Tal": coordinate values at the grid.
    bool gridValues = false;
    // "Fr&emhæv": the outline bands of the texts whose row has one.
    bool textFrames = false;
    // "F&remhæv valgte": unselected objects drawn in dimmedColorNr.
    bool dimUnselected = false;
    // "Vis data kodeprioriteret": one pass over the points per priority of
    // the code table, lowest first.
    bool codePriority = false;
    // "Punktf&arver": 1 draws points in the colour of their values 1 to 3.
    int pointColorMode = 0;
    // "&Vis" of "&Udvælg": selection squares on the screen.
    bool showSelected = false;
    // The selection squares on the screen this once (a selection command
    // shows what it chose while "&Vis" is off).
    bool selectionMarksOnce = false;
    // How area fills are drawn besides fillMode (tyx.par entry 36).
    Qt::BrushStyle fillBrushStyle = Qt::SolidPattern;
    // The block keys of all objects are worked out again first.
    bool rebuildBlocks = true;
    // Status panel 0 once the redraw is done: the name of the current
    // command.
    QString statusText;
};
