#pragma once
// Flat arcs for the outline tests, as road curves of large radius have
// them: a chord c from a = (x0, y0) east to c = (x0 + c, y0) rising s at
// its middle b, keyed "3,3,x" through a, b, c. Their circle is worked out
// here from the three points as stored, by formula: r = (c²/4 + s²) / 2s
// about the middle of the chord, r - s below b; the angle θ = 2 asin(c / 2r),
// the arc's length r θ and the segment between arc and chord
// r²/2 (θ - sin θ). A ring the program made from such an arc is measured
// against it: its vertices along the arc on the circle, the middles of the
// chords between them within a tolerance inside it.

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qeltest {

struct FlatArc {
    const char *what;
    double chord, rise;
};

// Rises of a millimetre to 5 cm over 100 m (radii of 1250 to 25 km), a
// 2 km chord on a radius of 1000 km, and a road curve of 5 km radius
// turning a quarter.
inline constexpr FlatArc flatArcs[] = {
    {"1 mm over 100 m", 100, 0.001},
    {"1 cm over 100 m", 100, 0.01},
    {"5 cm over 100 m", 100, 0.05},
    {"50 cm over 2 km, r = 1000 km", 2000, 0.5},
    {"quarter turn of r = 5 km", 5000 * std::numbers::sqrt2, 5000 * (1 - std::numbers::sqrt2 / 2)},
};

// UTM magnitudes for the arcs' first vertex.
inline constexpr double flatArcEast = 712345.5, flatArcNorth = 6123456.25;

struct FlatArcCircle {
    QPointF a, b, c;  // the vertices
    double cx = 0, cy = 0, r = 0, theta = 0;
    double length() const { return r * theta; }
    double segment() const { return r * r / 2 * (theta - std::sin(theta)); }
    // Distance of p from the centre less r + widened (negative inside).
    double off(QPointF p, double widened = 0) const { return std::hypot(p.x() - cx, p.y() - cy) - (r + widened); }
};

inline FlatArcCircle flatArcCircle(const FlatArc &arc, double x0 = flatArcEast, double y0 = flatArcNorth)
{
    FlatArcCircle k;
    k.a = {x0, y0};
    k.b = {x0 + arc.chord / 2, y0 + arc.rise};
    k.c = {x0 + arc.chord, y0};
    const double s = k.b.y() - k.a.y(), chord = k.c.x() - k.a.x();
    k.r = (chord * chord / 4 + s * s) / (2 * s);
    k.cx = (k.a.x() + k.c.x()) / 2;
    k.cy = k.b.y() - k.r;
    k.theta = 2 * std::asin(chord / (2 * k.r));
    return k;
}

// How a ring (closed: its last point joins its first) or line keeps to the
// arc: the worst distance from the circle (widened by `widened`) of its
// points north of a by more than `above` and between a and c in x, the
// farthest inside it of the middles of chords between two such points, and
// the area the points enclose (taken from a, so that UTM magnitudes keep
// their millimetres).
struct FlatArcFit {
    double vertexOff = 0, chordInside = 0, area = 0;
};

inline FlatArcFit flatArcFit(const std::vector<QPointF> &points, bool closed, const FlatArcCircle &k, double above,
                             double widened = 0)
{
    FlatArcFit fit;
    const auto onArc = [&](QPointF p) {
        return p.y() - k.a.y() > above && p.x() > k.a.x() - 1e-9 && p.x() < k.c.x() + 1e-9;
    };
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = points[i], q = points[(i + 1) % points.size()];
        twice += (p.x() - k.a.x()) * (q.y() - k.a.y()) - (q.x() - k.a.x()) * (p.y() - k.a.y());
        if (onArc(p))
            fit.vertexOff = std::max(fit.vertexOff, std::fabs(k.off(p, widened)));
        if ((closed || i + 1 < points.size()) && onArc(p) && onArc(q))
            fit.chordInside = std::max(fit.chordInside, -k.off((p + q) / 2, widened));
    }
    fit.area = std::fabs(twice) / 2;
    return fit;
}

}  // namespace qeltest
