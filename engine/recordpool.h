#pragma once
// Storage for the records of the document lists. Records are made one by one
// but live in large blocks, so that a million points load without a million
// heap calls and free in one go when their list is cleared. A record stays
// where it was made until the whole pool is cleared (or cut back to fewer
// records than were made before it): pointers to it never move. The pool
// knows nothing of the links between its records.
//
// In an AddressSanitizer build the bytes of a block that hold no record yet,
// and whole blocks once their records are destroyed, are marked unusable, so
// that a record used after its pool was cleared is reported at once.

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

// Raw memory for records: at least the bytes asked for; bytes tells how
// many the block really holds. Large blocks freed are kept for a while for
// the next large request (most of all the next undo snapshot). A kept block
// more than twice as large as a request is not spent on it, but one of 32
// MB and more (a command's worth of records, not the next block of a
// growing list) gets its first part, and the rest stays kept. A block
// comes marked unusable for AddressSanitizer; the pool opens each record's
// bytes as it makes the record.
struct RecordBlock {
    void *memory = nullptr;
    std::size_t bytes = 0;
};
RecordBlock allocateRecordBlock(std::size_t bytes);
// A large block freed right beside a kept one joins it: the parts of a
// block cut in two (cutRecordBlock) come together again, freed in either
// order, and the next request may take them as one.
void freeRecordBlock(const RecordBlock &block);
// Cuts the first bytes (rounded up to whole huge pages) off a block as a
// block of their own; the rest stays in block. Each part is handed on and
// freed alone. Nothing is cut (an empty block comes back, block as it was)
// where either part would be less than a command's worth (32 MB).
RecordBlock cutRecordBlock(RecordBlock &block, std::size_t bytes);
// Bytes of the blocks in use now that were taken straight from the system
// (32 MB and more), and the pages of sparse rooms in use: they are not part
// of the heap that the C library counts. Spares and the block laid out
// ahead are not in use.
std::size_t largeRecordBlockBytes();
// Bytes of the large blocks kept for the next requests (spares), those
// being laid out ahead not counted.
std::size_t spareRecordBlockBytes();
// Gives the kept blocks back to the system (a new document begins), and
// the one being laid out ahead.
void releaseSpareRecordBlocks();
// Lays out ahead, while the program waits for the user, one spare block of
// at least bytes for the next large request (a command that makes about as
// many records as the document holds: a copy of everything selected, the
// contours of a whole surface), so that the command does not wait for the
// system to clear fresh memory page by page. Each call lays out at most
// sliceBytes more; true while some are left. Nothing to do when a spare of
// that size (and at most twice as large) is kept already; every other spare
// goes back, so that the memory kept is the room asked for. bytes 0 gives
// every spare back. Nothing at all while spares are kept for a load
// (SpareRecordBlocksKept). The block counts as a spare once laid out
// completely, and is then given back like any other.
bool prepareSpareRecordBlock(std::size_t bytes, std::size_t sliceBytes);
// While one lives, every large block freed is kept, not only the last few,
// and releaseSpareRecordBlocks waits until the last one ends. A load in
// place of the document then makes its records in the blocks of the records
// it replaces, instead of in memory fresh from the system, which the system
// must first clear page by page. When the last one ends, the blocks not
// taken again go back (all of them when a release was asked for meanwhile,
// else all but the last few).
class SpareRecordBlocksKept {
public:
    SpareRecordBlocksKept();
    ~SpareRecordBlocksKept();
    SpareRecordBlocksKept(const SpareRecordBlocksKept &) = delete;
    SpareRecordBlocksKept &operator=(const SpareRecordBlocksKept &) = delete;
};
// Has the system lay out the pages of memory that records are about to be
// made in, now and on several threads, instead of one page fault at a time
// as the records are made on one (fresh memory is cleared page by page,
// and under a virtual machine may first have to be fetched from the host).
// Pages already laid out cost next to nothing. The whole huge pages inside
// are asked for as huge pages (platform::adviseHugePages), also where the
// range is too small to be laid out at once. A hint: nothing happens where
// the system does not offer it.
void layOutRecordMemory(void *memory, std::size_t bytes);
// The same on the calling thread alone: for a thread that lays out room
// ahead while another does the work it is for, which the threads of
// layOutRecordMemory would crowd off a machine of few processors.
void layOutRecordMemoryHere(void *memory, std::size_t bytes);
// Address space reserved for values written sparsely (the earlier values
// that an undo level keeps, engine/listhistory.cpp): nothing is made until
// written, a page at a time, so that a room as large as the most a piece of
// work could write costs only what it does write. Null memory when the
// system has no more address space.
struct SparseRoom {
    std::byte *memory = nullptr;
    std::size_t bytes = 0;
};
SparseRoom reserveSparseRoom(std::size_t bytes);
void releaseSparseRoom(const SparseRoom &room);
// Size of the pages that a sparse room is made and given back in.
inline constexpr std::size_t sparsePageBytes = 4096;
// The pages of [memory, memory + bytes) (whole pages) given back to the
// system; they read as zero when next used.
void forgetSparsePages(void *memory, std::size_t bytes);
// The pages of [memory, memory + bytes) (whole pages) laid out now, on the
// calling thread; false where the system does not offer it.
bool layOutSparsePages(void *memory, std::size_t bytes);
// Pages of sparse rooms that hold values in use, counted with the large
// blocks in use (largeRecordBlockBytes): change is what was written or
// given back since.
void countSparseBytesInUse(std::ptrdiff_t change);
// A number no pool has had before (RecordPool::generation).
std::uint64_t newRecordPoolGeneration();

