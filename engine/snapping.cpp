/*
 * Finds the point, line piece or text that a pixel or a point of the document means, and hands
 * back its position and list node. The pixel searches take candidates from the spatial index,
 * project them with worldToScreen and compare them within pickTolPix; the searches around a point
 * compare squared world distances with snapDist2 instead. Texts are found by walking their list.
 * Questions passed in by the caller may decline a hit, and the search then goes on to the next
 * one. Some searches also change the document, by inserting a vertex into the line they hit.
 */
#include "engine/snapping.h"

#include "core/codetable.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

int hitPx = 0;
int hitPy = 0;
double snapDist = 0.01;
// The square of snapDist (0.01 * 0.01 = 0.0001). The index is asked with the one and distances are
// compared with the other, so the two must change together.
double snapDist2 = 0.0001;
punkttype *pktPrevHit = nullptr;
txt_type *txtPrevHit = nullptr;

namespace {

LineSearchFallback lineSearchFallback;

// pktPrevHit and txtPrevHit point into the lists: forgotten whenever
// records are freed.
void forgetPrevHitsOnFree()
{
    // The static makes the registration happen once, on the first call; later calls cost nothing
    // and add no second reset.
    static const int registered = addListCursorReset([] {
        pktPrevHit = nullptr;
        txtPrevHit = nullptr;
    });
    (void)registered;
}

// A code the table does not hold (row 0) snaps: the default row's
// snapActive is 1.
bool snapCandidate(const punkttype *p)
{
    if (!isShownLivePoint(*p))
        return false;
    const int row = p->codeTableIdx;
    // The range test comes first, so kodeTab is read only for rows 1 to numKode.
    return row <= 0 || row > numKode || kodeTab[std::size_t(row)].snapActive == 1;
}

bool pixelHits(int hx, int hy, int cx, int cy)
{
    // Both bounds are strict: with a tolerance of 5 and cx = 100, hx hits from 96 to 104.
    return cx - pickTolPix < hx && hx < cx + pickTolPix && cy - pickTolPix < hy && hy < cy + pickTolPix;
}

// The foot of (x, y) on the line through a and b, when it lies within the
// segment's bounding box.
bool footOnSegment(double x, double y, const punkttype *a, const punkttype *b, double &fx, double &fy)
{
    if (!perpFoot(x, y, a->xp, a->yp, b->xp, b->yp, fx, fy))
        return false;
    // The foot already lies on the line through a and b, so being inside their bounding box is
    // enough to place it between them.
    return std::min(a->xp, b->xp) <= fx && fx <= std::max(a->xp, b->xp) && std::min(a->yp, b->yp) <= fy &&
           fy <= std::max(a->yp, b->yp);
}

// The straight pieces from a vertex with geometry code 1 (and, with
// splineChords, 2) to the next point, in the order of the index's items:
// what a walk of the list pairs as (previous, current).
template <typename Visit>
bool forEachStraightPiece(const std::vector<const SpatialItem *> &items, bool splineChords, Visit visit)
{
    for (const SpatialItem *item : items) {
        if (item->kind == SpatialItem::Segment) {
            if (item->end->gkod != gkLonePoint && visit(item->start, item->end))
                return true;
        } else if (item->kind == SpatialItem::Curve && splineChords) {
            // A curve item covers a run of the list from start to end. Points that are not live
            // are stepped over, so prev and p are neighbours among the live ones even when deleted
            // points lie between them.
            const punkttype *prev = nullptr;
            for (const punkttype *p = item->start;; p = p->next) {
                if (isLivePoint(*p)) {
                    if (prev != nullptr && prev->gkod == gkSplineVertex && p->gkod != gkLonePoint && visit(prev, p))
                        return true;
                    prev = p;
                }
                if (p == item->end)
                    break;
            }
        }
    }
    return false;
}

// The direction of the segment from e1 to e2 in degrees, folded into 90 to
// 270 as the line window offers it.
double offeredAngle(const punkttype *e1, const punkttype *e2)
{
    const double a = bearing(e2->xp - e1->xp, e2->yp - e1->yp);
    // A bearing of 200 degrees gives -20, then 340, then 520 and at last 160. The reverse
    // direction, 20 degrees, gives 160 at once: the half turn makes both directions of a line
    // offer the same angle.
    double v = 180.0 - a * 180.0 / std::numbers::pi;
    if (v < 0.0)
        v += 360.0;
    if (v < 90.0 || v > 270.0)
        v += 180.0;
    if (v > 360.0)
        v -= 360.0;
    return v;
}

// A vertex at (x, y, z) after `after`, with its code and origin and the
// number after its own; the rotation and group of every new point
// (activeNewPoint).
void insertVertexAfter(punkttype *after, double x, double y, double z)
{
    NewPoint vertex = activeNewPoint();
    nextPktnr(vertex.pktnr, after->pktnr, false);
    vertex.kode = after->pkode;
    vertex.oprind = after->oprind;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    // after is this function's own copy of the pointer, so the caller's pointer still names the
    // old vertex afterwards; insertClosingVertex and snapToSegment both go on using it.
    insertPkt(after, vertex);
}

// Splits an area's closing edge: the new vertex follows the last vertex and
// takes over its end code, so the ring keeps its shape.
void insertClosingVertex(punkttype *last, double x, double y, double z)
{
    // The insertion must come first, because it copies the code of last while that still holds the
    // end code. Recoding last before it would give the new vertex the code of an ordinary one and
    // the ring would lose its end.
    insertVertexAfter(last, x, y, z);
    QString digit;
    splitGkodDigits(last->pkode, digit);
    setGkod(last, QStringLiteral("1"));
}

bool snapToPoint(const std::vector<const SpatialItem *> &items, int px, int py, const SnapQuestions &ask,
                 SnapResult &snap)
{
    // A spot declined is declined with every point lying on it (the corners
    // the triangles of a terrain share): the question moves on to a point
    // elsewhere.
    std::vector<std::pair<double, double>> declined;
    // Compared exactly, without a tolerance: a point that differs in the last digit is another
    // spot and is asked about again.
    const auto onDeclinedSpot = [&declined](const punkttype &p) {
        return std::any_of(declined.begin(), declined.end(),
                           [&p](const std::pair<double, double> &at) { return at.first == p.xp && at.second == p.yp; });
    };
    for (const SpatialItem *item : items) {
        if (item->kind != SpatialItem::Point || !snapCandidate(item->end))
            continue;
        auto *p = const_cast<punkttype *>(item->end);
        // Written for each candidate tested, so hitPx and hitPy hold the last one projected, which
        // need not be a hit.
        worldToScreen(p->xp, p->yp, hitPx, hitPy);
        if (!pixelHits(hitPx, hitPy, px, py) || onDeclinedSpot(*p))
            continue;
        if (ask.acceptPoint && !ask.acceptPoint(*p, hitPx, hitPy)) {
            declined.emplace_back(p->xp, p->yp);
            continue;
        }
        snap.x = p->xp;
        snap.y = p->yp;
        if (snapZ)
            snap.z = p->zp;
        // snapAtPixel clears this choice before it searches, so an offset applies only when it was
        // switched on since, as the question may do.
        if (snapOffsetOn) {
            double dx = 0.0, dy = 0.0;
            snapOffsetInternal(dx, dy);
            snap.x += dx;
            snap.y += dy;
            // An undefined height is left as it is, since adding the offset would turn its mark
            // into an ordinary number. snapZ is tested again because snap.z was filled above only
            // under it.
            if (snapZ && !isUndef(p->zp))
                *snap.z += snapOffZ;
        }
        snap.node = p;
        curObjNr = objectNr(p);
        return true;
    }
    return false;
}

bool snapToSegment(const std::vector<const SpatialItem *> &items, int px, int py, const SnapQuestions &ask,
                   SnapResult &snap, bool &offered)
{
    // The position asked about, kept apart because snap.x and snap.y are overwritten at a hit
    // while the original is still needed for the station.
    const double x = snap.x, y = snap.y;
    // Cleared before any question, so a split is made only when it is asked for during this
    // search.
    splitLine = false;
    for (const SpatialItem *item : items) {
        const bool closing = item->kind == SpatialItem::ClosingEdge;
        if (item->kind != SpatialItem::Segment && !closing)
            continue;
        // e1 to e2 as the segment runs: an area's closing edge from its last
        // vertex back to its first.
        auto *e1 = const_cast<punkttype *>(closing ? item->end : item->start);
        auto *e2 = const_cast<punkttype *>(closing ? item->start : item->end);
        if ((!closing && e2->gkod == gkLonePoint) || !snapCandidate(e1) || !snapCandidate(e2))
            continue;
        double fx = 0.0, fy = 0.0;
        if (!footOnSegment(x, y, e1, e2, fx, fy))
            continue;
        worldToScreen(fx, fy, hitPx, hitPy);
        if (!pixelHits(hitPx, hitPy, px, py))
            continue;
        // Set before the question: a line the user declines still counts as offered, and
        // snapAtPixel then leaves the fallback search out.
        offered = true;
        // Both are set before the question is asked, so it finds the angle of this very line and
        // an offset of 0 to start from.
        snapAngle = offeredAngle(e1, e2);
        orthoDist = 0.0;
        if (ask.acceptLine && !ask.acceptLine(*e1, *e2, hitPx, hitPy))
            continue;

        const double sx = snapMid ? (e1->xp + e2->xp) / 2.0 : fx;
        const double sy = snapMid ? (e1->yp + e2->yp) / 2.0 : fy;
        // The height is interpolated only when both ends have one. With ends at 10 and 14 and the
        // foot 3 along a length of 12, the share is 0.25 and the height 11; with snapMid it is 12.
        double sz = defaultZ;
        if (snapZ && !isUndef(e1->zp) && !isUndef(e2->zp)) {
            const double length = dist2D(e1->xp, e1->yp, e2->xp, e2->yp);
            const double share = snapMid ? 0.5 : dist2D(e1->xp, e1->yp, fx, fy) / length;
            sz = e1->zp + (e2->zp - e1->zp) * share;
        }
        curObjNr = objectNr(e1);
        if (splitLine) {
            if (closing)
                insertClosingVertex(e1, sx, sy, sz);
            else
                insertVertexAfter(e1, sx, sy, sz);
        }
        snap.x = sx;
        snap.y = sy;
        snap.z = sz;
        // Comes after the split, so the offset moves only the position reported; a vertex inserted
        // above stays at sx, sy on the line.
        if (orthoDistOn)
            stationOffsetPkt(e1->xp, e1->yp, e2->xp, e2->yp, dist2D(e1->xp, e1->yp, x, y), orthoDist, snap.x,
                             snap.y);
        snap.node = e1;
        return true;
    }
    return false;
}

// The points of the index within snapDist of pkt that are snap candidates
// other than pkt, in list order, with their squared distance; visit returns
// true to stop.
template <typename Visit>
void forEachPointNear(const punkttype *pkt, Visit visit)
{
    for (const SpatialItem *item : documentSpatialIndex().pointsNear(pkt->xp, pkt->yp, snapDist)) {
        if (item->end == pkt || !snapCandidate(item->end))
            continue;
        // Callers still compare this squared distance with snapDist2 themselves, which spares a
        // square root for each point.
        if (visit(const_cast<punkttype *>(item->end), dist2DSqr(pkt->xp, pkt->yp, item->end->xp, item->end->yp)))
            return;
    }
}

bool textHit(const txt_type *t, int px, int py)
{
    QPolygon box;
    for (const QPoint &corner : t->txtExtend)
        box << corner;
    if (box.containsPoint(QPoint(px, py), Qt::WindingFill))
        return true;
    int ax, ay;
    // Outside the box, a pixel near the text's own position still hits.
    worldToScreen(t->xp, t->yp, ax, ay);
    return pixelHits(ax, ay, px, py);
}

}  // namespace

