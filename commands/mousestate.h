#pragma once
// Where the mouse is and was over the map image: the positions the click
// dispatcher, the mouse-move feedback and the pick steps share. Pixels of
// the map image. GUI thread only.
//
// Other names the texts of the program use for the same things:
// lastVertexPx for anchorPx, bandEndPx for lastMousePx.

#include <QPoint>

struct MouseState {
    int mouseX = 0, mouseY = 0;  // the latest press or move over the map
    QPoint lastMousePx;          // the free end of the rubber band now shown
    int lastx = 0, lasty = 0;    // lastMousePx before the latest move
    QPoint anchorPx;             // the fixed end of the rubber band
    QPoint pick1Px, pick2Px;     // the first and second pick
    int rectX1 = 0, rectY1 = 0;  // where a pan drag started
    bool panDrag = false;        // a pan drag runs (Shift or the pan tool)
    bool panActive = false;      // a Shift-drag pan runs
};

extern MouseState mouse;

// Every position at its start value. For tests.
void resetMouseState();
