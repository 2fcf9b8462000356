#pragma once
// Where an object's outline runs: the one reading of a chain of vertices
// and their geometry codes (core/records.h) into straight legs, spline
// legs, circular arcs and whole circles. The drawing, the measures, the
// stationing, the stroke, the polygon operations and buffers and the
// exports all walk these pieces, so that what is drawn is what is
// measured and written.
//
// The reading: an arc starts on a vertex of code 3 that is followed by
// another of code 3, runs through that one and ends on the vertex after it
// (of any code), which starts the next arc when it is followed by a code-3
// pair again ("3,3,3,3,9" is two arcs in a row). A code-3 vertex with no
// code-3 vertex after it is a corner, as any line vertex. A ring of just
// three vertices "3,3,x" that closes back to its first is the whole circle
// through them; a closing "3,3,8" at the end of a longer ring is an arc
// side like any other, and the ring closes straight from its last vertex
// to its first. An arc is an arc however flat it is; only three vertices
// that give no circle (on one line, or two of them on one spot) are two
// straight legs.

#include <cstddef>
#include <span>
#include <vector>

// One vertex of a ring or line: its plane position and geometry code.
struct CurveVertex {
    double x = 0.0, y = 0.0;
    int kod = 0;
};

enum class OutlinePieceKind {
    Straight,  // from `from` to `from` + 1
    Spline,    // the same vertices, a spline span (the first has code 2)
    Arc,       // from `from` through `from` + 1 to `from` + 2
    Circle,    // the whole circle through `from` .. `from` + 2, round to `from` again
};

struct OutlinePiece {
    OutlinePieceKind kind = OutlinePieceKind::Straight;
    std::size_t from = 0;
    // Arcs and circles: the centre and radius, the direction of the first
    // vertex seen from the centre (radians from the x axis towards y), the
    // turns from it to the middle and to the third vertex, and the whole
    // turn (positive anticlockwise; an arc's ends on its third vertex, a
    // circle's is ±2π).
    double cx = 0.0, cy = 0.0, r = 0.0;
    double startAngle = 0.0, middleSweep = 0.0, thirdSweep = 0.0, sweep = 0.0;

    bool curved() const { return kind == OutlinePieceKind::Arc || kind == OutlinePieceKind::Circle; }
    // The vertex the piece ends on (a circle's is its third).
    std::size_t to() const { return curved() ? from + 2 : from + 1; }
    // Length along an arc or circle; 0 for the straight kinds.
    double arcLength() const;
};

// The circle through three points, when they give one: not on one line
// and no two on one spot, judged relative to the size of the three (so a
// bulge of a millimetre on a centimetre chord is an arc, at any distance
// from the origin).
struct ThreePointCircle {
    double cx = 0.0, cy = 0.0, r = 0.0;
};
bool threePointCircle(double ax, double ay, double bx, double by, double cx, double cy, ThreePointCircle &circle);

// The pieces of the chain in order, each starting where the one before
// ended. `closed` says the chain returns to its first vertex (an area, or
// a ring ending on code 6 or 8); the closing leg from the last vertex back
// to the first is not a piece of its own.
std::vector<OutlinePiece> outlinePieces(std::span<const CurveVertex> vertices, bool closed);

