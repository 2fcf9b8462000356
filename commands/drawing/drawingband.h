#pragma once
// The rubber band of the drawing commands (state 2), the mouseMove of their
// row, drawn on the command's overlay (commands/mapfigures.h), and the small
// steps every band of the map shares (mainwindow/commandfeedback.h).
// GUI thread only.

#include <QLine>
#include <QPoint>
#include <Qt>

class CommandContext;
struct punkttype;

// The rubber band of a drawing of the kind (new_type of the drawing
// commands: 1 point, 2 line, 3 spline, 4 circle, 5 area, 6 line string,
// 7 arc, 8 arrow, 9 rotated point, 11 new vertex on a line); the vertices
// drawn so far are the work line's. Lone points show none; circles and arcs
// show the circle or arc through their two vertices and the cursor; a new
// vertex on a line shows lines from both ends of the picked segment
// (pick1Px, pick2Px); every other kind a line from the last vertex
// (anchorPx).
// Under the right-angle lock ("&Retvinkel lås": areas and line strings with
// a leg or a snapped first vertex, lines and arrows whose first vertex was
// snapped) the band is the readout instead: rightAngleReadout. The legs
// of the work line drawn so far are shown with the band.
void drawingRubberBand(CommandContext &context, int kind, int x, int y, Qt::KeyboardModifiers modifiers);

// The right-angle readout: the cursor squared to the leg from pick 1 to
// pick 2 (as the click will put it) and " Længde  = " with the new leg's
// length (11 wide, 3 decimals) as the prompt. Returns the line from pick 2
// to the squared position, which the band shows.
QLine rightAngleReadout(CommandContext &context, QPoint cursor);

// The cursor locked to the grid while grid snap is on ("J").
QPoint gridLockedCursor(QPoint cursor);
// The map pixel of a point.
QPoint pointPixel(const punkttype &p);
