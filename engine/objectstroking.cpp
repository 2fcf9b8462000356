#include "engine/objectstroking.h"

#include "core/formatting.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

std::vector<coord_type> objCoords;
std::vector<coord_type> pts3D;

namespace {

constexpr double tinyLength = 1e-5;
using std::numbers::pi;

int nearestInt(double v) { return int(std::rint(v)); }

double degrees(double radians) { return radians * 180.0 / pi; }

QString chainageLabel(double value) { return trimBlanks(fmtReal9(value)); }

const QString vertexLabel = QStringLiteral("#");

// Tenths of a degree, 0 to 3600, from a whole-degree angle that may be
// negative.
int tenths(double deg)
{
    int r = nearestInt(deg);
    if (r < 0)
        r += 360;
    return r * 10;
}

// The rotation of a point symbol that follows the direction (dx, dy).
int rotationAlong(double dx, double dy) { return tenths(180.0 - degrees(bearing(dx, dy))); }

bool bothDefined(double z1, double z2) { return !isUndef(z1) && !isUndef(z2); }

// The walk along the object: the offset of the next point from the start
// of the current segment, and the chainage of the labels.
struct Walk {
    double carry = 0.0;
    double chainage = 0.0;
};

// Lengths and directions of the segments, then the spline tangents, which
// follow the direction of the segment before a bend the more, the sharper
// the bend after it (x and y separately).
void segmentData()
{
    const std::size_t n = objCoords.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        coord_type &a = objCoords[i];
        const coord_type &b = objCoords[i + 1];
        a.afs = dist2D(a.xp, a.yp, b.xp, b.yp);
        a.afs3d = dist3D(a.xp, a.yp, a.zp, b.xp, b.yp, b.zp);
        if (a.afs > tinyLength) {
            a.mx = (b.xp - a.xp) / a.afs;
            a.my = (b.yp - a.yp) / a.afs;
        } else {
            a.mx = a.my = 0.0;
        }
    }
    auto tangent = [n](std::size_t i, double coord_type::*m) {
        const double here = objCoords[i].*m;
        const double next = i + 2 < n ? objCoords[i + 1].*m : here;
        const double prev = i > 0 ? objCoords[i - 1].*m : objCoords[0].*m;
        const double prev2 = i > 1 ? objCoords[i - 2].*m : objCoords[0].*m;
        const double w1 = std::fabs(next - here);
        const double w2 = std::fabs(prev - prev2);
        if (w1 > tinyLength || w2 > tinyLength)
            return (prev * w1 + here * w2) / (w1 + w2);
        return (next + here) / 2.0;
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        objCoords[i].tx = tangent(i, &coord_type::mx);
        objCoords[i].ty = tangent(i, &coord_type::my);
    }
    objCoords[n - 1].tx = objCoords[n - 2].tx;
    objCoords[n - 1].ty = objCoords[n - 2].ty;
}

// The arc or whole circle of the piece, at the angle step gives on its
// radius. A circle starts at the top of its circle and ends one step
// before it; an arc ends on its last vertex.
void strokeArc(const OutlinePiece &piece, double step)
{
    const coord_type &p3 = objCoords[piece.to()];
    const double kx = piece.cx, ky = piece.cy, r = piece.r;
    const double a0 = step / r;
    const double z = p3.zp;
    if (piece.kind == OutlinePieceKind::Circle) {
        const int m = std::max(1, nearestInt(2.0 * pi / a0));
        for (int k = 0; k < m; ++k) {
            const double a = k * a0;
            add3DPkt(chainageLabel(k * step), kx + r * std::sin(a), ky + r * std::cos(a), z, tenths(degrees(a)), 1);
        }
        return;
    }
    const int m = nearestInt(std::fabs(piece.sweep) / a0);
    const double turn = piece.sweep > 0.0 ? a0 : -a0;
    auto rotationAt = [kx, ky](double x, double y) { return tenths(90.0 - degrees(bearing(x - kx, y - ky))); };
    for (int k = 0; k < m; ++k) {
        const double theta = piece.startAngle + k * turn;
        const double x = kx + r * std::cos(theta), y = ky + r * std::sin(theta);
        add3DPkt(chainageLabel(k * step), x, y, z, rotationAt(x, y), 1);
    }
    add3DPkt(chainageLabel(m * step), p3.xp, p3.yp, z, rotationAt(p3.xp, p3.yp), 1);
}

// The stroked length of segment i and whether it is too short to stroke.
double strokedLength(const coord_type &a, bool spaceLengths) { return spaceLengths ? a.afs3d : a.afs; }

bool tooShort(const coord_type &a, bool spaceLengths)
{
    return (a.afs < tinyLength && !spaceLengths) || a.afs3d < tinyLength;
}

