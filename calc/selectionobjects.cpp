/*
 * Turns the selected points into new points by a common pattern: gather the sources in a vector,
 * compute positions, then append points whose geometry digits tell where each line or area ends.
 * Gathering comes first because the point list grows while results are written. The 3D routine
 * adds a stage that copies the selection and edits the copies in place. Direction points are
 * instead inserted beside their source, while the global snap settings are temporarily changed.
 */
#include "calc/selectionobjects.h"

#include "calc/changeselection.h"
#include "core/fieldreaders.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/selectedpoints.h"
#include "engine/snapping.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The selected live points, not orto points, among the points in the list
// now, in list order.
std::vector<punkttype *> selectionSourcePoints()
{
    std::vector<punkttype *> points;
    for (punkttype *p : selectedLivePoints())
        points.push_back(p);
    return points;
}

// Appends a point of the active code with the geometry digit at the tail.
void appendSelectionObjectPoint(const QString &pktnr, const char *digit, double x, double y, double z, int iRot = -1)
{
    NewPoint point = activeNewPoint();
    point.pktnr = pktnr;
    makeKode(point.kode, aktKode, QLatin1String(digit), QStringLiteral("0"));
    getOprind(point.oprind);
    point.x = x;
    point.y = y;
    point.z = z;
    if (iRot >= 0)
        point.iRot = iRot;
    punkttype *after = pktLast;
    insertPkt(after, point);
}

QString selectionPointNumber(const punkttype *p) { return trimBlanks(p->pktnr); }

// The corners of a figure about a point: the offsets, digits and suffixes.
struct SelectionFigureCorner {
    double dx, dy;
    const char *digit;
};

// Corners are appended in the order given, with the suffix starting again at 1 for each source.
// Three selected points with a four-corner square make 12 points.
int selectionFiguresAround(const std::vector<SelectionFigureCorner> &corners)
{
    const std::vector<punkttype *> points = selectionSourcePoints();
    for (const punkttype *p : points) {
        int suffix = 1;
        for (const SelectionFigureCorner &c : corners)
            appendSelectionObjectPoint(selectionPointNumber(p) + QStringLiteral(".%1").arg(suffix++), c.digit, p->xp + c.dx,
                                 p->yp + c.dy, p->zp);
    }
    const int made = int(points.size() * corners.size());
    if (made > 0)
        dataChanged = true;
    return made;
}

QChar selectionGeometryDigit(const punkttype *p)
{
    QString digit, second;
    splitGkod(p->pkode, digit, second);
    return digit.isEmpty() ? QChar(' ') : digit.at(0);
}

}  // namespace

int selectedPointCount() { return int(selectionSourcePoints().size()); }

int circle_around_selected(double r)
{
    return selectionFiguresAround({{r, 0, "3"}, {0, r, "3"}, {-r, 0, "8"}});
}

int square_around_selected(double sizeX, double sizeY)
{
    const double hx = sizeX / 2, hy = sizeY / 2;
    return selectionFiguresAround({{hx, hy, "1"}, {hx, -hy, "1"}, {-hx, -hy, "1"}, {-hx, hy, "8"}});
}

int cross_in_selected(double sizeX, double sizeY)
{
    const double hx = sizeX / 2, hy = sizeY / 2;
    // Digit 9 on the second corner ends the first line, so the third corner begins a new one
    // instead of joining on.
    return selectionFiguresAround({{0, -hy, "1"}, {0, hy, "9"}, {-hx, 0, "1"}, {hx, 0, "9"}});
}

int point_in_selected()
{
    int made = selectionFiguresAround({{0, 0, "0"}});
    std::vector<const txt_type *> texts;
    for (const txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    for (const txt_type *t : texts) {
        appendSelectionObjectPoint(t->txt, "0", t->xp, t->yp, defaultZ);
        ++made;
    }
    if (made > 0)
        dataChanged = true;
    return made;
}

int selected_to_line()
{
    const std::vector<punkttype *> points = selectionSourcePoints();
    if (points.size() < 2)
        return 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        appendSelectionObjectPoint(selectionPointNumber(points[i]) + QStringLiteral("-1"), last ? "9" : "1", points[i]->xp,
                             points[i]->yp, points[i]->zp);
    }
    dataChanged = true;
    return int(points.size());
}

