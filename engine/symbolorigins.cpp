#include "engine/symbolorigins.h"

#include "core/pointcodes.h"
#include "core/symbolfiles.h"

#include <QPointF>

#include <unordered_map>

void symbOrigins()
{
    // A standard map, not a QHash: Qt grows its hash inside an insertion
    // that may not throw, so that where the memory runs out there the
    // program would end; this one throws std::bad_alloc.
    std::unordered_map<QString, QPointF> origins;
    for (const symbtype *v = symbFirst; v; v = v->next) {
        if (v->gkod != 0)
            continue;
        origins.emplace(baseKode(v->pkode), QPointF(v->xp, v->yp));  // the first of a code stays
    }
    for (symbtype *v = symbFirst; v; v = v->next) {
        const auto origin = origins.find(baseKode(v->pkode));
        if (origin == origins.end())
            continue;
        v->xp -= origin->second.x();
        v->yp -= origin->second.y();
    }
}
