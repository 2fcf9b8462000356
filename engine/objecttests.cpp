#include "engine/objecttests.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/planegeometry.h"
#include "engine/spatialindex.h"
#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <vector>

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
    int running = 0, number = 0;
    return shownNumbersOf(vertex, running, number) ? number : 0;
}

namespace {

// The shown points of the records from `from` up to (not including) `to`,
// as one share of a walk: how many there are (up to and including target
// when the share holds it), how many objects those after the first begin,
// and the geometry code of the last. ended: the share reached `to` (or met
// target) before the list's end.
struct ShareCount {
    int shown = 0;
    int begun = 0;
    int lastGkod = gkOpenEnd;
    bool holdsTarget = false;
    bool ended = false;
};

ShareCount countShare(const punkttype *from, const punkttype *to, const punkttype *target)
{
    ShareCount share;
    for (const punkttype *p = from; p != to; p = p->next) {
        if (p == nullptr)
            return share;  // the list ended first: the marks no longer hold
        if (!drawnNow(p))
            continue;
        if (share.shown > 0 && endsObject(share.lastGkod))
            ++share.begun;
        ++share.shown;
        if (p == target) {
            share.holdsTarget = true;
            share.ended = true;
            return share;
        }
        share.lastGkod = p->gkod;
    }
    share.ended = true;
    return share;
}

// With fewer marks than this (a few hundred thousand records) a walk stays
// on one thread.
constexpr std::size_t sharedWalkFromMarks = 12;
constexpr unsigned maxWalkThreads = 4;

unsigned walkThreads()
{
    return std::min(platform::usableCpus(), maxWalkThreads);
}

// The shares between the marks, counted on several threads in list order
// (spreadOverThreads); once a share holds target, no later share is begun.
// False when the marks do not hold (a share did not end where the next
// begins).
bool countShares(const std::vector<punkttype *> &marks, const punkttype *target, unsigned threads,
                 std::vector<ShareCount> &shares)
{
    const std::size_t count = marks.size();
    shares.assign(count, ShareCount{});
    std::atomic<std::size_t> found{count};
    spreadOverThreads(count, threads, [&](std::size_t i) {
        if (i > found.load(std::memory_order_relaxed))
            return;
        // The first share begins at the head: points linked before the
        // first mark since belong to it.
        const punkttype *from = i == 0 ? pktFirst : marks[i];
        const punkttype *to = i + 1 < count ? marks[i + 1] : nullptr;
        shares[i] = countShare(from, to, target);
        if (shares[i].holdsTarget) {
            std::size_t seen = found.load(std::memory_order_relaxed);
            while (i < seen && !found.compare_exchange_weak(seen, i, std::memory_order_relaxed)) {
            }
        }
    });
    const std::size_t last = std::min(found.load(), count - 1);
    for (std::size_t i = 0; i <= last; ++i)
        if (!shares[i].ended)
            return false;
    return true;
}

}  // namespace

bool shownNumbersOf(const punkttype *target, int &running, int &objectNr)
{
    running = 0;
    objectNr = 0;
    const std::vector<punkttype *> &marks = documentListMarks();
    const unsigned threads = walkThreads();
    std::vector<ShareCount> shares;
    if (threads < 2 || marks.size() < sharedWalkFromMarks
        || !countShares(marks, target, threads, shares)) {
        shares.assign(1, countShare(pktFirst, nullptr, target));
    }
    int previous = gkOpenEnd;
    for (const ShareCount &share : shares) {
        if (share.shown > 0) {
            running += share.shown;
            objectNr += share.begun + (endsObject(previous) ? 1 : 0);
            if (share.holdsTarget)
                return true;
            previous = share.lastGkod;
        }
    }
    return false;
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
