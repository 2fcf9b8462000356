#pragma once
// A code table of three rows for tests of what is shown: the default row,
// "OFF" switched off and "ON" switched on, each a copy of the default row
// but for its code and switch.

#include "core/codetable.h"

#include <QString>

namespace qeltest {

inline void useOnOffCodes()
{
    setDefaultKodeRow(kodeTab[0]);
    numKode = 2;
    kodeTab[1] = kodeTab[0];
    kodeTab[1].kode = QStringLiteral("OFF");
    kodeTab[1].vis = false;
    kodeTab[2] = kodeTab[0];
    kodeTab[2].kode = QStringLiteral("ON");
    kodeTab[2].vis = true;
}

}  // namespace qeltest
