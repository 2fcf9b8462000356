#include "engine/objecttests.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"

namespace {

bool drawnNow(const punkttype *p) { return p->vis && p->scaleOK; }

}  // namespace

int polygonVertexCount(const punkttype *first)
{
    int count = 0;
    for (const punkttype *p = first; p != nullptr; p = p->next) {
        if (!drawnNow(p))
            continue;
        if (p->gkod != gkVertex && p->gkod != gkClosedEnd)
            return 0;
        ++count;
        if (p->gkod == gkClosedEnd) {
            if (dist3D(p->xp, p->yp, p->zp, first->xp, first->yp, first->zp) < 0.01)
                --count;
            break;
        }
    }
    return count;
}

int objectNr(const punkttype *vertex)
{
    int counter = 0;
    int previous = gkOpenEnd;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!drawnNow(p))
            continue;
        if (endsObject(previous))
            ++counter;
        if (p == vertex)
            return counter;
        previous = p->gkod;
    }
    return 0;
}

bool sameObject(const punkttype *target, const punkttype *start)
{
    for (const punkttype *p = start; p != nullptr; p = p->next) {
        if (p == target)
            return true;
        if (endsObject(p->gkod))
            return false;
    }
    return false;
}

bool objectNearPkt(const punkttype *pkt, const punkttype *start)
{
    for (const punkttype *p = start; p != nullptr; p = p->next) {
        if (dist2DSqr(p->xp, p->yp, pkt->xp, pkt->yp) < samePointTol)
            return true;
        if (endsObject(p->gkod))
            return false;
    }
    return false;
}
