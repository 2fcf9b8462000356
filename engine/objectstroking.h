#pragma once
// The vertex buffer of one object and its stroking: getObjectCoords copies
// the vertices of the current object (curObjNr) into objCoords, and
// strokeObject walks that buffer and emits evenly spaced points along its
// lines, splines and circular arcs into pts3D. Commands turn these points
// into stations along a line, lettering positions and densified copies of
// an object; the line hit test strokes arcs and splines to test them.
//
// Both buffers grow as needed (no fixed number of entries); their counts
// are their sizes (numObjCoords and num3D are objCoords.size() and
// pts3D.size()). Entries are numbered from 0. The full redraw fills
// objCoords too, object by object, so a command strokes right after it
// copied. GUI thread only.

#include "core/records.h"
#include "engine/outlinepieces.h"

#include <QPointF>
#include <QString>

#include <span>
#include <vector>

// The vertices of one object: kod (geometry code), xp, yp, zp; stroking
// adds for entry i the segment to entry i+1: its plane and space lengths
// (afs, afs3d), its unit direction in the plane (mx, my; 0 when the segment
// is shorter than 1e-5 in the plane) and the spline tangent (tx, ty).
extern std::vector<coord_type> objCoords;
// Stroked points: pktnr (the label: a chainage, or "#" on a vertex of the
// object), irot (tenths of a degree), kod, xp, yp, zp.
extern std::vector<coord_type> pts3D;

// Appends one stroked point; while snapDTM is on, a terrain height found at
// (x, y) replaces z.
void add3DPkt(const QString &label, double x, double y, double z, int irot, int kod);

// Fills objCoords with the vertices of object curObjNr, counting objects
// over the points whose vis and scaleOK are set.
void getObjectCoords();

// Fills pts3D (emptied first) from objCoords along the pieces of
// outlinePieces (the buffer counts as closed when its last entry has code
// 8): straight legs every step, spline legs at most every step and with
// at least minDivisions pieces, arcs and circles at the angle that step
// gives on their radius. Labels count the chainage along lines and splines
// (spaceLengths: measured in space) and from each arc's start; each
// segment end is repeated with the label "#". Nothing is emitted for fewer
// than two vertices or a step that is not positive.
void strokeObject(double step, int minDivisions, bool spaceLengths);

// One arc or whole circle is cut into at most this many pieces, whatever
// its radius and the tolerance asked, so that a huge radius at a tiny
// tolerance cannot fill the memory: one arc's outline stays below about
// 2 MB. The pieces follow the tolerance, not the size of the whole turn:
// at a millimetre a chord of 100 m rising 1 mm to 5 cm takes 2 to 8
// pieces, a 2 km chord on a radius of 1000 km 24. Within the limit a whole
// circle keeps within a millimetre up to a radius of 870 km, a quarter
// circle up to 14 000 km.
inline constexpr int maxOutlinePiecesPerArc = 1 << 16;

// The angle (radians) of the equal pieces an arc or circle of radius r
// that turns sweep is cut into: the largest at which no chord lies farther
// than tolerance from its arc, at most a quarter turn, and never finer
// than sweep / maxOutlinePiecesPerArc (which a tolerance of 0 or less
// gives).
double outlineArcStepAngle(double r, double sweep, double tolerance);

// The plane outline of one ring (closed: its last vertex joins its first) or
// line, for the computations that take straight edges only (polygon
// operations, buffers, exports) and for the drawing. The pieces are those
// of outlinePieces; each arc and circle becomes points on its circle from
// its start through its middle to its end, evenly spaced on either side of
// its middle vertex at outlineArcStepAngle or closer, so that no chord lies
// farther than tolerance from its arc (a whole circle also round from its
// third vertex to its first); a whole circle comes without its first point
// repeated. Every vertex of the object is a point of the outline; straight
// vertices are taken as they are.
std::vector<QPointF> strokeOutline(const std::vector<CurveVertex> &vertices, bool closed, double tolerance);

// The points of one arc or circle piece of the vertices as strokeOutline
// gives them, appended after its first vertex (which is not appended): up
// to its last vertex for an arc, up to just before its first vertex for a
// whole circle. The drawing takes an arc's outline this way, at its own
// tolerance.
void appendOutlinePiecePoints(std::vector<QPointF> &out, std::span<const CurveVertex> vertices,
                              const OutlinePiece &piece, double tolerance);

// The same outline with, for each point, the vertex it is (onVertex) or,
// for a point stroked between the vertices of an arc or circle, the vertex
// that arc ends on: writers take heights and names from it.
struct StrokedOutlinePoint {
    QPointF at;
    std::size_t vertex = 0;
    bool onVertex = true;
};
std::vector<StrokedOutlinePoint> strokeOutlinePoints(const std::vector<CurveVertex> &vertices, bool closed,
                                             double tolerance);

// Both buffers empty. For tests.
void resetObjectStroking();
