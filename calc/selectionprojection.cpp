/*
 * Finds where each selected point falls on a line, then edits the point list to suit and reports
 * every step. projectionLine gathers the line's vertices, projectionTarget works out the target on
 * plain coordinates without touching the list, and project_selected applies the chosen options to
 * it. A foot made into a vertex joins the line at once, so later points are projected onto the
 * lengthened line. The vertex array and the point list must therefore stay in step.
 */
#include "calc/selectionprojection.h"

#include "calc/resultprotocol.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/selectedpoints.h"
#include "params/tyxpar.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// When either height is undefined the height difference counts as 0, so a 3D request falls back to
// the plane distance for that pair.
double projectionDistance(const ProjectionVertex &a, const ProjectionVertex &b, bool use3d)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    const double dz = use3d && !isUndef(a.z) && !isUndef(b.z) ? a.z - b.z : 0.0;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The vertices of the object from start to its end; closed for an area.
std::vector<punkttype *> projectionLine(punkttype *start, bool &closed)
{
    closed = false;
    std::vector<punkttype *> line;
    // The vertex is stored before its code is tested, so the end vertex belongs to the line. A
    // lone point gives a single vertex and no segment, which leaves only the vertex search of
    // projectionTarget.
    for (punkttype *p = start; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        line.push_back(p);
        if (p->gkod == gkOpenEnd || p->gkod == gkClosedEnd || p->gkod == gkLonePoint) {
            closed = p->gkod == gkClosedEnd;
            break;
        }
    }
    return line;
}

void appendProjectionPoint(const QString &kode, double x, double y, double z)
{
    NewPoint point = activeNewPoint();
    nextPktnr(point.pktnr, pktLast ? pktLast->pktnr : QString(), false);
    point.kode = kode;
    getOprind(point.oprind);
    point.x = x;
    point.y = y;
    point.z = z;
    // insertPkt sets its argument to the inserted point, so it is handed a local copy of pktLast.
    punkttype *after = pktLast;
    insertPkt(after, point);
}

// The active code with the given geometry digit: 0 makes a lone point, 1 a vertex that goes on to
// the next point, 9 the end of an open line.
QString activeCodeWith(const char *digit)
{
    QString kode;
    makeKode(kode, aktKode, QLatin1String(digit), QStringLiteral("0"));
    return kode;
}

}  // namespace

ProjectionTarget projectionTarget(const std::vector<ProjectionVertex> &line, bool closed, const ProjectionVertex &p,
                                  const ProjectionOptions &options)
{
    ProjectionTarget target;
    // Also an upper limit: a target this far away or farther is not taken, even when maxDist is
    // larger.
    double best = 999999.0;
    const std::size_t n = line.size();
    // Three vertices give 2 segments when open and 3 when closed. With two vertices the closing
    // segment would only retrace the first, so it is left out.
    const std::size_t segments = n < 2 ? 0 : (closed && n > 2 ? n : n - 1);
    for (std::size_t i = 0; i < segments; ++i) {
        ProjectionVertex a = line[i], b = line[(i + 1) % n];
        const bool in3d = options.use3d && !isUndef(p.z);
        if (!in3d || isUndef(a.z))
            a.z = p.z;
        if (!in3d || isUndef(b.z))
            b.z = p.z;
        const double ux = b.x - a.x, uy = b.y - a.y, uz = in3d ? b.z - a.z : 0.0;
        const double length2 = ux * ux + uy * uy + uz * uz;
        // Leaves out segments shorter than about 0.000001, since the division by length2 below
        // needs a real length.
        if (length2 < 1e-12)
            continue;
        // t is the foot's place along the segment, 0 at a and 1 at b. With a (0, 0), b (10, 0) and
        // p (3, 4) in 2D, t is 30 / 100 = 0.3, the foot is (3, 0) and d is 4.
        const double t = ((p.x - a.x) * ux + (p.y - a.y) * uy + (in3d ? (p.z - a.z) * uz : 0.0)) / length2;
        const ProjectionVertex foot{a.x + t * ux, a.y + t * uy, in3d ? a.z + t * uz : p.z};
        const double length = std::sqrt(length2);
        const double dA = projectionDistance(a, foot, in3d), dB = projectionDistance(b, foot, in3d);
        const double d = projectionDistance(p, foot, in3d);
        // The foot lies between the ends only when it is nearer to both than they are to each
        // other. A foot within snapDist of an end is refused: with 0.1, one that lies 0.05 from a
        // is not used. Of equally near feet the first segment's wins, as d must be strictly
        // smaller.
        if (length > dA && length > dB && dA > options.snapDist && dB > options.snapDist && d < best &&
            d < options.maxDist) {
            best = d;
            target = {true, foot.x, foot.y, foot.z, false, int(i), d};
        }
    }
    // A foot goes before any vertex, even a nearer one; vertices are searched only when no segment
    // gave a foot.
    if (target.found)
        return target;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = projectionDistance(line[i], p, options.use3d);
        if (d < best && d < options.maxDist) {
            best = d;
            // A vertex target brings the vertex's own height, also in 2D, where a foot takes the
            // height of the point.
            target = {true, line[i].x, line[i].y, line[i].z, true, int(i), d};
        }
    }
    return target;
}

