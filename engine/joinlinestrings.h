#pragma once
// Joining picked line strings into one new object at the tail of the point
// list: the ending of "Konstruér flade", "Konstruér liniefølge" and
// "Konstruér huller/gruppe af flader". The picked strings are not changed
// (in a group of areas they become selected); the new object's vertices
// carry the picked vertices' numbers, origins and positions and the active
// code (aktKode) with the picked vertices' geometry digits. Deleted vertices
// are left out. GUI thread only.
//
// The picked strings come as an argument, in pick order, each as the pair
// (first vertex, last vertex) of the string in the point list (the texts
// name the count numKonstr and the two columns konstrFirst, konstrLast;
// the main window keeps them in its pick record).
//
// Area and line string: each string runs forward (first to last) or
// reversed, decided pairwise from the plane distances between the ends of
// strings i and i+1 (first-first g, last-first h, first-last o, last-last
// v), the first rule that holds winning:
//   g and v both below touchingDistance  i forward, i+1 reversed
//   g smallest                           i reversed, i+1 forward
//   h smallest                           both forward
//   o smallest                           both reversed
//   v smallest                           i forward, i+1 reversed
// so a later pair may turn string i+1 again. Every join starts with all
// strings forward (nothing is kept from an earlier join); when no rule
// holds (two ends equally near), string i keeps its direction and string
// i+1 starts at its end nearest to where string i leaves off (forward on a
// tie). Each string is then copied without its far end (forward: first up
// to but not including last; reversed: last down to but not including
// first, the first copy taking the geometry digit of the vertex before it,
// since the last vertex carries the end digit); last, the far end of the
// last string is copied with "8" (area) or "9" (line string).
//
// Group of areas (holes): every string is copied forward, first to last
// inclusive; the last vertex of each string but the last gets "6" (a ring
// ends inside the group). Every vertex copied is marked selected, and numSel
// counts those that were not selected before.

#include <QString>

#include <utility>
#include <vector>

struct punkttype;

// The first and the last vertex of one picked line string.
using PickedLineString = std::pair<punkttype *, punkttype *>;

// What the joined strings become (the sub-states of the command).
inline constexpr int joinToArea = 1;
inline constexpr int joinToLineString = 2;
inline constexpr int joinToAreaGroup = 3;

// Ends nearer than this in the plane touch.
inline constexpr double touchingDistance = 0.01;

// Appends the joined object at the tail of the point list, after one undo
// snapshot named `funktion`, and sets dataChanged. Gives the number of
// points appended; nothing is done (0, no snapshot) without strings, with
// a string lacking an end, for another kind, or when every vertex to copy
// is deleted.
int joinLineStrings(int kind, const std::vector<PickedLineString> &strings, const QString &funktion);
