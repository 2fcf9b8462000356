#include "engine/listhistory.h"

#include "core/codetable.h"
#include "core/records.h"
#include "engine/coderows.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/recordpool.h"
#include "platform/usablecpus.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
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

// Fields whose bytes are whole words, one after another from the first byte
// of the record (a point's): a record is then compared word by word, and
// the words that differ tell the fields that changed.
template <class T>
constexpr bool comparedByWords()
{
    if constexpr (Fields<T>::leadingBytes == 0 || Fields<T>::leadingBytes % 8 != 0 ||
                  Fields<T>::leadingBytes / 8 > 32) {
        return false;
    } else {
        std::size_t at = 0;
        for (const ComparedField &field : Fields<T>::list) {
            if (field.offset != at || field.size % 8 != 0)
                return false;
            at += field.size;
        }
        return at == Fields<T>::leadingBytes;
    }
}

// The words of each field (bit w for word w), for comparedByWords types.
template <class T>
constexpr auto wordsOfFields()
{
    std::array<std::uint32_t, Fields<T>::list.size()> words{};
    for (std::size_t i = 0; i < Fields<T>::list.size(); ++i)
        for (std::size_t w = Fields<T>::list[i].offset / 8; w < (Fields<T>::list[i].offset + Fields<T>::list[i].size) / 8;
             ++w)
            words[i] |= std::uint32_t(1) << w;
    return words;
}

template <class T>
FieldSet changedFields(const T &now, const std::byte *kept)
{
    if constexpr (comparedByWords<T>()) {
        constexpr std::size_t words = Fields<T>::leadingBytes / 8;
        constexpr auto fieldWords = wordsOfFields<T>();
        std::uint32_t differ = 0;
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t a, b;
            std::memcpy(&a, bytesOf(now) + w * 8, 8);
            std::memcpy(&b, kept + w * 8, 8);
            differ |= std::uint32_t(a != b) << w;
        }
        if (differ == 0)
            return 0;
        FieldSet changed = 0;
        for (std::size_t i = 0; i < fieldWords.size(); ++i)
            changed |= FieldSet((differ & fieldWords[i]) != 0) << i;
        return changed;
    }
    if constexpr (Fields<T>::leadingBytes > 0) {
        if (std::memcmp(bytesOf(now), kept, Fields<T>::leadingBytes) == 0)
            return 0;
    }
    FieldSet changed = 0;
    forEachField<T>([&](auto i) {
        constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
        if (std::memcmp(bytesOf(now) + field.offset, kept + field.offset, field.size) != 0)
            changed |= FieldSet(1) << i;
    });
    return changed;
}

// ComparedField i of a T copied from the bytes of one record (or mirror
// place) into another's (strings as strings).
template <class T, std::size_t I>
void copyField(const std::byte *from, std::byte *to)
{
    constexpr ComparedField field = Fields<T>::list[I];
    if constexpr (field.text)
        *reinterpret_cast<QString *>(to + field.offset) = *reinterpret_cast<const QString *>(from + field.offset);
    else
        std::memcpy(to + field.offset, from + field.offset, field.size);
}

// The fields in changed copied from one record (or mirror place) to another.
template <class T>
void copyFields(FieldSet changed, const std::byte *from, std::byte *to)
{
    forEachField<T>([&](auto i) {
        if (changed & (FieldSet(1) << i))
            copyField<T, decltype(i)::value>(from, to);
    });
}

// Bytes of a T that the mirror keeps: up to the end of its last compared
// field, in whole words. A point's compared fields are its leading bytes, so
// its mirror place is smaller than its record; the selection and what the
// redraw works out lie behind them and are not kept.
template <class T>
constexpr std::size_t mirrorBytes()
{
    std::size_t end = 0;
    for (const ComparedField &field : Fields<T>::list)
        end = std::max(end, field.offset + field.size);
    return (end + alignof(T) - 1) / alignof(T) * alignof(T);
}
static_assert(mirrorBytes<punkttype>() == punktComparedBytes);

