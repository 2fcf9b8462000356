#pragma once
// The document as a test compares it before and after a command: every
// point record of the list in order (number, code, origin, position, group,
// delete level, selection) and every text, each as one line.

#include "core/records.h"
#include "engine/objectlists.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace qeltest {

inline QStringList documentState()
{
    // Each line is put together piece by piece in one string: a chain of
    // arg() makes and searches a new string for every piece, which on a
    // document of a few hundred thousand points took most of a test's time.
    const auto exact = [](QString &line, double value) { line += QString::number(value, 'g', 17); };
    QStringList lines;
    lines.reserve(1 + qsizetype(numPkt) + qsizetype(numTxt));
    lines << QStringLiteral("points %1 texts %2 info %3 selected %4").arg(numPkt).arg(numTxt).arg(numInfo).arg(numSel);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        QString line;
        line.reserve(24 + p->pktnr.size() + p->pkode.size() + p->oprind.size() + 3 * 24);
        line += QLatin1String("P ");
        line += p->pktnr;
        line += u'|';
        line += p->pkode;
        line += u'|';
        line += p->oprind;
        line += u'|';
        exact(line, p->xp);
        line += u'|';
        exact(line, p->yp);
        line += u'|';
        exact(line, p->zp);
        line += QLatin1String("|g");
        line += QString::number(p->grp);
        line += QLatin1String("|d");
        line += QString::number(p->slettet);
        line += QLatin1String("|s");
        line += QString::number(int(p->selected));
        lines << line;
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        QString line = QLatin1String("T ") + t->txt + u'|' + t->pkode + u'|';
        exact(line, t->xp);
        line += u'|';
        exact(line, t->yp);
        line += QLatin1String("|d") + QString::number(t->slettet) + QLatin1String("|s") + QString::number(int(t->selected));
        lines << line;
    }
    return lines;
}

}  // namespace qeltest