int midpoints_of_selected_lines()
{
    struct Edge {
        const punkttype *from, *to;
    };
    std::vector<Edge> edges;
    const punkttype *previous = nullptr;
    // The list is walked directly because an edge's first end need not be selected: previous
    // follows each live point, while deleted ones are passed over, so an edge can span a deleted
    // vertex. Edges are stored and the midpoints appended afterwards, so the walk does not meet
    // its own results.
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (p->selected && previous && previous->gkod == gkVertex &&
            dist2D(previous->xp, previous->yp, p->xp, p->yp) > 1e-6)
            edges.push_back({previous, p});
        previous = p;
    }
    for (const Edge &e : edges) {
        const punkttype &a = *e.from, &b = *e.to;
        const double z = isUndef(a.zp) || isUndef(b.zp) ? undefReal : (a.zp + b.zp) / 2;
        // The symbol turns with the edge.
        const double beta = bearing(a.xp - b.xp, a.yp - b.yp) * 180.0 / std::numbers::pi;
        // The steps give one angle for an edge whichever way it runs: β 30 goes 150, 330, while β
        // 210 goes −30, 330, 510, 690, 330.
        double d = 180.0 - beta;
        if (d < 0)
            d += 360.0;
        if (d < 90.0 || d > 270.0)
            d += 180.0;
        d += 180.0;
        if (d > 360.0)
            d -= 360.0;
        // The number comes from b, the selected end, and the angle is handed over in tenths of a
        // degree, so 330 becomes 3300.
        appendSelectionObjectPoint(selectionPointNumber(&b) + QStringLiteral(".1"), "0", (a.xp + b.xp) / 2, (a.yp + b.yp) / 2, z,
                             int(std::lround(d * 10.0)));
    }
    if (!edges.empty())
        dataChanged = true;
    return int(edges.size());
}

double raisedTop(RaiseMode mode, double h, double z, const QString &oprind)
{
    if (mode == RaiseMode::AbsoluteFromOrigin || mode == RaiseMode::RelativeFromOrigin) {
        // An origin that is no height the program takes gives no top.
        const std::optional<double> origin = finiteNumber(oprind);
        if (!origin || !isAcceptedHeight(*origin))
            return undefReal;
        h = *origin;
    }
    // By now h is the given height or the origin's number. With h 3 and z 10 the relative modes
    // give 13 and the absolute ones 3.
    const bool relative = mode == RaiseMode::Relative || mode == RaiseMode::RelativeFromOrigin;
    return relative && !isUndef(z) ? z + h : h;
}

