#include "engine/recordpool.h"

#include "engine/parallelpieces.h"
#include "platform/heappolicy.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace {

// Blocks of this size and more are laid out in huge pages where the system
// offers them: a million records then cost a few hundred page faults
// instead of tens of thousands.
constexpr std::size_t hugePage = std::size_t(2) << 20;

// A block of this size and more is a command's worth of records (a copy of
// a selection, a snapshot of the document), not the next block of a growing
// list. Such blocks come straight from the system, so that a part of one
// can be handed on and given back alone; smaller ones come from the C
// library, which reuses memory that the program freed a moment before.
constexpr std::size_t commandSized = std::size_t(32) << 20;

// Large blocks freed lately, kept for the next large request: every command
// drops the oldest undo snapshot and takes a new one of about the same size,
// and fresh memory must be cleared by the system page by page first.
constexpr std::size_t maxSpareBlocks = 2;

struct SpareBlock {
    void *block;
    std::size_t bytes;
};

struct Spares {
    std::mutex mutex;
    std::vector<SpareBlock> blocks;
    int keepers = 0;             // SpareRecordBlocksKept alive
    bool releaseAsked = false;   // releaseSpareRecordBlocks while they live
    SpareBlock ahead{nullptr, 0};  // being laid out ahead (prepareSpareRecordBlock)
    std::size_t aheadLaidOut = 0;  // its first bytes laid out so far
};

// Bytes of the blocks straight from the system (a command's worth and
// more) handed out and not freed; spares are not counted.
std::atomic<std::size_t> mappedBytesInUse{0};

void countInUse(std::size_t bytes, bool taken)
{
    if (bytes < commandSized)
        return;
    if (taken)
        mappedBytesInUse += bytes;
    else
        mappedBytesInUse -= bytes;
}

// Never destroyed: the document pools are globals of another file and may
// give their blocks back while the program's statics are being destroyed.
Spares &spares()
{
    static Spares *const kept = new Spares;
    return *kept;
}

// Gives a block made by freshBlock (or a part of one cut off by takeSpare)
// back to where it came from.
void giveBack(void *block, std::size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    if (bytes < commandSized)
        std::free(block);
    else
        munmap(block, bytes);
}

// The smallest spare block that holds bytes (whole huge pages), taken out of
// the spares, if it is at most twice as large. Of a larger one a command's
// worth takes the first bytes, and the rest (larger still) stays a spare
// for the next; the next block of a growing list takes none of it.
bool takeSpare(std::size_t bytes, RecordBlock &result)
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    auto best = s.blocks.end();
    for (auto it = s.blocks.begin(); it != s.blocks.end(); ++it)
        if (it->bytes >= bytes && (it->bytes / 2 <= bytes || bytes >= commandSized) &&
            (best == s.blocks.end() || it->bytes < best->bytes))
            best = it;
    if (best == s.blocks.end())
        return false;
    if (best->bytes / 2 > bytes) {
        result = RecordBlock{best->block, bytes};
        best->block = static_cast<char *>(best->block) + bytes;
        best->bytes -= bytes;
        return true;
    }
    result = RecordBlock{best->block, best->bytes};
    s.blocks.erase(best);
    return true;
}

// Gives the oldest spares back to the system until at most keep are left.
// The caller holds the lock.
void trimSpares(Spares &s, std::size_t keep)
{
    while (s.blocks.size() > keep) {
        giveBack(s.blocks.front().block, s.blocks.front().bytes);
        s.blocks.erase(s.blocks.begin());
    }
}

std::size_t roundedToHugePages(std::size_t bytes) { return (bytes + hugePage - 1) / hugePage * hugePage; }

// rounded bytes straight from the system, starting on a huge page; null
// when the system has no more.
void *mappedBlock(std::size_t rounded)
{
    const std::size_t mapped = rounded + hugePage;
    void *raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    // What lies before the first huge page and after the block goes back.
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t first = (start + hugePage - 1) / hugePage * hugePage, end = first + rounded;
    if (first > start)
        munmap(raw, first - start);
    if (start + mapped > end)
        munmap(reinterpret_cast<void *>(end), start + mapped - end);
    return reinterpret_cast<void *>(first);
}

// A fresh block of rounded bytes (whole huge pages), starting on a huge
// page and marked unusable; null when the system has no more.
void *freshBlock(std::size_t rounded)
{
    void *block = rounded < commandSized ? std::aligned_alloc(hugePage, rounded) : mappedBlock(rounded);
    if (block == nullptr)
        return nullptr;
    platform::adviseHugePages(block, rounded);  // a hint; refused means small pages
    ASAN_POISON_MEMORY_REGION(block, rounded);
    return block;
}

