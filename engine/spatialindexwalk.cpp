/*
 * Steps along the linked point list past points that are not live, to find live neighbours and
 * object starts.
 */
#include "engine/spatialindexwalk.h"

punkttype *spatial::liveBefore(const punkttype *p)
{
    punkttype *q = p->prev;
    while (q != nullptr && !isLivePoint(*q))
        q = q->prev;
    return q;
}

punkttype *spatial::liveAfter(const punkttype *p)
{
    punkttype *q = p->next;
    while (q != nullptr && !isLivePoint(*q))
        q = q->next;
    return q;
}

punkttype *spatial::objectStartOf(punkttype *p)
{
    punkttype *first = p;
    // The code of p itself is not tested, so an end vertex still finds its own object.
    for (punkttype *q = liveBefore(p); q != nullptr && !endsObject(q->gkod); q = liveBefore(q))
        first = q;
    return first;
}
