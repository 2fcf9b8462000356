#pragma once
// Where the pointer is over the map image and the Shift-drag pan the main
// window runs: the window's own, which the click dispatcher and the
// mouse-move feedback share. Pixels of the map image. A command reads the
// pointer through CommandMachine::pointerPixel and the rubber band
// through CommandMachine::rubberBand (commands/rubberband.h). GUI thread only.

#include <QPoint>

struct MouseState {
    int mouseX = 0, mouseY = 0;  // the latest press or move over the map
    int rectX1 = 0, rectY1 = 0;  // where a pan drag started
    bool panDrag = false;        // a Shift-drag pan runs: the release ends it
    bool panActive = false;      // the Shift-drag pan follows the mouse
};

extern MouseState mouse;

// Every position at its start value. For tests.
void resetMouseState();
