/*
 * Turns the polygons found in the selected line work into new areas at the end of the point list.
 * Both entry points first copy the selected edges into plain coordinates with networkSegments, so
 * the areas they append do not become part of the network being traced. One then traces around
 * each selected text, the other around seeds placed beside each segment not yet used. Both set
 * dataChanged only when an area was made.
 */
#include "calc/areasfromnetwork.h"

#include "calc/areasfromlines.h"
#include "calc/centroids.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/ringholds.h"
#include "engine/selectedpoints.h"
#include "params/tyxpar.h"

#include <QPointF>

#include <cmath>
#include <vector>

namespace {

// The digit goes into the point's code: "1" for a corner, "8" for the last corner, which closes
// the area, and "0" for a lone point. Each point goes in after pktLast, so the corners must be
// appended in ring order.
void appendNetworkPoint(const QString &code, const char *digit, QPointF at)
{
    NewPoint point = activeNewPoint();
    point.pktnr = numberAfterLast();
    makeKode(point.kode, code, QLatin1String(digit), QStringLiteral("0"));
    getOprind(point.oprind);
    point.x = at.x();
    point.y = at.y();
    point.z = defaultZ;
    punkttype *after = pktLast;
    insertPkt(after, point);
}

bool sameNetworkPoint(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) <= traceTolerance; }

// The corners must not be empty: value_or evaluates c.front() even when there is a centroid.
QPointF networkCentroid(const std::vector<QPointF> &c) { return polygonCentroid(c).value_or(c.front()); }

const punkttype *nextLiveNetworkPoint(const punkttype *p)
{
    for (p = p->next; p && p->slettet != 0; p = p->next) {
    }
    return p;
}

// The segments of the selected lines and areas; curves is set when arcs or
// splines were taken as straight.
std::vector<NetworkSegment> networkSegments(bool &curves)
{
    std::vector<NetworkSegment> segments;
    for (const punkttype *p : selectedLivePoints()) {
        const int g = p->gkod;
        if (g == gkSplineVertex || g == gkArcVertex)
            curves = true;
        // Points with other codes start no segment, so the end of one object is not joined to the
        // start of the next.
        if (g != gkVertex && g != gkSplineVertex && g != gkArcVertex)
            continue;
        // The point at the far end need not be selected itself; deleted points between the two are
        // skipped.
        const punkttype *q = nextLiveNetworkPoint(p);
        // Shorter edges are dropped because both their ends would count as the same junction in
        // the trace.
        if (q && dist2D(p->xp, p->yp, q->xp, q->yp) > traceTolerance)
            segments.push_back({{p->xp, p->yp}, {q->xp, q->yp}});
    }
    return segments;
}

void appendNetworkArea(const std::vector<QPointF> &corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        appendNetworkPoint(aktKode, i + 1 == corners.size() ? "8" : "1", corners[i]);
}

// The text of the area's size under its name.
QString appendAreaText(const txt_type &name, double area)
{
    newTxt = txt_type{};
    newTxt.txt = fmtReal9(area) + QStringLiteral(" m²");
    makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.xp = name.xp;
    // A name of size 100 gets its area text 1.1 lower.
    newTxt.yp = name.yp - name.size * 0.011;
    newTxt.zp = undefReal;
    newTxt.size = name.size;
    newTxt.rot = name.rot;
    newTxt.just = name.just;
    addTxt();
    return newTxt.txt;
}

}  // namespace

NamedAreasResult areas_from_named_network()
{
    NamedAreasResult result;
    const std::vector<NetworkSegment> segments = networkSegments(result.curves);
    // The names are collected before the loop below adds texts to the same list.
    std::vector<const txt_type *> names;
    for (const txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0)
            names.push_back(t);
    for (const txt_type *name : names) {
        NamedArea named;
        named.name = name->txt;
        const TracedPolygon polygon = tracePolygonAround(segments, {name->xp, name->yp});
        if (polygon.failure != TraceFailure::None) {
            named.failure = traceFailureText(polygon.failure, name->txt);
        } else {
            appendNetworkArea(polygon.corners);
            named.areaText = appendAreaText(*name, polygon.area);
            ++result.areas;
        }
        result.names.push_back(std::move(named));
    }
    if (result.areas > 0)
        dataChanged = true;
    return result;
}

NetworkAreasResult areas_from_network(bool centroids, const QString &centroidCode)
{
    NetworkAreasResult result;
    const std::vector<NetworkSegment> segments = networkSegments(result.curves);
    std::vector<bool> used(segments.size(), false);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (used[s])
            continue;
        const NetworkSegment &seg = segments[s];
        const double length = dist2D(seg.from.x(), seg.from.y(), seg.to.x(), seg.to.y());
        TracedPolygon traced;
        QPointF seed;
        // The seed lies beside the middle of the segment: for a length of 10, at 5 along it and
        // 1.0 to the side. The second side is tried only when the first gives no polygon, so one
        // segment starts at most one area.
        for (double offset : {1.0, -1.0}) {
            double sx = 0, sy = 0;
            stationOffsetPkt(seg.from.x(), seg.from.y(), seg.to.x(), seg.to.y(), length / 2, offset, sx, sy);
            seed = QPointF(sx, sy);
            traced = tracePolygonAround(segments, seed);
            if (traced.failure == TraceFailure::None)
                break;
        }
        if (traced.failure != TraceFailure::None || traced.corners.size() < 3)
            continue;
        ++result.areas;
        const std::vector<QPointF> &c = traced.corners;
        // The trace starts from the seed and returns corners only, so its segments are found again
        // by their ends, in either direction. The modulo pairs the last corner with the first: of
        // four corners, c[3] with c[0]. The search does not stop at a match, so doubled segments
        // are all flagged.
        for (std::size_t i = 0; i < c.size(); ++i) {
            const QPointF a = c[i], b = c[(i + 1) % c.size()];
            for (std::size_t k = 0; k < segments.size(); ++k)
                if ((sameNetworkPoint(segments[k].from, a) && sameNetworkPoint(segments[k].to, b)) ||
                    (sameNetworkPoint(segments[k].from, b) && sameNetworkPoint(segments[k].to, a)))
                    used[k] = true;
        }
        appendNetworkArea(c);
        if (centroids) {
            QPointF centre = networkCentroid(c);
            // The centroid of a U-shaped area can lie outside it. The seed is a sound substitute
            // because a successful trace has already found it inside the ring.
            if (!ringHolds(centre, c))
                centre = seed;
            appendNetworkPoint(centroidCode, "0", centre);
        }
    }
    if (result.areas > 0)
        dataChanged = true;
    return result;
}
