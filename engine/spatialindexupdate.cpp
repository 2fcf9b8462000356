// The spatial index brought up to the point list after any changes, with
// one pass over the list.
//
// The live points of the list are set beside the indexed points in order.
// A point the index holds with the same position and geometry code keeps
// its items; indexed points passed over left the list (or died), and their
// items go; a point that moved, changed code, is new or follows points that
// went, marks its surroundings for new items: from the start of its object
// to the first object end after it.
//
// In a long list a second thread reads the records of the list's tail, from
// the last one backwards, while this one takes the head and sets it beside
// the index (leadWithHelpers). The two take blocks of records in turn, each
// from its own end, until none is left: they meet where each has read as
// much as it managed, whatever each does per record and whenever the
// helper began (one that has not begun by the time the head is done reads
// nothing). The helper only reads the list; what it found (point, state,
// geometry code) is set beside the index here, after the head, in list
// order.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/spatialindexitems.h"
#include "engine/spatialindexwalk.h"
#include "engine/spatialindexorder.h"
#include "engine/spatialindexshown.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <vector>

namespace {

// How far a pass looks ahead among the indexed points for a point of the
// list before taking it as new: the points passed over left the list.
constexpr int lookAhead = 32;
// The walks from the head and from the tail take at most this many
// undeleted records at a time, and a list gives at least blocksAtLeast.
constexpr std::size_t maxWalkBlock = 4096;
constexpr std::size_t blocksAtLeast = 256;
// The helper keeps no more stretches of unchanged points than this; the
// visits take the points before the last one kept.
constexpr std::size_t maxStretches = 8192;

}  // namespace

class SpatialIndex::UpdatePass {
public:
    explicit UpdatePass(SpatialIndex &index)
        : m_index(index), m_end(index.m_walkedFrom), m_last(m_end != nullptr ? m_end->prev : pktLast),
          m_order(index, m_headSteps), m_at(m_order.first())
    {
    }

    // The items of the grid both walks looked at in its order.
    std::size_t steps() const { return m_headSteps + m_tail.steps; }

    // False when the index cannot follow the list (the caller builds it
    // again).
    bool run();

private:
    using Position = PointOrder::Position;

    // One live point of the list in order.
    bool visit(punkttype *p, std::uint64_t state, int gkod);
    // Follows a leading point the index holds as it is, or visits it.
    bool followOrVisit(punkttype *p, std::uint64_t state, int gkod);
    // The items of the marked run replaced, ranked up to high.
    bool replaceRun(std::uint64_t high);
    // The indexed points from at on up to (not including) item left the
    // list: their items go.
    void dropUpTo(const SpatialItem *item);

    // Whether a helper reads the tail: in a long list.
    void shareTail();
    // Takes the next block of m_walkBlock undeleted records for the walk
    // that asks; false when none is left.
    bool takeBlock();
    // On the helper: reads the tail, unless this thread took it or ended;
    // it stops at the next block once this thread ended.
    void helpWithTail(const std::stop_token &leadEnded);
    // Here, once the head is walked: reads the tail's own blocks where the
    // helper has not begun, or waits until it has read its blocks; false
    // when it threw.
    bool tailRead(const std::stop_token &helperFailed);
    // Reads the share from the last record backwards, up to the block
    // where stop is asked.
    void readTail(const std::stop_token &stop);
    // Keeps every listMarkStep-th record the head walk meets, and counts
    // the shown points between them.
    void markRecord(punkttype *q);
    // The head's undeleted records, while the helper reads the tail. p is
    // left at the first record not walked.
    bool walkHead(punkttype *&p);
    // From p on to the helper's first record (without a helper, to the
    // end of the list).
    bool walkToTail(punkttype *p);
    // The helper's points in list order, up to where the rest are the
    // indexed points as they were (restUnchanged).
    bool setTailBeside(bool &restUnchanged);
    // The last marked run replaced, and the indexed points after the list's
    // last point dropped.
    bool closeEnd();
    // A stretch of the helper's points as indexed, in order and unchanged:
    // m_tailPoints[lo, hi), the first the list's last. From its last object
    // on (the first point of the last object whose points are all in the
    // stretch, its place in the order, and the Point item of the point
    // before it), the visits have work again; before it, none. atEnd: lo
    // is 0 and the first is the last indexed point, so that nothing follows
    // the stretch in the list or in the index.
    struct Stretch {
        std::size_t lo = 0, hi = 0;
        bool atEnd = false;
        std::size_t lastObject = 0;
        Position lastObjectAt;
        const SpatialItem *beforeLastObject = nullptr;
    };
    // From a point of the stretch at the visits, on to the first point of
    // its last object, as if the points between were followed.
    void skipToLastObject(const Stretch &stretch);

