#include "calc/hatching.h"

#include "calc/constructedpoints.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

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

}  // namespace

std::vector<QLineF> hatchLinesOfArea(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon,
                                     double minLength, bool *tooDense)
{
    if (tooDense)
        *tooDense = false;
    std::vector<QLineF> lines;
    if (!(spacing > 0) || (angleGon != 50 && angleGon != 100))
        return lines;
    // The longest edge: of the outer ring, strictly longer wins.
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
        return lines;
    const double dx = (e2.x() - e1.x()) / longest, dy = (e2.y() - e1.y()) / longest;
    // Along the hatch lines (u) and across them (n): at 100 gon the left
    // normal of the edge, at 50 gon halfway between the edge and its normal.
    double ux = -dy, uy = dx;
    if (angleGon == 50) {
        ux = (dx - dy) / std::sqrt(2.0);
        uy = (dy + dx) / std::sqrt(2.0);
    }
    const double nx = -uy, ny = ux;
    auto across = [&](QPointF p) { return (p.x() - e1.x()) * nx + (p.y() - e1.y()) * ny; };
    double cMin = 1e300, cMax = -1e300;
    for (const std::vector<QPointF> &ring : rings)
        for (const QPointF &p : ring) {
            cMin = std::min(cMin, across(p));
            cMax = std::max(cMax, across(p));
        }
    // Lines halfway between the multiples of the spacing from the longest
    // edge's start, so that none runs along that edge's corners.
    if ((cMax - cMin) / spacing > maxHatchLines) {
        if (tooDense)
            *tooDense = true;
        return lines;
    }
    const long first = long(std::ceil(cMin / spacing - 0.5));
    const long last = long(std::floor(cMax / spacing - 0.5));
    std::vector<double> along;
    for (long k = first; k <= last; ++k) {
        const double c = (double(k) + 0.5) * spacing;
        const QPointF base(e1.x() + c * nx, e1.y() + c * ny);
        along.clear();
        for (const std::vector<QPointF> &ring : rings)
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
                const double sa = across(a) - c, sb = across(b) - c;
                if ((sa > 0) == (sb > 0))
                    continue;
                const double t = sa / (sa - sb);
                const QPointF x(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
                along.push_back((x.x() - base.x()) * ux + (x.y() - base.y()) * uy);
            }
        std::sort(along.begin(), along.end());
        for (std::size_t i = 0; i + 1 < along.size(); i += 2) {
            if (along[i + 1] - along[i] <= minLength)
                continue;
            lines.emplace_back(QPointF(base.x() + along[i] * ux, base.y() + along[i] * uy),
                               QPointF(base.x() + along[i + 1] * ux, base.y() + along[i + 1] * uy));
        }
    }
    return lines;
}

int hatch_areas(double spacing, int angleGon, double minLength, int *tooDense)
{
    if (tooDense)
        *tooDense = 0;
    // The selected areas first, so that the new lines are not walked.
    std::vector<std::vector<std::vector<QPointF>>> areas;
    std::vector<std::vector<QPointF>> rings(1);
    QChar previous = '9';
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (!p->selected || p->slettet != 0 || p->orto)
            continue;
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
        }
    }
    if (made > 0)
        dataChanged = true;
    return made;
}
