/*
 * Walks an object's outline segment by segment, sets numbered points along it and appends them to
 * the point list. The outline is first cut into straight, arc and circle segments, whose total
 * length decides whether the result would be too large before a point is made. One walk then
 * carries the distance to the next station across the segment ends, so the interval runs on around
 * corners. The points are gathered by value, and station_points inserts them when the walk is
 * done, so new points cannot enter it.
 */
#include "calc/stationing.h"

#include "calc/centreline.h"
#include "calc/constructedpoints.h"
#include "core/document.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/outlinepieces.h"
#include "engine/planegeometry.h"
#include "params/tyxpar.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;
// Segments no longer than this are passed over, which also keeps the division by the length in
// stationPointAlong away from zero.
constexpr double shortestStationSegment = 1e-6;
constexpr double verticesOnlyInterval = 1000000.0;
// A station this near a segment's end lies on it: coordinates read from a
// file are not exact in binary.
constexpr double stationTolerance = 1e-9;

QString stationNumber(double station) { return fmtReal(station, 12, zupoDecimals(48)).trimmed(); }

// The segment being walked: a straight one from a to b, or an arc about
// the centre from the start angle through sweep (counter-clockwise when
// turning left).
struct StationSegment {
    // Both point at the object's own points and own nothing, so a segment is good only while those
    // points live.
    const punkttype *a = nullptr;
    const punkttype *end = nullptr;
    bool arc = false, fullCircle = false, left = true;
    double cx = 0.0, cy = 0.0, radius = 0.0, startAngle = 0.0;
    double length = 0.0;
};

// The segments of the object's outline (engine/outlinepieces.h).
std::vector<StationSegment> stationSegments(const std::vector<const punkttype *> &v, bool in3D)
{
    std::vector<CurveVertex> vertices;
    vertices.reserve(v.size());
    for (const punkttype *p : v)
        vertices.push_back({p->xp, p->yp, p->gkod});
    const bool closed = !v.empty() && v.back()->gkod == gkClosedEnd;
    std::vector<StationSegment> segments;
    for (const OutlinePiece &piece : outlinePieces(vertices, closed)) {
        StationSegment seg;
        seg.a = v[piece.from];
        seg.end = v[piece.to()];
        if (piece.curved()) {
            seg.arc = true;
            seg.fullCircle = piece.kind == OutlinePieceKind::Circle;
            seg.left = piece.sweep > 0;
            seg.cx = piece.cx;
            seg.cy = piece.cy;
            seg.radius = piece.r;
            seg.startAngle = piece.startAngle;
            seg.length = piece.arcLength();
        } else {
            const punkttype &a = *seg.a, &b = *seg.end;
            seg.length = in3D ? dist3D(a.xp, a.yp, a.zp, b.xp, b.yp, b.zp) : dist2D(a.xp, a.yp, b.xp, b.yp);
        }
        segments.push_back(seg);
    }
    return segments;
}

StationPoint stationPointAlong(const StationSegment &seg, double s, bool in3D)
{
    StationPoint point;
    if (seg.arc) {
        // Arc length over radius is the angle turned: 15.708 along a radius of 10 is 1.5708
        // radians, a quarter turn, subtracted when the arc turns right.
        const double angle = seg.startAngle + (seg.left ? s : -s) / seg.radius;
        point.x = seg.cx + seg.radius * std::cos(angle);
        point.y = seg.cy + seg.radius * std::sin(angle);
        point.z = defaultZ;
        return point;
    }
    const punkttype &a = *seg.a, &b = *seg.end;
    const double f = s / seg.length;
    point.x = a.xp + f * (b.xp - a.xp);
    point.y = a.yp + f * (b.yp - a.yp);
    point.z = in3D && !isUndef(a.zp) && !isUndef(b.zp) ? a.zp + f * (b.zp - a.zp) : defaultZ;
    return point;
}

}  // namespace

Stationing stationPoints(const punkttype *first, double interval, double offset, bool in3D)
{
    Stationing result;
    const std::vector<const punkttype *> v = objectVerticesToEnd(first);
    const bool verticesOnly = interval < 0.001;
    if (verticesOnly)
        interval = verticesOnlyInterval;
    const std::vector<StationSegment> segments = stationSegments(v, in3D);
    double total = 0.0;
    for (const StationSegment &seg : segments)
        total += seg.length;
    // Compared as doubles, so that a huge quotient cannot overflow an integer; 600000 m at 0.5 m
    // gives 1200000 and is refused.
    if (total / interval + double(v.size()) > double(maxStationPoints)) {
        result.tooMany = true;
        return result;
    }
    auto add = [&result](double station, StationPoint point) {
        point.number = stationNumber(station);
        result.points.push_back(std::move(point));
    };
    // s is the distance from the start of the current segment to the next station, t that
    // station's number, and they advance together. With offset 2, interval 5 and a first segment
    // of 10, points fall at 2 and 7 with stations 0 and 5, leaving s = 12 and t = 10.
    double s = offset;
    double t = 0.0;
    for (const StationSegment &seg : segments) {
        if (seg.length <= shortestStationSegment)
            continue;
        result.fullCircle = result.fullCircle || seg.fullCircle;
        while (s <= seg.length + stationTolerance) {
            // With vertices only, t is 0 for the first point and at least 1000000 after it, so
            // even a very long segment adds no further ones.
            if (!verticesOnly || t < 0.0001)
                add(t, stationPointAlong(seg, s, in3D));
            s += interval;
            t += interval;
        }
        // Carries the rest over: 12 - 10 puts station 10 two metres into the next segment, and the
        // end of this one gets 10 - 2 = 8.
        s -= seg.length;
        if (!seg.fullCircle) {
            StationPoint end;
            end.x = seg.end->xp;
            end.y = seg.end->yp;
            end.z = in3D && !seg.arc ? seg.end->zp : defaultZ;
            add(t - s, end);
        }
    }
    return result;
}

int station_points(const punkttype *first, double interval, double offset, bool in3D, bool *tooMany)
{
    const Stationing stationing = stationPoints(first, interval, offset, in3D);
    if (tooMany)
        *tooMany = stationing.tooMany;
    const std::size_t n = stationing.points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const StationPoint &station = stationing.points[k];
        QString digit = QStringLiteral("1");
        // Three points of an open line get the digits 1, 1 and 9, those of a circle 1, 1 and 8.
        if (n == 1)
            digit = QStringLiteral("0");  // a single point is no line
        else if (k + 1 == n)
            digit = stationing.fullCircle ? QStringLiteral("8") : QStringLiteral("9");
        NewPoint point = activeNewPoint();
        point.pktnr = station.number;
        makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
        point.oprind = curOprind;
        point.x = station.x;
        point.y = station.y;
        point.z = station.z;
        punkttype *after = pktLast;
        insertPkt(after, point);
        lastKonsNr = station.number;
    }
    if (n > 0)
        dataChanged = true;
    return int(n);
}