// The walk records walls as value copies of their corners, the second loop appends them, and the
// roof stage raises a copy of the selection. In a fully selected area with the digits 1, 1, 1, 8
// the last three points each give a face to their predecessor and the fourth one more to the
// start, 16 points in all.
int selected_2d_to_3d(RaiseMode mode, double h, const QString &roofCode)
{
    struct Corner {
        double x, y, z;
        QString oprind;
    };
    auto cornerOf = [](const punkttype *p) { return Corner{p->xp, p->yp, p->zp, p->oprind}; };
    auto top = [mode, h](const Corner &c) { return raisedTop(mode, h, c.z, c.oprind); };
    struct Wall {
        QString pktnr;
        Corner a, b;  // b is the wall's other end; a vertical line has none
        bool line;
        int firstSuffix;
    };
    std::vector<Wall> walls;
    Corner previous{};
    Corner objectStart{};
    QChar previousDigit = QLatin1Char('9');
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (p->selected && !p->orto) {
            const QChar g = selectionGeometryDigit(p);
            const Corner here = cornerOf(p);
            // After any of these digits, or a blank, this point starts a new object; previousDigit
            // begins as 9 so that the first selected point counts as a start too.
            if (QStringLiteral("980 76").contains(previousDigit))
                objectStart = here;
            const QString nr = selectionPointNumber(p);
            if (g == QLatin1Char('0'))
                walls.push_back({nr, here, here, true, 1});
            if (QStringLiteral("1689").contains(g) && previousDigit == QLatin1Char('1'))
                walls.push_back({nr, here, previous, false, 1});
            // The closing face takes its number from the same point as the incoming face above, so
            // its suffixes go on from 5. The distance test drops it when the area's last point
            // already lies on its start.
            if ((g == QLatin1Char('6') || g == QLatin1Char('8')) &&
                dist2D(here.x, here.y, objectStart.x, objectStart.y) > 1e-6)
                walls.push_back({nr, here, objectStart, false, 5});
            previousDigit = g;
        }
        previous = cornerOf(p);
    }
    int made = 0;
    for (const Wall &w : walls) {
        auto name = [&w](int k) { return w.pktnr + QStringLiteral(".%1").arg(w.firstSuffix + k); };
        if (w.line) {
            appendSelectionObjectPoint(name(0), "1", w.a.x, w.a.y, w.a.z);
            appendSelectionObjectPoint(name(1), "9", w.a.x, w.a.y, top(w.a));
            made += 2;
        } else {
            // The face runs along the bottom from a to b and back along the top, so its outline
            // does not cross itself; digit 8 closes it.
            appendSelectionObjectPoint(name(0), "1", w.a.x, w.a.y, w.a.z);
            appendSelectionObjectPoint(name(1), "1", w.b.x, w.b.y, w.b.z);
            appendSelectionObjectPoint(name(2), "1", w.b.x, w.b.y, top(w.b));
            appendSelectionObjectPoint(name(3), "8", w.a.x, w.a.y, top(w.a));
            made += 4;
        }
    }
    if (!roofCode.isEmpty() && selectedPointCount() > 0) {
        // The copies are the selection from here on, so the loop below raises them and leaves the
        // originals at their height.
        copy_selected(false);
        for (punkttype *p : selectionSourcePoints()) {
            p->zp = top(cornerOf(p));
            QString digit, second;
            splitGkod(p->pkode, digit, second);
            makeKode(p->pkode, roofCode, digit, second.trimmed().isEmpty() ? QStringLiteral("0") : second);
            setPktSymbology(*p);
        }
        notePointListChanged();
        made += selectedPointCount();
    }
    if (made > 0)
        dataChanged = true;
    return made;
}

int direction_points(double maxDist, double distance, DirectionKind kind)
{
    const bool pointsBefore = snapPkts, linesBefore = snapLines;
    const double distBefore = snapDist, dist2Before = snapDist2;
    snapPkts = false;
    snapLines = true;
    snapDist = maxDist;
    snapDist2 = maxDist * maxDist;
    std::vector<punkttype *> lonePoints;
    for (punkttype *p : selectionSourcePoints())
        if (p->gkod == gkLonePoint)
            lonePoints.push_back(p);
    int made = 0;
    for (punkttype *p : lonePoints) {
        punkttype *node = nullptr;
        double fx = 0, fy = 0, fz = p->zp;
        bool ok = false;
        snapPkt(p, node, fx, fy, fz, false, false, ok);
        // A point with no line in reach is passed over with continue, since returning here would
        // leave the changed snap settings in force.
        if (!ok)
            continue;
        double dx = 0, dy = 0;
        // Station and offset are measured from the first position towards the second. For
        // AlongLine the base runs from the point to its snapped position, so the sideways offset
        // lies parallel with the line. For AcrossLine it runs the other way: a point 2 from the
        // line with distance 5 gets station 7, which is 5 beyond the point.
        if (kind == DirectionKind::AlongLine)
            stationOffsetPkt(p->xp, p->yp, fx, fy, 0.0, distance, dx, dy);
        else
            stationOffsetPkt(fx, fy, p->xp, p->yp, dist2D(p->xp, p->yp, fx, fy) + distance, 0.0, dx, dy);
        NewPoint point = activeNewPoint();
        point.pktnr = selectionPointNumber(p) + QStringLiteral(".1");
        makeKode(point.kode, aktKode, QStringLiteral("7"), QStringLiteral("0"));
        point.oprind = p->oprind;
        point.x = dx;
        point.y = dy;
        point.z = p->zp;
        punkttype *after = p;
        insertPkt(after, point);
        ++made;
    }
    snapPkts = pointsBefore;
    snapLines = linesBefore;
    snapDist = distBefore;
    snapDist2 = dist2Before;
    if (made > 0)
        dataChanged = true;
    return made;
}
