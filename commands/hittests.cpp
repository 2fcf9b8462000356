/*
 * Finds which point or line of the document a map click hits. The spatial index gives candidates
 * near the pixel, each is tested again against the drawn position, and the user is asked about one
 * hit after another until one is accepted or the question is aborted. Results come back partly
 * through arguments and partly through shared state: acceptAborted, curObjNr, the work line and
 * the globals below. Callers must read these before the next hit test overwrites them.
 */
#include "commands/hittests.h"

#include "commandfacets/commandstate.h"
#include "core/codetable.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "render/previews.h"
#include "render/splines.h"
#include "windows/acceptpointwindow.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

// True only when the last select_line was accepted on the edge that closes an object; each call
// clears it first.
bool closingEdgeHit = false;
bool selObjClosed = false;
bool lineObjClosed = false;
// The pixel of the click that accepted a point, not the pixel of the point itself, which may lie
// some pixels away.
int pickedPointPx = 0;
int pickedPointPy = 0;

namespace {

// Pixel (px, py) lies strictly inside the square of half side half around
// the click at.
bool insideSquare(QPoint at, int px, int py, int half)
{
    // With a half of 5, a point 4 pixels away is inside and one 5 pixels away is not.
    return at.x() - half < px && px < at.x() + half && at.y() - half < py && py < at.y() + half;
}

// Half the symbol of a code-table row in pixels; 0 when it draws none.
int symbolHalfPixels(const table_type &row)
{
    if (row.symbType == 0)
        return 0;
    // The size is rounded to hundredths in 16 bits, which hold up to 655.35; 0.005 then undoes the
    // hundredfold and halves. Size 2.0 with scaleX 4 gives 200 * 0.005 * 4 = 4 pixels.
    const auto s = std::uint16_t(std::lround(row.symbSize * 100.0));
    return int(std::lround(s * 0.005 * scaleX));
}

// A code not found in the table gives 0, so such a point can be hit only within the pick
// tolerance.
int symbolHalfPixels(const punkttype *p)
{
    int idx = 0;
    bool found = false;
    findKode(baseKode(p->pkode), idx, found);
    return found ? symbolHalfPixels(kodeTab[std::size_t(idx)]) : 0;
}

// How far from the click a point can be hit: the tolerance, or the largest
// symbol half of the code table.
int pointReachPixels()
{
    // The index must be asked with the widest reach, or a lone point with a large symbol would be
    // missed when clicked near its rim. select_point then tests each candidate against its own
    // size.
    int reach = pickTolPix;
    for (int i = 1; i <= numKode; ++i)
        reach = std::max(reach, symbolHalfPixels(kodeTab[std::size_t(i)]));
    return reach;
}


// The object in the work line drawn over on the shown map, with a pen of
// twice the line width.
void drawWorkLineOver(QRgb color)
{
    drawOnShownMap([color](DrawCanvas &canvas) { mark_sel_line(canvas, 2, color); });
}

// The foot of the click on the line through a and b, when it passes the
// tolerance square and the box of a and b.
bool segmentHit(QPoint at, double x, double y, double ax, double ay, double bx, double by, double &fx, double &fy)
{
    // The foot may lie on the line beyond the piece, which the box test refuses: for a piece from
    // (0,0) to (10,0), a click at (12,0) has its foot outside. The limits are inclusive, so level
    // and upright pieces can be hit.
    if (!perpFoot(x, y, ax, ay, bx, by, fx, fy))
        return false;
    int px, py;
    worldToScreen(fx, fy, px, py);
    return insideSquare(at, px, py, pickTolPix) && std::min(ax, bx) <= fx && fx <= std::max(ax, bx) &&
           std::min(ay, by) <= fy && fy <= std::max(ay, by);
}

// The first piece of the drawn outline of a curve object that the click hits.
bool curveHit(QPoint at, const punkttype *first, const punkttype *last, double x, double y, double &fx, double &fy)
{
    // Walks from first up to and including last, so last must be reachable through next. Points
    // not shown or not live are left out of the curve.
    std::vector<coord_type> vertices;
    for (const punkttype *p = first;; p = p->next) {
        if (isShownLivePoint(*p)) {
            coord_type c;
            c.pktnr = p->pktnr;
            c.kod = p->gkod;
            c.xp = p->xp;
            c.yp = p->yp;
            vertices.push_back(c);
        }
        if (p == last)
            break;
    }
    if (vertices.empty())
        return false;
    int px0, py0;
    worldToScreen(vertices.front().xp, vertices.front().yp, px0, py0);
    OutlinePixels outline = show_spline(vertices, true, worldToScreen, surfaceSplineSampling());
    std::vector<QPoint> pixels;
    // The outline may leave out its starting pixel; without it the first piece could not be hit.
    if (!outline.restart)
        pixels.push_back({px0, py0});
    pixels.insert(pixels.end(), outline.points.begin(), outline.points.end());
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        double ax, ay, bx, by;
        // The pixels are turned back into map positions because segmentHit works in map units. The
        // foot found therefore lies on the drawn outline, to pixel precision, and not on the exact
        // curve.
        screenToWorld(pixels[i - 1].x(), pixels[i - 1].y(), ax, ay);
        screenToWorld(pixels[i].x(), pixels[i].y(), bx, by);
        if (segmentHit(at, x, y, ax, ay, bx, by, fx, fy))
            return true;
    }
    return false;
}

}  // namespace

