#pragma once
// Buffers around all objects of one code (buffer_polygons, the work of
// TBufferFrm1): the vertices of the object code, read as rings
// (calc/polygonopsrings.h), offset by GEOS (calc/polygonopsgeos.h)
// either as open lines with the chosen ends ("Linjer"), or, without, as
// their union offset as closed polygons, where a negative distance
// shrinks. All result rings together become one new area of the new code
// (the last vertex of each ring with the digit 6, of the last ring 8). No
// vertices of the code: "Ingen polygoner". The caller takes the undo step
// and redraws. GUI thread only.

#include "calc/polygonopsgeos.h"

#include <QString>

namespace platform {
class WorkProgress;
}

// The number of points made. With a progress the offset runs aside while
// its window shows the share done; a stop asked meanwhile stops GEOS at
// once (GeosStop) and gives bufferStopped and no point.
inline constexpr int bufferStopped = -1;
int buffer_polygons(const QString &kode, const QString &newKode, BufferEnds ends, double distance, bool lines,
                    platform::WorkProgress *progress = nullptr);
