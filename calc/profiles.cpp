/*
 * Builds new points from the selected ones and appends them to the point list in the active code.
 * Two of the functions turn each source point into one profile point, taking its station from the
 * running distance or from its foot on a line. cross_profile instead gets the crossings with a
 * section line from sectionCrossings, orders them by walking to the nearest unvisited one, and
 * writes them through insertProfilePoint. In all three the sources are gathered before the first
 * insertion, and dataChanged is set only when a point was made.
 */
#include "calc/profiles.h"

#include "calc/constructedpoints.h"
#include "core/document.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/selectedpoints.h"
#include "params/tyxpar.h"

#include <array>
#include <vector>

int profile_object(double scale)
{
    std::vector<const punkttype *> sources;
    for (const punkttype *p : selectedLivePoints())
        sources.push_back(p);
    double station = 0;
    const punkttype *previous = nullptr;
    for (const punkttype *r : sources) {
        // The first point stays at station 0. Points at (0, 0), (3, 4) and (3, 10) get the
        // stations 0, 5 and 11 and so x = 0, -5 and -11.
        if (previous)
            station += dist2D(previous->xp, previous->yp, r->xp, r->yp);
        previous = r;
        QString digit, second;
        splitGkod(r->pkode, digit, second);
        NewPoint point = activeNewPoint();
        point.pktnr = r->pktnr;
        makeKode(point.kode, aktKode, digit.isEmpty() ? QStringLiteral("0") : digit, QStringLiteral("0"));
        point.oprind = fmtReal(-station, 12, zupoDecimals(48)).trimmed();
        point.x = -station;
        point.y = scale * r->zp;
        point.z = 0;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    if (!sources.empty())
        dataChanged = true;
    return int(sources.size());
}

int profile_points(double x1, double y1, double x2, double y2, double scale)
{
    std::vector<const punkttype *> sources;
    if (dist2D(x1, y1, x2, y2) < 1e-6)
        return 0;
    for (const punkttype *p : selectedLivePoints())
        if (!isUndef(p->zp))
            sources.push_back(p);
    const double length = dist2D(x1, y1, x2, y2);
    for (const punkttype *v : sources) {
        double fx = 0, fy = 0;
        perpFoot(v->xp, v->yp, x1, y1, x2, y2, fx, fy);
        double station = dist2D(x1, y1, fx, fy);
        // The foot lies before the first point when it is farther from the second than the line is
        // long. On a line from (0, 0) to (10, 0) a foot at x = -3 is 13 from the end, so its
        // station becomes -3; one at x = 12 is 2 from the end and keeps 12.
        if (dist2D(x2, y2, fx, fy) > length)
            station = -station;
        QString digit, second;
        splitGkod(v->pkode, digit, second);
        NewPoint point = activeNewPoint();
        point.pktnr = numericSuccessorNr();
        makeKode(point.kode, aktKode, digit.isEmpty() ? QStringLiteral("0") : digit, QStringLiteral("0"));
        point.oprind = curOprind;
        point.x = -station;
        point.y = scale * v->zp;
        point.z = 0;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    if (!sources.empty())
        dataChanged = true;
    return int(sources.size());
}

namespace {

struct SectionCrossing {
    double x = 0.0, y = 0.0, z = 0.0;
    bool visited = false;
};

// The crossings of the section with the segments from each selected vertex
// of code 1 to the next live point, strictly inside both.
std::vector<SectionCrossing> sectionCrossings(double x1, double y1, double x2, double y2)
{
    std::vector<SectionCrossing> crossings;
    const double section = dist2D(x1, y1, x2, y2);
    for (const punkttype *r : selectedPoints()) {
        if (r->gkod != gkVertex)
            continue;
        // The far end is the next live point whether or not it is selected itself.
        const punkttype *s = r->next;
        while (s && s->slettet != 0)
            s = s->next;
        if (!s)
            break;
        const std::array<double, 4> xs{r->xp, s->xp, x1, x2}, ys{r->yp, s->yp, y1, y2};
        double x = 0, y = 0;
        int err = geomOk;
        lineIntersect(xs, ys, x, y, err);
        if (err != geomOk)
            continue;
        const double segment = dist2D(r->xp, r->yp, s->xp, s->yp);
        const double along = dist2D(r->xp, r->yp, x, y);
        // A point on a line lies between two ends when it is nearer to each than their distance;
        // >= also drops crossings at an end. A segment of no length fails here too, which keeps a
        // zero divisor out of the interpolation below.
        if (dist2D(x1, y1, x, y) >= section || dist2D(x2, y2, x, y) >= section || along >= segment ||
            dist2D(s->xp, s->yp, x, y) >= segment)
            continue;
        SectionCrossing crossing;
        crossing.x = x;
        crossing.y = y;
        // Heights 10 and 20 with the crossing 4 along a segment of 10 give 14.
        crossing.z = isUndef(r->zp) || isUndef(s->zp) ? undefReal : r->zp + (s->zp - r->zp) * along / segment;
        crossings.push_back(crossing);
    }
    return crossings;
}

void insertProfilePoint(const QString &pktnr, const QString &digit, double station, double x, double y, double z)
{
    NewPoint point = activeNewPoint();
    point.pktnr = pktnr;
    makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
    point.oprind = fmtReal(station, 12, zupoDecimals(48)).trimmed();
    point.x = x;
    point.y = y;
    point.z = z;
    punkttype *after = pktLast;
    insertPkt(after, point);
}

double profileHeight(double z) { return isUndef(z) ? 0.0 : z; }

}  // namespace

int cross_profile(double x1, double y1, double z1, double x2, double y2, double z2, double scale, bool makeProfile)
{
    if (dist2D(x1, y1, x2, y2) < 1e-6)
        return 0;
    std::vector<SectionCrossing> crossings = sectionCrossings(x1, y1, x2, y2);
    const QString crossingNr = QStringLiteral("----------");
    int made = 0;
    if (makeProfile) {
        insertProfilePoint(crossingNr, QStringLiteral("1"), 0.0, 0.0, scale * profileHeight(z1), 0.0);
        ++made;
    }
    double station = 0.0;
    double atX = x1, atY = y1;
    // The crossings lie on the section, so the nearest unvisited one from the current position is
    // the next along it, and the summed steps equal the distance from the first point.
    for (;;) {
        SectionCrossing *next = nullptr;
        double nearest = 999999.0;
        for (SectionCrossing &c : crossings) {
            const double d = dist2D(atX, atY, c.x, c.y);
            if (!c.visited && d < nearest) {
                nearest = d;
                next = &c;
            }
        }
        if (!next)
            break;
        // Marked before the closeness test, so a crossing skipped as a duplicate is not found
        // again and the loop ends.
        next->visited = true;
        if (nearest <= 1e-6)
            continue;
        station += nearest;
        atX = next->x;
        atY = next->y;
        // Tested after the position has moved, so a crossing without a height still carries the
        // station on: with crossings at 3, 5 and 9 and no height at 5, the last gets 3 + 2 + 4 =
        // 9.
        if (makeProfile && isUndef(next->z))
            continue;
        if (makeProfile)
            insertProfilePoint(crossingNr, QStringLiteral("1"), station, -station, scale * next->z, 0.0);
        else
            insertProfilePoint(crossingNr, QStringLiteral("0"), station, next->x, next->y, next->z);
        ++made;
    }
    if (makeProfile) {
        station += dist2D(atX, atY, x2, y2);
        insertProfilePoint(crossingNr, QStringLiteral("9"), station, -station, scale * profileHeight(z2), 0.0);
        ++made;
    }
    if (made > 0)
        dataChanged = true;
    return made;
}
