#include "platform/memoryavailable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

std::optional<std::uint64_t> availableMemoryBytes()
{
    std::optional<std::uint64_t> available;
#if defined(__linux__)
    if (std::FILE *meminfo = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, meminfo)) {
            unsigned long long kib = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
                available = std::uint64_t(kib) * 1024;
                break;
            }
        }
        std::fclose(meminfo);
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        std::uint64_t held = 0;
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
            unsigned long long pages = 0;
            if (std::fscanf(statm, "%llu", &pages) == 1)
                held = std::uint64_t(pages) * std::uint64_t(sysconf(_SC_PAGESIZE));
            std::fclose(statm);
        }
        const std::uint64_t cap = std::uint64_t(limit.rlim_cur);
        const std::uint64_t left = cap > held ? cap - held : 0;
        available = available ? std::min(*available, left) : left;
    }
#endif
    return available;
}

}  // namespace platform