    // What both threads read. The head's own state begins on a cache line
    // of its own, as does the helper's below: the two write a record's
    // worth of state on every record they meet, and a line they shared
    // would pass between the cores each time.
    SpatialIndex &m_index;
    // The part of the list the pass follows: up to m_end (the end the
    // questions walk, or nil), from m_last backwards.
    punkttype *const m_end;
    punkttype *const m_last;
    // What the head's walks looked at in the index's order, on a line of
    // its own: the head counts there at every point.
    alignas(64) std::size_t m_headSteps = 0;
    const PointOrder m_order;
    alignas(64) Position m_at;

    // The live points from the start of the current object (or marked run) on.
    std::vector<Held> m_run;
    const SpatialItem *m_beforeRun = nullptr;  // the items of the live point before run
    int m_lastGkod = gkLonePoint;              // the geometry code of run's last point
    bool m_marked = false, m_openAfterChange = false;
    std::size_t m_changes = 0;

    // Leading points as the index holds them, in its order, need no visit:
    // they are followed, keeping where their last object began, up to the
    // first point that is not; the visits then begin at the start of the
    // object that point belongs to or follows.
    struct Lead {
        bool on = true;
        Position objectAt;                           // the object's first point in the order
        punkttype *objectStart = nullptr;            // and in the list
        const SpatialItem *beforeObject = nullptr;  // the items of the live point before it
        const SpatialItem *last = nullptr;          // the items of the last point followed
        int lastGkod = gkOpenEnd;
    } m_lead;

    std::size_t m_records = 0;  // walked by this thread, for the marks
    std::vector<ShownShare> m_headShares;  // one a mark of this thread but its last
    ShownShare m_headShare;                // from its last mark on

    // The helper's share: as many blocks of undeleted records (numPkt counts
    // them) from the tail as it takes, the first ones always its own, at
    // most as many as its buffers hold (laid out by build). As it reads, it
    // sets its points beside the indexed points from the last one
    // backwards: a point that is the indexed point before the last one met,
    // or a few before it (those between left the list), as it was, is
    // unchanged; one moved or recoded in place is not, but the setting goes
    // on from its indexed point; one not found is new. The unchanged points
    // in order make stretches that need no visit here once the visits have
    // come to them with nothing left open, but for the points of their last
    // object. Points appended after the last indexed one (a file added to
    // the document) are passed over until it is met.
    bool m_twoWalks = false;
    std::size_t m_walkBlock = 1;
    std::size_t m_tailOwn = 0;  // undeleted records of the tail's own blocks
    // The blocks neither walk has taken, on a cache line of its own.
    alignas(64) std::atomic<std::size_t> m_blocksLeft{0};
    struct alignas(64) TailRead {
        std::size_t count = 0;         // points in m_tailPoints
        punkttype *front = nullptr;    // the first record of the share (nil: none)
        std::vector<Stretch> stretches;  // by lo
        std::vector<punkttype *> marks;
        // From each mark of the helper up to the one after it (the first
        // from the last record), and from its first record up to its
        // first mark.
        std::vector<ShownShare> shares;
        ShownShare beforeMarks;
        std::size_t steps = 0;  // what its walk looked at in the index's order
    } m_tail;
    // Who reads the tail: the helper takes it as it begins, this thread
    // where the helper has not by the time the head is done.
    enum class TailState { Untaken, Taken, Read };
    TailState m_tailState = TailState::Untaken;
    std::mutex m_tailMutex;
    std::condition_variable_any m_tailDone;
};

bool SpatialIndex::update()
{
    // Each live point of the list the index does not hold takes an item of
    // its own beside the grid: where more of them came than fit (a delete
    // of most of the document taken back), the pass that would find that
    // out on its way is spared. Orto points are not indexed; those numPkt
    // counts are at most numOrto.
    const std::size_t listed = std::size_t(std::max(numPkt - numOrto, 0));
    const std::size_t live = listed - std::min(listed, m_walkedPoints);
    if (live > m_heldPoints && live - m_heldPoints > roomBeside())
        return false;
    UpdatePass pass(*this);
    const bool followed = pass.run();
    m_orderSteps += pass.steps();
    if (!followed)
        return false;
    settleBeside();
    return true;
}

