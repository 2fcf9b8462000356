// The PLY mesh import (a quadrilateral is split in two, so every face is a
// triangle).

#include "support/meshimportfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return qelfuzz::fuzzMeshImport(data, size, QStringLiteral("fuzz.ply"), readPlyMesh, false);
}
