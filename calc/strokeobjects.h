#pragma once
// Densified copies of lines and areas ("stroking"): arcs, circles and
// splines become vertices, straight edges get a vertex every point
// distance. The copies are new objects of one new group appended at the end
// of the point list; the objects stroked stay as they are. Neither routine
// asks anything, takes an undo snapshot or redraws; the commands do
// (commands/objects/strokecommands.cpp). GUI thread only.

struct punkttype;

// The settings of the stroke dialog (windows/strokeform.h), kept by the
// commands for the run and proposed again at the next use.
struct StrokeSettings {
    double step = 5.0;     // "Punktafstand"
    int minPoints = 1;     // "Min. antal mellempkt. (>0)": pieces of a spline segment at least
    bool onlyCurves = false;  // "Stroke kun af Cirkel/Bue/Spline"
    bool keepCode = false;    // "Bevar punktkode": the object's own code, else the active code
    bool onlyNew = false;     // "Gem kun nye punkter": vertices of the object left out (not its end)
    bool asPoints = false;    // "Gem som punkter": lone points instead of a line
    bool stroke3D = false;    // "Stroke 3D": chainages measured in space
};

// An object that would give more points than this is not stroked (a point
// distance far too small for its length); the routines count it in
// tooMany.
inline constexpr double maxStrokedPoints = 2e6;

// "&Stroke": every selected line and area (its selected vertices, objects
// ending at a selected "8" or "9") gets a stroked copy; a closed area's
// closing straight edge is stroked too. With onlyCurves only objects that
// hold an arc or spline vertex are stroked. Points present when it starts
// are visited once; the copies are not. Returns the points made.
int StrokeSelected(const StrokeSettings &settings, int *tooMany = nullptr);

// "S&troke objekt" / "Stroke 3D": a stroked copy of the object whose first
// vertex is start (the picked object, curObjNr). Returns the points made.
int strokePickedObject(const punkttype *start, const StrokeSettings &settings, int *tooMany = nullptr);
