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

#include <QString>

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

// Fills pts3D (emptied first) from objCoords: straight segments (a vertex
// of code 1) every step, spline segments (code 2) at most every step and
// with at least minDivisions pieces, arcs and circles (runs of code 3) at
// the angle that step gives on their radius. Labels count the chainage
// along lines and splines (spaceLengths: measured in space) and from each
// arc's start; each segment end is repeated with the label "#". Nothing
// is emitted for fewer than two vertices or a step that is not positive.
void strokeObject(double step, int minDivisions, bool spaceLengths);

// Both buffers empty. For tests.
void resetObjectStroking();