bool SpatialIndex::UpdatePass::run()
{
    shareTail();
    m_index.m_marks.clear();
    punkttype *p = pktFirst;
    bool headWalked = true;
    if (m_twoWalks) {
        // What the helper threw (no memory for its marks) comes out here.
        leadWithHelpers(
            2, [&](std::size_t, const std::stop_token &helperFailed) { headWalked = walkHead(p) && tailRead(helperFailed); },
            [&](std::size_t, const std::stop_token &leadEnded) { helpWithTail(leadEnded); });
    }
    if (!headWalked || !walkToTail(p))
        return false;
    // The first mark is the head, where this thread began.
    const bool headMarked = !m_index.m_marks.empty();
    m_index.m_marks.insert(m_index.m_marks.end(), m_tail.marks.rbegin(), m_tail.marks.rend());
    if (headMarked) {
        // The share where the two walks met is counted by both.
        m_headShares.push_back(spatial::joined(m_headShare, m_tail.beforeMarks));
        m_headShares.insert(m_headShares.end(), m_tail.shares.rbegin(), m_tail.shares.rend());
        m_index.m_shown = spatial::shownCountsOf(m_index.m_marks, std::move(m_headShares));
    }
    bool restUnchanged = false;
    if (!setTailBeside(restUnchanged))
        return false;
    return restUnchanged || closeEnd();
}

bool SpatialIndex::UpdatePass::replaceRun(std::uint64_t high)
{
    return m_index.replaceItems(m_run, m_beforeRun == nullptr ? 0 : m_index.lastRankOf(m_beforeRun), high);
}

void SpatialIndex::UpdatePass::dropUpTo(const SpatialItem *item)
{
    for (; m_order.item(m_at) != item; m_order.next(m_at))
        m_index.forItemsOf(m_order.item(m_at), [this](const SpatialItem &gone) { m_index.markStale(gone); });
}

bool SpatialIndex::UpdatePass::visit(punkttype *p, std::uint64_t state, int gkod)
{
    Held held{p, nullptr};
    bool changed = true;
    // Most points are the next indexed point, as they were.
    if (const SpatialItem *next = m_order.item(m_at); next != nullptr && next->end == p) {
        held.items = next;
        changed = m_order.state(m_at) != state;
        m_order.next(m_at);
    } else if (m_order.holds(p)) {
        Position probe = m_at;
        for (int k = 0; k <= lookAhead; ++k) {
            const SpatialItem *item = m_order.item(probe);
            if (item == nullptr)
                break;
            if (item->end == p) {
                const bool went = m_order.item(m_at) != item;
                dropUpTo(item);
                held.items = item;
                changed = went || m_order.state(m_at) != state;
                m_order.next(m_at);
                break;
            }
            m_order.next(probe);
        }
    }

    const bool beginsObject = m_run.empty() || endsObject(m_lastGkod);
    if (beginsObject && !m_openAfterChange) {
        // The run before p is complete.
        if (m_marked && !changed) {
            if (!replaceRun(m_index.rankOf(*held.items)))
                return false;
            m_marked = false;
        }
        if (!m_marked) {
            if (!m_run.empty())
                m_beforeRun = m_run.back().items;
            m_run.clear();
        }
    }
    m_run.push_back(held);
    m_lastGkod = gkod;
    if (changed) {
        // Each changed point has an item of its own beside the grid.
        if (++m_changes > m_index.roomBeside())
            return false;
        m_marked = true;
        m_openAfterChange = true;
    } else if (m_openAfterChange && endsObject(gkod)) {
        m_openAfterChange = false;
    }
    return true;
}

bool SpatialIndex::UpdatePass::followOrVisit(punkttype *p, std::uint64_t state, int gkod)
{
    if (m_lead.on) {
        if (const SpatialItem *next = m_order.item(m_at);
            next != nullptr && next->end == p && m_order.state(m_at) == state) {
            if (endsObject(m_lead.lastGkod)) {
                m_lead.objectStart = p;
                m_lead.objectAt = m_at;
                m_lead.beforeObject = m_lead.last;
            }
            m_lead.last = next;
            m_lead.lastGkod = gkod;
            m_order.next(m_at);
            return true;
        }
        m_lead.on = false;
        if (m_lead.objectStart != nullptr) {
            m_at = m_lead.objectAt;
            m_beforeRun = m_lead.beforeObject;
            for (punkttype *q = m_lead.objectStart; q != p; q = q->next)
                if (isLivePoint(*q) && !visit(q, spatial::pointState(q), q->gkod))
                    return false;
        }
    }
    return visit(p, state, gkod);
}

