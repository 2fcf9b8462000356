#include "calc/constructedpoints.h"

#include "calc/resultprotocol.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

QString lastKonsNr = QStringLiteral("0");
QString givenKonsNr;

namespace {

void appendAtEnd()
{
    punkttype *after = pktLast;
    insertPkt(after);
}

}  // namespace

void add_construction_point(double x, double y, const QString &digit, bool useGiven, bool &ok)
{
    ok = true;
    if (useGiven) {
        curPktnr = givenKonsNr;
    } else {
        nextPktnr(curPktnr, lastKonsNr, false);
        lastKonsNr = curPktnr;
    }
    makeKode(curKode, aktKode, digit, QStringLiteral("0"));
    curX = x;
    curY = y;
    curZ = defaultZ;
    appendAtEnd();
    result_point(QStringLiteral("Nyt pkt.: "), curPktnr, y, x, curZ);
}

void work_line_to_object(bool asLine, bool renumber)
{
    for (punkttype *v = workFirst; v != nullptr; v = v->next) {
        const bool last = v->next == nullptr;
        const QString digit = !last ? QStringLiteral("1") : asLine ? QStringLiteral("9") : QStringLiteral("8");
        makeKode(curKode, aktKode, digit, QStringLiteral("0"));
        if (renumber)
            nextPktnr(curPktnr, pktLast != nullptr ? pktLast->pktnr : QString(), false);
        else
            curPktnr = v->pktnr;
        getOprind(curOprind);
        curX = v->xp;
        curY = v->yp;
        curZ = v->zp;
        appendAtEnd();
    }
}

void resetConstructedPoints()
{
    lastKonsNr = QStringLiteral("0");
    givenKonsNr.clear();
}
