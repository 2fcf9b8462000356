/*
 * Works in place on the linked point list, where an object is a run of records told apart by their
 * codes. Recoding, splitting, turning and thinning remember the code before each point, take the
 * point after an end code as a start and act at the end code; filling gathers vertices until an
 * area end. Changes of code and new vertices go through small helpers, and an insert moves the
 * walking pointer on to the new vertex, so the walk continues behind it. Filling strokes its rings
 * through the shared lists objCoords and pts3D, which it overwrites.
 */
#include "calc/linereshape.h"

#include "calc/selection.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/ringholds.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Below this gap recloseSelected recodes the end vertex itself; a gap of exactly this size still
// gets a closing vertex of its own.
constexpr double closeEnough = 0.01;

// A code without a geometry digit reads as a blank, which digitEndsObject counts as an end.
QChar reshapeDigit(const punkttype *p)
{
    QString digit, second;
    splitGkod(p->pkode, digit, second);
    return digit.isEmpty() ? QChar(' ') : digit.at(0);
}

// The digit "6" is left out: an inner ring's end does not end the object.
bool digitEndsObject(QChar d) { return d == '9' || d == '8' || d == '0' || d == ' ' || d == '7'; }

// A blank second digit becomes "0", so that a code put together from it has both digits.
QString reshapeSecondDigit(const punkttype *p)
{
    QString digit, second;
    splitGkod(p->pkode, digit, second);
    return second.trimmed().isEmpty() ? QStringLiteral("0") : second;
}

// The vertex's code with another geometry digit; object code and second
// digit stay.
void recodeVertex(punkttype *p, const char *digit)
{
    QString kode;
    makeKode(kode, baseKode(p->pkode), QLatin1String(digit), reshapeSecondDigit(p));
    p->pkode = kode;
    // The digit is held twice, in the code text and as a number. Some walks here read the text
    // (reshapeDigit) and others gkod, so both must change together.
    p->gkod = QLatin1String(digit).toInt();
    notePointListChanged();
}

// A vertex inserted right after `after` (which then points at it).
punkttype *insertReshapeVertex(punkttype *&after, const QString &pktnr, const QString &kode, double x, double y, double z)
{
    NewPoint point = activeNewPoint();
    point.pktnr = pktnr;
    point.kode = kode;
    getOprind(point.oprind);
    point.x = x;
    point.y = y;
    point.z = z;
    insertPkt(after, point);
    return after;
}

// The closing vertex of lines_to_areas and areas_to_lines: at the object's
// start, numbered after v, the active code with the digit and v's second
// digit.
void insertClosingVertex(punkttype *&v, const punkttype *start, const char *digit)
{
    QString number, kode;
    // Number and second digit are taken from v before the insert, which moves v on to the new
    // vertex.
    nextPktnr(number, v->pktnr, false);
    makeKode(kode, aktKode, QLatin1String(digit), reshapeSecondDigit(v));
    insertReshapeVertex(v, number, kode, start->xp, start->yp, start->zp);
}

// Points passed between two looks at the progress.
constexpr qint64 recloseProgressStep = 4096;

// Closes (or opens) the selected objects ending in fromDigit.
int recloseSelected(QChar fromDigit, double tolerance, const char *closedDigit, platform::WorkProgress *progress)
{
    int changed = 0;
    // Starting as if an object had just ended makes the first selected point a start.
    QChar previous = '9';
    const punkttype *start = nullptr;
    qint64 passed = 0;
    for (punkttype *v = pktFirst; v; v = v->next) {
        // Stopping only leaves the loop, so dataChanged is still set below for what was changed
        // before the stop.
        if (progress && ++passed % recloseProgressStep == 0 && !progress->advance(passed))
            break;
        if (!v->selected || v->slettet != 0)
            continue;
        const QChar d = reshapeDigit(v);
        if (digitEndsObject(previous))
            start = v;
        // This is the digit as read, before any recoding below. An end that turns into a "1" still
        // counts as an end, so the next selected point starts a new object.
        previous = d;
        // An object of a single vertex has nothing to close and is left as it is.
        if (d != fromDigit || !start || start == v)
            continue;
        const double gap = dist2D(start->xp, start->yp, v->xp, v->yp);
        if (gap > tolerance)
            continue;
        // With a tolerance of 0.5, a line whose ends lie 0.2 apart gets its last vertex recoded to
        // "1" and a new "8" at the start's position; with ends 0.005 apart the last vertex itself
        // becomes the "8".
        if (gap >= closeEnough) {
            recodeVertex(v, "1");
            insertClosingVertex(v, start, closedDigit);  // v now on the new vertex, not selected
        } else {
            recodeVertex(v, closedDigit);
        }
        ++changed;
    }
    if (changed > 0)
        dataChanged = true;
    return changed;
}