// A cubic Hermite piece from entry i to i+1 with the tangents of both ends,
// its parameter the plane length; points at most every step and at least
// minDivisions of them.
void strokeSpline(std::size_t i, double step, int minDivisions, bool spaceLengths, Walk &walk)
{
    const coord_type &a = objCoords[i];
    const coord_type &b = objCoords[i + 1];
    if (tooShort(a, spaceLengths))
        return;
    const double len = a.afs;
    const double s = strokedLength(a, spaceLengths);
    const double h = std::min(s / std::max(minDivisions, 1), step);
    const double k = s / h;
    const double dz = bothDefined(a.zp, b.zp) ? (b.zp - a.zp) / k : 0.0;
    double z = a.zp;
    double prevX = a.xp, prevY = a.yp;
    // A segment without plane length (a vertical one, stroked in space)
    // keeps its points at its plane position.
    auto offset = [len](double s, double d, double t0, double t1) {
        if (len < tinyLength)
            return 0.0;
        return t0 * s + ((3.0 * d / len - 2.0 * t0 - t1) / len) * s * s +
               ((t0 + t1 - 2.0 * d / len) / (len * len)) * s * s * s;
    };
    while (walk.carry < s) {
        const double t = walk.carry;
        const double x = a.xp + offset(t, b.xp - a.xp, a.tx, b.tx);
        const double y = a.yp + offset(t, b.yp - a.yp, a.ty, b.ty);
        add3DPkt(chainageLabel(walk.chainage), x, y, z, rotationAlong(x - prevX, y - prevY), 1);
        z += dz;
        walk.carry += h;
        walk.chainage += h;
        prevX = x;
        prevY = y;
    }
    walk.carry -= s;
    add3DPkt(vertexLabel, b.xp, b.yp, b.zp, rotationAlong(b.xp - prevX, b.yp - prevY), 1);
}

// A straight piece from entry i to i+1, a point every step.
void strokeStraight(std::size_t i, double step, bool spaceLengths, Walk &walk)
{
    const coord_type &a = objCoords[i];
    const coord_type &b = objCoords[i + 1];
    if (tooShort(a, spaceLengths))
        return;
    const double s = strokedLength(a, spaceLengths);
    const double k = s / step;
    const double dx = (b.xp - a.xp) / k, dy = (b.yp - a.yp) / k;
    const bool heights = bothDefined(a.zp, b.zp);
    const double dz = heights ? (b.zp - a.zp) / k : 0.0;
    // A vertical segment (stroked in space) starts at its plane position.
    const double f = a.afs < tinyLength ? 0.0 : walk.carry / a.afs;
    double x = a.xp + f * (b.xp - a.xp);
    double y = a.yp + f * (b.yp - a.yp);
    double z = heights ? a.zp + f * (b.zp - a.zp) : a.zp;
    const int irot = rotationAlong(dx, dy);
    while (walk.carry < s) {
        add3DPkt(chainageLabel(walk.chainage), x, y, z, irot, 1);
        x += dx;
        y += dy;
        z += dz;
        walk.carry += step;
        walk.chainage += step;
    }
    walk.carry -= s;
    // The end vertex turns as the direction from one step past the last
    // point back to it.
    add3DPkt(vertexLabel, b.xp, b.yp, b.zp, rotationAlong(b.xp - x, b.yp - y), b.kod);
}

// The points strictly between the angles from and from + part on the
// circle of the piece, evenly spaced at most step apart, each with the
// vertex the arc ends on.
template <class Sink>
void walkOutlineArc(const OutlinePiece &piece, double from, double part, double step, Sink &sink)
{
    const int pieces = std::max(1, int(std::ceil(std::fabs(part) / step - 1e-9)));
    for (int k = 1; k < pieces; ++k) {
        const double a = from + part * k / pieces;
        sink(QPointF(piece.cx + piece.r * std::cos(a), piece.cy + piece.r * std::sin(a)), piece.to(), false);
    }
}

// The arc or circle of the piece after its first vertex: its middle
// vertex, its last and the points between (a circle on round to its first
// again, which is not repeated).
template <class Sink>
void walkOutlinePiece(std::span<const CurveVertex> v, const OutlinePiece &piece, double tolerance, Sink &&sink)
{
    const CurveVertex &b = v[piece.from + 1], &c = v[piece.from + 2];
    const double step = outlineArcStepAngle(piece.r, piece.sweep, tolerance);
    walkOutlineArc(piece, piece.startAngle, piece.middleSweep, step, sink);
    sink(QPointF(b.x, b.y), piece.from + 1, true);
    walkOutlineArc(piece, piece.startAngle + piece.middleSweep, piece.thirdSweep - piece.middleSweep, step, sink);
    sink(QPointF(c.x, c.y), piece.from + 2, true);
    if (piece.kind == OutlinePieceKind::Circle)
        walkOutlineArc(piece, piece.startAngle + piece.thirdSweep, piece.sweep - piece.thirdSweep, step, sink);
}

}  // namespace

