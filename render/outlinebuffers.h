#pragma once
// The working buffers of the object being drawn: its vertices (objCoords),
// its pixel polyline (screenPoly) with the pixel box, and the ring table of
// an area with holes. The full redraw, the object previews and the
// highlights fill them object by object; each object starts them afresh.
//
// Both buffers grow as needed: an object of any number of vertices is drawn
// whole.
// Ring sizes count pixels of screenPoly, one entry per ring, so that a ring
// made of splines or arcs is drawn with all of its pixels.
// GUI thread only.

#include "core/records.h"
#include "engine/objectstroking.h"  // objCoords

#include <QPoint>

#include <vector>

extern std::vector<QPoint> screenPoly;
// The box of screenPoly (inclusive corners).
extern QPoint screenPolyMin, screenPolyMax;
// Pixel counts of the finished rings of the current object.
extern std::vector<int> ringSizes;
// Vertices collected for the ring being assembled.
extern int ringCount;
// The current area has an inner ring (a vertex of geometry code 6).
extern bool hasHoles;
// The current object has a spline vertex (geometry code 2).
extern bool hasSplineVertex;

// Starts the polyline of a new object with one pixel; the box is that
// pixel; vertices and rings are emptied.
void restartScreenPoly(const QPoint &first);
// Appends a pixel (a repeat of the last one is left out) and widens the box.
void addScreenPt(const QPoint &p);
// Appends a vertex.
void appendObjCoord(int kod, double x, double y, double z);

// The index in screenPoly where the ring being assembled began.
int currentRingStart();
// Ends the ring being assembled at the current end of screenPoly.
void closeRingSize();
// Begins the next ring of the object at the pixel of its first vertex.
void beginRing(const QPoint &first);
// Ends the ring being assembled: the pixels of its vertices (show_spline,
// with splines when showSplines is "J"), then, when closed, its first pixel
// again; its pixel count goes to ringSizes. The ring is cut to the drawing
// widened by more than any pen reaches (render/polylineclip.h) before it is
// rounded to pixels, so that a segment to a vertex far off the drawing is
// drawn at its own angle; its first pixel is replaced by the cut ring's.
void finishRingPixels(bool closed);

// The polyline's box overlaps the drawing rectangle (strict comparisons).
bool screenPolyOverlapsDrawing();

// Every buffer empty. For tests.
void resetOutlineBuffers();
