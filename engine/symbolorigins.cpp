#include "engine/symbolorigins.h"

#include "core/pointcodes.h"
#include "core/symbolfiles.h"

#include <QHash>
#include <QPointF>

void symbOrigins()
{
    QHash<QString, QPointF> origins;
    for (const symbtype *v = symbFirst; v; v = v->next) {
        if (v->gkod != 0)
            continue;
        const QString code = baseKode(v->pkode);
        if (!origins.contains(code))
            origins.insert(code, QPointF(v->xp, v->yp));
    }
    for (symbtype *v = symbFirst; v; v = v->next) {
        const auto origin = origins.constFind(baseKode(v->pkode));
        if (origin == origins.constEnd())
            continue;
        v->xp -= origin->x();
        v->yp -= origin->y();
    }
}
