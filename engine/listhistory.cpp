#include "engine/listhistory.h"

#include "core/records.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/recordpool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// --- What a record is compared by ----------------------------------------

// One field (or a run of small fields side by side) that a state keeps: a
// state holds, per record that changed, the fields that changed and not the
// rest. Strings are kept as strings (they compare as the same string: data
// and size), everything else as its bytes.
struct ComparedField {
    std::size_t offset;
    std::size_t size;
    bool text;
};

#define QEL_FIELD(type, member) \
    ComparedField { offsetof(type, member), sizeof(type::member), std::is_same_v<decltype(type::member), QString> }

template <class T>
struct Fields;

template <>
struct Fields<punkttype> {
    // The numbers from codeTableIdx to plotramme lie side by side and are
    // kept as one field.
    static constexpr std::size_t numbers = offsetof(punkttype, codeTableIdx);
    static constexpr std::array list{
        QEL_FIELD(punkttype, pktnr), QEL_FIELD(punkttype, pkode), QEL_FIELD(punkttype, oprind),
        QEL_FIELD(punkttype, xp),    QEL_FIELD(punkttype, yp),    QEL_FIELD(punkttype, zp),
        QEL_FIELD(punkttype, info),  QEL_FIELD(punkttype, next),
        ComparedField{numbers, punktComparedBytes - numbers, false},
    };
    // The compared fields are the leading bytes of a point: an unchanged
    // point is told by one comparison of them.
    static constexpr std::size_t leadingBytes = punktComparedBytes;
};

template <>
struct Fields<txt_type> {
    static constexpr std::array list{
        QEL_FIELD(txt_type, pkode),   QEL_FIELD(txt_type, xp),     QEL_FIELD(txt_type, yp),
        QEL_FIELD(txt_type, zp),      QEL_FIELD(txt_type, pcolor), QEL_FIELD(txt_type, rot),
        QEL_FIELD(txt_type, size),    QEL_FIELD(txt_type, just),   QEL_FIELD(txt_type, textboks),
        QEL_FIELD(txt_type, codeTableIdx), QEL_FIELD(txt_type, txt), QEL_FIELD(txt_type, vis),
        QEL_FIELD(txt_type, plotramme), QEL_FIELD(txt_type, bloknr), QEL_FIELD(txt_type, quadniv),
        QEL_FIELD(txt_type, info),    QEL_FIELD(txt_type, font),   QEL_FIELD(txt_type, slettet),
        QEL_FIELD(txt_type, grp),     QEL_FIELD(txt_type, next),
    };
    static constexpr std::size_t leadingBytes = 0;
};

template <>
struct Fields<infotype> {
    static constexpr std::array list{
        QEL_FIELD(infotype, infoType),
        QEL_FIELD(infotype, info),
        QEL_FIELD(infotype, seqStart),
        QEL_FIELD(infotype, next),
    };
    static constexpr std::size_t leadingBytes = 0;
};

template <>
struct Fields<ortotype> {
    static constexpr std::array list{
        QEL_FIELD(ortotype, pnr1),
        QEL_FIELD(ortotype, pnr2),
        QEL_FIELD(ortotype, pnr),
        QEL_FIELD(ortotype, next),
    };
    static constexpr std::size_t leadingBytes = 0;
};

#undef QEL_FIELD

static_assert(std::is_standard_layout_v<txt_type> && std::is_standard_layout_v<infotype> &&
                  std::is_standard_layout_v<ortotype>,
              "fields are found by their offsets");
static_assert(Fields<punkttype>::numbers == offsetof(punkttype, next) + sizeof(punkttype *),
              "the fields of a point follow each other without a gap");

// Which fields of a record changed: bit i for field i.
using FieldSet = std::uint32_t;

template <class T, class F>
void forEachField(F &&f)
{
    constexpr auto &list = Fields<T>::list;
    static_assert(list.size() <= 32);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }(std::make_index_sequence<list.size()>{});
}

template <class T>
const std::byte *bytesOf(const T &record)
{
    return reinterpret_cast<const std::byte *>(&record);
}
template <class T>
std::byte *bytesOf(T &record)
{
    return reinterpret_cast<std::byte *>(&record);
}