// --- Work on several threads ---------------------------------------------

// Records per piece of work; a document below this stays on one thread.
constexpr std::size_t pieceSize = 32768;

// Threads of a comparison with the mirror: it only reads memory, which two
// threads keep busy; more only wait on each other when the machine is busy.
constexpr unsigned comparingThreads = 2;
// Copying records into the mirror counts string references as well: every
// processor helps.
const unsigned copyingThreads = platform::usableCpus();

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

// The compared fields of every record of a pool, each place mirrorBytes<T>()
// long and laid out as the record's leading bytes: the fields hold what the
// record's fields held (strings as strings); the bytes between them and
// behind the last are never read.
template <class T>
class Mirror {
public:
    Mirror() = default;
    ~Mirror() { clear(); }
    Mirror(const Mirror &) = delete;
    Mirror &operator=(const Mirror &) = delete;

    static constexpr std::size_t placeBytes = mirrorBytes<T>();

    std::size_t size() const { return m_size; }
    std::byte *operator[](std::size_t i) { return m_places + i * placeBytes; }

    void clear()
    {
        truncate(0);
        if (m_places != nullptr)
            freeRecordBlock(RecordBlock{m_places, m_bytes});
        m_places = nullptr;
        m_capacity = 0;
        m_bytes = 0;
    }

    void truncate(std::size_t n)
    {
        for (std::size_t i = n; i < m_size; ++i)
            destroy((*this)[i]);
        m_size = std::min(m_size, n);
    }

    // Room for n places; places from size() on are raw until grownTo.
    void reserve(std::size_t n)
    {
        if (n <= m_capacity)
            return;
        const std::size_t wanted = n + n / 16 + 1024;  // some growth without moving again
        const RecordBlock block = allocateRecordBlock(wanted * placeBytes);
        // Record blocks come marked unusable for AddressSanitizer; the
        // mirror builds its places anywhere in its own block.
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        auto *places = static_cast<std::byte *>(block.memory);
        for (std::size_t i = 0; i < m_size; ++i)
            move((*this)[i], places + i * placeBytes);
        if (m_places != nullptr)
            freeRecordBlock(RecordBlock{m_places, m_bytes});
        m_places = places;
        m_capacity = block.bytes / placeBytes;
        m_bytes = block.bytes;
    }
    // The compared fields of count records, side by side from records, into
    // the raw places from i on (size() <= i, i + count <= the reserved room).
    // Each copied string holds a reference, counted once per run of records
    // whose field refers to the same characters (the vertices of an object
    // share their code, most points their origin, and the numbers of a load
    // lie side by side in shared blocks): counted per record, the threads
    // that copy the pieces of a large document would all write the same few
    // counts, millions of times.
    void buildRun(std::size_t i, const T *records, std::size_t count)
    {
        forEachField<T>([&](auto f) {
            constexpr ComparedField field = Fields<T>::list[decltype(f)::value];
            if constexpr (field.text) {
                QArrayData *shared = nullptr;
                int references = 0;
                for (std::size_t k = 0; k < count; ++k) {
                    // The record's string is not changed: its pointers are
                    // only read.
                    QString::DataPointer &text = const_cast<QString *>(
                        reinterpret_cast<const QString *>(bytesOf(records[k]) + field.offset))->data_ptr();
                    if (text.d_ptr() != shared) {
                        addReferences(shared, references);
                        shared = text.d_ptr();
                        references = 0;
                    }
                    ++references;
                    // Adopts one of the references added for the run: the
                    // records hold theirs meanwhile, so none of these
                    // characters can go.
                    new ((*this)[i + k] + field.offset)
                        QString(QString::DataPointer(text.d_ptr(), text.data(), text.size));
                }
                addReferences(shared, references);
            } else {
                for (std::size_t k = 0; k < count; ++k)
                    std::memcpy((*this)[i + k] + field.offset, bytesOf(records[k]) + field.offset, field.size);
            }
        });
    }
    // The places up to n have been built.
    void grownTo(std::size_t n) { m_size = std::max(m_size, n); }

private:
    // references more for the characters of shared (none for no characters:
    // static texts count none).
    static void addReferences(QArrayData *shared, int references)
    {
        if (shared != nullptr && references > 0)
            shared->ref_.fetchAndAddOrdered(references);
    }
    static void destroy(std::byte *place)
    {
        forEachField<T>([&](auto f) {
            constexpr ComparedField field = Fields<T>::list[decltype(f)::value];
            if constexpr (field.text)
                reinterpret_cast<QString *>(place + field.offset)->~QString();
        });
    }
    // A built place into a raw one; from is raw afterwards.
    static void move(std::byte *from, std::byte *to)
    {
        forEachField<T>([&](auto f) {
            constexpr ComparedField field = Fields<T>::list[decltype(f)::value];
            if constexpr (field.text) {
                auto *text = reinterpret_cast<QString *>(from + field.offset);
                new (to + field.offset) QString(std::move(*text));
                text->~QString();
            } else {
                std::memcpy(to + field.offset, from + field.offset, field.size);
            }
        });
    }

