#pragma once
// The small code table of the timing programs: codes K11 ... K30, all shown,
// with colours and line widths that vary.

#include "core/codetable.h"

#include <QString>

namespace bench {

inline constexpr int numCodes = 20;

inline void makeCodeTable()
{
    numKode = numCodes;
    for (int i = 1; i <= numCodes; ++i) {
        table_type &row = kodeTab[size_t(i)];
        row.kode = QStringLiteral("K%1").arg(i + 10);  // K11 ... K30 sort as text
        row.vis = true;
        row.color = i;
        row.lineWidth = 1 + i % 3;
    }
}

}  // namespace bench
