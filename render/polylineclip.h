#pragma once
// Cutting a polyline or a ring to a rectangle before it is rounded to
// pixels. A position far off the drawing cannot be held in the pixel range
// of the painters; limiting each end on its own would turn the segment, so
// the segment is cut where it leaves the rectangle instead, at its own
// angle.
//
// The cut (Sutherland and Hodgman, one side of the rectangle after the
// other) keeps what lies inside and runs along the rectangle's edge where
// the outline is outside: a ring stays a ring that fills the same part of
// the rectangle, and a polyline keeps its vertices in order. The caller
// widens the rectangle beyond the drawing by more than any pen reaches, so
// that the runs along the edge never show.

#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

// The points cut to the box into out (emptied first). closed: a ring whose
// last point joins its first (not repeated), cut as a polygon; otherwise an
// open polyline. Points inside the box come out unchanged.
void clipToBox(std::span<const QPointF> points, const QRectF &box, bool closed, std::vector<QPointF> &out);