void setLineSearchFallback(LineSearchFallback fallback) { lineSearchFallback = std::move(fallback); }

SnapResult snapAtPixel(int px, int py, double x, double y, const SnapQuestions &ask)
{
    SnapResult snap;
    snap.x = x;
    snap.y = y;
    // The questions may switch these on for the hit they accept; clearing them first keeps the
    // choices of an earlier snap from reaching this one.
    snapOffsetOn = snapAngleOn = orthoDistOn = false;
    if (!snapPkts && !snapLines)
        return snap;
    const SpatialAnswer items = documentItemsNearPixel(px, py, pickTolPix);
    // Points are tried before lines, so a point within the tolerance wins even when a line passes
    // closer to the pixel.
    if (snapPkts && snapToPoint(items, px, py, ask, snap)) {
        snap.ok = snap.onPoint = true;
        return snap;
    }
    if (!snapLines)
        return snap;
    bool offered = false;
    if (snapToSegment(items, px, py, ask, snap, offered)) {
        snap.ok = true;
        return snap;
    }
    if (!offered && lineSearchFallback) {
        // The fallback keeps the caller's height.
        double z = 0.0;
        lineSearchFallback(px, py, snap.node, snap.x, snap.y, z, snap.ok);
    }
    return snap;
}

void snapPkt(const punkttype *pkt, punkttype *&node, double &x, double &y, double &z, bool pointsOnly,
             bool insertVertex, bool &ok)
{
    ok = false;
    if (!snapPkts && !snapLines && !pointsOnly)
        return;
    if (snapPkts || pointsOnly) {
        // Without pointsOnly, points practically on top of pkt are passed over: a distance of
        // 0.002 has the square 0.000004 and is skipped, while 0.005 gives 0.000025 and counts. The
        // -1 lets a distance of 0 through.
        const double lower = pointsOnly ? -1.0 : 0.00001;
        forEachPointNear(pkt, [&](punkttype *p, double d2) {
            if (lower < d2 && d2 < snapDist2) {
                ok = true;
                x = p->xp;
                y = p->yp;
                z = p->zp;
                node = p;
            }
            return false;  // the last one in list order wins
        });
    }
    // A line is tried only when no point was found, and never with pointsOnly.
    if (pointsOnly || ok || !snapLines)
        return;
    const auto items = documentSpatialIndex().piecesNear(pkt->xp, pkt->yp, snapDist);
    forEachStraightPiece(items, true, [&](const punkttype *a, const punkttype *b) {
        if (!snapCandidate(a) || !snapCandidate(b) || a == pkt || b == pkt)
            return false;
        double fx = 0.0, fy = 0.0;
        // The foot must be nearer than snapDist while both ends are at least that far away, so a
        // piece is not hit, or split, right beside one of its own vertices.
        if (!footOnSegment(pkt->xp, pkt->yp, a, b, fx, fy) ||
            dist2DSqr(pkt->xp, pkt->yp, fx, fy) >= snapDist2 ||
            dist2DSqr(pkt->xp, pkt->yp, a->xp, a->yp) < snapDist2 ||
            dist2DSqr(pkt->xp, pkt->yp, b->xp, b->yp) < snapDist2)
            return false;
        x = fx;
        y = fy;
        // The height stays that of pkt and is not interpolated along the piece. node is the later
        // end b, whereas snapToSegment reports the start of its segment.
        z = pkt->zp;
        node = const_cast<punkttype *>(b);
        if (insertVertex)
            insertVertexAfter(const_cast<punkttype *>(a), x, y, z);
        ok = true;
        // Stopping here also matters after an insertion, since the items were collected before the
        // list changed.
        return true;
    });
}

