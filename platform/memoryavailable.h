#pragma once
// How much memory this process may still take for a piece of work: what
// the system has available, and under a limit of the address space
// (ulimit -v) what the limit leaves beside what the process holds.

#include <cstdint>
#include <optional>

namespace platform {

// The lesser of the memory the system has available (MemAvailable: free
// memory and what it can take back from its caches) and, when the address
// space is limited (RLIMIT_AS), the limit less the address space the
// process holds already; in bytes. nullopt when neither can be told.
std::optional<std::uint64_t> availableMemoryBytes();

}  // namespace platform
