#pragma once
// The rubber band over the map image: its fixed end, the free end now
// shown and the one before the latest move, and the two picks a band to a
// vertex on a line is drawn from. Pixels of the map image. The main window
// owns one; a command and the window's feedback reach it through the command
// context (CommandMachine::rubberBand, commands/commandcontext.h). GUI thread only.
//
// Other names the texts of the program use for the same things:
// lastVertexPx for anchorPx, bandEndPx for lastMousePx.

#include <QPoint>

struct RubberBand {
    QPoint anchorPx;             // the fixed end of the band
    QPoint lastMousePx;          // the free end of the band now shown
    int lastx = 0, lasty = 0;    // lastMousePx before the latest move
    QPoint pick1Px, pick2Px;     // the first and second pick

    // A band starts at that pixel: its fixed and its free end there.
    void startAt(QPoint at)
    {
        anchorPx = at;
        lastMousePx = at;
    }
    // The free end moved to the cursor; the end before is kept in lastx,
    // lasty.
    void moveEnd(QPoint cursor)
    {
        lastx = lastMousePx.x();
        lasty = lastMousePx.y();
        lastMousePx = cursor;
    }
};