    std::byte *m_places = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_bytes = 0;
};

// --- What turns one state into the state before it -------------------------

// The earlier values of a state are kept field by field, each in a slot of
// whole words, so that every value (strings too) lies where it may.
constexpr std::size_t slotBytes(std::size_t bytes) { return (bytes + 7) / 8 * 8; }

// Bytes of the slots of every compared field of a record: the most that a
// changed record keeps.
template <class T>
constexpr std::size_t valueBytes()
{
    std::size_t bytes = 0;
    for (const ComparedField &field : Fields<T>::list)
        bytes += slotBytes(field.size);
    return bytes;
}

// The fields that are strings.
template <class T>
constexpr FieldSet stringFields()
{
    FieldSet fields = 0;
    for (std::size_t i = 0; i < Fields<T>::list.size(); ++i)
        if (Fields<T>::list[i].text)
            fields |= FieldSet(1) << i;
    return fields;
}

// What the room laid out ahead holds per record (ListHistory::prepareRoom):
// for a point the slots of its position in the plane, what a command that
// moves every point keeps; nothing for the other kinds.
template <class T>
constexpr std::size_t roomBytesPerRecord()
{
    if constexpr (std::is_same_v<T, punkttype>)
        return slotBytes(sizeof(double)) * 2;
    else
        return 0;
}

std::size_t wholePages(std::size_t bytes) { return (bytes + sparsePageBytes - 1) / sparsePageBytes * sparsePageBytes; }

// Room for the earlier values of one state: a window per piece of the pool,
// each as large as the values of the piece's records with every field
// changed, reserved as address space only (SparseRoom). A piece writes its
// values from the start of its window, so that the pieces of a comparison
// need not know of each other; only the pages written are made. Each
// window remembers how far pages may have been made.
class ValueRoom {
public:
    ValueRoom() = default;
    ~ValueRoom() { release(); }
    ValueRoom(const ValueRoom &) = delete;
    ValueRoom &operator=(const ValueRoom &) = delete;
    ValueRoom(ValueRoom &&other) noexcept { *this = std::move(other); }
    ValueRoom &operator=(ValueRoom &&other) noexcept
    {
        if (this != &other) {
            release();
            m_room = std::exchange(other.m_room, SparseRoom{});
            m_windowBytes = std::exchange(other.m_windowBytes, 0);
            m_made = std::move(other.m_made);
            other.m_made.clear();
            m_counted = std::exchange(other.m_counted, 0);
        }
        return *this;
    }

    bool empty() const { return m_room.memory == nullptr; }
    std::size_t windows() const { return m_made.size(); }
    std::byte *window(std::size_t w) { return m_room.memory + w * m_windowBytes; }

