#include "calc/profiles.h"

#include "calc/constructedpoints.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "params/tyxpar.h"

#include <vector>

int profile_object(double scale)
{
    std::vector<const punkttype *> sources;
    for (const punkttype *p = pktFirst; p; p = p->next)
        if (p->selected && p->slettet == 0 && !p->orto)
            sources.push_back(p);
    double station = 0;
    const punkttype *previous = nullptr;
    for (const punkttype *r : sources) {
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
    for (const punkttype *p = pktFirst; p; p = p->next)
        if (p->selected && p->slettet == 0 && !p->orto && !isUndef(p->zp))
            sources.push_back(p);
    const double length = dist2D(x1, y1, x2, y2);
    for (const punkttype *v : sources) {
        double fx = 0, fy = 0;
        perpFoot(v->xp, v->yp, x1, y1, x2, y2, fx, fy);
        double station = dist2D(x1, y1, fx, fy);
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
