#pragma once
// Whether a position lies inside rings of plane positions: the one inside
// test of the program. An area's rings (its outer ring, holes, islands in
// holes, the areas of a group) are filled even-odd: a position lies in the
// area when an odd number of its rings hold it. That needs no order of the
// rings, no direction of their turn, no particular start vertex, and holds
// for holes that touch their outer ring or each other at an edge, a corner
// or a shared vertex (a position off the rings' edges).
//
// Each ring closes from its last position back to its first; a repeated
// first position at its end changes nothing. A ray from the position
// towards growing x crosses an edge when exactly one of its ends lies
// above the position (half-open: an edge counts once where two meet at the
// ray's height). A position on an edge may fall either way.
//
// Pure functions of their arguments; any thread.

#include "engine/ringinterior.h"

#include <QPointF>

#include <span>
#include <vector>

bool ringHolds(const PlanePoint &p, const PlaneRing &ring);
bool ringHolds(QPointF p, const std::vector<QPointF> &ring);

// Even-odd over the rings.
bool ringsHold(const PlanePoint &p, const std::vector<PlaneRing> &rings);
bool ringsHold(QPointF p, const std::vector<std::vector<QPointF>> &rings);

// The rings of a keyed object, as the list keys them: its positions in
// list order, each with its geometry code (core/records.h). A ring ends at
// a ring end (code 6) and at the object's end (code 8); positions after
// the object's end (a copy of a first position put there to close a
// polygon) belong to no ring. Each ring is closed back to its own first
// position whether or not it was keyed with a copy of it.
std::vector<PlaneRing> keyedRings(std::span<const PlanePoint> positions, std::span<const int> gkods);