template <class T>
class RecordPool {
public:
    RecordPool() = default;
    ~RecordPool() { clear(); }
    RecordPool(const RecordPool &) = delete;
    RecordPool &operator=(const RecordPool &) = delete;
    RecordPool(RecordPool &&other) noexcept : m_blocks(std::move(other.m_blocks)), m_count(other.m_count)
    {
        other.m_blocks.clear();
        other.m_count = 0;
        other.m_generation = newRecordPoolGeneration();
    }
    RecordPool &operator=(RecordPool &&other) noexcept
    {
        if (this != &other) {
            clear();
            m_blocks = std::move(other.m_blocks);
            m_count = other.m_count;
            other.m_blocks.clear();
            other.m_count = 0;
            other.m_generation = newRecordPoolGeneration();
        }
        return *this;
    }

    // Exchanges every record, and the generation, with another pool: a
    // document set aside while another is built beside it keeps its places.
    void swap(RecordPool &other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        std::swap(m_count, other.m_count);
        std::swap(m_generation, other.m_generation);
    }

    // A new record with default fields, or a copy of one.
    T *make() { return commit(new (slot()) T()); }
    T *make(const T &copy) { return commit(new (slot()) T(copy)); }

    // Makes n records side by side: build(first) must construct each of
    // first[0] to first[n - 1] in place (n above 0). They count as made once
    // it returns.
    template <class Build>
    T *makeSideBySide(std::size_t n, Build &&build)
    {
        reserve(n);
        Block &block = m_blocks.back();
        T *first = block.records + block.used;
        ASAN_UNPOISON_MEMORY_REGION(first, n * sizeof(T));
        build(first);
        block.used += n;
        m_count += n;
        return first;
    }

    // Makes room for n more records in one block, so that the next n records
    // lie side by side (a snapshot copies a whole list this way).
    void reserve(std::size_t n)
    {
        if (n == 0 || (!m_blocks.empty() && m_blocks.back().capacity - m_blocks.back().used >= n))
            return;
        addBlock(n);
    }

    // reserve(n), with the memory of the n records laid out at once
    // (layOutRecordMemory), for a caller that makes them one by one.
    void reserveLaidOut(std::size_t n)
    {
        reserve(n);
        if (n > 0)
            layOutRecordMemory(m_blocks.back().records + m_blocks.back().used, n * sizeof(T));
    }

    // Destroys every record at once. Pointers into the pool are then invalid.
    void clear()
    {
        for (Block &block : m_blocks) {
            for (std::size_t i = 0; i < block.used; ++i)
                block.records[i].~T();
            ASAN_POISON_MEMORY_REGION(block.records, block.bytes);
            freeRecordBlock(RecordBlock{block.records, block.bytes});
        }
        m_blocks.clear();
        m_count = 0;
        m_generation = newRecordPoolGeneration();
    }

    // Destroys the records made after the first n; the others stay where
    // they are.
    void truncate(std::size_t n)
    {
        while (m_count > n) {
            Block &block = m_blocks.back();
            const std::size_t drop = std::min(block.used, m_count - n);
            for (std::size_t i = block.used - drop; i < block.used; ++i)
                block.records[i].~T();
            block.used -= drop;
            m_count -= drop;
            ASAN_POISON_MEMORY_REGION(block.records + block.used, drop * sizeof(T));
            if (block.used == 0) {
                ASAN_POISON_MEMORY_REGION(block.records, block.bytes);
                freeRecordBlock(RecordBlock{block.records, block.bytes});
                m_blocks.pop_back();
            }
        }
    }

    // Gives back the blocks at the end that hold no record (room reserved
    // for records that were never made).
    void releaseEmptyTail()
    {
        while (!m_blocks.empty() && m_blocks.back().used == 0) {
            Block &block = m_blocks.back();
            ASAN_POISON_MEMORY_REGION(block.records, block.bytes);
            freeRecordBlock(RecordBlock{block.records, block.bytes});
            m_blocks.pop_back();
        }
    }

    // Records made since the last clear (also those no list links any more).
    std::size_t size() const { return m_count; }

    // The records in the order they were made, as runs that lie side by
    // side: f(first record, number of records). The record made as the
    // n-th since the last clear keeps its place n in this order.
    template <class F>
    void forEachRun(F &&f) const
    {
        for (const Block &block : m_blocks)
            if (block.used > 0)
                f(block.records, block.used);
    }

    // Changes whenever the pool is cleared or hands its records to another
    // pool: whoever keeps places of records (an undo history) can tell that
    // they no longer hold what they held.
    std::uint64_t generation() const { return m_generation; }

private:
    struct Block {
        T *records = nullptr;
        std::size_t used = 0;
        std::size_t capacity = 0;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t firstBlock = 64;
    static constexpr std::size_t largestBlock = 65536;

    T *slot()
    {
        if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().capacity) {
            // Blocks grow with the pool, so small lists stay small.
            const std::size_t grown = m_blocks.empty() ? firstBlock : m_blocks.back().capacity * 2;
            addBlock(grown < largestBlock ? grown : largestBlock);
        }
        Block &block = m_blocks.back();
        ASAN_UNPOISON_MEMORY_REGION(block.records + block.used, sizeof(T));
        return block.records + block.used;
    }

    // Counts a slot once its record is built, so that a failed build leaves
    // nothing for clear to destroy.
    T *commit(T *record)
    {
        ++m_blocks.back().used;
        ++m_count;
        return record;
    }

    void addBlock(std::size_t capacity)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        const RecordBlock raw = allocateRecordBlock(capacity * sizeof(T));
        m_blocks.push_back(Block{static_cast<T *>(raw.memory), 0, raw.bytes / sizeof(T), raw.bytes});
    }

    std::vector<Block> m_blocks;
    std::size_t m_count = 0;
    std::uint64_t m_generation = newRecordPoolGeneration();
};