// Sums the trapezoids between each edge and the second axis; the modulo adds the edge from the
// last vertex back to the first. The corners (0,0), (1,0), (1,1), (0,1) in this order give +1, and
// in reverse order −1.
double signedRingArea(const std::vector<punkttype *> &ring)
{
    double a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const punkttype *p = ring[i], *q = ring[(i + 1) % ring.size()];
        a += (p->xp + q->xp) * (q->yp - p->yp) / 2;
    }
    return a;
}

// The selected objects' vertices up to an area end, each closed ring its
// own list of positions (for the fill).
struct FillRing {
    // The edge from the last corner back to the first is implied; onFillBoundary adds it by
    // modulo.
    std::vector<QPointF> corners;
};

std::vector<FillRing> strokedRings(const std::vector<coord_type> &area, double step)
{
    std::vector<FillRing> rings;
    std::vector<coord_type> ring;
    for (const coord_type &c : area) {
        // Vertices gather until a ring end, so the caller's list must finish with one; vertices
        // after the last ring end would be dropped.
        ring.push_back(c);
        if (c.kod != gkRingEnd && c.kod != gkClosedEnd)
            continue;
        // The ring end closes with a straight edge unless it ends an arc.
        ring.back().kod = gkClosedEnd;
        if (ring.size() >= 2 && ring[ring.size() - 2].kod == gkVertex) {
            // The old end becomes an ordinary vertex and a copy of the first vertex takes over the
            // end code, so the closing edge is a real segment for the stroking. A ring A, B, C is
            // stroked as A, B, C, A.
            ring.back().kod = gkVertex;
            coord_type closing = ring.front();
            closing.kod = gkClosedEnd;
            ring.push_back(closing);
        }
        // strokeObject takes no coordinates as arguments: it reads the ring from objCoords and
        // leaves the result in pts3D, so both belong to this function until they are cleared
        // below.
        objCoords = ring;
        strokeObject(step, 1, false);
        FillRing stroked;
        for (const coord_type &p : pts3D)
            stroked.corners.emplace_back(p.xp, p.yp);
        if (stroked.corners.size() < 3)  // a ring of one vertex, or arcs only
            for (const coord_type &p : ring)
                stroked.corners.emplace_back(p.xp, p.yp);
        rings.push_back(std::move(stroked));
        ring.clear();
    }
    objCoords.clear();
    pts3D.clear();
    return rings;
}