// Collects the shown live points around a pixel without asking the user or touching the shared
// state of the picks. Symbol sizes play no part here.
std::vector<punkttype *> pointsAtPixel(int px, int py)
{
    std::vector<punkttype *> points;
    for (const SpatialItem *item : documentPointsNearPixel(px, py, pickTolPix)) {
        punkttype *p = item->end;
        if (!isShownLivePoint(*p))
            continue;
        int hx = 0, hy = 0;
        worldToScreen(p->xp, p->yp, hx, hy);
        if (std::abs(hx - px) < pickTolPix && std::abs(hy - py) < pickTolPix)
            points.push_back(p);
    }
    return points;
}

void numbersOf(const punkttype *target, int &running, int &objectNr)
{
    shownNumbersOf(target, running, objectNr);
}

void numbersOf(const punkttype *target, int &running, int &objectNr, const ShownCounts *fresh)
{
    // Counts taken earlier save a new count; where there are none, or they cannot answer for this
    // point, the numbers are counted anew.
    if (fresh == nullptr || !shownNumbersFrom(*fresh, target, running, objectNr))
        shownNumbersOf(target, running, objectNr);
}

// On acceptance ok is true and link is the point. After an abort ok is false but link still names
// the point asked about; when nothing is hit or all are declined, link is null.
void select_point(QPoint at, punkttype *&link, bool allowPnt, bool &ok)
{
    ok = false;
    acceptAborted = false;
    link = nullptr;
    const SpatialAnswer candidates = documentPointsNearPixel(at.x(), at.y(), pointReachPixels());
    // Counted while the question brought the index up to the list: they
    // hold for the first point numbered, not after its accept window.
    const ShownCounts *fresh = candidates.shownCounts();
    for (const SpatialItem *item : candidates) {
        if (!isShownLivePoint(*item->end))
            continue;
        auto *p = item->end;
        if (p->gkod == gkLonePoint && !allowPnt)
            continue;
        int px, py;
        worldToScreen(p->xp, p->yp, px, py);
        bool hit = insideSquare(at, px, py, pickTolPix);
        // Outside the tolerance only a lone point gets a second chance, through the size of its
        // symbol.
        if (!hit && p->gkod == gkLonePoint) {
            const int half = symbolHalfPixels(p);
            hit = half > 0 && insideSquare(at, px, py, half);
        }
        if (!hit)
            continue;
        int running = 0;
        numbersOf(p, running, curObjNr, fresh);
        fresh = nullptr;
        const bool vertex = p->gkod != gkLonePoint && p->gkod != gkObjectEnd;
        bool accepted = false;
        {
            // The main window's marker on the point while the question is open.
            const MapPixelMarker marker(px, py);
            if (vertex) {
                // Loads the point's object into the work line, which the highlight then draws.
                getObjectOf(p, selObjClosed);
                drawWorkLineOver(getColor(highlightColor));
            }
            accepted = TacceptPForm::acceptP_win(
                p, QStringLiteral(" "), QStringLiteral("Løbenr ") + QStringLiteral("%1").arg(running, 8), px, py, true);
        }
        link = p;
        // Returns with the work line still loaded, so after an accepted vertex the caller finds
        // its object there.
        if (accepted) {
            pickedPointPx = at.x();
            pickedPointPy = at.y();
            ok = true;
            return;
        }
        // Declined: the object is drawn over in its own colour to remove the highlight, and the
        // work line is emptied before the next candidate.
        if (vertex) {
            drawWorkLineOver(getColor(pointStyle(*p).color));
            clearWorkLine();
        }
        if (acceptAborted)
            return;
    }
    link = nullptr;
}

