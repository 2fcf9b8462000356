#pragma once
// The pick record of the map commands: what the click dispatcher and the
// pick steps of a command carry from click to click and hand to the
// construction routines and dialogs. Map coordinates in the internal frame.
// GUI thread only.
//
// Other names the texts of the program use for the same fields:
//   pick1Pnr .. pick4Pnr    for pick1Nr .. pick4Nr
//   pick1Link .. pick4Link  for objLink1 .. objLink4
//   konstrStrings           for numKonstr (its size) and konstrFirst,
//                           konstrLast (the two ends of each entry)
// (pickLink, objLink and the pick1Link of the one-pick object commands are
// single links of their own, not part of this record.)

#include "engine/joinlinestrings.h"

#include <QString>

#include <vector>

struct punkttype;

struct PickRecord {
    // Up to four picked positions; snapped onto an existing point where the
    // pick hit one.
    double pick1X = 0, pick1Y = 0, pick1Z = 0;
    double pick2X = 0, pick2Y = 0, pick2Z = 0;
    double pick3X = 0, pick3Y = 0, pick3Z = 0;
    double pick4X = 0, pick4Y = 0, pick4Z = 0;
    // The point numbers of the picks that hit existing points; empty for a
    // free position.
    QString pick1Nr, pick2Nr, pick3Nr, pick4Nr;
    // The picked points themselves, or the first vertex of a picked object;
    // nullptr when a pick was not on a point.
    punkttype *objLink1 = nullptr;
    punkttype *objLink2 = nullptr;
    punkttype *objLink3 = nullptr;
    punkttype *objLink4 = nullptr;
    // The picked position of a new point (the new-point windows).
    double newPickX = 0, newPickY = 0, newPickZ = 0;
    // The line strings picked so far by the construction of areas and line
    // strings from picked strings (state 928), in pick order; joined and
    // emptied when the command ends, emptied whenever the point list frees
    // records.
    std::vector<PickedLineString> konstrStrings;
};

extern PickRecord picks;

// Every pick at its start value. For tests.
void resetPickRecord();
