#pragma once
// How long a test waits for what should come at once: long enough for a
// slow or busy machine, so that only a real hang fails.

namespace qeltest {

inline constexpr int generousMs = 30000;

}  // namespace qeltest