// x and y come in as the click's map position and become the foot on the line only on acceptance.
// snap_link follows the same rules as link in select_point.
void select_line(QPoint at, punkttype *&snap_link, double &x, double &y, double & /*z*/, bool &ok, bool arcSpline)
{
    ok = false;
    acceptAborted = false;
    closingEdgeHit = false;
    snap_link = nullptr;
    const bool drawing = runningCommand.drawingOpen;
    const SpatialAnswer candidates = documentPiecesNearPixel(at.x(), at.y(), pickTolPix);
    // As in select_point: for the first piece numbered only.
    const ShownCounts *fresh = candidates.shownCounts();
    for (const SpatialItem *item : candidates) {
        if (!isShownLivePoint(*item->start) || !isShownLivePoint(*item->end))
            continue;
        double fx = 0.0, fy = 0.0;
        bool found = false;
        switch (item->kind) {
        case SpatialItem::Segment:
        case SpatialItem::ClosingEdge:
            found = segmentHit(at, x, y, item->start->xp, item->start->yp, item->end->xp, item->end->yp, fx, fy);
            break;
        case SpatialItem::Curve:
            // Curves count only when the caller asks for them; otherwise they are passed over.
            found = arcSpline && curveHit(at, item->start, item->end, x, y, fx, fy);
            break;
        case SpatialItem::Point:
            break;
        }
        if (!found)
            continue;
        auto *end = item->end;
        int running = 0;
        numbersOf(end, running, curObjNr, fresh);
        fresh = nullptr;
        // With a drawing open the work line is the drawing's.
        if (!drawing) {
            getObjectOf(end, lineObjClosed);
            drawWorkLineOver(getColor(highlightColor));
        }
        int px, py;
        worldToScreen(fx, fy, px, py);
        // The question concerns the start point of a plain segment, but the end point for a
        // closing edge or a curve. snap_link gets the end point in either case.
        const punkttype *candidate = item->kind == SpatialItem::Segment ? item->start : end;
        const bool accepted =
            TacceptPForm::acceptP_win(candidate, QStringLiteral(" "), QStringLiteral(" "), px, py, false);
        // Unlike in select_point, the work line is emptied after acceptance too; only a declined
        // line needs its own colour back.
        if (!drawing) {
            if (!accepted)
                drawWorkLineOver(getColor(pointStyle(*candidate).color));
            clearWorkLine();
        }
        snap_link = end;
        if (accepted) {
            ok = true;
            closingEdgeHit = item->kind == SpatialItem::ClosingEdge;
            x = fx;
            y = fy;
            return;
        }
        if (acceptAborted)
            return;
    }
    snap_link = nullptr;
}

// For callers that need only the line: the foot of the click is dropped.
bool selectLineAt(QPoint at, punkttype *&snap_link, bool arcSpline)
{
    double x = 0, y = 0, z = undefReal;
    screenToWorld(at.x(), at.y(), x, y);
    bool ok = false;
    select_line(at, snap_link, x, y, z, ok, arcSpline);
    return ok;
}

// With automatic acceptance on, the question is not shown at all.
bool acceptTextAtCursor(const txt_type &text)
{
    return runningCommand.autoAcceptOn ||
           TacceptForm::accept_2(QStringLiteral(" Tekst: ") + text.txt,
                                 QStringLiteral(" ") + headKode + QStringLiteral(": ") + text.pkode,
                                 QStringLiteral(" Acceptér J/N ?"));
}

// Clears only the results kept in this group of globals; acceptAborted and curObjNr keep their
// values.
void resetHitTests()
{
    closingEdgeHit = selObjClosed = lineObjClosed = false;
    pickedPointPx = pickedPointPy = 0;
}
