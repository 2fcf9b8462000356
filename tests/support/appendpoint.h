#pragma once
// A point appended to the point list as the commands make one: a new point
// with the active rotation and group, inserted at the tail with its
// symbology; its origin is kept as the origin of the previous insertion
// (curOprind).

#include "core/records.h"
#include "engine/objectlists.h"

#include <QString>

namespace qeltest {

inline punkttype *appendPoint(const QString &nr, const QString &kode, double x, double y, double z = undefReal,
                              const QString &oprind = QString())
{
    curOprind = oprind;
    NewPoint point = activeNewPoint();
    point.pktnr = nr;
    point.kode = kode;
    point.oprind = oprind;
    point.x = x;
    point.y = y;
    point.z = z;
    punkttype *after = pktLast;
    insertPkt(after, point);
    return after;
}

}  // namespace qeltest
