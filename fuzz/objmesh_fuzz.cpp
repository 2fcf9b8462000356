// The OBJ mesh import (a face is a triangle or a quadrilateral).

#include "support/meshimportfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return qelfuzz::fuzzMeshImport(data, size, QStringLiteral("fuzz.obj"), readObjMesh, true);
}
