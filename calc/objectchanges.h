#pragma once
// The list work of the commands that act on one picked object: delete it,
// give it another object code or group, end a line at one of its vertices,
// and take a picked code into the code table. The commands
// (commands/objects/objectcommands.cpp) pick, take the undo step and redraw; these
// routines only change the lists and the code table. GUI thread only.

#include <QString>

#include <vector>

struct punkttype;
struct txt_type;

// What an object command acts on when it picked vertex: with wholeGroup
// and a vertex in a group other than 0, every live point of that group;
// otherwise the live points of the vertex's object, from its first vertex
// to the vertex that ends it.
std::vector<punkttype *> pickedPoints(punkttype *vertex, bool wholeGroup);

// The same for a picked text: every live text of its group with
// wholeGroup and a group other than 0, else the text alone.
std::vector<txt_type *> pickedTexts(txt_type *text, bool wholeGroup);

// Each point gets the object code kode with its own geometry digits (a
// missing digit "0"), gkod from its first digit and the symbology of the
// new code.
void recodePoints(const std::vector<punkttype *> &points, const QString &kode);

// Each point gets group grp.
void regroupPoints(const std::vector<punkttype *> &points, int grp);

// An inner vertex of a line: digit 1, and the live point before it does
// not end an object.
bool isInnerLineVertex(const punkttype *vertex);

// Ends the line at vertex: vertex gets the end digit 9 and a copy of it
// (the next counted number, calc/constructedpoints.h, its object code with
// digit 1, the current origin) starts the rest of the line right after it.
// Only an inner vertex of a line is split; false, with nothing changed,
// otherwise.
bool splitLineAtVertex(punkttype *vertex);

// How the code table took a code (addPickedCode).
enum class CodeRowResult {
    InTable,    // it was there
    Added,      // a copy of the default row was sorted in for it
    TableFull,  // there was no room for another row
};
// Makes sure the code table has a row for kode (trimmed): a missing code
// gets a copy of row 0 with the code, shown, while the table has room for
// another row (kodeTabChanged set).
CodeRowResult addPickedCode(const QString &kode);