bool onFillBoundary(const std::vector<FillRing> &rings, double x, double y)
{
    for (const FillRing &r : rings)
        for (std::size_t i = 0; i < r.corners.size(); ++i) {
            const QPointF a = r.corners[i], b = r.corners[(i + 1) % r.corners.size()];
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            const double cross = (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
            // Divided by the length, cross is the distance from the edge's line; along runs from 0
            // at a to the squared length at b. For an edge from (0,0) to (10,0), the point (4,0)
            // gives along 40 of 100 and lies on it, while (12,0) gives 120 and does not.
            const double along = (b.x() - a.x()) * (x - a.x()) + (b.y() - a.y()) * (y - a.y());
            // An edge without length has no direction to divide by, so it is compared as a single
            // point.
            if (len < 1e-12) {
                if (std::hypot(x - a.x(), y - a.y()) < 1e-9)
                    return true;
            } else if (std::abs(cross) / len < 1e-9 && along >= -1e-9 && along <= len * len + 1e-9) {
                return true;
            }
        }
    return false;
}

// Even-odd over every ring (the same rings, indexed for the many
// positions of a fill); the boundary is outside.
bool insideFillRings(const std::vector<FillRing> &rings, const IndexedRings &indexed, double x, double y)
{
    return !onFillBoundary(rings, x, y) && indexed.holds(PlanePoint{x, y});
}

// Returns the number of points made, or −1 when the grid is too large; that is decided before the
// first insert, so such an area leaves the list untouched.
int fillOneArea(const std::vector<coord_type> &area, double strokeStep, double spacing)
{
    const std::vector<FillRing> rings = strokedRings(area, strokeStep);
    std::vector<std::vector<QPointF>> corners;
    for (const FillRing &r : rings)
        corners.push_back(r.corners);
    const IndexedRings indexed(corners);
    double minX = 99999999, minY = 99999999, maxX = -99999999, maxY = -99999999;
    for (const FillRing &r : rings)
        for (const QPointF &p : r.corners) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    int made = 0;
    // Counted steps, so that the last row is not lost to rounding.
    const double columnsReal = std::floor((maxX - minX) / spacing + 1e-9);
    // A height of 0.3 at a spacing of 0.1 divides to just under 3; the small addition brings it
    // back to 3 steps, which makes 4 rows.
    const double rowsReal = std::floor((maxY - minY) / spacing + 1e-9);
    // Compared as doubles, before the conversion to long, because a tiny spacing can give a count
    // that no long holds.
    if ((columnsReal + 1) * (rowsReal + 1) > maxFillPositions)
        return -1;
    const long columns = long(columnsReal), rows = long(rowsReal);
    for (long i = 0; i <= columns; ++i)
        for (long j = 0; j <= rows; ++j) {
            const double x = minX + double(i) * spacing, y = minY + double(j) * spacing;
            if (!insideFillRings(rings, indexed, x, y))
                continue;
            QString kode;
            makeKode(kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
            punkttype *after = pktLast;
            insertReshapeVertex(after, numberAfterLast(), kode, x, y, defaultZ);
            ++made;
        }
    return made;
}

// The largest distance of the points strictly between i and j from the
// chord i-j (the first axis through i when they coincide), and where.
std::pair<std::size_t, double> farthestFromChord(const std::vector<punkttype *> &pts, std::size_t i, std::size_t j)
{
    const punkttype *s = pts[i], *e = pts[j];
    double ux = e->xp - s->xp, uy = e->yp - s->yp;
    const double len = std::hypot(ux, uy);
    if (len <= 1e-9) {
        ux = 1;
        uy = 0;
    } else {
        ux /= len;
        uy /= len;
    }
    // A winner still equal to i tells thinObject that no point stands off the chord.
    std::size_t winner = i;
    double largest = 0;
    for (std::size_t m = i + 1; m < j; ++m) {
        // The chord's direction has length 1, so the cross product is the distance from its line
        // directly. Among equally distant points the first one wins, as the comparison below is
        // strict.
        const double h = std::abs(ux * (pts[m]->yp - s->yp) - uy * (pts[m]->xp - s->xp));
        if (h > largest) {
            largest = h;
            winner = m;
        }
    }
    return {winner, largest};
}

// Unselects the vertices between start and end that the shape needs.
void thinObject(punkttype *start, punkttype *end, double tolerance)
{
    std::vector<punkttype *> pts;
    for (punkttype *p = start; p; p = p->next) {
        pts.push_back(p);
        if (p == end)
            break;
    }
    // Each entry is a chord still to be checked, given by its two end indices. The order of work
    // does not matter, since a split only clears selection marks and adds two shorter chords.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, pts.size() - 1}};
    while (!pending.empty()) {
        const auto [i, j] = pending.back();
        pending.pop_back();
        if (j <= i + 1)
            continue;
        const auto [winner, largest] = farthestFromChord(pts, i, j);
        if (largest <= tolerance || winner == i)
            continue;
        // Unselected means kept. With the chord (0,0) to (10,0), a vertex at (5,3) is kept at a
        // tolerance of 1, and both halves are checked in turn; at a tolerance of 4 it stays
        // selected as removable.
        setSelected(*pts[winner], false);
        pending.emplace_back(i, winner);
        pending.emplace_back(winner, j);
    }
}

}  // namespace

int lines_to_areas(double tolerance, platform::WorkProgress *progress)
{
    return recloseSelected('9', tolerance, "8", progress);
}

// The tolerance of 1e300 lets practically every gap through, because an area counts as closed by
// its end code, however far its last vertex lies from its first.
int areas_to_lines(platform::WorkProgress *progress) { return recloseSelected('8', 1e300, "9", progress); }

int split_selected()
{
    int made = 0;
    QChar previous = '9';
    punkttype *objStart = nullptr;
    for (punkttype *v = pktFirst; v; v = v->next) {
        if (!v->selected || !isLivePoint(*v))
            continue;
        const QChar d = reshapeDigit(v);
        if (digitEndsObject(previous))
            objStart = v;
        // A vertex between two straight segments ends one line and starts the next, so it is
        // doubled: A, B, C with digits 1, 1, 9 become the lines A-B and B-C, the second starting
        // on a copy of B with the same number.
        if (d == '1' && previous == '1') {
            const QString base = baseKode(v->pkode), second = reshapeSecondDigit(v);
            recodeVertex(v, "9");
            QString kode;
            makeKode(kode, base, QStringLiteral("1"), second);
            insertReshapeVertex(v, v->pktnr, kode, v->xp, v->yp, v->zp);
            // A new vertex comes unselected; it is selected here so that the pieces stay part of
            // the selection.
            setSelected(*v, true);
            ++made;
        } else if (d == '8') {
            // If the area's end does not lie on its start, the closing edge becomes a line of its
            // own, from a copy of the end to a copy of the start. If it does, that edge has no
            // length and a new end code is enough.
            if (objStart && objStart != v && dist2D(objStart->xp, objStart->yp, v->xp, v->yp) > 1e-6) {
                const QString base = baseKode(v->pkode), second = reshapeSecondDigit(v);
                recodeVertex(v, "9");
                QString kode;
                makeKode(kode, base, QStringLiteral("1"), second);
                insertReshapeVertex(v, v->pktnr, kode, v->xp, v->yp, v->zp);
                setSelected(*v, true);
                makeKode(kode, base, QStringLiteral("9"), second);
                insertReshapeVertex(v, objStart->pktnr, kode, objStart->xp, objStart->yp, objStart->zp);
                setSelected(*v, true);
                made += 2;
            } else {
                recodeVertex(v, "9");
                ++made;
            }
        }
        // Keeps the digit read before the split. A "1" that was doubled still counts as a "1", so
        // objStart stays on the object's first vertex, which the closing edge needs.
        previous = d;
    }
    if (made > 0)
        dataChanged = true;
    return made;
}

int orient_areas()
{
    int reversed = 0;
    int previousCode = gkLonePoint;
    punkttype *ringStart = nullptr;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        const int before = previousCode;
        // Updated before the selection is looked at, so the code compared is that of the preceding
        // record not deleted, selected or not.
        previousCode = p->gkod;
        if (!p->selected)
            continue;
        if (before == gkLonePoint || before == gkRingEnd || before == gkObjectEnd || before == gkClosedEnd ||
            before == gkOpenEnd)
            ringStart = p;
        if ((p->gkod != gkRingEnd && p->gkod != gkClosedEnd) || !ringStart)
            continue;
        std::vector<punkttype *> ring;
        for (punkttype *q = ringStart; q; q = q->next) {
            // Unselected vertices within the ring are included, since the area and the reversal
            // need the whole ring.
            if (q->slettet == 0)
                ring.push_back(q);
            if (q == p)
                break;
        }
        const double a = signedRingArea(ring);
        if ((p->gkod == gkRingEnd && a > 0) || (p->gkod == gkClosedEnd && a < 0)) {
            // Only positions are exchanged, from both ends inwards, so the end code stays on the
            // last record and the list needs no relinking. With four vertices the first swaps with
            // the fourth and the second with the third; in an odd ring the middle one stays.
            for (std::size_t i = 0, j = ring.size() - 1; i < j; ++i, --j) {
                std::swap(ring[i]->xp, ring[j]->xp);
                std::swap(ring[i]->yp, ring[j]->yp);
                std::swap(ring[i]->zp, ring[j]->zp);
            }
            ++reversed;
        }
        ringStart = nullptr;
    }
    if (reversed > 0) {
        notePointListChanged();
        dataChanged = true;
    }
    return reversed;
}

