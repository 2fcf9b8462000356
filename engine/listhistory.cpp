#include "engine/listhistory.h"

#include "core/records.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// --- What counts as a change --------------------------------------------

bool same(const QString &a, const QString &b) { return a.constData() == b.constData() && a.size() == b.size(); }

// A point's compared fields lie side by side: one byte comparison. Strings
// compare as their data pointers and sizes, numbers bit for bit.
bool sameRecord(const punkttype &a, const punkttype &b)
{
    return std::memcmp(&a, &b, punktComparedBytes) == 0;
}

bool sameRecord(const txt_type &a, const txt_type &b)
{
    return same(a.pkode, b.pkode) && a.xp == b.xp && a.yp == b.yp && a.zp == b.zp && a.pcolor == b.pcolor &&
           a.rot == b.rot && a.size == b.size && a.just == b.just && a.textboks == b.textboks &&
           a.codeTableIdx == b.codeTableIdx && same(a.txt, b.txt) && a.vis == b.vis && a.plotramme == b.plotramme &&
           a.bloknr == b.bloknr && a.quadniv == b.quadniv && a.info == b.info && same(a.font, b.font) &&
           a.slettet == b.slettet && a.grp == b.grp && a.next == b.next;
}

bool sameRecord(const infotype &a, const infotype &b)
{
    return a.infoType == b.infoType && same(a.info, b.info) && a.seqStart == b.seqStart && a.next == b.next;
}

bool sameRecord(const ortotype &a, const ortotype &b)
{
    return same(a.pnr1, b.pnr1) && same(a.pnr2, b.pnr2) && same(a.pnr, b.pnr) && a.next == b.next;
}

// A kept copy is never selected.
void unselect(punkttype &p) { p.selected = false; }
void unselect(txt_type &t) { t.selected = false; }
void unselect(infotype &) {}
void unselect(ortotype &) {}

// --- Work on several threads ---------------------------------------------

// Records per piece of work; a document below this stays on one thread.
constexpr std::size_t pieceSize = 32768;

// Threads of a comparison with the mirror: it only reads memory, which two
// threads keep busy; more only wait on each other when the machine is busy.
constexpr unsigned comparingThreads = 2;
// Copying records into the mirror counts string references as well: every
// processor helps.
const unsigned copyingThreads = std::max(1u, std::thread::hardware_concurrency());

// piece(i) for i in [0, count), spread over at most maxThreads threads (the
// calling one among them); returns when all are done.
template <class F>
void forEachPiece(std::size_t count, unsigned maxThreads, F &&piece)
{
    const std::size_t threads = std::min<std::size_t>(count, maxThreads);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            piece(i);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
}

// A run of records of a pool that lie side by side, and the place of its
// first record in the pool.
template <class T>
struct Run {
    T *records;
    std::size_t first;
    std::size_t count;
};

template <class T>
std::vector<Run<T>> runsOf(const RecordPool<T> &pool)
{
    std::vector<Run<T>> runs;
    std::size_t place = 0;
    pool.forEachRun([&](T *records, std::size_t count) {
        for (std::size_t done = 0; done < count; done += pieceSize)
            runs.push_back(Run<T>{records + done, place + done, std::min(pieceSize, count - done)});
        place += count;
    });
    return runs;
}

// --- The newest state, one copy per pool place -----------------------------

template <class T>
class Mirror {
public:
    Mirror() = default;
    ~Mirror() { clear(); }
    Mirror(const Mirror &) = delete;
    Mirror &operator=(const Mirror &) = delete;

    std::size_t size() const { return m_size; }
    T &operator[](std::size_t i) { return m_records[i]; }

    void clear()
    {
        truncate(0);
        if (m_records != nullptr)
            freeRecordBlock(RecordBlock{m_records, m_bytes});
        m_records = nullptr;
        m_capacity = 0;
        m_bytes = 0;
    }

    void truncate(std::size_t n)
    {
        for (std::size_t i = n; i < m_size; ++i)
            m_records[i].~T();
        m_size = std::min(m_size, n);
    }