template <class T>
FieldSet changedFields(const T &now, const T &kept)
{
    if constexpr (Fields<T>::leadingBytes > 0) {
        if (std::memcmp(&now, &kept, Fields<T>::leadingBytes) == 0)
            return 0;
    }
    FieldSet changed = 0;
    forEachField<T>([&](auto i) {
        constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
        if (std::memcmp(bytesOf(now) + field.offset, bytesOf(kept) + field.offset, field.size) != 0)
            changed |= FieldSet(1) << i;
    });
    return changed;
}

// ComparedField i of from copied into to (strings as strings).
template <class T, std::size_t I>
void copyField(const T &from, T &to)
{
    constexpr ComparedField field = Fields<T>::list[I];
    if constexpr (field.text)
        *reinterpret_cast<QString *>(bytesOf(to) + field.offset) =
            *reinterpret_cast<const QString *>(bytesOf(from) + field.offset);
    else
        std::memcpy(bytesOf(to) + field.offset, bytesOf(from) + field.offset, field.size);
}

// The fields in changed copied from one record to another.
template <class T>
void copyFields(FieldSet changed, const T &from, T &to)
{
    forEachField<T>([&](auto i) {
        if (changed & (FieldSet(1) << i))
            copyField<T, decltype(i)::value>(from, to);
    });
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

// --- What turns one state into the state before it -------------------------

// The earlier values of one field, one after another, in room made once for
// all of them; strings as strings.
class Column {
public:
    Column() = default;
    ~Column() { release(); }
    Column(const Column &) = delete;
    Column &operator=(const Column &) = delete;
    Column(Column &&other) noexcept { *this = std::move(other); }
    Column &operator=(Column &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, RecordBlock{});
            m_count = std::exchange(other.m_count, 0);
            m_size = other.m_size;
            m_text = other.m_text;
        }
        return *this;
    }

    void allocate(std::size_t count, const ComparedField &field)
    {
        release();
        if (count == 0)
            return;
        m_block = allocateRecordBlock(count * field.size);
        ASAN_UNPOISON_MEMORY_REGION(m_block.memory, m_block.bytes);
        m_count = count;
        m_size = field.size;
        m_text = field.text;
        if (m_text)
            for (std::size_t i = 0; i < m_count; ++i)
                new (slot(i)) QString();
    }
    std::byte *slot(std::size_t i) { return static_cast<std::byte *>(m_block.memory) + i * m_size; }

private:
    void release()
    {
        if (m_block.memory == nullptr)
            return;
        if (m_text)
            for (std::size_t i = 0; i < m_count; ++i)
                reinterpret_cast<QString *>(slot(i))->~QString();
        freeRecordBlock(m_block);
        m_block = RecordBlock{};
        m_count = 0;
    }

    RecordBlock m_block;
    std::size_t m_count = 0;
    std::size_t m_size = 0;
    bool m_text = false;
};

// Records side by side whose same fields changed.
struct ChangeRun {
    std::uint32_t first;
    std::uint32_t count;
    FieldSet fields;
};

// What turns the records of one state into those of the state before it:
// for each run of changed records the fields that differed, their values
// then (per field, in run order), and how many records the pool had then. A
// command that moved every point keeps the coordinates it changed, nothing
// else.
template <class T>
struct Delta {
    static constexpr std::size_t fieldCount = Fields<T>::list.size();
    std::vector<ChangeRun> runs;
    std::array<Column, fieldCount> columns;
    std::size_t size = 0;
};

