#include "calc/hatching.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/selectedpoints.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>

namespace {

QChar hatchDigit(const punkttype *p)
{
    QString digit, second;
    splitGkod(p->pkode, digit, second);
    return digit.isEmpty() ? QChar(' ') : digit.at(0);
}

void appendHatchPoint(const char *digit, QPointF at)
{
    NewPoint point = activeNewPoint();
    point.pktnr = numberAfterLast();
    makeKode(point.kode, aktKode, QLatin1String(digit), QStringLiteral("0"));
    getOprind(point.oprind);
    point.x = at.x();
    point.y = at.y();
    point.z = 0.0;
    punkttype *after = pktLast;
    insertPkt(after, point);
}

// The directions of an area's hatch lines: along them (u) and across
// them (n), from the start e1 of the longest edge (of the outer ring,
// strictly longer wins; else of all rings). False for rings without
// length or an angle other than 50 or 100.
struct HatchFrame {
    QPointF e1;
    double ux = 0, uy = 0, nx = 0, ny = 0;

    double across(QPointF p) const { return (p.x() - e1.x()) * nx + (p.y() - e1.y()) * ny; }
};

bool hatchFrame(const std::vector<std::vector<QPointF>> &rings, int angleGon, HatchFrame &frame)
{
    if (angleGon != 50 && angleGon != 100)
        return false;
    QPointF e1, e2;
    double longest = 0;
    for (const std::vector<QPointF> &ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (len > longest) {
                longest = len;
                e1 = a;
                e2 = b;
            }
        }
        if (longest > 0)
            break;
    }
    if (longest <= 0)
        return false;
    const double dx = (e2.x() - e1.x()) / longest, dy = (e2.y() - e1.y()) / longest;
    // At 100 gon the left normal of the edge, at 50 gon halfway between the
    // edge and its normal.
    frame.e1 = e1;
    frame.ux = -dy;
    frame.uy = dx;
    if (angleGon == 50) {
        frame.ux = (dx - dy) / std::sqrt(2.0);
        frame.uy = (dy + dx) / std::sqrt(2.0);
    }
    frame.nx = -frame.uy;
    frame.ny = frame.ux;
    return true;
}

// The hatch lines are those halfway between the multiples of the spacing
// from the longest edge's start, so that none runs along that edge's
// corners: line k lies (k + 0.5) spacing across. An edge from across
// value sa to sb crosses line k when exactly one of them lies beyond it;
// these are the lines from edgeFirstLine to edgeLastLine, give or take one
// that the exact test settles.
long hatchFirstLine(double across, double spacing) { return long(std::ceil(across / spacing - 0.5)); }
long hatchLastLine(double across, double spacing) { return long(std::floor(across / spacing - 0.5)); }

bool hatchCrosses(double sa, double sb, double c) { return (sa - c > 0) != (sb - c > 0); }

// The selected areas, each as its rings (objects recognised among the
// selected points, an area's rings split at its ring ends); lines and lone
// points are passed over.
std::vector<std::vector<std::vector<QPointF>>> selectedHatchAreas()
{
    std::vector<std::vector<std::vector<QPointF>>> areas;
    std::vector<std::vector<QPointF>> rings(1);
    QChar previous = '9';
    for (const punkttype *p : selectedLivePoints()) {
        const QChar d = hatchDigit(p);
        if (previous == '9' || previous == '8' || previous == '0' || previous == ' ' || previous == '7')
            rings.assign(1, {});
        previous = d;
        rings.back().emplace_back(p->xp, p->yp);
        if (d == '6') {
            rings.emplace_back();
        } else if (d == '8') {
            if (rings.back().empty())
                rings.pop_back();
            areas.push_back(rings);
        }
    }
    return areas;
}

}  // namespace

HatchCount countHatchCrossings(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon)
{
    HatchCount count;
    HatchFrame frame;
    if (!(spacing > 0) || !hatchFrame(rings, angleGon, frame))
        return count;
    for (const std::vector<QPointF> &ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double sa = frame.across(ring[i]), sb = frame.across(ring[(i + 1) % ring.size()]);
            ++count.edges;
            count.width += std::abs(sb - sa);
            // Within one of the exact count, which only the lines themselves
            // settle.
            const double lines = std::floor(std::max(sa, sb) / spacing - 0.5) -
                                 std::ceil(std::min(sa, sb) / spacing - 0.5) + 1.0;
            count.crossings += std::max(0.0, lines) + 1.0;
        }
    return count;
}