    // Room for windows windows of windowBytes each; false when the system
    // has no more address space.
    bool reserve(std::size_t windows, std::size_t windowBytes)
    {
        release();
        m_room = reserveSparseRoom(windows * windowBytes);
        if (m_room.memory == nullptr)
            return false;
        m_windowBytes = windowBytes;
        m_made.assign(windows, 0);
        return true;
    }

    // Window w has had bytes written from its start (from any thread, one
    // thread per window).
    void written(std::size_t w, std::size_t bytes) { m_made[w] = std::max(m_made[w], wholePages(bytes)); }

    // Pages of window w beyond keep bytes go back to the system.
    void keepOnly(std::size_t w, std::size_t keep)
    {
        keep = wholePages(keep);
        if (m_made[w] > keep) {
            forgetSparsePages(window(w) + keep, m_made[w] - keep);
            m_made[w] = keep;
        }
    }

    // Lays out window w up to bytes; false where the system does not.
    bool layOut(std::size_t w, std::size_t bytes)
    {
        bytes = std::min(wholePages(bytes), m_windowBytes);
        if (m_made[w] >= bytes)
            return true;
        if (!layOutSparsePages(window(w) + m_made[w], bytes - m_made[w]))
            return false;
        m_made[w] = bytes;
        return true;
    }
    std::size_t made(std::size_t w) const { return m_made[w]; }

    // The pages made count as values in use (largeRecordBlockBytes) or
    // not, as the room belongs to a state or waits as the spare.
    void countInUse(bool inUse)
    {
        std::size_t made = 0;
        if (inUse)
            for (const std::size_t bytes : m_made)
                made += bytes;
        countSparseBytesInUse(std::ptrdiff_t(made) - std::ptrdiff_t(m_counted));
        m_counted = made;
    }

private:
    void release()
    {
        countInUse(false);
        releaseSparseRoom(m_room);
        m_room = SparseRoom{};
        m_made.clear();
        m_windowBytes = 0;
    }

    SparseRoom m_room;
    std::size_t m_windowBytes = 0;
    std::vector<std::size_t> m_made;  // bytes of each window whose pages may be made
    std::size_t m_counted = 0;        // bytes counted as in use
};

// The room that waits for the next state of each kind: the room of a state
// that was forgotten, or one laid out ahead while the program waits.
// Never destroyed: the history is a global of another file.
template <class T>
ValueRoom &spareValueRoom()
{
    static ValueRoom *const spare = new ValueRoom;
    return *spare;
}

// Records side by side whose same fields changed.
struct ChangeRun {
    std::uint32_t first;
    std::uint32_t count;
    FieldSet fields;
};

// What changed in one piece of the pool: runs of records, and their earlier
// values (in the piece's window, record after record, field after field).
// Each on a cache line of its own: the two threads that compare the pool
// add runs to neighbouring entries at once, a change apart when the
// changes are scattered.
struct alignas(64) PieceChanges {
    std::vector<ChangeRun> runs;
    std::size_t bytes = 0;
};

// What turns the records of one state into those of the state before it:
// per piece the records that differed, the fields that did, their values
// then, and how many records the pool had then. A command that moved every
// point keeps the coordinates it changed, nothing else. When a state is
// forgotten its room waits for the next one.
template <class T>
class Delta {
public:
    static constexpr std::size_t fieldCount = Fields<T>::list.size();
    static constexpr std::size_t windowBytes = pieceSize * valueBytes<T>();

    Delta() = default;
    ~Delta() { forget(); }
    Delta(const Delta &) = delete;
    Delta &operator=(const Delta &) = delete;

    std::vector<PieceChanges> pieces;
    ValueRoom room;
    std::size_t size = 0;

