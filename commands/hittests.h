#pragma once
// Which point or which line the surveyor clicked. Neither routine picks the
// nearest candidate: the candidates near the click (the document's spatial
// index, engine/spatialindex.h) are offered in list order, one at a time,
// in the accept-point window (windows/acceptpointwindow.h); the first one
// confirmed wins. A point takes part only when the last redraw drew it (vis
// and scaleOK); deleted and orto points never do. The click is the map
// pixel the caller passes (the map event's); the tolerance is pickTolPix
// pixels, tested strictly on a square (at.x - tol < px < at.x + tol, the
// same in y).
// GUI thread only.

#include <QPoint>

#include <vector>

struct punkttype;
struct txt_type;

// select_line confirmed a position on the closing edge of an area (from its
// last vertex back to its first).
extern bool closingEdgeHit;
// Whether the object copied into the work line by select_point or
// select_line is closed.
extern bool selObjClosed;
extern bool lineObjClosed;
// The click position at which select_point was last confirmed.
extern int pickedPointPx, pickedPointPy;

// A point (a lone point or a vertex) at the click, map pixel at. A lone point is offered
// only when allowPnt is set; one that misses the tolerance is still hit
// inside the square of its symbol (half the symbol size in pixels around
// it) when its code draws a symbol. A confirmed vertex leaves a copy of its
// object in the work line. On return ok tells whether a point was
// confirmed; link is the confirmed point, the point at which the surveyor
// aborted, or nil; curObjNr names its object.
void select_point(QPoint at, punkttype *&link, bool allowPnt, bool &ok);

// A position on a line or area edge at the click, map pixel at. (x, y) is
// the clicked world position; on success it becomes the foot of the perpendicular from
// it on the piece; z is never written. A piece is hit when the foot lies
// within the tolerance square of the click and within the piece's bounding
// box (inclusive). Arcs, circles and splines are tested along their drawn
// outline, and only when arcSpline is set; a segment that starts at an arc
// or spline vertex belongs to that curve.
//
// snap_link is the list point at which the walk stopped, and on success the
// end of the confirmed piece: for a straight segment its second vertex, for
// the closing edge of an area the area's last vertex (closingEdgeHit set),
// for an arc or spline the object's end vertex. Callers that want the
// segment's first vertex take it from there.
void select_line(QPoint at, punkttype *&snap_link, double &x, double &y, double &z, bool &ok, bool arcSpline);
// select_line from the pixel alone, for a pick that wants the piece and not
// the position on it: the world position is the pixel's own (not locked to
// the grid). True when a piece was confirmed.
bool selectLineAt(QPoint at, punkttype *&snap_link, bool arcSpline);

// Every shown point whose pixel lies strictly inside the pickTolPix square
// around map pixel (px, py), in list order, unconfirmed: what the info
// click offers and the hover label names.
std::vector<punkttype *> pointsAtPixel(int px, int py);

// The running number of target among the shown points (vis and scaleOK)
// and the number of its object, counted from the head of the list as the
// object walks do; both 0 when the walk does not meet it. It walks the
// list: ask it only for a point that is offered to the surveyor.
void numbersOf(const punkttype *target, int &running, int &objectNr);

// Whether the surveyor takes a text found at the click (the question of
// findTxtAtCursor and selectTxtAtCursor, engine/snapping.h): " Acceptér J/N
// ?" in the accept window, with the text and its code above it; taken at
// once with "Acceptér auto".
bool acceptTextAtCursor(const txt_type &text);

// Every value above at its start value. For tests.
void resetHitTests();