int add_turn_pitch()
{
    int changed = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        const punkttype *q = p->next;
        if (!q || !p->selected || p->orto)
            continue;
        // The difference is formed in double and only then cut to float, so large coordinates
        // cancel before precision is lost.
        const float dx = float(q->xp - p->xp), dy = float(q->yp - p->yp);
        const bool heights = !isUndef(p->zp) && !isUndef(q->zp);
        const float dz = heights ? float(q->zp - p->zp) : 0.0f;
        const double plane = std::sqrt(double(dx) * dx + double(dy) * dy);
        const double toDegrees = 180.0 / std::numbers::pi;
        PointValues values = valuesOf(*p);
        // The cases without a pitch or with a vertical leg come first, so the division below never
        // has a zero divisor. A leg with dx 3, dy 4 and dz 5 has the plane length 5 and the pitch
        // 45.
        if (!heights || (plane == 0 && dz == 0))
            values.rval1 = undefReal;
        else if (plane == 0)
            values.rval1 = dz > 0 ? 90.0 : -90.0;
        else
            values.rval1 = std::atan(dz / plane) * toDegrees;
        double turn = std::atan2(double(dy), double(dx)) * toDegrees - 90;
        if (dx < 0 && dy > 0)
            turn += 360;
        values.rval2 = turn;
        values.rval3 = dist3D(p->xp, p->yp, p->zp, q->xp, q->yp, q->zp);
        setValues(*p, values);
        ++changed;
    }
    return changed;
}

