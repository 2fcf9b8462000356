#include "engine/outlinepieces.h"

#include "core/records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Three points are on one line when the height of their triangle over its
// longest side is at most this part of that side.
constexpr double outlineFlatness = 1e-9;

// An angle brought into [0, 2π).
double outlinePieceTurn(double a)
{
    a = std::fmod(a, 2.0 * pi);
    return a < 0.0 ? a + 2.0 * pi : a;
}

// The arc (or whole circle) through vertices i, i + 1, i + 2; false when
// they give no circle.
bool curvedPiece(std::span<const CurveVertex> v, std::size_t i, bool whole, OutlinePiece &piece)
{
    const CurveVertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
    ThreePointCircle circle;
    if (!threePointCircle(a.x, a.y, b.x, b.y, c.x, c.y, circle))
        return false;
    piece.kind = whole ? OutlinePieceKind::Circle : OutlinePieceKind::Arc;
    piece.from = i;
    piece.cx = circle.cx;
    piece.cy = circle.cy;
    piece.r = circle.r;
    // Three points met in turn on a circle turn as it does.
    const bool anticlockwise = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0;
    const auto angleOf = [&circle](const CurveVertex &p) { return std::atan2(p.y - circle.cy, p.x - circle.cx); };
    piece.startAngle = angleOf(a);
    const auto sweepTo = [&](const CurveVertex &p) {
        const double turn = outlinePieceTurn(angleOf(p) - piece.startAngle);
        return anticlockwise ? turn : -outlinePieceTurn(-turn);
    };
    piece.middleSweep = sweepTo(b);
    piece.thirdSweep = sweepTo(c);
    piece.sweep = whole ? (anticlockwise ? 2.0 * pi : -2.0 * pi) : piece.thirdSweep;
    return true;
}

}  // namespace

double OutlinePiece::arcLength() const { return curved() ? r * std::fabs(sweep) : 0.0; }

bool threePointCircle(double ax, double ay, double bx, double by, double cx, double cy, ThreePointCircle &circle)
{
    // Relative to the first point, so that the squares stay small for
    // large coordinates; the centre is the same.
    const double x1 = bx - ax, y1 = by - ay;
    const double x2 = cx - ax, y2 = cy - ay;
    const double cross = x1 * y2 - y1 * x2;
    const double g = x1 * x1 + y1 * y1;
    const double h = x2 * x2 + y2 * y2;
    const double longest = std::max({g, h, (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)});
    // cross / sqrt(longest) is the height over the longest side.
    if (!(longest > 0.0) || !(std::fabs(cross) > outlineFlatness * longest) || !std::isfinite(cross))
        return false;
    const double d = 2.0 * cross;
    circle.cx = ax + (y2 * g - y1 * h) / d;
    circle.cy = ay + (x1 * h - x2 * g) / d;
    circle.r = std::hypot(circle.cx - bx, circle.cy - by);
    return std::isfinite(circle.r) && circle.r > 0.0;
}

std::vector<OutlinePiece> outlinePieces(std::span<const CurveVertex> v, bool closed)
{
    std::vector<OutlinePiece> pieces;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i + 1 < n;) {
        if (v[i].kod == gkArcVertex && v[i + 1].kod == gkArcVertex && i + 2 < n) {
            OutlinePiece piece;
            if (curvedPiece(v, i, closed && n == 3, piece)) {
                pieces.push_back(piece);
            } else {
                // No circle through the three: two straight legs, the middle
                // vertex a corner.
                pieces.push_back({OutlinePieceKind::Straight, i});
                pieces.push_back({OutlinePieceKind::Straight, i + 1});
            }
            i += 2;
            continue;
        }
        pieces.push_back({v[i].kod == gkSplineVertex ? OutlinePieceKind::Spline : OutlinePieceKind::Straight, i});
        ++i;
    }
    return pieces;
}
