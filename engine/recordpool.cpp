#include "engine/recordpool.h"

#include <algorithm>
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

std::mutex spareMutex;
std::vector<SpareBlock> spareBlocks;

// The smallest spare block that holds bytes without being more than twice
// as large; taken out of the spares.
bool takeSpare(std::size_t bytes, RecordBlock &result)
{
    std::lock_guard lock(spareMutex);
    auto best = spareBlocks.end();
    for (auto it = spareBlocks.begin(); it != spareBlocks.end(); ++it)
        if (it->bytes >= bytes && it->bytes / 2 <= bytes && (best == spareBlocks.end() || it->bytes < best->bytes))
            best = it;
    if (best == spareBlocks.end())
        return false;
    result = RecordBlock{best->block, best->bytes};
    spareBlocks.erase(best);
    return true;
}

}  // namespace

RecordBlock allocateRecordBlock(std::size_t bytes)
{
    if (bytes < hugePage)
        return RecordBlock{::operator new(bytes, std::align_val_t(alignof(std::max_align_t))), bytes};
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
    return RecordBlock{block, rounded};
}

void freeRecordBlock(const RecordBlock &block)
{
    if (block.bytes < hugePage) {
        ::operator delete(block.memory, std::align_val_t(alignof(std::max_align_t)));
        return;
    }
    std::lock_guard lock(spareMutex);
    spareBlocks.push_back(SpareBlock{block.memory, block.bytes});
    if (spareBlocks.size() > maxSpareBlocks) {
        // The oldest goes back to the system.
        std::free(spareBlocks.front().block);
        spareBlocks.erase(spareBlocks.begin());
    }
}

void releaseSpareRecordBlocks()
{
    std::lock_guard lock(spareMutex);
    for (const SpareBlock &spare : spareBlocks)
        std::free(spare.block);
    spareBlocks.clear();
}