int project_selected(punkttype *start, const ProjectionOptions &options)
{
    bool closed = false;
    std::vector<punkttype *> line = projectionLine(start, closed);
    result_write(QStringLiteral("Valgte indstillinger:"));
    result_write(QStringLiteral(" "));
    result_write(QStringLiteral("Max. afstand (punkt-linje): ") + fmtReal9(options.maxDist));
    result_write(QStringLiteral("Min. afstand (punkt-punkt på linje): ") + fmtReal9(options.snapDist));
    result_write(options.move ? QStringLiteral("Projektionspunkter flyttes til linje")
                              : QStringLiteral("Projektionspunkter flyttes IKKE til linje"));
    result_write(options.insertOnLine ? QStringLiteral("Der indsættes nye punkter på linje")
                                      : QStringLiteral("Der indsættes IKKE nye punkter på linje"));
    result_write(QStringLiteral(" "));
    result_write(options.use3d ? QStringLiteral("Der projiceres i 3D") : QStringLiteral("Der projiceres i 2D"));
    result_write(QStringLiteral(" "));
    result_write(QStringLiteral("Projektionslinje"));
    for (const punkttype *v : line)
        result_point(QStringLiteral(" "), v->pktnr, v->yp, v->xp, v->zp);
    result_write(QStringLiteral(" "));
    result_write(QStringLiteral("Projektionspunkter"));

    // The points are gathered before the list is edited, so the points made below are not
    // projected in their turn. Vertices of the line are left out by identity, not by position.
    std::vector<punkttype *> points;
    for (punkttype *p : selectedLivePoints())
        if (std::find(line.begin(), line.end(), p) == line.end())
            points.push_back(p);
    int found = 0;
    bool changed = false;
    for (punkttype *p : points) {
        // Kept as a copy, because moving the point overwrites its coordinates and the distance
        // reported at the end is measured from the old place.
        const ProjectionVertex before{p->xp, p->yp, p->zp};
        result_write(QStringLiteral(" "));
        result_point(QStringLiteral("Før proj: "), p->pktnr, p->yp, p->xp, p->zp);
        // Rebuilt for each point, since an earlier foot may have become a vertex. Its indices
        // match those of line, which lets t.segment be used in both.
        std::vector<ProjectionVertex> vertices;
        for (const punkttype *v : line)
            vertices.push_back({v->xp, v->yp, v->zp});
        const ProjectionTarget t = projectionTarget(vertices, closed, before, options);
        if (!t.found) {
            result_write(QStringLiteral("Intet projektionspunkt inden for max. afstand"));
            continue;
        }
        ++found;
        changed = true;
        // With insertOnLine the point is neither moved nor given a separate new point at the
        // target.
        if (!options.insertOnLine) {
            if (options.move) {
                p->xp = t.x;
                p->yp = t.y;
                p->zp = t.z;
                p->bloknr = 0;
                notePointListChanged();
            } else {
                appendProjectionPoint(activeCodeWith("0"), t.x, t.y, t.z);
            }
        }
        // The order matters: the point with digit 1 opens the joining line and the one with digit
        // 9 ends it.
        if (options.connect) {
            appendProjectionPoint(activeCodeWith("1"), p->xp, p->yp, p->zp);
            appendProjectionPoint(activeCodeWith("9"), t.x, t.y, t.z);
        }
        if (options.insertOnLine && !t.onVertex) {
            punkttype *after = line[std::size_t(t.segment)];
            NewPoint vertex = activeNewPoint();
            nextPktnr(vertex.pktnr, pktLast ? pktLast->pktnr : QString(), false);
            // The vertex takes the code of the one before it; on the
            // closing segment of an area it becomes the area's end instead.
            vertex.kode = after->pkode;
            // Only a closed line has a segment that begins at its last vertex. With four corners,
            // a foot on segment 3 follows line[3]: the new vertex has already copied the end code,
            // and line[3] is now made an ordinary vertex.
            if (after == line.back()) {
                QString digit, second;
                splitGkod(after->pkode, digit, second);
                makeKode(after->pkode, baseKode(after->pkode), QStringLiteral("1"),
                         second.trimmed().isEmpty() ? QStringLiteral("0") : second);
                // gkod must follow the digit in pkode, as walks such as projectionLine read the
                // object's end from gkod.
                after->gkod = gkVertex;
                notePointListChanged();
            }
            getOprind(vertex.oprind);
            vertex.x = t.x;
            vertex.y = t.y;
            vertex.z = t.z;
            punkttype *inserted = after;
            insertPkt(inserted, vertex);
            // inserted now points at the new vertex. Putting it after its segment's first vertex
            // keeps line in list order for the next point.
            line.insert(line.begin() + t.segment + 1, inserted);
        }
        result_point(QStringLiteral("Efter proj: "), p->pktnr, t.y, t.x, t.z);
        result_write(QStringLiteral("Afstand: ") + fmtReal9(projectionDistance({t.x, t.y, t.z}, before, true)));
    }
    if (changed)
        dataChanged = true;
    return found;
}
