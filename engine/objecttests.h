#pragma once
// Four small questions about the objects of the point list. Objects are
// counted as the list walks do (engine/objectlists.h): over the points
// whose vis and scaleOK are true, a point after one with geometry code 0, 8
// or 9 begins the next object. GUI thread only.

struct punkttype;

// The vertices of the plain polygon that begins at first: walking from
// first over the shown points, any geometry code but 1 and 8 gives 0; each
// 1 or 8 counts; the walk stops at the first 8, which is not counted when
// it lies within 0.01 of first (in space; in the plane when a height is
// undefined). A list that ends before an 8 gives the count so far.
int polygonVertexCount(const punkttype *first);

// The number of the object that vertex belongs to (1 for the first), 0
// when the walk does not meet it (also when it is hidden or out of scale).
int objectNr(const punkttype *vertex);

// The running number of target among the shown points and the number of
// its object, as a walk from the head counts them; false when the walk does
// not meet target, with the counts of the whole list. A long list is walked
// on several threads at once, from the records the spatial index's last
// pass kept (documentListMarks), each share checked to end where the next
// begins; without them, or when a share does not, from the head.
bool shownNumbersOf(const punkttype *target, int &running, int &objectNr);

// Following the list from start, target is met before a vertex with
// geometry code 0, 8 or 9 is left and before the list ends.
bool sameObject(const punkttype *target, const punkttype *start);

// Following the list from start up to the vertex that ends the object
// (geometry code 0, 8 or 9), some vertex lies closer to pkt in the plane
// than samePointTol allows (its squared distance is below it). Visibility
// is not tested.
bool objectNearPkt(const punkttype *pkt, const punkttype *start);

// Squared plane distance below which two points coincide: 1e-4, a plane
// distance of 0.01.
inline constexpr double samePointTol = 1e-4;
