/*
 * Pairs the vertices of two picked lines and adds one new point halfway between each pair. Both
 * lines are first read into lists of pointers to the records themselves, the nearest vertex is
 * then searched in both directions, and only mutual matches go on to become points.
 */
#include "calc/centreline.h"

#include "calc/constructedpoints.h"
#include "core/document.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "params/tyxpar.h"

#include <algorithm>

namespace {

constexpr double centreSearchLimit = 100000.0;

bool endsCentreLineObject(const punkttype &p) { return p.gkod == gkClosedEnd || p.gkod == gkOpenEnd || p.gkod == gkLonePoint; }

// The vertex of the list nearest to (x, y), or nullptr when none lies
// nearer than the search limit.
const punkttype *nearestCentreVertex(const std::vector<const punkttype *> &vertices, double x, double y)
{
    const punkttype *best = nullptr;
    double bestDist = centreSearchLimit;
    for (const punkttype *v : vertices) {
        const double d = dist2D(x, y, v->xp, v->yp);
        if (d < bestDist) {
            bestDist = d;
            best = v;
        }
    }
    return best;
}

}  // namespace

double chosenMidpointHeight(int choice, double z1, double z2)
{
    const bool has1 = !isUndef(z1), has2 = !isUndef(z2);
    switch (choice) {
    case 1:
        return z1;
    case 2:
        return z2;
    case 3:
        // The mean needs both heights: 10 and 14 give 12, but 10 and an undefined height give an
        // undefined one, where the smaller and the larger would give 10.
        return has1 && has2 ? (z1 + z2) / 2 : undefReal;
    case 4:
        return has1 && has2 ? std::min(z1, z2) : (has1 ? z1 : z2);
    case 5:
        return has1 && has2 ? std::max(z1, z2) : (has1 ? z1 : z2);
    default:
        return defaultZ;
    }
}

std::vector<const punkttype *> objectVerticesToEnd(const punkttype *first)
{
    std::vector<const punkttype *> vertices;
    for (const punkttype *p = first; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        vertices.push_back(p);
        if (endsCentreLineObject(*p))
            break;
    }
    return vertices;
}

std::vector<CentrePair> centreLinePairs(const punkttype *first1, const punkttype *first2)
{
    const std::vector<const punkttype *> line1 = objectVerticesToEnd(first1);
    const std::vector<const punkttype *> line2 = objectVerticesToEnd(first2);
    std::vector<CentrePair> pairs;
    for (const punkttype *p : line1) {
        const punkttype *r = nearestCentreVertex(line2, p->xp, p->yp);
        if (r && nearestCentreVertex(line1, r->xp, r->yp) == p)
            pairs.push_back({p, r});
    }
    return pairs;
}

int center_line(const punkttype *first1, const punkttype *first2, int heightChoice)
{
    const std::vector<CentrePair> pairs = centreLinePairs(first1, first2);
    if (pairs.empty())
        return 0;
    const std::vector<const punkttype *> line1 = objectVerticesToEnd(first1);
    const bool area = line1.back()->gkod == gkClosedEnd;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const punkttype &p = *pairs[i].p;
        const punkttype &r = *pairs[i].r;
        QString digit, second;
        // An end digit ahead of the last pair would cut the new line in two, so it becomes 1;
        // other digits stay. Digits 1, 2, 9 with only the first two vertices paired give 1, 9.
        splitGkod(p.pkode, digit, second);
        if (pairs.size() == 1)
            digit = QStringLiteral("0");
        else if (i + 1 == pairs.size())
            digit = area ? QStringLiteral("8") : QStringLiteral("9");
        else if (digit == QLatin1String("8") || digit == QLatin1String("9") || digit == QLatin1String("0") ||
                 digit.isEmpty())
            digit = QStringLiteral("1");
        NewPoint point = activeNewPoint();
        point.pktnr = numericSuccessorNr();
        makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
        point.oprind = curOprind;
        point.x = (p.xp + r.xp) / 2;
        point.y = (p.yp + r.yp) / 2;
        point.z = chosenMidpointHeight(heightChoice, p.zp, r.zp);
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    dataChanged = true;
    return int(pairs.size());
}