    // Room for the values of pieces pieces: the spare's when it has as many
    // windows, else a new one.
    void takeRoom(std::size_t count)
    {
        ValueRoom &spare = spareValueRoom<T>();
        if (!spare.empty() && spare.windows() >= count)
            room = std::move(spare);
        else if (!room.reserve(std::max<std::size_t>(count, 1), windowBytes))
            throw std::bad_alloc();
        pieces.assign(count, PieceChanges{});
    }

    // The pages beyond the values written go back, the rest counts as in
    // use.
    void keepWhatWasWritten()
    {
        for (std::size_t w = 0; w < room.windows(); ++w)
            room.keepOnly(w, w < pieces.size() ? pieces[w].bytes : 0);
        room.countInUse(true);
    }

    // Calls f(place, fields, values) for every record that changed, values
    // the slots of its fields, piece by piece on up to threads threads.
    template <class F>
    void forEachChanged(unsigned threads, F &&f)
    {
        spreadOverThreads(pieces.size(), threads, [&](std::size_t w) {
            std::byte *values = room.window(w);
            for (const ChangeRun &run : pieces[w].runs)
                for (std::size_t place = run.first; place < std::size_t(run.first) + run.count; ++place)
                    values = f(place, run.fields, values);
        });
    }

    // Forgets the values (strings are destroyed); the room waits for the
    // next state, rid of what the room laid out ahead does not need.
    void forget()
    {
        if (room.empty())
            return;
        constexpr FieldSet texts = stringFields<T>();
        if constexpr (texts != 0) {
            forEachChanged(1, [](std::size_t, FieldSet fields, std::byte *values) {
                forEachField<T>([&](auto i) {
                    if (!(fields & (FieldSet(1) << i)))
                        return;
                    constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
                    if constexpr (field.text)
                        std::destroy_at(reinterpret_cast<QString *>(values));
                    values += slotBytes(field.size);
                });
                return values;
            });
        }
        pieces.clear();
        room.countInUse(false);
        for (std::size_t w = 0; w < room.windows(); ++w)
            room.keepOnly(w, pieceSize * roomBytesPerRecord<T>());
        ValueRoom &spare = spareValueRoom<T>();
        if (spare.empty() || spare.windows() <= room.windows())
            spare = std::move(room);
        room = ValueRoom{};
        size = 0;
    }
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
                    copyFields<T>(fields, bytesOf(record), mirror[place]);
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
        const std::size_t end = mirror.size() + std::min(budget, pool.size() - mirror.size());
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
                copyFields<T>(fields, mirror[place], bytesOf(record));
            });
        });
    }

    // The mirror goes back to the state before (delta taken from it); the
    // delta is forgotten.
    void stepBack(Delta<T> &delta)
    {
        delta.forEachChanged(comparingThreads, [&](std::size_t place, FieldSet fields, std::byte *values) {
            std::byte *const kept = mirror[place];
            forEachField<T>([&](auto i) {
                if (!(fields & (FieldSet(1) << i)))
                    return;
                constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
                if constexpr (field.text)
                    *reinterpret_cast<QString *>(kept + field.offset) = std::move(*reinterpret_cast<QString *>(values));
                else
                    std::memcpy(kept + field.offset, values, field.size);
                values += slotBytes(field.size);
            });
            return values;
        });
        mirror.truncate(delta.size);
        delta.forget();
    }

    // While no state is held: lays out the spare room of this kind for the
    // next state (roomBytesPerRecord per record of the pool), at most budget
    // bytes. False once it is laid out, or where the system does not lay
    // out memory on request.
    bool prepareRoom(const RecordPool<T> &pool, std::size_t &budget)
    {
        if constexpr (roomBytesPerRecord<T>() == 0) {
            return false;
        } else {
            const std::vector<Run<T>> runs = runsOf(pool);
            if (runs.empty())
                return false;
            ValueRoom &spare = spareValueRoom<T>();
            if (spare.empty() || spare.windows() < runs.size()) {
                // Windows for the pool as it may grow a little.
                if (!spare.reserve(runs.size() + runs.size() / 16 + 1, Delta<T>::windowBytes))
                    return false;
            }
            for (std::size_t w = 0; w < runs.size(); ++w) {
                const std::size_t wanted = wholePages(runs[w].count * roomBytesPerRecord<T>());
                const std::size_t made = spare.made(w);
                if (made >= wanted)
                    continue;
                if (budget == 0)
                    return true;
                const std::size_t step = std::min(wanted - made, wholePages(budget));
                if (!spare.layOut(w, made + step))
                    return false;
                budget -= std::min(budget, step);
            }
            return false;
        }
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
            if (from < to)
                mirror.buildRun(from, run.records + (from - run.first), to - from);
        });
        mirror.grownTo(end);
    }

    // The records up to compared that differ from the mirror: their fields
    // that changed go from the mirror to delta and from the pool to the
    // mirror, in one pass over each piece, every piece into its own window
    // of delta's room.
    void compareInto(const std::vector<Run<T>> &runs, std::size_t compared, Delta<T> &delta)
    {
        const std::size_t pieces = std::size_t(
            std::find_if(runs.begin(), runs.end(), [compared](const Run<T> &run) { return run.first >= compared; }) -
            runs.begin());
        delta.size = compared;
        delta.takeRoom(pieces);
        spreadOverThreads(pieces, comparingThreads, [&](std::size_t w) {
            PieceChanges &changes = delta.pieces[w];
            std::byte *const start = delta.room.window(w);
            std::byte *values = start;
            std::size_t last = 0;
            forEachChange(runs[w], compared, mirror, [&](std::size_t place, const T &record, FieldSet fields) {
                if (!changes.runs.empty() && changes.runs.back().fields == fields && last + 1 == place)
                    ++changes.runs.back().count;
                else
                    changes.runs.push_back(ChangeRun{std::uint32_t(place), 1, fields});
                last = place;
                std::byte *const kept = mirror[place];
                forEachField<T>([&](auto i) {
                    if (!(fields & (FieldSet(1) << i)))
                        return;
                    constexpr ComparedField field = Fields<T>::list[decltype(i)::value];
                    if constexpr (field.text)
                        new (values) QString(std::move(*reinterpret_cast<QString *>(kept + field.offset)));
                    else
                        std::memcpy(values, kept + field.offset, field.size);
                    copyField<T, decltype(i)::value>(bytesOf(record), kept);
                    values += slotBytes(field.size);
                });
            });
            changes.bytes = std::size_t(values - start);
            delta.room.written(w, changes.bytes);
        });
        delta.keepWhatWasWritten();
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
        unsigned codeRows = 0;  // kodeTabLayout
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
    try {
        pushState();
    } catch (const std::bad_alloc &) {
        // A state taken in part would restore a document that never was.
        clear();
        throw;
    }
}

void ListHistory::pushState()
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
    state.codeRows = kodeTabLayout;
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
    const bool rowsMoved = state.codeRows != kodeTabLayout;
    m->popNewest();

    punkttype *before = nullptr;
    for (punkttype *p = pktFirst; p != nullptr; before = p, p = p->next) {
        p->prev = before;
        p->selected = false;
    }
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        t->selected = false;
    numSel = 0;
    // The code table is no part of a state: rows that moved since it was
    // taken moved the rows its records keep.
    if (rowsMoved)
        renewCodeRows();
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

bool ListHistory::prepareRoom(std::size_t bytes)
{
    return m->pkt.prepareRoom(pktPool(), bytes);
}

void ListHistory::clear()
{
    m->states.clear();
    m->pkt.clear();
    m->txt.clear();
    m->info.clear();
    m->orto.clear();
    // The rooms waiting for the next state were made for this document.
    spareValueRoom<punkttype>() = ValueRoom{};
    spareValueRoom<txt_type>() = ValueRoom{};
    spareValueRoom<infotype>() = ValueRoom{};
    spareValueRoom<ortotype>() = ValueRoom{};
}