// Calls f(place, record, fields) for every record of run from place first
// on (up to end, a pool place) whose compared fields differ from the
// mirror's.
template <class T, class F>
void forEachChange(const Run<T> &run, std::size_t end, Mirror<T> &mirror, F &&f)
{
    const std::size_t stop = std::min(run.first + run.count, end);
    for (std::size_t place = run.first; place < stop; ++place) {
        T &record = run.records[place - run.first];
        if (const FieldSet fields = changedFields(record, mirror[place]))
            f(place, record, fields);
    }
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

    // The mirror takes the pool's records; what it held before of the
    // fields that changed goes to delta (the state it stood for), unless
    // there is none.
    void take(const RecordPool<T> &pool, Delta<T> *delta)
    {
        if (!matches(pool))
            clear();
        const std::vector<Run<T>> runs = runsOf(pool);
        const std::size_t compared = mirror.size();
        if (delta != nullptr)
            compareInto(runs, compared, *delta);
        else
            spreadOverThreads(runs.size(), comparingThreads, [&](std::size_t r) {
                forEachChange(runs[r], compared, mirror, [&](std::size_t place, const T &record, FieldSet fields) {
                    copyFields(fields, record, mirror[place]);
                });
            });
        copyNew(runs, pool.size(), pool.size());
        poolGeneration = pool.generation();
        valid = true;
    }

    // Copies up to budget records that the mirror does not hold yet.
    // False once it holds them all.
    bool extend(const RecordPool<T> &pool, std::size_t &budget)
    {
        if (!matches(pool))
            clear();
        poolGeneration = pool.generation();
        valid = true;
        const std::size_t end = std::min(pool.size(), mirror.size() + budget);
        budget -= end - mirror.size();
        copyNew(runsOf(pool), end, pool.size());
        return mirror.size() < pool.size();
    }

    // The pool's records become the mirror's; records made after them go.
    void restore(RecordPool<T> &pool)
    {
        pool.truncate(mirror.size());
        const std::vector<Run<T>> runs = runsOf(pool);
        spreadOverThreads(runs.size(), comparingThreads, [&](std::size_t r) {
            forEachChange(runs[r], mirror.size(), mirror, [&](std::size_t place, T &record, FieldSet fields) {
                copyFields(fields, mirror[place], record);
            });
        });
    }

    // The mirror goes back to the state before (delta taken from it).
    void stepBack(Delta<T> &delta)
    {
        std::array<std::size_t, Delta<T>::fieldCount> used{};
        for (const ChangeRun &run : delta.runs)
            forEachField<T>([&](auto i) {
                if (!(run.fields & (FieldSet(1) << i)))
                    return;
                constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
                for (std::size_t place = run.first; place < run.first + run.count; ++place) {
                    std::byte *value = delta.columns[i].slot(used[i]++);
                    std::byte *kept = bytesOf(mirror[place]) + field.offset;
                    if constexpr (field.text)
                        *reinterpret_cast<QString *>(kept) = std::move(*reinterpret_cast<QString *>(value));
                    else
                        std::memcpy(kept, value, field.size);
                }
            });
        mirror.truncate(delta.size);
        delta = Delta<T>{};
    }

private:
    // Records from the mirror's size up to end copied into it, on several
    // threads only when there are many; room for total records.
    void copyNew(const std::vector<Run<T>> &runs, std::size_t end, std::size_t total)
    {
        const std::size_t old = mirror.size();
        if (end <= old)
            return;
        mirror.reserve(total);
        const auto firstNew = std::find_if(runs.begin(), runs.end(),
                                           [old](const Run<T> &run) { return run.first + run.count > old; });
        const std::size_t newRuns = std::size_t(runs.end() - firstNew);
        spreadOverThreads(newRuns, newRuns > 1 ? copyingThreads : 1, [&](std::size_t r) {
            const Run<T> &run = firstNew[std::ptrdiff_t(r)];
            const std::size_t from = std::max(old, run.first);
            const std::size_t to = std::min(end, run.first + run.count);
            for (std::size_t place = from; place < to; ++place)
                mirror.build(place, run.records[place - run.first]);
        });
        mirror.grownTo(end);
    }

    // The records up to compared that differ from the mirror: their fields
    // that changed go from the mirror to delta and from the pool to the
    // mirror. Counted first, so that delta's room is made once; each piece
    // remembers what changed (the places of a few changes, or the fields of
    // each record once there are many), so that it is compared once.
    void compareInto(const std::vector<Run<T>> &runs, std::size_t compared, Delta<T> &delta)
    {
        static constexpr std::size_t fewChanges = 1024;
        // Runs and values of each field: counted per piece, then where a
        // piece writes them.
        struct Room {
            std::size_t runs = 0;
            std::array<std::size_t, Delta<T>::fieldCount> values{};
        };
        struct Counts {
            Room room;
            std::size_t changes = 0;
            std::vector<std::pair<std::size_t, FieldSet>> few;  // while changes <= fewChanges
            std::vector<FieldSet> each;                         // per record of the piece, after
        };
        // A run of changes goes on while the next place changed the same
        // fields.
        struct Tail {
            std::size_t place = 0;
            FieldSet fields = 0;
            bool continues(std::size_t next, FieldSet changed) const { return fields == changed && place + 1 == next; }
        };
        std::vector<Counts> counts(runs.size());
        spreadOverThreads(runs.size(), comparingThreads, [&](std::size_t r) {
            Counts &c = counts[r];
            Tail tail;
            forEachChange(runs[r], compared, mirror, [&](std::size_t place, const T &, FieldSet fields) {
                if (!tail.continues(place, fields))
                    ++c.room.runs;
                tail = Tail{place, fields};
                for (std::size_t i = 0; i < Delta<T>::fieldCount; ++i)
                    c.room.values[i] += (fields >> i) & 1;
                if (++c.changes <= fewChanges) {
                    c.few.emplace_back(place, fields);
                    return;
                }
                if (c.each.empty()) {
                    c.each.resize(runs[r].count);
                    for (const auto &[at, changed] : c.few)
                        c.each[at - runs[r].first] = changed;
                }
                c.each[place - runs[r].first] = fields;
            });
        });

        // Where each piece writes: its runs and values follow those of the
        // pieces before it.
        std::vector<Room> starts(runs.size());
        Room total;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            starts[r] = total;
            total.runs += counts[r].room.runs;
            for (std::size_t i = 0; i < Delta<T>::fieldCount; ++i)
                total.values[i] += counts[r].room.values[i];
        }
        delta.size = compared;
        delta.runs.resize(total.runs);
        for (std::size_t i = 0; i < Delta<T>::fieldCount; ++i)
            delta.columns[i].allocate(total.values[i], Fields<T>::list[i]);
        if (total.runs == 0)
            return;

        spreadOverThreads(runs.size(), comparingThreads, [&](std::size_t r) {
            if (counts[r].changes == 0)
                return;
            Room at = starts[r];
            ChangeRun *current = nullptr;
            Tail tail;
            auto keep = [&](std::size_t place, const T &record, FieldSet fields) {
                if (current != nullptr && tail.continues(place, fields)) {
                    ++current->count;
                } else {
                    current = &delta.runs[at.runs++];
                    *current = ChangeRun{std::uint32_t(place), 1, fields};
                }
                tail = Tail{place, fields};
                T &kept = mirror[place];
                forEachField<T>([&](auto i) {
                    if (!(fields & (FieldSet(1) << i)))
                        return;
                    constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
                    std::byte *value = delta.columns[i].slot(at.values[i]++);
                    if constexpr (field.text)
                        *reinterpret_cast<QString *>(value) =
                            std::move(*reinterpret_cast<QString *>(bytesOf(kept) + field.offset));
                    else
                        std::memcpy(value, bytesOf(kept) + field.offset, field.size);
                    copyField<T, decltype(i)::value>(record, kept);
                });
            };
            const Run<T> &run = runs[r];
            if (counts[r].each.empty()) {
                for (const auto &[place, fields] : counts[r].few)
                    keep(place, run.records[place - run.first], fields);
            } else {
                const std::vector<FieldSet> &each = counts[r].each;
                for (std::size_t k = 0; k < each.size(); ++k)
                    if (each[k] != 0)
                        keep(run.first + k, run.records[k], each[k]);
            }
        });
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
    // held the mirrors simply take the document.
    Impl::State *before = m->states.empty() ? nullptr : &m->states.back();
    m->info.take(infoPool(), before ? &before->info : nullptr);
    m->orto.take(ortoPool(), before ? &before->orto : nullptr);
    m->pkt.take(pktPool(), before ? &before->pkt : nullptr);
    m->txt.take(txtPool(), before ? &before->txt : nullptr);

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

bool ListHistory::prepare(std::size_t records)
{
    if (!m->states.empty())
        return false;
    bool more = m->info.extend(infoPool(), records);
    more = m->orto.extend(ortoPool(), records) || more;
    more = m->txt.extend(txtPool(), records) || more;
    more = m->pkt.extend(pktPool(), records) || more;
    return more;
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
