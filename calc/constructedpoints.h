#pragma once
// New points made by the construction commands, and objects made of picked
// points. Every new point is appended after the last point of the list
// (insertPkt, engine/objectlists.h), so the vertices of one new object lie
// side by side in the order they were made. Neither routine redraws, asks
// anything or takes an undo snapshot; the caller does. GUI thread only.
//
// The active height (aktKote in the survey texts) is defaultZ of
// params/tyxpar.h.

#include <QString>

// The number of the last constructed point ("0" at start).
extern QString lastKonsNr;
// The number a caller hands to add_construction_point instead of a counted
// one.
extern QString givenKonsNr;

// --- The numbers, and the protocol texts, of the construction routines ---
// The next counted number: nextPktnr of lastKonsNr (no search for a free
// number), which lastKonsNr then takes.
QString countedKonsNr();
// The number of the list's last point read as a whole number, plus one; a
// number that is not one gives nextPktnr of it. lastKonsNr takes the result.
QString numericSuccessorNr();
// A length or an area for an information line of the protocol: 3 decimals,
// no blanks, then " m" or " m²".
QString protocolLength(double length);
QString protocolArea(double area);

// Appends one point at (x, y) with the active height and the active code
// with the geometry digit (one character, "0" a lone point, "1" a vertex,
// "3" an arc vertex, "8" an area end, "9" a line end) and writes the
// protocol line "Nyt pkt.: ". Numbered givenKonsNr when useGiven, else, as
// the construction windows number their new points, the number after the
// list's last point that no point has yet (nextPktnr with the search for a
// free number), which lastKonsNr takes. The origin is the one of the
// previous insertion (curOprind).
void add_construction_point(double x, double y, const QString &digit, bool useGiven);

// Appends the vertices of the work line as one new object of the active
// code: digit "1" for every vertex but the last, which gets "9" as a line
// or "8" as an area. Each vertex keeps the number of its work-line copy,
// or with renumber gets the number after the list's last point; the origin
// is the default one, the position and height the copy's.
void work_line_to_object(bool asLine, bool renumber);

// lastKonsNr "0", givenKonsNr empty. For tests.
void resetConstructedPoints();
