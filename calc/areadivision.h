#pragma once
// Division of an area by a line parallel to one of its edges, the base
// edge: at a known distance from it, or so that the strip between the base
// edge and the line has a known area. Pure functions of the corners.
//
// The corners are those of the area's ring that holds the base edge, in
// order, without a closing copy, in either turning direction; the base edge
// runs from corner baseStart to the next corner (the last corner's next is
// the first). The dividing line runs from its crossing with the edges after
// the base edge (first) to its crossing with the edges before it (second).
//
// The area's other rings (holes, islands in holes) are measured as the
// measure of the area measures them, even-odd: the strip's area is that of
// its ring less the parts of the holes within it, plus the parts of the
// islands in them.

#include <QPointF>
#include <QString>

#include <vector>

enum class DivisionFailure {
    None,
    FirstCrossing,   // "1. skæringspunkt med polygon ikke fundet"
    SecondCrossing,  // "2. skæringspunkt med polygon ikke fundet"
    SameEdge,        // "Løsning ikke fundet (2)"
    NoConvergence,   // the known area was not met within the iterations
    NoBaseEdge,      // fewer than three corners, or a base edge of no length
};

struct AreaDivision {
    DivisionFailure failure = DivisionFailure::None;
    QPointF first, second;  // the dividing line
    double distance = 0.0;  // from the base edge
    double stripArea = 0.0; // between the base edge and the line, holes excluded
    int iterations = 0;
};

// The area is met within this (square metres).
inline constexpr double divisionAreaTolerance = 0.01;
// The known area gives up after this many corrections of the distance.
inline constexpr int divisionIterationLimit = 1000;

using DivisionRings = std::vector<std::vector<QPointF>>;

AreaDivision divideAtDistance(const std::vector<QPointF> &corners, int baseStart, double distance,
                              const DivisionRings &otherRings = {});
AreaDivision divideByArea(const std::vector<QPointF> &corners, int baseStart, double area,
                          const DivisionRings &otherRings = {});

// The message of a failure; empty for None.
QString divisionFailureText(DivisionFailure failure);
