#pragma once
// A point appended to the point list as the commands make one: the fields
// of the current point set, then inserted at the tail with its symbology.

#include "core/records.h"
#include "engine/objectlists.h"

#include <QString>

namespace qeltest {

inline punkttype *appendPoint(const QString &nr, const QString &kode, double x, double y, double z = undefReal,
                              const QString &oprind = QString())
{
    curPktnr = nr;
    curKode = kode;
    curOprind = oprind;
    curX = x;
    curY = y;
    curZ = z;
    punkttype *after = pktLast;
    insertPkt(after);
    return after;
}

}  // namespace qeltest
