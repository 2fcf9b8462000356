#pragma once
// The selection: the points (vertices) and texts whose selected flag is set,
// on which every command of the "Valgte" menu works. These routines set and
// clear the flags; the menu commands, prompts and map picks that call them
// are the main window's. None of them redraws the map (the caller does),
// and none takes an undo snapshot.
//
// numSel (engine/objectlists.h) follows every flag a routine changes: one
// more for each flag it sets from false to true, one less for each it
// clears; a flag already set is not counted again.
//
// Deleted points and orto points are never selected, whatever a routine
// below tests of its own: setSelected leaves them unselected.
//
// Terms:
// - visible: vis is set (a deleted object, or one whose code is switched
//   off, is not visible);
// - drawn: vis and scaleOK are both set, which the last full redraw keeps
//   for what it drew;
// - texts are touched only when there are texts (numTxt > 0) and they are
//   shown (showTexts, "&Tekster"), unless a routine says otherwise;
// - object numbering: walking the drawn points of the list, the first
//   starts object 1 and each one whose drawn predecessor has geometry code
//   0, 8 or 9 starts the next.
//
// The window and polygon routines, and the search for double points, ask
// the document's spatial index (engine/spatialindex.h) instead of walking
// every point. GUI thread only.

#include <QString>

struct punkttype;
struct txt_type;

// --- Counting flags -------------------------------------------------------
// Whether a point may be selected: neither deleted nor an orto point.
bool selectable(const punkttype &p);
// Sets a point's or text's flag and keeps numSel; a point that is not
// selectable is only ever cleared.
void setSelected(punkttype &p, bool value);
void setSelected(txt_type &t, bool value);

// --- Everything -----------------------------------------------------------
// value true: every visible point (and shown, visible text) is selected;
// false: every point is cleared, visible or not, and the visible texts when
// texts are shown (hidden texts keep their flags). numSel starts again
// from 0 either way.
void select_all(bool value);
// Flips the flags of the visible points, and of the visible texts when
// texts are shown.
void invert_selection();

// --- By value -------------------------------------------------------------
// Asks for "Min. Z: " and "Max. Z: " (the height axis name, axisNameZ, in
// place of Z) and selects the drawn points strictly between them.
// Cancelling either question ends it. Texts are not touched.
void select_by_height();
// Selects the drawn points nearer than distance (strictly) to (x, y), in
// the plane; with use3d in space, skipping points without a height.
void select_by_distance(double x, double y, double z, double distance, bool use3d);
// Selects the undeleted points whose code matches mask as a file-name mask
// (*, ?, [set]; letters without regard to case): the whole point code with
// withGeometry, else the object code. Then the undeleted texts likewise,
// hidden ones too. Visibility is not tested.
void select_by_code(const QString &mask, bool withGeometry);
// Selects the points whose origin, trimmed, equals origin trimmed (case
// counts; * is an ordinary character). When code is not empty only points
// of that object code take part.
void select_by_origin(const QString &origin, const QString &code);
// Selects the points whose block number, cut to as many digits as block has
// (block < 10: bloknr / 1000, < 100: / 100, < 1000: / 10, else whole),
// equals block. Unless quiet, says how many are selected in all.
void select_by_quadblock(int block, bool quiet);

// --- Objects --------------------------------------------------------------
// Selects the points of object curObjNr.
void select_object();
// pt := the first vertex of object curObjNr, found true. A lone point with
// refuseLonePoint leaves pt and found false.
void find_object_start(punkttype *&pt, bool &found, bool refuseLonePoint);
// Object by object over the drawn, undeleted points (an object here ends at
// geometry code 0, 7, 8 or 9): overlap true selects every visible point of
// an object of which a vertex (not a lone point) is selected; overlap false
// clears every visible point of an object that is not wholly selected.
void select_whole_objects(bool overlap);
// Selects the first vertex of every line and area (not lone points),
// whatever their flags.
void select_start_points();
// Selects the end of a line (digit "9") and the start of the next line
// (digit "1" right after it) when they lie nearer than gapDistance (the
// snap distance the command asked for) in the plane, unless the vertex
// before the end is selected. Says how many are selected in all and marks
// the data changed.
void select_line_gaps(double gapDistance);
// Whether the selection consists of closed triangles and other rings of
// straight vertices only (codes 1 and 8, an 8 with a 1 among the two
// selected points before it), with at least one point selected.
bool selected_are_triangles();

// --- Window ---------------------------------------------------------------
// The world rectangle of the last window selection.
struct ClipWindow {
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
};
extern ClipWindow clipWindow;

// The window between two map pixels (nothing when they are the same
// pixel): drawn points strictly inside are selected. With cut, each piece of line that
// crosses the window edge is broken there: two new points where it enters
// (the outer part's end "9", the inner part's start) and two where it
// leaves (the inner part's end "9", the outer part's start); the new points
// of the inner part are selected when overlap is set, and the data are
// marked changed. Then, with wholeObjects, select_whole_objects(overlap);
// then the drawn texts strictly inside.
//
// The pieces of line are those of the spatial index: between consecutive
// live points of an object, the way the redraw joins them.
void select_in_window(bool overlap, bool wholeObjects, bool cut, int px1, int py1, int px2, int py2);
// Clips a-b to clipWindow in one pass of the Cohen-Sutherland method; true
// when the clipped piece lies in the window (its edge included).
bool clip_segment_to_window(double &ax, double &ay, double &bx, double &by);

// --- Polygon --------------------------------------------------------------
// The work line is the polygon (closed from its last vertex back to its
// first). Drawn points whose code is shown and that lie inside get value;
// with wholeObjects then select_whole_objects(value); then the shown texts
// likewise. The work line is cleared afterwards.
void select_in_polygon(bool value, bool wholeObjects);
// Whether (x, y) lies inside the work line taken as a polygon: its rings
// (a ring ends at code 6; engine/ringholds.h), each closed back to its own
// first vertex, filled even-odd. A position on a vertex is outside.
bool inside_work_polygon(double y, double x);
// Copies the area that starts at start into the work line (up to its
// vertex with code 8, its ring ends kept, and the first vertex of its last
// ring again to close that ring). Fewer than three vertices gives "For få
// punkter defineret !".
void area_to_select_polygon(punkttype *start);

// --- Along a line ---------------------------------------------------------
// Selects the points nearer than distance to the line that starts at start
// (its vertices of code 1 and its end vertex): in the plane, or with use3d
// in space, and then also near each vertex. Only selected flags change.
void select_along_line(punkttype *start, double distance, bool use3d);

// clipWindow at its start value. For tests.
void resetSelection();