// Has the system lay out the pages from first to end (whole pages) now;
// false where it does not offer that.
// Writes every page of [first, end) once, with the byte it holds: where the
// host of a virtual machine took the memory back, a page that the system
// has laid out may still wait for the host until first written.
// AddressSanitizer is not told: the bytes are unchanged, and the block may
// still be marked unusable.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address")))
#endif
void writeEveryPage(std::uintptr_t first, std::uintptr_t end)
{
    constexpr std::uintptr_t page = 4096;
    for (std::uintptr_t at = first; at < end; at += page) {
        volatile unsigned char *byte = reinterpret_cast<volatile unsigned char *>(at);
        *byte = *byte;
    }
}

bool layOutPages(std::uintptr_t first, std::uintptr_t end)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE) != 0)
        return false;
    writeEveryPage(first, end);
    return true;
#else
    (void)first;
    (void)end;
    return false;
#endif
}

// Gives the block being laid out ahead back. The caller holds the lock.
void dropAhead(Spares &s)
{
    if (s.ahead.block == nullptr)
        return;
    giveBack(s.ahead.block, s.ahead.bytes);
    s.ahead = SpareBlock{nullptr, 0};
    s.aheadLaidOut = 0;
}

}  // namespace

std::uint64_t newRecordPoolGeneration()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

RecordBlock allocateRecordBlock(std::size_t bytes)
{
    if (bytes < hugePage) {
        void *block = ::operator new(bytes, std::align_val_t(alignof(std::max_align_t)));
        ASAN_POISON_MEMORY_REGION(block, bytes);
        return RecordBlock{block, bytes};
    }
    const std::size_t rounded = roundedToHugePages(bytes);
    RecordBlock spare;
    if (takeSpare(rounded, spare)) {
        countInUse(spare.bytes, true);
        return spare;
    }
    void *block = freshBlock(rounded);
    if (block == nullptr)
        throw std::bad_alloc();
    countInUse(rounded, true);
    return RecordBlock{block, rounded};
}

std::size_t largeRecordBlockBytes() { return mappedBytesInUse; }

std::size_t spareRecordBlockBytes()
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    std::size_t bytes = 0;
    for (const SpareBlock &spare : s.blocks)
        bytes += spare.bytes;
    return bytes;
}

void freeRecordBlock(const RecordBlock &block)
{
    if (block.bytes < hugePage) {
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        ::operator delete(block.memory, std::align_val_t(alignof(std::max_align_t)));
        return;
    }
    countInUse(block.bytes, false);
    // A spare block stays marked unusable until a pool makes records in it.
    ASAN_POISON_MEMORY_REGION(block.memory, block.bytes);
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    SpareBlock freed{block.memory, block.bytes};
    if (freed.bytes >= commandSized) {
        // Blocks of a command's worth come straight from the system, so
        // that two side by side are given back as one.
        for (auto it = s.blocks.begin(); it != s.blocks.end();) {
            auto *const start = static_cast<std::byte *>(it->block);
            if (it->bytes >= commandSized && start + it->bytes == freed.block) {
                freed = SpareBlock{it->block, it->bytes + freed.bytes};
            } else if (it->bytes >= commandSized && static_cast<std::byte *>(freed.block) + freed.bytes == start) {
                freed.bytes += it->bytes;
            } else {
                ++it;
                continue;
            }
            it = s.blocks.erase(it);
        }
    }
    // Keeping it must not fail where memory has run short (a pool cleared
    // as work is taken back): without room in the list it goes back.
    try {
        s.blocks.push_back(freed);
    } catch (const std::bad_alloc &) {
        giveBack(freed.block, freed.bytes);
        return;
    }
    if (s.keepers == 0)
        trimSpares(s, maxSpareBlocks);  // the oldest go back to the system
}

RecordBlock cutRecordBlock(RecordBlock &block, std::size_t bytes)
{
    const std::size_t front = roundedToHugePages(bytes);
    if (block.memory == nullptr || front < commandSized || block.bytes < front + commandSized)
        return RecordBlock{};
    const RecordBlock cut{block.memory, front};
    block = RecordBlock{static_cast<std::byte *>(block.memory) + front, block.bytes - front};
    return cut;
}

SparseRoom reserveSparseRoom(std::size_t bytes)
{
    const std::size_t rounded = (bytes + sparsePageBytes - 1) / sparsePageBytes * sparsePageBytes;
    if (rounded == 0)
        return SparseRoom{};
    // Address space only: the pages are made where written, and none is
    // counted against the memory the system promises.
    void *room = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return SparseRoom{};
    return SparseRoom{static_cast<std::byte *>(room), rounded};
}

void releaseSparseRoom(const SparseRoom &room)
{
    if (room.memory != nullptr)
        munmap(room.memory, room.bytes);
}

