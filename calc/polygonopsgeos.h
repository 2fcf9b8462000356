#pragma once
// The bridge to GEOS (its reentrant C API) for the polygon operations and
// buffers: rings of map positions in, rings of map positions out. Every
// position is taken relative to a centre (the mean of the data the caller
// reads) while GEOS computes, so that UTM magnitudes keep their millimetres
// in the noding, and moved back afterwards.
//
// The rings of one operand are filled even-odd: rings that do not cross nest
// as areas, holes and islands in holes; rings that cross or touch themselves
// are made valid by GEOS and taken together by their exclusive or. Result
// polygons come as their outer ring (counter-clockwise) followed by their
// holes (clockwise), without the repeated first position. No window and no
// document list is touched here; any thread may call (each has a GEOS
// context of its own).

#include "engine/ringinterior.h"

#include <atomic>
#include <vector>

// Round joins and ends of a buffer keep within this distance (map units)
// of the true arc: a centimetre, so that the round end of a 3 m buffer
// takes about 20 vertices (at a millimetre it would take 60).
inline constexpr double bufferArcTolerance = 0.01;
// The tolerance of a buffer's round joins and ends at a width: a
// centimetre, or a hundredth of the width when that is less, so that a
// buffer of millimetres stays as round as one of metres.
inline double bufferArcToleranceAt(double distance)
{
    const double relative = 0.01 * (distance < 0 ? -distance : distance);
    return relative < bufferArcTolerance ? relative : bufferArcTolerance;
}
// Arcs and circles of the objects themselves keep within this distance
// (map units) of their curves in the polygon operations: a millimetre, as
// a survey holds them (a circle of 10 m radius takes about 220 vertices).
inline constexpr double polygonArcTolerance = 0.001;

// The operation numbers of the polygon operations.
enum class PolygonOperation {
    Klip = 0,         // difference: the first minus the second
    Faelles = 1,      // intersection
    IkkeFaelles = 2,  // exclusive or
    Samlet = 3,       // union
};

// How a buffer's corners and line ends are made ("Linje-ender").
enum class BufferEnds {
    Kantet = 0,  // square joins and square ends
    Rund = 1,    // round joins and round ends
    Miter = 2,   // mitred joins (limit 2) and square ends
};

// The mean of every position of the rings; (0, 0) for none.
PlanePoint ringsCentre(const std::vector<PlaneRing> &rings);

// How far polygon work has come, for its progress window: the work counts
// thousandths of the whole in an atomic the window reads (any thread may
// write it; it only grows).
inline constexpr long long polygonWorkScale = 1000;
using PolygonWorkShare = std::atomic<long long>;

// What one operation gave: the result paths (closed rings without a
// repeated first position, or open lines), or nothing when a position is
// not a finite number or GEOS cannot compute the result (outOfRange).
struct PolygonOpsResult {
    std::vector<PlaneRing> paths;
    bool outOfRange = false;
};

// The operation of the subject rings (closed, or open lines when
// !subjectClosed) with the closed clip rings. Open subjects give the pieces
// of the lines: those inside the clip area for the intersection, those
// outside it for every other operation. With share, the thousandths done
// (polygonWorkScale) are counted there.
PolygonOpsResult geosClipRings(const std::vector<PlaneRing> &subject, bool subjectClosed,
                               const std::vector<PlaneRing> &clip, PolygonOperation operation, PlanePoint centre,
                               PolygonWorkShare *share = nullptr);

// The buffer at `distance` (map units; negative shrinks areas) around the
// rings: as open lines with the chosen ends when asLines (a ring of one
// position is a point), else the rings' even-odd area offset as closed
// polygons. Round joins and ends keep within bufferArcToleranceAt(distance)
// of the arc. Many separate parts (objects, or the areas of the fill) are
// buffered in groups of parts near each other and the groups' buffers
// joined by their union in rounds, so that GEOS, which in parts of a
// buffer looks at no stop, never works long on one call. With share, the
// thousandths done (polygonWorkScale) are counted there.
PolygonOpsResult geosBufferRings(const std::vector<PlaneRing> &rings, double distance, BufferEnds ends, bool asLines,
                                 PlanePoint centre, PolygonWorkShare *share = nullptr);

// From this many parts on, a buffer is made in groups of parts.
inline constexpr int bufferGroupsMinParts = 64;
// A group takes parts near each other until it holds this many vertices.
inline constexpr int bufferGroupVertices = 4096;

// Starts the threads the operations and buffers here keep beside the
// caller (the check of the operands, the halves of a big buffer), each
// laying out room in its heap: idle threads and address space, so that the
// first operation after a load does not wait for them. For the start of the
// program; without it the first operation starts them.
void startPolygonThreads();

// GEOS's segments per quarter circle that keep a round buffer of the
// distance within the tolerance of its arcs.
int geosQuadrantSegments(double distance, double tolerance);

// Stops the GEOS work under way: once ask() is called, every operation
// here, on any thread, gives up at GEOS's next look whether to stop (a
// small fraction of a second) and gives no result (outOfRange), until the
// object goes. For the "Afbryd" of long work that GEOS computes aside
// (platform::WorkProgress::runAside). Any thread may ask.
class GeosStop {
public:
    GeosStop();
    ~GeosStop();
    GeosStop(const GeosStop &) = delete;
    GeosStop &operator=(const GeosStop &) = delete;
    void ask();

private:
    std::atomic<bool> m_asked{false};
};

// Whether a stop is asked of a GeosStop that lives yet: the work here that
// runs between GEOS's calls (the nesting of rings, the proofs, the halves
// of a big buffer, the reading of results) looks at it every few
// milliseconds and gives up too.
bool polygonWorkStopped();
