#include "mainwindow/statecursors.h"

namespace {

// The cursor of each drawing kind (1 point ... 9 rotated point).
int drawingCursor(int newType)
{
    switch (newType) {
    case 1:
    case 9: return 18;  // DRAWPOINT
    case 2:
    case 8: return 19;  // DRAWLINE
    case 3: return 14;  // DRAWSPLINE
    case 4: return 16;  // DRAWCIRC
    case 5: return 12;  // DRAWPOLY
    case 6: return 15;  // DRAWLINESTR
    case 7: return 13;  // DRAWARC
    default: return 0;
    }
}

}  // namespace

int stateCursorNumber(int state, int subState, int newType, CursorUse use)
{
    switch (state) {
    case 1:
        switch (subState) {
        case 1: return 4;   // ZOOMIN
        case 2: return 7;   // WIND
        case 5: return 17;  // DRAWRECT
        default: return 2;
        }
    case 2: return drawingCursor(newType);
    case 4: return subState != 3 ? 1 : 2;  // RECENTRE, but not while the print frame moves
    case 100: return 3;                    // PNTCIRC
    case 201: return subState == 3 || use == CursorUse::PeriodicTimer ? 9 : 2;  // MEASURE
    case 602: return 11;                   // DRAWTEXT
    case 901:
    case 932: return 6;                    // SELECT
    case 933: return 5;                    // ZOOMOUT
    default: return 2;                     // XHAIR1
    }
}
