#pragma once
// The drawing commands of the menu "Te&gn" and their relatives: lone
// points, lines, line strings (also split into two-point lines), splines,
// areas, circles, arcs, arrows, rotated points and a new vertex on a picked
// line. They all run in command state 2; the kind is new_type
// (commandfacets/commandstate.h), its working values are the row's own DrawState
// (commands/drawing/drawstate.h).
//
// Every vertex picked (clicked, or typed through the keyed entry) is put
// into the point list at once with the active code (aktKode) and the
// kind's geometry digit, numbered after the point it follows (nextPktnr,
// unique); the last vertex gets the kind's end code when the object is
// complete (its vertex count reaches new_max) or ended with "&Afbryd"/Esc.
// Before the first vertex of each object (each point of a lone-point
// drawing) one undo snapshot is taken, so that "&Undo" takes back the
// object last drawn. drawingOpen stays set from the first vertex of an
// object until it is complete or ended, so no other command starts on a
// half-made object. A click that snapped to nothing takes its height from
// the terrain (engine/terrainheight.h) while "Snap &DTM" is on and the
// terrain has one there. GUI thread only.

#include "commandfacets/commandstates.h"

#include <QString>

class CommandContext;
struct DrawState;

// The kinds of new_type.
enum DrawKind {
    kindPoint = 1,
    kindLine = 2,
    kindSpline = 3,
    kindCircle = 4,
    kindArea = 5,
    kindLineString = 6,
    kindArc = 7,
    kindArrow = 8,
    kindRotatedPoint = 9,
    kindVertexOnLine = 11,
};

// Registers state 2's row and connects the menu items of the starters; the
// main window adds its rubber band and keyed vertex (commands/drawing/drawingband.h,
// commands/keyedentry.h) to the row.
void registerDrawCommands(CommandContext &context);

// The starter of a kind (kindLineString with split for "Linjefølge
// (op&delt)"): the active-code warnings, refused while an object is open;
// otherwise the command's name, protocol header, cursor and drawing menu,
// state 2/0, the kind's digits and " Udpeg 1. punkt" (" Udpeg placering"
// for a rotated point). False when refused.
bool startDrawing(CommandContext &context, int kind, bool split = false);

// The undo step of an object, opened by the command frame before its first
// vertex (placeVertex keeps it); nothing while an object is open. A pick
// calls it before anything else, since snapping may already change the
// data.
void snapshotBeforeObject(CommandContext &context);

// One vertex at (x, y, z) in world units, as a click puts it after its
// snapping and right-angle construction (or as typed): its code and
// number, the split leg's end, the point itself drawn at once, the work
// line, the result protocol, picks 1 and 2, and the completion test.
// pktnr empty: the next free number. True when the object is complete.
bool placeVertex(CommandContext &context, double x, double y, double z, const QString &pktnr = {});

// The prompt for the next vertex: " n. pkt (Afbryd med højreklik)", n the
// next pick right-aligned in two characters.
void promptNextVertex(CommandContext &context);

// The right-angle lock applies to the next vertex of the object: areas and
// line strings from their second leg on (or their first when the first
// vertex was snapped to a point), lines when the first vertex was snapped.
bool rightAngleApplies(const DrawState &draft);

// "&Afbryd" and Esc in state 2: ends the object being drawn.
void endDrawing(CommandContext &context);

// "&Slet sidste" in state 2: takes back the last vertex of a spline, area
// or line string (of a split line string the leg's end with it); the one
// vertex of an object goes with the object. Other kinds: nothing.
void deleteLastVertex(CommandContext &context);
