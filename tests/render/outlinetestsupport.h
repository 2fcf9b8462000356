#pragma once
// Small helpers of the outline tests: plain pixel transforms and distances
// of pixel lists.

#include <QPoint>
#include <QPointF>

#include <cmath>
#include <vector>

namespace outlinetest {

// One map unit is one pixel, axes as they are.
inline void unitPixels(double x, double y, int &px, int &py)
{
    px = int(std::rint(x));
    py = int(std::rint(y));
}

// One map unit is ten pixels.
inline void tenPixelsPerUnit(double x, double y, int &px, int &py)
{
    px = int(std::rint(10 * x));
    py = int(std::rint(10 * y));
}

inline double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The smallest distance of q from the polyline through the points.
inline double distanceToPolyline(const std::vector<QPoint> &points, const QPointF &q)
{
    double best = 1e300;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF a = points[i];
        best = std::min(best, distance(a, q));
        if (i + 1 == points.size())
            break;
        const QPointF b = points[i + 1];
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        if (len2 <= 0)
            continue;
        const double t = QPointF::dotProduct(q - a, ab) / len2;
        if (t > 0 && t < 1)
            best = std::min(best, distance(a + t * ab, q));
    }
    return best;
}

}  // namespace outlinetest
