#pragma once
// Areas, perimeters and lengths of measured objects and picked polygons.
// Pure functions of the vertices they are given.
//
// An object is the vertices of one line or area in list order with their
// geometry codes (core/records.h): its rings end at code 6 (a ring inside
// an area with holes, or one area of a group) and at its last vertex; each
// ring of an area is closed from its last vertex back to its first. Arcs
// and whole circles are those of outlinePieces (engine/outlinepieces.h),
// as everything else reads them: an arc's circular segment counts in the
// area, its length along the circle in the perimeter and the length (three
// arc vertices that give no circle are two straight legs), and arcs may
// follow one another. Rings nested an odd number of times in other rings
// (their outlines along the arcs, not the chords) are holes: their area is
// taken away. A ring lies in another when a position strictly inside it
// does (engine/ringinterior.h), so a hole that touches its outer ring, or
// an island its hole, is one whichever vertex either starts at.

#include <QPointF>
#include <QString>

#include <vector>

struct MeasureVertex {
    double x = 0.0, y = 0.0;
    double z = 0.0;  // undefReal when the vertex has no height
    int gkod = 0;
};

enum class MeasureRefusal {
    None,
    TooFewPoints,  // "For få punkter defineret !"
    NotAnArea,     // "Areal skal være en flade !"
    Spline,        // a spline vertex
};

struct ObjectMeasure {
    MeasureRefusal refusal = MeasureRefusal::None;
    int count = 0;          // vertices of the object
    double area = 0.0;      // holes taken away
    double length = 0.0;    // perimeter of every ring, or the length of a line
    double length3D = 0.0;  // the same in space (plane legs where a height is missing)
    bool hasArc = false;    // an arc or a whole circle
};

// Area mode: the object must be closed (end with code 8). Length mode: a
// closed object counts its closing edges too; a whole circle its
// circumference. An arc's length in space rises evenly from each of its
// vertices to the next.
ObjectMeasure measureObject(const std::vector<MeasureVertex> &vertices, bool asArea);

// The message of a refusal; empty for None.
QString measureRefusalText(MeasureRefusal refusal);

// The area of the polygon of the corners in order, closed from the last
// back to the first.
double polygonArea(const std::vector<QPointF> &corners);
