#include "engine/ortocoord.h"

#include "engine/objectlists.h"
#include "engine/planegeometry.h"

#include <unordered_map>
#include <unordered_set>

QString base1Pktnr;
QString base2Pktnr;

namespace {

// A station of -1000 or less: -1000 - station per cent of the base length.
constexpr double shareStation = -1000.0;

const ortotype *firstOrtoRef(const QString &pktnr)
{
    for (const ortotype *ref = ortoFirst; ref != nullptr; ref = ref->next)
        if (ref->pnr == pktnr)
            return ref;
    return nullptr;
}

}  // namespace

void ortoCoord(const QString &pktnr, double station, double offset, double &x, double &y, bool &ok)
{
    ok = false;
    const ortotype *ref = firstOrtoRef(pktnr);
    if (ref == nullptr)
        return;
    base1Pktnr = ref->pnr1;
    base2Pktnr = ref->pnr2;
    const punkttype *base1 = nullptr;
    const punkttype *base2 = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr && (base1 == nullptr || base2 == nullptr); p = p->next) {
        if (p->slettet != 0)
            continue;
        if (p->pktnr == base1Pktnr)
            base1 = p;
        if (p->pktnr == base2Pktnr)
            base2 = p;
    }
    if (base1 == nullptr || base2 == nullptr)
        return;
    if (station <= shareStation) {
        const double length = dist2D(base1->xp, base1->yp, base2->xp, base2->yp);
        station = length * (-(station - shareStation) / 100.0);
    }
    stationOffsetPkt(base1->xp, base1->yp, base2->xp, base2->yp, station, offset, x, y);
    ok = true;
}

QStringList ortoPointsWithoutBase()
{
    QStringList missing;
    const auto isLiveOrto = [](const punkttype *p) { return p->orto && p->slettet == 0; };
    bool anyOrto = false;
    for (const punkttype *p = pktFirst; p != nullptr && !anyOrto; p = p->next)
        anyOrto = isLiveOrto(p);
    if (!anyOrto)
        return missing;  // the common case costs one walk of the list, nothing more
    // Standard containers, not Qt's hashes: Qt grows its hash inside an
    // insertion that may not throw, so that where the memory runs out there
    // the program would end; these throw std::bad_alloc, which the
    // command's refusal takes.
    std::unordered_map<QString, const ortotype *> firstRefs;
    for (const ortotype *ref = ortoFirst; ref != nullptr; ref = ref->next)
        firstRefs.emplace(ref->pnr, ref);  // the first of a number stays
    std::unordered_set<QString> liveNumbers;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0)
            liveNumbers.insert(p->pktnr);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!isLiveOrto(p))
            continue;
        const auto found = firstRefs.find(p->pktnr);
        const ortotype *ref = found != firstRefs.end() ? found->second : nullptr;
        if (ref == nullptr || !liveNumbers.contains(ref->pnr1) || !liveNumbers.contains(ref->pnr2))
            missing << p->pktnr;
    }
    return missing;
}
