#pragma once
// The document as a test compares it before and after a command: every
// point record of the list in order (number, code, origin, position, group,
// delete level, selection) and every text, each as one line.

#include "core/records.h"
#include "engine/objectlists.h"

#include <QStringList>

namespace qeltest {

inline QStringList documentState()
{
    QStringList lines;
    lines << QStringLiteral("points %1 texts %2 info %3 selected %4").arg(numPkt).arg(numTxt).arg(numInfo).arg(numSel);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        lines << QStringLiteral("P %1|%2|%3|%4|%5|%6|g%7|d%8|s%9")
                     .arg(p->pktnr, p->pkode, p->oprind)
                     .arg(p->xp, 0, 'g', 17)
                     .arg(p->yp, 0, 'g', 17)
                     .arg(p->zp, 0, 'g', 17)
                     .arg(p->grp)
                     .arg(p->slettet)
                     .arg(int(p->selected));
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        lines << QStringLiteral("T %1|%2|%3|%4|d%5|s%6")
                     .arg(t->txt, t->pkode)
                     .arg(t->xp, 0, 'g', 17)
                     .arg(t->yp, 0, 'g', 17)
                     .arg(t->slettet)
                     .arg(int(t->selected));
    return lines;
}

}  // namespace qeltest
