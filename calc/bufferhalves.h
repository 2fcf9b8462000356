#pragma once
// An area buffer of many vertices computed as two halves on two threads.
//
// Near a vertical cut x = c, the buffer of an area depends only on the part
// of the area within a margin of the cut that reaches beyond any join: the
// result left of the cut equals the buffer of the area clipped to
// x <= c + margin, left of the cut, and the same for the right. So the area
// is clipped at c + margin and at c - margin, each part is buffered on a
// thread of its own, each result keeps what lies on its own side of the cut,
// and the result rings that cross the cut are joined again at the very
// segments that cross it, so that the joined rings have exactly the vertices
// one buffer of the whole area has. Holes go back to the outer rings around
// them. Whenever the halves do not meet exactly (the two buffers decided a
// segment near the cut differently), there is no answer and the caller makes
// the one buffer of the whole.

#include "calc/polygonopsgeos.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Starts the two threads kept for the halves, unless they run already
// (the first buffer in halves does otherwise).
void bufferHalvesStartWorkers();

// From this many vertices on, an area buffer is worth two threads.
inline constexpr std::size_t bufferHalvesMinVertices = 40000;

// Whether an area buffer of this many vertices is made in halves here: big
// enough, and the process may run on two processors or more.
bool bufferHalvesPay(std::size_t vertices);

// The buffer of rings that nest validly (areas, holes, islands in holes; no
// two rings meet), as geosBufferRings gives its polygons: each outer ring
// counter-clockwise followed by its holes clockwise. Called on two threads
// at once.
using BufferHalfFunction = std::function<PolygonOpsResult(const std::vector<PlaneRing> &)>;

// The even-odd area of the rings (which must nest validly) buffered at
// `distance` through bufferHalf, in two halves: the rings are clipped to
// each side of a cut near the median x of their positions widened by a
// margin of at least 2 |distance| joinReach + 1 map units (joinReach: how
// many distances a join may reach, 1 for round joins, the mitre limit for
// mitred ones), each half buffered on a thread kept for it, and the two
// joined on the right half's, while the calling thread waits. GEOS drops
// shallow corners of its input in sweeps that carry along a ring; the cut is chosen, and the margin widened, so that a
// ring entering a half across its clipping line passes a corner that starts
// those sweeps afresh before it reaches the cut.
// nullopt when a position is no finite number, a half has no result, the
// halves do not meet exactly along the cut, a hole's outer ring takes
// more work to find than a small multiple of the vertices, or once
// polygonWorkStopped() (every step here looks at it).
std::optional<std::vector<PlaneRing>> bufferInHalves(const std::vector<PlaneRing> &rings, double distance,
                                                     double joinReach, const BufferHalfFunction &bufferHalf);

// The parts of the rings' even-odd area with x <= limit (keepBelow) or
// x >= limit, as rings that nest validly: every ring that crosses the limit
// is cut where it crosses and its pieces are joined along the line x = limit
// as the fill inside demands. nullopt when a position lies exactly on the
// line, is no finite number, or two rings cross the line at one point. A
// piece keeps the first position of its ring first where it holds it.
std::optional<std::vector<PlaneRing>> bufferHalvesClip(const std::vector<PlaneRing> &rings, double limit,
                                                       bool keepBelow);

// The buffer of the whole from the two halves' results (polygons as
// bufferHalf gives them): the left half's rings left of x = cut, the right
// half's rings from the cut on, rings that cross the cut joined at the
// segments that cross it. Within `band` of the cut both halves hold the true
// positions; beyond it a half's positions may come from its clipping (a
// segment that crosses the cut and reaches beyond the band on that side
// ends there at such a position, dropped when the halves are joined).
// nullopt when a segment of one side has no partner on the other, a
// hole's outer ring is not found within the work budget, or once
// polygonWorkStopped().
std::optional<std::vector<PlaneRing>> bufferHalvesStitch(const std::vector<PlaneRing> &left,
                                                         const std::vector<PlaneRing> &right, double cut,
                                                         double band);
