#pragma once
// The shown points counted along a pass over the list (ShownCounts,
// engine/spatialindex.h): one record at a time, forwards from the head or
// backwards from the tail, share by share between the list marks. Inline,
// as a pass counts every record.

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"

namespace spatial {

inline bool drawnNow(const punkttype *p) { return p->vis && p->scaleOK; }

// Counts p, met after the records of share that come before it.
inline void countForward(ShownShare &share, const punkttype *p)
{
    if (!drawnNow(p))
        return;
    if (share.shown > 0 && endsObject(share.lastGkod))
        ++share.begun;
    ++share.shown;
    share.lastGkod = p->gkod;
}

// Counts q, met before the records of share that come after it.
inline void countBackward(ShownShare &share, const punkttype *q)
{
    if (!drawnNow(q))
        return;
    if (share.shown == 0)
        share.lastGkod = q->gkod;
    else if (endsObject(q->gkod))
        ++share.begun;
    ++share.shown;
}

// The records of a followed by those of b as one share.
inline ShownShare joined(const ShownShare &a, const ShownShare &b)
{
    if (a.shown == 0)
        return b;
    if (b.shown == 0)
        return a;
    return ShownShare{a.shown + b.shown, a.begun + b.begun + (endsObject(a.lastGkod) ? 1 : 0), b.lastGkod};
}

// Counts with their marks and shares, and the marks sorted by address.
std::shared_ptr<const ShownCounts> shownCountsOf(std::vector<punkttype *> marks, std::vector<ShownShare> shares);

}  // namespace spatial
