#include "platform/memoryavailable.h"

#include <algorithm>
#include <cstdio>
#include <new>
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

namespace {

// What one call is taken to use at least, however little the memory went
// down since the last look (or went up, where other work freed some).
constexpr std::uint64_t leastPerCall = std::uint64_t(16) << 10;
// The calls between two looks where the memory is far from the margin: a
// look reads two files of the system, some tens of microseconds.
constexpr std::uint64_t mostCallsBetweenLooks = 4096;

}  // namespace

void MemoryMargin::check()
{
    if (m_callsSinceLook++ >= m_callsBeforeLook)
        look();
}

void MemoryMargin::look()
{
    const std::optional<std::uint64_t> left = availableMemoryBytes();
    if (!left) {
        m_leftAtLook.reset();
        m_callsSinceLook = 0;
        m_callsBeforeLook = mostCallsBetweenLooks;
        return;
    }
    if (*left < m_margin)
        throw std::bad_alloc();
    std::uint64_t perCall = leastPerCall;
    if (m_leftAtLook && *m_leftAtLook > *left && m_callsSinceLook > 0)
        perCall = std::max(perCall, (*m_leftAtLook - *left) / m_callsSinceLook);
    m_leftAtLook = left;
    m_callsSinceLook = 0;
    // Each stretch at most twice the one before, so that calls that each
    // take much more than the least are measured before many pass unseen.
    m_callsBeforeLook = std::min({mostCallsBetweenLooks, (*left - m_margin) / perCall / 2, 2 * m_callsBeforeLook + 1});
}

}  // namespace platform