namespace {

// The first snap candidate other than pkt below snapDist2 that passes.
template <typename Pass>
void firstPointNear(const punkttype *pkt, Pass pass, punkttype *&node, double &x, double &y, double &z, bool &ok)
{
    // When nothing passes, ok stays false and the other outputs keep the values the caller gave
    // them.
    ok = false;
    forEachPointNear(pkt, [&](punkttype *p, double d2) {
        if (d2 >= snapDist2 || !pass(p))
            return false;
        ok = true;
        x = p->xp;
        y = p->yp;
        z = p->zp;
        node = p;
        return true;
    });
}

}  // namespace

void snapPktKode(const punkttype *pkt, const QString &code, punkttype *&node, double &x, double &y, double &z,
                 bool &ok)
{
    // Only the base code is compared, and neither snapPkts nor snapLines is consulted.
    firstPointNear(pkt, [&code](const punkttype *p) { return baseKode(p->pkode) == code; }, node, x, y, z, ok);
}

void snapPktNear(const punkttype *pkt, punkttype *&node, double &x, double &y, double &z, bool &ok)
{
    // Takes the first candidate in list order, not the closest, and accepts one at the same
    // position as pkt; snapPkt by contrast keeps the last.
    firstPointNear(pkt, [](const punkttype *) { return true; }, node, x, y, z, ok);
}