void forgetSparsePages(void *memory, std::size_t bytes)
{
    const auto first = (reinterpret_cast<std::uintptr_t>(memory) + sparsePageBytes - 1) / sparsePageBytes * sparsePageBytes;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / sparsePageBytes * sparsePageBytes;
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED);
}

bool layOutSparsePages(void *memory, std::size_t bytes)
{
    const auto first = reinterpret_cast<std::uintptr_t>(memory) / sparsePageBytes * sparsePageBytes;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes + sparsePageBytes - 1) / sparsePageBytes *
                     sparsePageBytes;
    return end <= first || layOutPages(first, end);
}

void countSparseBytesInUse(std::ptrdiff_t change)
{
    if (change >= 0)
        mappedBytesInUse += std::size_t(change);
    else
        mappedBytesInUse -= std::size_t(-change);
}

namespace {

// Less than this is laid out faster by the faults of one thread than
// threads are started.
constexpr std::size_t smallestLaidOut = std::size_t(8) << 20;

// The whole pages inside [memory, memory + bytes): the pages at its ends
// may hold records or other memory.
std::pair<std::uintptr_t, std::uintptr_t> wholePagesInside(void *memory, std::size_t bytes)
{
    constexpr std::uintptr_t page = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / page * page;
    return {first, std::max(first, end)};
}

}  // namespace

void layOutRecordMemoryHere(void *memory, std::size_t bytes)
{
    platform::adviseHugePages(memory, bytes);
    if (bytes < smallestLaidOut)
        return;
    const auto [first, end] = wholePagesInside(memory, bytes);
    layOutPages(first, end);  // refused: faults as it goes
}

void layOutRecordMemory(void *memory, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Pieces are whole huge pages.
    constexpr std::size_t piece = std::size_t(16) << 20;
    platform::adviseHugePages(memory, bytes);
    if (bytes < smallestLaidOut)
        return;
    const auto [first, end] = wholePagesInside(memory, bytes);
    const std::uintptr_t from = first, to = end;
    const std::size_t pieces = (to - from + piece - 1) / piece;
    spreadOverThreads(pieces, [&](std::size_t i) {
        const std::uintptr_t at = from + i * piece;
        layOutPages(at, std::min<std::uintptr_t>(to, at + piece));  // refused: faults as it goes
    });
#else
    (void)memory;
    (void)bytes;
#endif
}

bool prepareSpareRecordBlock(std::size_t bytes, std::size_t sliceBytes)
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    if (s.keepers > 0)
        return false;  // a load takes the spares as they are
    if (bytes == 0) {
        dropAhead(s);
        trimSpares(s, 0);
        return false;
    }
    const std::size_t rounded = roundedToHugePages(std::max(bytes, hugePage));
    if (s.ahead.block != nullptr && s.ahead.bytes != rounded)
        dropAhead(s);  // laid out for another size: started over
    if (s.ahead.block == nullptr) {
        // A spare that holds the room and is not more than twice as large
        // is the room; the others go back.
        const auto fits = [rounded](const SpareBlock &kept) {
            return kept.bytes >= rounded && kept.bytes / 2 <= rounded;
        };
        const auto room = std::find_if(s.blocks.begin(), s.blocks.end(), fits);
        if (room != s.blocks.end()) {
            const SpareBlock keep = *room;
            s.blocks.erase(room);
            trimSpares(s, 0);
            s.blocks.push_back(keep);
            return false;
        }
        trimSpares(s, 0);
        void *block = freshBlock(rounded);
        if (block == nullptr)
            return false;  // no memory to spare: the command takes its own later, or fails then
        s.ahead = SpareBlock{block, rounded};
        s.aheadLaidOut = 0;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(s.ahead.block) + s.aheadLaidOut;
    const std::size_t slice =
        std::min(roundedToHugePages(std::max(sliceBytes, hugePage)), s.ahead.bytes - s.aheadLaidOut);
    if (!layOutPages(start, start + slice)) {
        dropAhead(s);  // memory that cannot be laid out ahead saves nothing kept as a spare
        return false;
    }
    s.aheadLaidOut += slice;
    if (s.aheadLaidOut < s.ahead.bytes)
        return true;
    s.blocks.push_back(s.ahead);
    s.ahead = SpareBlock{nullptr, 0};
    s.aheadLaidOut = 0;
    if (s.keepers == 0)
        trimSpares(s, maxSpareBlocks);
    return false;
}

void releaseSpareRecordBlocks()
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    dropAhead(s);
    if (s.keepers > 0)
        s.releaseAsked = true;
    else
        trimSpares(s, 0);
}

SpareRecordBlocksKept::SpareRecordBlocksKept()
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    ++s.keepers;
}

SpareRecordBlocksKept::~SpareRecordBlocksKept()
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    if (--s.keepers > 0)
        return;
    trimSpares(s, s.releaseAsked ? 0 : maxSpareBlocks);
    s.releaseAsked = false;
}
