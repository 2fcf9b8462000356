#pragma once
// Selecting double points: points, and texts when asked, that lie on
// another one within the given distances. Only selected flags change; the
// command asks for the distances ("Vælg dobbeltpunkter",
// commands/selection/selectdoublepoints.h). GUI thread only.

struct DoubleOptions {
    double plane = 0.001, height = 0.001;  // distances below which two lie on each other
    bool checkHeight = false;              // the heights too must lie within height
    bool samePktnr = false;                // only points of the same number
    bool texts = false;                    // texts too (selectDoubleTexts)
    bool notFirst = true;                  // the first of two stays unselected
    bool pointObjectsOnly = false;         // lone points only, no vertices
};

// Every drawn point that lies on another one selected (and the other too
// unless notFirst).
void selectDoublePoints(const DoubleOptions &o);
// The same for texts, by their positions in the plane.
void selectDoubleTexts(const DoubleOptions &o);