bool findPktAtPixel(int px, int py, const punkttype *start, punkttype *&node)
{
    forgetPrevHitsOnFree();
    // The hits are collected first and then looked for from start on, so a caller can step through
    // points lying over each other by starting after the last one found.
    std::vector<const punkttype *> hits;
    for (const SpatialItem *item : documentPointsNearPixel(px, py, pickTolPix)) {
        if (!isShownLivePoint(*item->end))
            continue;
        worldToScreen(item->end->xp, item->end->yp, hitPx, hitPy);
        if (pixelHits(hitPx, hitPy, px, py))
            hits.push_back(item->end);
    }
    if (hits.empty())
        return false;
    // From start on: the first hit the list meets.
    for (const punkttype *p = start; p != nullptr; p = p->next) {
        if (std::find(hits.begin(), hits.end(), p) != hits.end()) {
            node = const_cast<punkttype *>(p);
            return true;
        }
        // Trails the walk: at a hit further on it names the last point passed that had both vis
        // and scaleOK set.
        if (p->vis && p->scaleOK)
            pktPrevHit = const_cast<punkttype *>(p);
    }
    return false;
}

void findLineSeg(int px, int py, double &x, double &y, double &z, double &ax, double &ay, double &bx, double &by,
                 punkttype *&after, punkttype *&node, bool &ok, const SnapQuestions &ask)
{
    ok = false;
    const auto items = documentPiecesNearPixel(px, py, pickTolPix);
    forEachStraightPiece(items, true, [&](const punkttype *a, const punkttype *b) {
        if (!isShownLivePoint(*a) || !isShownLivePoint(*b))
            return false;
        double fx = 0.0, fy = 0.0;
        if (!footOnSegment(x, y, a, b, fx, fy))
            return false;
        worldToScreen(fx, fy, hitPx, hitPy);
        if (!pixelHits(hitPx, hitPy, px, py))
            return false;
        // Raised while the question may be open and lowered after the search, whether a piece was
        // accepted or not.
        snapLinAcceptOnly = true;
        if (ask.acceptLine && !ask.acceptLine(*a, *b, hitPx, hitPy))
            return false;
        // x and y are inputs until a piece is accepted, so a declined piece leaves them unchanged
        // for the foot on the next one.
        x = snapMid ? (a->xp + b->xp) / 2.0 : fx;
        y = snapMid ? (a->yp + b->yp) / 2.0 : fy;
        z = defaultZ;
        ax = a->xp;
        ay = a->yp;
        bx = b->xp;
        by = b->yp;
        after = const_cast<punkttype *>(a);
        node = const_cast<punkttype *>(b);
        ok = true;
        return true;
    });
    snapLinAcceptOnly = false;
}

void findTxtAtCursor(int px, int py, txt_type *&node, bool &ok, const TextQuestion &accept)
{
    forgetPrevHitsOnFree();
    ok = false;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (!t->vis || !t->scaleOK || t->slettet != 0 || !textHit(t, px, py)) {
            // Follows one text behind the walk, so at a hit past the first text it names the one
            // before it in the list, shown or not.
            txtPrevHit = t;
            continue;
        }
        if (!accept || accept(*t)) {
            node = t;
            ok = true;
            return;
        }
        txtPrevHit = t;
    }
}

void selectTxtAtCursor(int px, int py, txt_type *&node, bool &ok, const TextQuestion &accept)
{
    findTxtAtCursor(px, py, node, ok, accept);
}

void resetSnapping()
{
    hitPx = hitPy = 0;
    snapDist = 0.01;
    snapDist2 = 0.0001;
    pktPrevHit = nullptr;
    txtPrevHit = nullptr;
    // The fallback goes too: until setLineSearchFallback is called again, snapAtPixel ends after
    // its own segment search.
    lineSearchFallback = nullptr;
}
