#include "mainwindow/statecursors.h"

#include "commandfacets/commandstates.h"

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
    case rectangleState:
        switch (subState) {
        case rectangleSub::zoomWindow: return 4;    // ZOOMIN
        case rectangleSub::selectWindow: return 7;  // WIND
        case rectangleSub::box: return 17;          // DRAWRECT
        default: return 2;
        }
    case drawState: return drawingCursor(newType);
    case dragState: return subState != dragSub::movePrintArea ? 1 : 2;  // RECENTRE, but not while the print frame moves
    case idleState: return 3;                                           // PNTCIRC
    case measureState:                                                  // MEASURE
        return subState == measureSub::distance || use == CursorUse::PeriodicTimer ? 9 : 2;
    case placeTextState: return 11;  // DRAWTEXT
    case selectObjectState:
    case polygonOperationsState: return 6;  // SELECT
    case zoomOutState: return 5;            // ZOOMOUT
    default: return 2;                      // XHAIR1
    }
}
