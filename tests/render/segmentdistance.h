#pragma once
// The distance of a pixel from a segment as the line painter measures it,
// written out for the painter's tests: from the segment's line where the
// pixel's projection falls on the segment, from the nearer end beyond it.

#include <QPoint>

#include <cmath>

inline double segmentDistance(const QPoint &a, const QPoint &b, int px, int py)
{
    const double xba = b.x() - a.x(), yba = b.y() - a.y();
    const double len = std::hypot(xba, yba);
    const double dx = px - a.x(), dy = py - a.y();
    if (len == 0.0)
        return std::hypot(dx, dy);
    const double r = (dx * xba + dy * yba) / (len * len);
    if (r < 0.0)
        return std::hypot(dx, dy);
    if (r > 1.0)
        return std::hypot(px - b.x(), py - b.y());
    return std::fabs((dx * yba - dy * xba) / len);
}
