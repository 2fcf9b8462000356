#pragma once
// New objects made from the selected points: circles, squares, crosses and
// points in them, midpoints of the selected line edges, one line through
// them, and walls and roofs that raise a plane selection to 3D. The new
// points are appended at the end of the point list with the active code
// (aktKode) and its geometry digits, the default origin, the active
// rotation and group; they are not selected. Only the points that were in
// the list when a routine began are visited. None of these asks, takes the
// undo step or redraws; the commands do. Each returns how many points it
// appended and marks the data changed when it appended any. GUI thread only.

#include <QString>

// The selected live points that are not orto points, in list order.
// Counted before anything is appended.
int selectedPointCount();

// For each selected point (x, y, z) numbered n: n.1 (x + r, y) and n.2
// (x, y + r) with digit 3, n.3 (x − r, y) with digit 8: a circle through
// three points.
int circle_around_selected(double r);
// n.1 (x + hx, y + hy), n.2 (x + hx, y − hy), n.3 (x − hx, y − hy) with
// digit 1, n.4 (x − hx, y + hy) with digit 8, where hx, hy are half the
// sizes along the internal x and y axes.
int square_around_selected(double sizeX, double sizeY);
// Two lines: n.1 (x, y − hy) "1" to n.2 (x, y + hy) "9", n.3 (x − hx, y)
// "1" to n.4 (x + hx, y) "9".
int cross_in_selected(double sizeX, double sizeY);
// n.1 at (x, y, z) with digit 0; and for each selected text a lone point
// numbered with the text itself at its position with the active height.
int point_in_selected();
// A line through the selected points in list order: each vertex numbered
// n-1 with digit 1, the last one with 9. Fewer than two selected points
// make nothing.
int selected_to_line();
// For every selected point whose live predecessor in the list is a line
// vertex (geometry code 1) more than 1e-6 away: a lone point n.1 at the
// middle of the edge, at the mean height (undefined when either end has
// none), its symbol turned along the edge: with β the edge's direction
// from the point back to its predecessor in degrees, 180 − β (+360 when
// negative), +180 when then below 90 or above 270, +180 again, −360 when
// above 360.
int midpoints_of_selected_lines();

// How the tops of "2D --> 3D" get their height.
enum class RaiseMode {
    Absolute = 0,            // every top at h
    Relative = 1,            // each top h above its point
    AbsoluteFromOrigin = 2,  // at the number that the point's origin holds
    RelativeFromOrigin = 3,  // that number above the point
};
// The top of a point: by mode from h (or the point's origin). A point
// without a height raised relatively gets its top at h (from 0), never at
// the undefined height plus h; an origin that holds no number gives no top
// (the undefined height).
double raisedTop(RaiseMode mode, double h, double z, const QString &oprind);
// Walls for the selected points: a lone point becomes a vertical line from
// it up to its top (n.1 "1", n.2 "9"); each selected edge of a line or area
// (a vertex after a selected vertex of code 1) becomes a closed face n.1 to
// n.4 between the two points and their tops, and the closing edge of an
// area one more face, n.5 to n.8. With roofCode not empty the selection is
// then copied (the copies become the selection) and each copied point lies
// at its top with the code roofCode and its own geometry digits.
int selected_2d_to_3d(RaiseMode mode, double h, const QString &roofCode);

// How a direction point lies from its point.
enum class DirectionKind {
    AlongLine = 0,   // beside the point, parallel with the nearest line
    AcrossLine = 1,  // beyond the point, straight away from the line
};
// For every selected lone point (not orto) within maxDist of a line: a
// direction point n.1 at distance from it, with the active code and
// geometry digit 7, the point's origin and height, inserted right after
// the point. Snapping runs on lines only within maxDist while it works;
// the snap settings are put back. Returns how many were made.
int direction_points(double maxDist, double distance, DirectionKind kind);