HatchCount countSelectedHatchCrossings(double spacing, int angleGon)
{
    HatchCount total;
    for (const auto &area : selectedHatchAreas()) {
        const HatchCount count = countHatchCrossings(area, spacing, angleGon);
        total.crossings += count.crossings;
        total.width += count.width;
        total.edges += count.edges;
    }
    return total;
}

std::vector<QLineF> hatchLinesOfArea(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon,
                                     double minLength, bool *tooDense)
{
    if (tooDense)
        *tooDense = false;
    std::vector<QLineF> lines;
    HatchFrame frame;
    if (!(spacing > 0) || !hatchFrame(rings, angleGon, frame))
        return lines;
    double cMin = 1e300, cMax = -1e300;
    for (const std::vector<QPointF> &ring : rings)
        for (const QPointF &p : ring) {
            cMin = std::min(cMin, frame.across(p));
            cMax = std::max(cMax, frame.across(p));
        }
    if ((cMax - cMin) / spacing > maxHatchLines) {
        if (tooDense)
            *tooDense = true;
        return lines;
    }
    const long first = hatchFirstLine(cMin, spacing);
    const long last = hatchLastLine(cMax, spacing);
    // Each edge gives its crossings with the lines it spans, as (line,
    // distance along it from the line's base): the work grows with the
    // crossings, not with the lines times the edges.
    std::vector<std::pair<long, double>> crossings;
    for (const std::vector<QPointF> &ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
            const double sa0 = frame.across(a), sb0 = frame.across(b);
            const long from = std::max(first, hatchFirstLine(std::min(sa0, sb0), spacing) - 1);
            const long to = std::min(last, hatchLastLine(std::max(sa0, sb0), spacing) + 1);
            for (long k = from; k <= to; ++k) {
                const double c = (double(k) + 0.5) * spacing;
                if (!hatchCrosses(sa0, sb0, c))
                    continue;
                const double sa = sa0 - c, sb = sb0 - c;
                const QPointF base(frame.e1.x() + c * frame.nx, frame.e1.y() + c * frame.ny);
                const double t = sa / (sa - sb);
                const QPointF x(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
                crossings.emplace_back(k, (x.x() - base.x()) * frame.ux + (x.y() - base.y()) * frame.uy);
            }
        }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t begin = 0; begin < crossings.size();) {
        const long k = crossings[begin].first;
        std::size_t end = begin;
        while (end < crossings.size() && crossings[end].first == k)
            ++end;
        const double c = (double(k) + 0.5) * spacing;
        const QPointF base(frame.e1.x() + c * frame.nx, frame.e1.y() + c * frame.ny);
        for (std::size_t i = begin; i + 1 < end; i += 2) {
            const double from = crossings[i].second, to = crossings[i + 1].second;
            if (to - from <= minLength)
                continue;
            lines.emplace_back(QPointF(base.x() + from * frame.ux, base.y() + from * frame.uy),
                               QPointF(base.x() + to * frame.ux, base.y() + to * frame.uy));
        }
        begin = end;
    }
    return lines;
}

int hatch_areas(double spacing, int angleGon, double minLength, int *tooDense, platform::WorkProgress *progress)
{
    if (tooDense)
        *tooDense = 0;
    // The selected areas first, so that the new lines are not walked.
    const std::vector<std::vector<std::vector<QPointF>>> areas = selectedHatchAreas();
    int made = 0;
    for (const auto &area : areas) {
        bool dense = false;
        const std::vector<QLineF> lines = hatchLinesOfArea(area, spacing, angleGon, minLength, &dense);
        if (dense && tooDense)
            ++*tooDense;
        for (const QLineF &line : lines) {
            appendHatchPoint("1", line.p1());
            appendHatchPoint("9", line.p2());
            ++made;
            if (progress && !progress->step(2))
                return made;
        }
    }
    if (made > 0)
        dataChanged = true;
    return made;
}
