#pragma once
// The fuzz targets of the replay program (every build but a libFuzzer one):
// each target's entry by its name.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qelfuzz {

struct ReplayTarget {
    const char *name;  // as in fuzz/<name>_fuzz.cpp
    int (*run)(const std::uint8_t *data, std::size_t size);
};

// The table the build writes (replaytargets.cpp in the build folder).
const std::vector<ReplayTarget> &replayTargets();

}  // namespace qelfuzz