void add3DPkt(const QString &label, double x, double y, double z, int irot, int kod)
{
    if (snapDTM) {
        double h = 0.0;
        int err = terrainHeightMissing;
        getTerrainHeight(y, x, h, err);
        if (err == terrainHeightFound)
            z = h;
    }
    coord_type c;
    c.pktnr = label;
    c.irot = irot;
    c.kod = kod;
    c.xp = x;
    c.yp = y;
    c.zp = z;
    pts3D.push_back(std::move(c));
}

void getObjectCoords()
{
    objCoords.clear();
    int object = 0;
    int previousCode = gkLonePoint;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        if (previousCode == gkLonePoint || previousCode == gkClosedEnd || previousCode == gkOpenEnd)
            ++object;
        previousCode = p->gkod;
        if (object > curObjNr)
            break;
        if (object == curObjNr) {
            coord_type c;
            c.kod = p->gkod;
            c.xp = p->xp;
            c.yp = p->yp;
            c.zp = p->zp;
            objCoords.push_back(std::move(c));
        }
    }
}

void strokeObject(double step, int minDivisions, bool spaceLengths)
{
    pts3D.clear();
    const std::size_t n = objCoords.size();
    if (n < 2 || !(step > 0.0))
        return;
    segmentData();
    std::vector<CurveVertex> vertices;
    vertices.reserve(n);
    for (const coord_type &c : objCoords)
        vertices.push_back({c.xp, c.yp, c.kod});
    Walk walk;
    for (const OutlinePiece &piece : outlinePieces(vertices, objCoords.back().kod == gkClosedEnd)) {
        switch (piece.kind) {
        case OutlinePieceKind::Arc:
        case OutlinePieceKind::Circle: strokeArc(piece, step); break;
        case OutlinePieceKind::Spline: strokeSpline(piece.from, step, minDivisions, spaceLengths, walk); break;
        case OutlinePieceKind::Straight: strokeStraight(piece.from, step, spaceLengths, walk); break;
        }
    }
}

double outlineArcStepAngle(double r, double sweep, double tolerance)
{
    // A chord of angle a lies r (1 - cos(a / 2)) = 2 r sin²(a / 4) from its
    // arc; the sine keeps the tiny angles of huge radii exact.
    double step = 0.0;  // no tolerance: as fine as allowed
    if (tolerance >= r)
        step = pi / 2.0;
    else if (tolerance > 0.0)
        step = 4.0 * std::asin(std::sqrt(tolerance / (2.0 * r)));
    const double finest = std::min(std::fabs(sweep) / maxOutlinePiecesPerArc, pi / 2.0);
    step = std::clamp(step, finest, pi / 2.0);
    return step > 0.0 ? step : pi / 2.0;
}

void appendOutlinePiecePoints(std::vector<QPointF> &out, std::span<const CurveVertex> vertices,
                              const OutlinePiece &piece, double tolerance)
{
    if (!piece.curved())
        return;
    walkOutlinePiece(vertices, piece, tolerance,
                     [&out](const QPointF &at, std::size_t, bool) { out.push_back(at); });
}

void resetObjectStroking()
{
    objCoords.clear();
    pts3D.clear();
}

std::vector<StrokedOutlinePoint> strokeOutlinePoints(const std::vector<CurveVertex> &vertices, bool closed,
                                             double tolerance)
{
    std::vector<StrokedOutlinePoint> out;
    if (vertices.empty())
        return out;
    out.push_back({{vertices[0].x, vertices[0].y}, 0, true});
    for (const OutlinePiece &piece : outlinePieces(vertices, closed)) {
        if (piece.curved()) {
            walkOutlinePiece(vertices, piece, tolerance, [&out](const QPointF &at, std::size_t vertex, bool onVertex) {
                out.push_back({at, vertex, onVertex});
            });
        }
        else
            out.push_back({{vertices[piece.to()].x, vertices[piece.to()].y}, piece.to(), true});
    }
    return out;
}

std::vector<QPointF> strokeOutline(const std::vector<CurveVertex> &vertices, bool closed, double tolerance)
{
    std::vector<QPointF> out;
    for (const StrokedOutlinePoint &p : strokeOutlinePoints(vertices, closed, tolerance))
        out.push_back(p.at);
    return out;
}
