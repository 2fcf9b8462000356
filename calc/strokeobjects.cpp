#include "calc/strokeobjects.h"

#include "calc/circlegeometry.h"
#include "calc/constructedpoints.h"
#include "core/document.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QString strokeVertexLabel = QStringLiteral("#");
// Stroked points nearer than this in the plane are one.
constexpr double strokeSamePoint = 1e-6;

// The new points share one new group (the highest in use + 1); the active
// group is given back afterwards.
class StrokeGroup {
public:
    StrokeGroup() : m_previous(aktGrp)
    {
        int highest = 0;
        maxGroup(highest);
        aktGrp = highest + 1;
    }
    ~StrokeGroup() { aktGrp = m_previous; }
    StrokeGroup(const StrokeGroup &) = delete;
    StrokeGroup &operator=(const StrokeGroup &) = delete;

private:
    int m_previous;
};

// An arc or spline vertex among the entries before the last.
bool bufferHasCurve()
{
    for (std::size_t i = 0; i + 1 < objCoords.size(); ++i)
        if (objCoords[i].kod == gkSplineVertex || objCoords[i].kod == gkArcVertex)
            return true;
    return false;
}

// An estimate, on the high side, of the points stroking the buffer gives:
// its length in space (a whole circle for each arc) over the step, and the
// least pieces of each segment.
double strokedPointsBound(const StrokeSettings &settings)
{
    const std::size_t n = objCoords.size();
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const coord_type &a = objCoords[i], &b = objCoords[i + 1];
        length += dist3D(a.xp, a.yp, a.zp, b.xp, b.yp, b.zp);
        if (a.kod == gkArcVertex && i + 2 < n) {
            const coord_type &c = objCoords[i + 2];
            if (const auto circle = circleThrough({a.xp, a.yp}, {b.xp, b.yp}, {c.xp, c.yp}))
                length += 2 * std::numbers::pi * circle->radius;
        }
    }
    return length / settings.step + double(n) * (std::max(settings.minPoints, 1) + 2);
}

// The object buffer stroked and appended as one new object (or lone
// points): entries on the object's vertices ("#") are numbered on from the
// last constructed number, the others carry their chainage. Returns the
// points made.
int appendStrokedBuffer(const StrokeSettings &settings, const QString &objectCode, int *tooMany)
{
    if (strokedPointsBound(settings) > maxStrokedPoints) {
        if (tooMany)
            ++*tooMany;
        return 0;
    }
    const bool closed = !objCoords.empty() && objCoords.back().kod == gkClosedEnd;
    strokeObject(settings.step, settings.minPoints, settings.stroke3D);
    int made = 0;
    const coord_type *previous = nullptr;
    for (std::size_t i = 0; i < pts3D.size(); ++i) {
        const coord_type &entry = pts3D[i];
        const bool last = i + 1 == pts3D.size();
        // A vertex is given once: as a vertex of the object, and again as
        // the chainage that starts the next segment on it.
        if (previous && std::fabs(entry.xp - previous->xp) < strokeSamePoint &&
            std::fabs(entry.yp - previous->yp) < strokeSamePoint && !last)
            continue;
        if (entry.pktnr == strokeVertexLabel && settings.onlyNew && !last)
            continue;
        previous = &entry;
        NewPoint point = activeNewPoint();
        point.pktnr = entry.pktnr;
        if (entry.pktnr == strokeVertexLabel) {
            nextPktnr(point.pktnr, lastKonsNr, false);
            lastKonsNr = point.pktnr;
        }
        QString digit = entry.kod == gkRingEnd ? QStringLiteral("6") : QStringLiteral("1");
        if (last)
            digit = closed ? QStringLiteral("8") : QStringLiteral("9");
        if (settings.asPoints)
            digit = QStringLiteral("0");
        makeKode(point.kode, settings.keepCode ? objectCode : aktKode, digit, QStringLiteral("0"));
        point.oprind = curOprind;
        point.x = entry.xp;
        point.y = entry.yp;
        point.z = entry.zp;
        point.iRot = entry.irot;
        punkttype *after = pktLast;
        insertPkt(after, point);
        ++made;
    }
    return made;
}

void appendToBuffer(const punkttype &p, int kod)
{
    coord_type c;
    c.kod = kod;
    c.xp = p.xp;
    c.yp = p.yp;
    c.zp = p.zp;
    objCoords.push_back(std::move(c));
}

}  // namespace

int StrokeSelected(const StrokeSettings &settings, int *tooMany)
{
    if (tooMany)
        *tooMany = 0;
    objCoords.clear();
    if (!(settings.step > 0.0) || numPkt == 0)
        return 0;
    const StrokeGroup group;
    int made = 0;
    QString objectCode;
    const punkttype *const lastOld = pktLast;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        const int kod = p->gkod;
        const bool vertex = kod == gkVertex || kod == gkSplineVertex || kod == gkArcVertex || kod == gkRingEnd ||
                            kod == gkClosedEnd || kod == gkOpenEnd;
        if (p->selected && isLivePoint(*p) && vertex) {
            if (objCoords.empty())
                objectCode = baseKode(p->pkode);
            appendToBuffer(*p, kod);
            if (kod == gkClosedEnd && objCoords.size() >= 2 && objCoords[objCoords.size() - 2].kod == gkVertex) {
                // The closing straight edge back to the first vertex is stroked too.
                objCoords.back().kod = gkVertex;
                coord_type closing = objCoords.front();
                closing.kod = gkClosedEnd;
                objCoords.push_back(closing);
            }
            if (kod == gkClosedEnd || kod == gkOpenEnd) {
                if (!settings.onlyCurves || bufferHasCurve())
                    made += appendStrokedBuffer(settings, objectCode, tooMany);
                objCoords.clear();
            }
        }
        if (p == lastOld)
            break;
    }
    objCoords.clear();
    if (made > 0)
        dataChanged = true;
    return made;
}

int strokePickedObject(const punkttype *start, const StrokeSettings &settings, int *tooMany)
{
    if (tooMany)
        *tooMany = 0;
    if (!start || !(settings.step > 0.0))
        return 0;
    getObjectCoords();
    if (settings.onlyCurves && !bufferHasCurve()) {
        objCoords.clear();
        return 0;
    }
    const StrokeGroup group;
    const int made = appendStrokedBuffer(settings, baseKode(start->pkode), tooMany);
    objCoords.clear();
    if (made > 0)
        dataChanged = true;
    return made;
}
