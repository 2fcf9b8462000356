#include "platform/heappolicy.h"

#include <malloc.h>

// Under the sanitizers their own allocator answers malloc: its blocks carry
// no header of the C library's and lie in no heap of its.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QEL_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QEL_SANITIZER_MALLOC 1
#endif
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>

namespace platform {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // Threads other than the main one allocate in heaps of their own of
    // 64 MB each, which the C library unmaps as soon as one falls wholly
    // free, whatever the trim threshold; asking every heap to keep that
    // much room free at its top keeps them. Room never touched costs
    // address space only.
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

void adviseHugePagesForThreadHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(__linux__) && UINTPTR_MAX == UINT64_MAX && !defined(QEL_SANITIZER_MALLOC)
    // A thread other than the main one allocates from heaps the C library
    // maps as blocks of 64 MB aligned to their size, reserved whole and
    // opened as they fill; advice given for a whole block holds for the
    // parts opened later. Blocks below the mmap threshold keepFreedMemory()
    // sets come from those heaps and open them; freed again, they stay
    // open (its trim threshold and top pad keep them). A block's header
    // tells whether it lies in such a heap (a thread's own, not the main
    // one) or was mapped alone. The advice comes last, so that the headers
    // written meanwhile take small pages, not huge ones.
    constexpr std::uintptr_t heapSize = std::uintptr_t(64) * 1024 * 1024;
    constexpr std::size_t blockSize = 30 * 1024 * 1024;
    constexpr std::size_t mappedAlone = 2, threadHeap = 4;
    constexpr std::size_t maxBlocks = 16;
    void *blocks[maxBlocks] = {};
    std::uintptr_t heaps[maxBlocks] = {};
    std::size_t count = 0, heapCount = 0;
    for (std::size_t opened = 0; opened < bytes && count < maxBlocks; opened += blockSize) {
        void *block = std::malloc(blockSize);
        if (!block)
            break;
        blocks[count++] = block;
        // The size word before the block, read as the C library wrote it.
        // It lies before what malloc handed out, on purpose: GCC's bounds
        // check sees only the block.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
        const std::size_t header =
            *reinterpret_cast<const volatile std::size_t *>(static_cast<const char *>(block) - sizeof(std::size_t));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        if ((header & mappedAlone) || !(header & threadHeap))
            break;
        const std::uintptr_t heap = reinterpret_cast<std::uintptr_t>(block) & ~(heapSize - 1);
        if (heapCount == 0 || heaps[heapCount - 1] != heap)
            heaps[heapCount++] = heap;
    }
    while (count > 0)
        std::free(blocks[--count]);
    for (std::size_t h = 0; h < heapCount; ++h)
        madvise(reinterpret_cast<void *>(heaps[h]), heapSize, MADV_HUGEPAGE);
#else
    (void)bytes;
#endif
}

void adviseHugePages(void *memory, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + hugePage - 1) / hugePage * hugePage;
    const std::uintptr_t end = (start + bytes) / hugePage * hugePage;
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

}  // namespace platform
