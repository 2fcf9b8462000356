#include "platform/heappolicy.h"

#include <malloc.h>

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

}  // namespace platform
