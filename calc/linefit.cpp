/*
 * Goes over the points three times: for their mean, for their spread about it and for each point's
 * projection on the line through the mean.
 */
#include "calc/linefit.h"

#include <cmath>

std::optional<std::vector<QPointF>> fitLineFeet(const std::vector<QPointF> &points)
{
    if (points.size() < 2)
        return std::nullopt;
    double mx = 0, my = 0;
    for (const QPointF &p : points) {
        mx += p.x();
        my += p.y();
    }
    mx /= double(points.size());
    my /= double(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const QPointF &p : points) {
        // Taken from the mean first, so that large eastings and northings do not swamp the
        // squares.
        const double u = p.x() - mx, v = p.y() - my;
        sxx += u * u;
        syy += v * v;
        sxy += u * v;
    }
    if (sxx + syy <= double(points.size()) * lineFitOneSpot * lineFitOneSpot)
        return std::nullopt;
    // The direction of the larger eigenvalue of the spread.
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    // Points (0, 0) and (2, 2) give atan2(4, 0) / 2 = π/4.
    const double dx = std::cos(angle), dy = std::sin(angle);
    std::vector<QPointF> feet;
    feet.reserve(points.size());
    for (const QPointF &p : points) {
        const double t = (p.x() - mx) * dx + (p.y() - my) * dy;
        feet.emplace_back(mx + t * dx, my + t * dy);
    }
    return feet;
}
