#include "engine/recordpool.h"

#include "engine/parallelpieces.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Blocks of this size and more are laid out in huge pages where the system
// offers them: a million records then cost a few hundred page faults
// instead of tens of thousands.
constexpr std::size_t hugePage = std::size_t(2) << 20;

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
};

// Never destroyed: the document pools are globals of another file and may
// give their blocks back while the program's statics are being destroyed.
Spares &spares()
{
    static Spares *const kept = new Spares;
    return *kept;
}

// The smallest spare block that holds bytes without being more than twice
// as large; taken out of the spares.
bool takeSpare(std::size_t bytes, RecordBlock &result)
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    auto best = s.blocks.end();
    for (auto it = s.blocks.begin(); it != s.blocks.end(); ++it)
        if (it->bytes >= bytes && it->bytes / 2 <= bytes && (best == s.blocks.end() || it->bytes < best->bytes))
            best = it;
    if (best == s.blocks.end())
        return false;
    result = RecordBlock{best->block, best->bytes};
    s.blocks.erase(best);
    return true;
}

// Gives the oldest spares back to the system until at most keep are left.
// The caller holds the lock.
void trimSpares(Spares &s, std::size_t keep)
{
    while (s.blocks.size() > keep) {
        ASAN_UNPOISON_MEMORY_REGION(s.blocks.front().block, s.blocks.front().bytes);
        std::free(s.blocks.front().block);
        s.blocks.erase(s.blocks.begin());
    }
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
    const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    RecordBlock spare;
    if (takeSpare(rounded, spare))
        return spare;
    void *block = std::aligned_alloc(hugePage, rounded);
    if (block == nullptr)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE);  // a hint; refused means small pages
#endif
    ASAN_POISON_MEMORY_REGION(block, rounded);
    return RecordBlock{block, rounded};
}

void freeRecordBlock(const RecordBlock &block)
{
    if (block.bytes < hugePage) {
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        ::operator delete(block.memory, std::align_val_t(alignof(std::max_align_t)));
        return;
    }
    // A spare block stays marked unusable until a pool makes records in it.
    ASAN_POISON_MEMORY_REGION(block.memory, block.bytes);
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
    s.blocks.push_back(SpareBlock{block.memory, block.bytes});
    if (s.keepers == 0)
        trimSpares(s, maxSpareBlocks);  // the oldest go back to the system
}

void layOutRecordMemory(void *memory, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Less than this is laid out faster by the faults of one thread than
    // threads are started; pieces are whole huge pages.
    constexpr std::size_t smallest = std::size_t(8) << 20;
    constexpr std::size_t piece = std::size_t(16) << 20;
    constexpr std::size_t page = 4096;
    if (bytes < smallest)
        return;
    // Whole pages inside the range only: the pages at its ends may hold
    // records or other memory.
    const auto first = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / page * page;
    const std::size_t pieces = (end - first + piece - 1) / piece;
    spreadOverThreads(pieces, [&](std::size_t i) {
        const std::uintptr_t from = first + i * piece, to = std::min<std::uintptr_t>(end, from + piece);
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);  // refused: faults as it goes
    });
#else
    (void)memory;
    (void)bytes;
#endif
}

void releaseSpareRecordBlocks()
{
    Spares &s = spares();
    std::lock_guard lock(s.mutex);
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
