#pragma once
// How much memory this process may still take for a piece of work: what
// the system has available, and under a limit of the address space
// (ulimit -v) what the limit leaves beside what the process holds.
//
// A library that ends the program where an allocation fails (json-c,
// under GDAL's GeoJSON reader, asserts) must never meet one: the work that
// calls it keeps a margin of memory free for it (MemoryMargin), and
// refuses in its own words before the room left is below what one call of
// the library may take.

#include <cstdint>
#include <optional>

namespace platform {

// The lesser of the memory the system has available (MemAvailable: free
// memory and what it can take back from its caches) and, when the address
// space is limited (RLIMIT_AS), the limit less the address space the
// process holds already; in bytes. nullopt when neither can be told.
std::optional<std::uint64_t> availableMemoryBytes();

// The margin a piece of work keeps free while it calls a library: check,
// before each call, throws std::bad_alloc (the work's own refusal, where
// its memory runs short) once the memory left (availableMemoryBytes) is
// below the margin. It reads the memory left only as often as needed: from
// what was left at its last look and how fast the memory went since, it
// counts the calls that cannot yet reach the margin, and looks again after
// half of them (at every call once the memory left comes near the margin),
// at first after one call, then after each stretch at most twice as long
// as the one before.
// Where the memory left cannot be told it never refuses.
class MemoryMargin {
public:
    explicit MemoryMargin(std::uint64_t marginBytes) : m_margin(marginBytes) {}

    void check();

private:
    // Reads the memory left; throws where it is below the margin.
    void look();

    std::uint64_t m_margin;
    std::optional<std::uint64_t> m_leftAtLook;
    std::uint64_t m_callsSinceLook = 0;
    std::uint64_t m_callsBeforeLook = 0;
};

}  // namespace platform
