#pragma once
// Whether memory is laid out already: the share of the pages of a range
// that the system holds in memory now (mincore), and whether the system
// lays out memory ahead on request at all.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qeltest {

// Share (0 to 1) of the whole pages inside [memory, memory + bytes) that are
// resident.
inline double residentShare(const void *memory, std::size_t bytes)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / page * page;
    if (end <= first)
        return 0.0;
    std::vector<unsigned char> resident((end - first) / page);
    if (mincore(reinterpret_cast<void *>(first), end - first, resident.data()) != 0)
        return 0.0;
    std::size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1u;
    return double(count) / double(resident.size());
}

// Whether the system lays out pages on request (MADV_POPULATE_WRITE).
inline bool systemLaysOutMemoryAhead()
{
#ifdef MADV_POPULATE_WRITE
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    void *probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool offered = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    munmap(probe, page);
    return offered;
#else
    return false;
#endif
}

}  // namespace qeltest
