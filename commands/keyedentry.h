#pragma once
// "&Indtast" of the drawing menu (key I): a value typed instead of the next
// pick on the map. The command row of the state says what is typed there
// (CommandRow::keyedEntry); in state 102 a sub-state without one does
// nothing, and any other state without one answers "Indtastning ikke
// understøttet" in the error window.
//
// In a drawing (state 2) the next vertex is typed:
// - as a distance (" Afstand: ") at a right angle to the last leg, on the
//   side of the mouse, while the right-angle lock has a reference: a line
//   whose first vertex was snapped to a point, or an area or line string
//   under the lock with a leg (or a snapped first vertex) to go from;
// - otherwise as coordinates in the coordinate dialog captioned "Indtast",
//   shown in the axis order of the coordinate system and preset with the
//   mouse position and the active height.
// The vertex is then put in as a click would put it (drawcommands.h).
// Elsewhere the rows give: the angle of "Roter valgte" (501) once its
// centre is picked; in state 102 the new position of a picked point
// (sub-state 1, the point dialog "Indtast ny placering") and the angle of
// an object's turn once its centre is picked (sub-state 7). A cancelled
// dialog changes nothing. GUI thread only.

class CommandContext;

void Indtast1Click(CommandContext &context);

// The keyed vertex of a drawing; state 2's keyedEntry.
void keyDrawingVertex(CommandContext &context);

// A typed vertex (x, y, z) of a drawing put in as a click puts it; the
// pointer goes onto it, where the band starts again, and the prompt asks
// for the next one unless the object is complete.
void placeKeyedVertex(CommandContext &context, double x, double y, double z);