    // Room for n records; places from size() on are raw until grownTo.
    void reserve(std::size_t n)
    {
        if (n <= m_capacity)
            return;
        const std::size_t wanted = n + n / 16 + 1024;  // some growth without moving again
        const RecordBlock block = allocateRecordBlock(wanted * sizeof(T));
        // Record blocks come marked unusable for AddressSanitizer; the
        // mirror builds its records anywhere in its own block.
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        T *records = static_cast<T *>(block.memory);
        for (std::size_t i = 0; i < m_size; ++i) {
            new (records + i) T(std::move(m_records[i]));
            m_records[i].~T();
        }
        if (m_records != nullptr)
            freeRecordBlock(RecordBlock{m_records, m_bytes});
        m_records = records;
        m_capacity = block.bytes / sizeof(T);
        m_bytes = block.bytes;
    }
    // A copy of the record at raw place i (size() <= i < the reserved room).
    void build(std::size_t i, const T &record)
    {
        unselect(*new (m_records + i) T(record));
    }
    // The places up to n have been built.
    void grownTo(std::size_t n) { m_size = std::max(m_size, n); }

private:
    T *m_records = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_bytes = 0;
};

// What turns the records of one state into those of the state before it:
// the records that differed, as they were, and how many records the pool
// had then.
template <class T>
struct Delta {
    std::vector<std::pair<std::size_t, T>> records;
    std::size_t size = 0;
};

// The records of the pool (from place 0 up to the mirror's size) that
// differ from the mirror, in pool order.
template <class T>
std::vector<std::pair<std::size_t, T *>> changedRecords(const std::vector<Run<T>> &runs, Mirror<T> &mirror)
{
    std::vector<std::vector<std::pair<std::size_t, T *>>> found(runs.size());
    forEachPiece(runs.size(), comparingThreads, [&](std::size_t r) {
        const Run<T> &run = runs[r];
        const std::size_t end = std::min(run.count, mirror.size() > run.first ? mirror.size() - run.first : 0);
        for (std::size_t k = 0; k < end; ++k)
            if (!sameRecord(run.records[k], mirror[run.first + k]))
                found[r].emplace_back(run.first + k, run.records + k);
    });
    std::vector<std::pair<std::size_t, T *>> all;
    for (auto &part : found)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One list kind: its pool and the mirror of its records.
template <class T>
struct Track {
    Mirror<T> mirror;
    std::uint64_t poolGeneration = 0;
    bool valid = false;

    bool matches(const RecordPool<T> &pool) const
    {
        return valid && pool.generation() == poolGeneration && pool.size() >= mirror.size();
    }

    void clear()
    {
        mirror.clear();
        valid = false;
    }

    // The mirror takes the pool's records; what it held before of changed
    // records goes to delta (the state it stood for).
    void take(const RecordPool<T> &pool, Delta<T> &delta)
    {
        if (!matches(pool))
            clear();
        const std::vector<Run<T>> runs = runsOf(pool);
        delta.size = mirror.size();
        for (auto &[place, record] : changedRecords(runs, mirror)) {
            delta.records.emplace_back(place, std::move(mirror[place]));
            mirror[place] = *record;
            unselect(mirror[place]);
        }
        // Records made since: copied into the mirror's new places, on
        // several threads only when there are many.
        const std::size_t old = mirror.size();
        mirror.reserve(pool.size());
        const auto firstNew = std::find_if(runs.begin(), runs.end(),
                                           [old](const Run<T> &run) { return run.first + run.count > old; });
        const std::size_t newRuns = std::size_t(runs.end() - firstNew);
        forEachPiece(newRuns, newRuns > 1 ? copyingThreads : 1, [&](std::size_t r) {
            const Run<T> &run = firstNew[std::ptrdiff_t(r)];
            for (std::size_t k = old > run.first ? old - run.first : 0; k < run.count; ++k)
                mirror.build(run.first + k, run.records[k]);
        });
        mirror.grownTo(pool.size());
        poolGeneration = pool.generation();
        valid = true;
    }

    // The pool's records become the mirror's; records made after them go.
    void restore(RecordPool<T> &pool)
    {
        pool.truncate(mirror.size());
        for (auto &[place, record] : changedRecords(runsOf(pool), mirror))
            *record = mirror[place];
    }

    // The mirror goes back to the state before (delta taken from it).
    void stepBack(Delta<T> &delta)
    {
        for (auto &[place, record] : delta.records)
            mirror[place] = std::move(record);
        mirror.truncate(delta.size);
        delta = Delta<T>{};
    }
};

}  // namespace

