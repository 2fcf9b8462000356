#pragma once
// The bridge to Clipper (libpolyclipping) for the polygon operations and
// buffers: rings of map positions in, rings of map positions out. Clipper
// computes on integers, so every position is taken relative to a centre
// (the mean of the data the caller reads) and scaled by clipperScale: one
// integer unit is 0.01 mm, and a millimetre survives at any map magnitude
// (UTM coordinates of millions of metres included), since only the
// distances from the centre are scaled. Results are rounded back from the
// same integers. No window and no document list is touched here.

#include <optional>
#include <vector>

// Integer units per map unit.
inline constexpr double clipperScale = 100000.0;
// Round joins and ends of a buffer keep within this distance (map units)
// of the true arc: a centimetre, so that the round end of a 3 m buffer
// takes about 20 vertices (at a millimetre it would take 60).
inline constexpr double bufferArcTolerance = 0.01;
// Arcs and circles of the objects themselves keep within this distance
// (map units) of their curves in the polygon operations: a millimetre, as
// a survey holds them (a circle of 10 m radius takes about 220 vertices).
inline constexpr double polygonArcTolerance = 0.001;

struct PlanePoint {
    double x = 0.0, y = 0.0;
};
using PlaneRing = std::vector<PlanePoint>;

// The operation numbers of the polygon operations.
enum class PolygonOperation {
    Klip = 0,         // difference: the first minus the second
    Faelles = 1,      // intersection
    IkkeFaelles = 2,  // exclusive or
    Samlet = 3,       // union
};

// The mean of every position of the rings; (0, 0) for none.
PlanePoint ringsCentre(const std::vector<PlaneRing> &rings);

// What one Clipper run gave: the result paths (closed rings without a
// repeated first position, or open lines), or nothing when a position lay
// too far from the centre for Clipper's integers (outOfRange).
struct ClipperResult {
    std::vector<PlaneRing> paths;
    bool outOfRange = false;
};

// The operation of the subject rings (closed, or open lines when
// !subjectClosed) with the closed clip rings, both filled even-odd. Open
// subjects give the open pieces of the lines only.
ClipperResult clipRings(const std::vector<PlaneRing> &subject, bool subjectClosed,
                        const std::vector<PlaneRing> &clip, PolygonOperation operation, PlanePoint centre);

// How a buffer's corners and line ends are made ("Linje-ender").
enum class BufferEnds {
    Kantet = 0,  // square joins and square ends
    Rund = 1,    // round joins and round ends
    Miter = 2,   // mitred joins (limit 2) and square ends
};

// The buffer at `distance` (map units; negative shrinks areas) around the
// rings: as open lines with the chosen ends when asLines, else the rings'
// union (even-odd) offset as closed polygons.
ClipperResult bufferRings(const std::vector<PlaneRing> &rings, double distance, BufferEnds ends, bool asLines,
                          PlanePoint centre);