int thin_lines(double tolerance)
{
    tolerance = std::max(tolerance, 0.0);
    QChar previous = '9';
    punkttype *start = nullptr;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        const QChar d = reshapeDigit(p);
        const QChar before = previous;
        previous = d;
        // Selection serves as the removal mark: vertices with these digits start as candidates,
        // and thinObject takes the mark off those the shape needs. The first and last vertex of an
        // object lose it right here.
        setSelected(*p, d == '1' || d == '2');
        if (digitEndsObject(before)) {
            setSelected(*p, false);
            start = p;
        }
        if (d == '8' || d == '9') {
            setSelected(*p, false);
            if (start && start != p)
                thinObject(start, p, tolerance);
            start = nullptr;
        }
    }
    dataChanged = true;
    int selected = 0;
    for (const punkttype *p = pktFirst; p; p = p->next)
        selected += p->selected ? 1 : 0;
    return selected;
}

int fill_selected_areas(double strokeStep, double spacing, int *tooDense)
{
    // Reset before the early return, so the caller reads 0 even when nothing is filled.
    if (tooDense)
        *tooDense = 0;
    // Written as negated comparisons so that NaN is refused as well.
    if (!(strokeStep > 0) || !(spacing > 0))
        return 0;
    // The fill appends its new points to the list, so the walk goes over a copy of the pointers
    // taken beforehand and does not meet them.
    std::vector<punkttype *> points;
    for (punkttype *p = pktFirst; p; p = p->next)
        points.push_back(p);
    int made = 0;
    std::vector<coord_type> area;
    for (const punkttype *p : points) {
        if (p->slettet != 0 || !p->selected)
            continue;
        const int g = p->gkod;
        if (g != gkVertex && g != gkSplineVertex && g != gkArcVertex && g != gkRingEnd && g != gkClosedEnd &&
            g != gkOpenEnd) {
            area.clear();  // a lone point ends whatever came before
            continue;
        }
        coord_type c;
        c.kod = g;
        c.xp = p->xp;
        c.yp = p->yp;
        c.zp = p->zp;
        // An inner ring's end does not clear the list, so all the rings of an area reach
        // fillOneArea together and the even-odd rule can leave the holes out.
        area.push_back(c);
        if (g == gkOpenEnd) {
            area.clear();  // an open line is no boundary
        } else if (g == gkClosedEnd) {
            const int inArea = fillOneArea(area, strokeStep, spacing);
            if (inArea >= 0)
                made += inArea;
            else if (tooDense)
                ++*tooDense;
            area.clear();
        }
    }
    if (made > 0)
        dataChanged = true;
    return made;
}