struct ListHistory::Impl {
    // One state: where the lists began and ended, their counts, and what
    // turns the state after it into this one (empty for the newest, which
    // the mirrors hold).
    struct State {
        punkttype *pktFirst = nullptr, *pktLast = nullptr;
        txt_type *txtFirst = nullptr, *txtLast = nullptr;
        infotype *infoFirst = nullptr, *infoLast = nullptr;
        ortotype *ortoFirst = nullptr, *ortoLast = nullptr;
        int numPkt = 0, numTxt = 0, numOrto = 0, numInfo = 0;
        int deleteLevel = 0;
        unsigned generation = 0;
        Delta<punkttype> pkt;
        Delta<txt_type> txt;
        Delta<infotype> info;
        Delta<ortotype> orto;
    };

    Track<punkttype> pkt;
    Track<txt_type> txt;
    Track<infotype> info;
    Track<ortotype> orto;
    // Oldest first.
    std::deque<State> states;

    bool mirrorsMatch() const
    {
        return pkt.matches(pktPool()) && txt.matches(txtPool()) && info.matches(infoPool()) &&
               orto.matches(ortoPool());
    }

    // Forgets the newest state. The mirrors then stand for the state before
    // it; with none left they keep the document as it is, for the next push
    // to compare with.
    void popNewest()
    {
        states.pop_back();
        if (states.empty())
            return;
        State &newest = states.back();
        pkt.stepBack(newest.pkt);
        txt.stepBack(newest.txt);
        info.stepBack(newest.info);
        orto.stepBack(newest.orto);
    }
};

ListHistory::ListHistory() : m(std::make_unique<Impl>()) {}
ListHistory::~ListHistory() = default;

int ListHistory::size() const { return int(m->states.size()); }

bool ListHistory::sameDocument() const
{
    for (const Impl::State &state : m->states)
        if (state.generation != documentGeneration)
            return false;
    return m->states.empty() || m->mirrorsMatch();
}

void ListHistory::push()
{
    notePointListSnapshot();
    if (!sameDocument())
        clear();
    // What the mirrors held becomes the newest state's delta; with no state
    // held it is simply dropped.
    Impl::State scratch;
    Impl::State &before = m->states.empty() ? scratch : m->states.back();
    m->info.take(infoPool(), before.info);
    m->orto.take(ortoPool(), before.orto);
    m->pkt.take(pktPool(), before.pkt);
    m->txt.take(txtPool(), before.txt);

    Impl::State &state = m->states.emplace_back();
    state.pktFirst = pktFirst;
    state.pktLast = pktLast;
    state.txtFirst = txtFirst;
    state.txtLast = txtLast;
    state.infoFirst = infoFirst;
    state.infoLast = infoLast;
    state.ortoFirst = ortoFirst;
    state.ortoLast = ortoLast;
    state.numPkt = numPkt;
    state.numTxt = numTxt;
    state.numOrto = numOrto;
    state.numInfo = numInfo;
    state.deleteLevel = deleteLevel;
    state.generation = documentGeneration;
}

void ListHistory::restoreNewest()
{
    notePointListChanged();
    if (m->states.empty() || !sameDocument())
        return;
    clearWorkLine();  // its copies refer to records about to change
    m->pkt.restore(pktPool());
    m->txt.restore(txtPool());
    m->info.restore(infoPool());
    m->orto.restore(ortoPool());

    const Impl::State &state = m->states.back();
    pktFirst = state.pktFirst;
    pktLast = state.pktLast;
    txtFirst = state.txtFirst;
    txtLast = state.txtLast;
    infoFirst = state.infoFirst;
    infoLast = state.infoLast;
    ortoFirst = state.ortoFirst;
    ortoLast = state.ortoLast;
    numPkt = state.numPkt;
    numTxt = state.numTxt;
    numOrto = state.numOrto;
    numInfo = state.numInfo;
    deleteLevel = state.deleteLevel;
    m->popNewest();

    punkttype *before = nullptr;
    for (punkttype *p = pktFirst; p != nullptr; before = p, p = p->next) {
        p->prev = before;
        p->selected = false;
    }
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        t->selected = false;
    numSel = 0;
    dataChanged = true;
    invalidatePktnrIndex();
    resetListCursors();
}

void ListHistory::dropOldest()
{
    if (!m->states.empty())
        m->states.pop_front();
}

void ListHistory::dropNewest()
{
    if (!m->states.empty())
        m->popNewest();
}

void ListHistory::clear()
{
    m->states.clear();
    m->pkt.clear();
    m->txt.clear();
    m->info.clear();
    m->orto.clear();
}
