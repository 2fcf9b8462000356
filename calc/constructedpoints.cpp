/*
 * Creates points for the construction commands, either one at a time or as the vertices of a whole
 * object, and hands out their numbers. Both ways start from activeNewPoint, fill in code, number,
 * origin and position, and append after the list's last point. The list's end, lastKonsNr and
 * curOprind are shared state, so each call affects the numbers and origins of later ones.
 */
#include "calc/constructedpoints.h"

#include "calc/resultprotocol.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

QString lastKonsNr = QStringLiteral("0");
QString givenKonsNr;

namespace {

void appendAtEnd(const NewPoint &point)
{
    punkttype *after = pktLast;
    insertPkt(after, point);
}

}  // namespace

QString countedKonsNr()
{
    QString nr;
    nextPktnr(nr, lastKonsNr, false);
    lastKonsNr = nr;
    return nr;
}

// A last number "41" gives "42", and "007" gives "8", since leading zeros are lost in the
// conversion. An empty list or a number with letters goes to nextPktnr instead.
QString numericSuccessorNr()
{
    const QString last = pktLast != nullptr ? pktLast->pktnr.trimmed() : QString();
    bool whole = false;
    const long long n = last.toLongLong(&whole);
    QString nr;
    if (whole)
        nr = QString::number(n + 1);
    else
        nextPktnr(nr, last, false);
    lastKonsNr = nr;
    return nr;
}

QString protocolLength(double length) { return fmtReal(length, 12, 3).remove(QLatin1Char(' ')) + QStringLiteral(" m"); }

QString protocolArea(double area) { return fmtReal(area, 12, 3).remove(QLatin1Char(' ')) + QStringLiteral(" m²"); }

void add_construction_point(double x, double y, const QString &digit, bool useGiven)
{
    NewPoint point = activeNewPoint();
    if (useGiven) {
        point.pktnr = givenKonsNr;
    } else {
        nextPktnr(point.pktnr, pktLast != nullptr ? pktLast->pktnr : QString(), true);
        lastKonsNr = point.pktnr;
    }
    makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
    point.oprind = curOprind;
    point.x = x;
    point.y = y;
    point.z = defaultZ;
    appendAtEnd(point);
    result_point(QStringLiteral("Nyt pkt.: "), point.pktnr, y, x, point.z);
}

void work_line_to_object(bool asLine, bool renumber)
{
    for (punkttype *v = workFirst; v != nullptr; v = v->next) {
        const bool last = v->next == nullptr;
        const QString digit = !last ? QStringLiteral("1") : asLine ? QStringLiteral("9") : QStringLiteral("8");
        NewPoint point = activeNewPoint();
        makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
        // Asked afresh for each vertex, after the previous one was appended, so that the numbers
        // run on along the object.
        point.pktnr = renumber ? numberAfterLast() : v->pktnr;
        // Refreshes the shared curOprind, which add_construction_point later uses as it stands.
        getOprind(curOprind);
        point.oprind = curOprind;
        point.x = v->xp;
        point.y = v->yp;
        point.z = v->zp;
        appendAtEnd(point);
    }
}

void resetConstructedPoints()
{
    lastKonsNr = QStringLiteral("0");
    givenKonsNr.clear();
}