void SpatialIndex::UpdatePass::shareTail()
{
    m_index.m_shown.reset();
    const std::size_t points = std::size_t(numPkt) - std::min(std::size_t(numPkt), m_index.m_walkedPoints);
    m_walkBlock = std::clamp<std::size_t>(points / blocksAtLeast, 1, maxWalkBlock);
    const std::size_t blocks = points / m_walkBlock;
    m_twoWalks = points >= m_index.m_twoThreadsFrom && m_index.m_tailPoints.size() >= m_walkBlock && blocks > 0;
    // The tail's first eighth is its own, read here where the helper does
    // not begin.
    const std::size_t own = std::min(std::max<std::size_t>(blocks / 8, 1), m_index.m_tailPoints.size() / m_walkBlock);
    m_tailOwn = own * m_walkBlock;
    m_blocksLeft.store(m_twoWalks ? blocks - own : 0, std::memory_order_relaxed);
}

bool SpatialIndex::UpdatePass::takeBlock()
{
    std::size_t left = m_blocksLeft.load(std::memory_order_relaxed);
    while (left > 0 && !m_blocksLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left > 0;
}

void SpatialIndex::UpdatePass::helpWithTail(const std::stop_token &leadEnded)
{
    {
        const std::lock_guard lock(m_tailMutex);
        if (m_tailState != TailState::Untaken || leadEnded.stop_requested())
            return;
        m_tailState = TailState::Taken;
    }
    readTail(leadEnded);
    {
        const std::lock_guard lock(m_tailMutex);
        m_tailState = TailState::Read;
    }
    m_tailDone.notify_all();
}

bool SpatialIndex::UpdatePass::tailRead(const std::stop_token &helperFailed)
{
    std::unique_lock lock(m_tailMutex);
    if (m_tailState == TailState::Untaken) {
        m_tailState = TailState::Taken;
        lock.unlock();
        readTail(std::stop_token());
        return true;
    }
    return m_tailDone.wait(lock, helperFailed, [this] { return m_tailState == TailState::Read; });
}

void SpatialIndex::UpdatePass::readTail(const std::stop_token &stop)
{
    using spatial::listMarkStep;
    // Counted here and handed over at the end: the head writes its own
    // state meanwhile.
    const std::size_t room = m_index.m_tailPoints.size(), block = m_walkBlock;
    const PointOrder order(m_order, m_tail.steps);
    TailPoint *const points = m_index.m_tailPoints.data();
    std::int8_t *const codes = m_index.m_tailCodes.data();
    std::size_t undeleted = 0, taken = m_tailOwn, n = 0, records = 0;
    punkttype *front = nullptr;
    // The indexed point met last; until the last indexed point is met, only
    // it is looked for.
    Position at = order.end();
    Position last = at;
    const SpatialItem *lastItem = order.previous(last) ? order.item(last) : nullptr;
    bool seeking = lastItem != nullptr;
    std::vector<Stretch> &stretches = m_tail.stretches;
    bool extending = false, inLastObject = false;
    ShownShare shown;
    for (punkttype *q = m_last; q != nullptr; q = q->prev) {
        if (undeleted == taken) {
            // The lead ended without the tail (the index is built anew):
            // what is left is not read.
            if (n + block > room || stop.stop_requested() || !takeBlock())
                break;
            taken += block;
        }
        spatial::countBackward(shown, q);
        if (isLivePoint(*q)) {
            const std::uint64_t state = spatial::pointState(q);
            points[n] = TailPoint{q, state};
            codes[n] = q->gkod;
            ++n;
            // Where q is indexed, before at, and whether right before it.
            bool found = false, next = false;
            if (seeking) {
                found = next = q == lastItem->end;
                if (found) {
                    seeking = false;
                    at = last;
                }
            } else {
                // The indexed point right before the one met last, or, where
                // the index holds q at all, one a few before it.
                Position probe = at;
                for (int k = 0; k <= lookAhead && order.previous(probe); ++k) {
                    if (order.item(probe)->end == q) {
                        found = true;
                        next = k == 0;
                        at = probe;
                        break;
                    }
                    if (k == 0 && !order.holds(q))
                        break;
                }
            }
            const bool same = found && order.state(at) == state;
            if (same && next && extending) {
                Stretch &stretch = stretches.back();
                stretch.hi = n;
                if (inLastObject && endsObject(q->gkod)) {
                    inLastObject = false;
                    stretch.beforeLastObject = order.item(at);
                } else if (inLastObject) {
                    stretch.lastObject = n - 1;
                    stretch.lastObjectAt = at;
                }
            } else if (same && stretches.size() < maxStretches) {
                stretches.push_back(Stretch{n - 1, n, n == 1 && order.item(at) == lastItem, n - 1, at, nullptr});
                extending = inLastObject = true;
            } else {
                extending = false;
            }
        }
        if (q->slettet == 0)
            ++undeleted;
        if (++records % listMarkStep == 0) {
            m_tail.marks.push_back(q);
            m_tail.shares.push_back(shown);
            shown = ShownShare{};
        }
        front = q;
    }
    m_tail.beforeMarks = shown;
    m_tail.count = n;
    m_tail.front = front;
}

void SpatialIndex::UpdatePass::markRecord(punkttype *q)
{
    if (m_records++ % spatial::listMarkStep == 0) {
        if (!m_index.m_marks.empty()) {
            m_headShares.push_back(m_headShare);
            m_headShare = ShownShare{};
        }
        m_index.m_marks.push_back(q);
    }
    spatial::countForward(m_headShare, q);
}

bool SpatialIndex::UpdatePass::walkHead(punkttype *&p)
{
    for (std::size_t undeleted = 0, taken = 0; p != m_end; p = p->next) {
        if (undeleted == taken) {
            if (!takeBlock())
                break;
            taken += m_walkBlock;
        }
        markRecord(p);
        if (isLivePoint(*p) && !followOrVisit(p, spatial::pointState(p), p->gkod))
            return false;
        if (p->slettet == 0)
            ++undeleted;
    }
    return true;
}

// The records between the two walks: deleted ones, and the undeleted ones
// short of a block. A count of points that does not match the list shows
// here, when the head ran past the helper's first record: the index is
// built anew.
bool SpatialIndex::UpdatePass::walkToTail(punkttype *p)
{
    punkttype *const to = m_tail.front != nullptr ? m_tail.front : m_end;
    for (; p != to; p = p->next) {
        if (p == m_end)
            return false;
        markRecord(p);
        if (isLivePoint(*p) && !followOrVisit(p, spatial::pointState(p), p->gkod))
            return false;
    }
    return true;
}

// Once the visits, with nothing left open, stand at the indexed point that
// is the next one of the helper's unchanged tail, the rest are the indexed
// points as they were, in order. That need not be the first of them: after
// points that went just before it, the visit of the first steps over their
// items, and the run it opens is closed a few points on.
bool SpatialIndex::UpdatePass::setTailBeside(bool &restUnchanged)
{
    const std::vector<TailPoint> &points = m_index.m_tailPoints;
    const std::vector<Stretch> &stretches = m_tail.stretches;
    std::size_t s = stretches.size();  // stretches[s - 1] is the one at k, if any
    for (std::size_t k = m_tail.count; k-- > 0;) {
        while (s > 0 && stretches[s - 1].lo > k)
            --s;
        if (s > 0 && k < stretches[s - 1].hi && !m_marked && !m_openAfterChange) {
            const Stretch &stretch = stretches[s - 1];
            const SpatialItem *next = m_order.item(m_at);
            if (next != nullptr && next->end == points[k].point && m_order.state(m_at) == points[k].state) {
                if (stretch.atEnd) {
                    restUnchanged = true;
                    return true;
                }
                if (stretch.beforeLastObject != nullptr && k > stretch.lastObject) {
                    skipToLastObject(stretch);
                    k = stretch.lastObject + 1;  // the loop goes on at lastObject
                    continue;
                }
            }
        }
        if (!followOrVisit(points[k].point, points[k].state, m_index.m_tailCodes[k]))
            return false;
    }
    return true;
}

void SpatialIndex::UpdatePass::skipToLastObject(const Stretch &stretch)
{
    const std::size_t before = stretch.lastObject + 1;
    const int gkod = m_index.m_tailCodes[before];
    m_at = stretch.lastObjectAt;
    if (m_lead.on) {
        m_lead.last = stretch.beforeLastObject;
        m_lead.lastGkod = gkod;
    } else {
        m_run.assign(1, Held{m_index.m_tailPoints[before].point, stretch.beforeLastObject});
        m_lastGkod = gkod;
    }
}

bool SpatialIndex::UpdatePass::closeEnd()
{
    if (m_marked && !replaceRun(~std::uint64_t(0) >> 1))
        return false;
    dropUpTo(nullptr);
    return true;
}
