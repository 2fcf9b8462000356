// Routines that work on one object of the point list: its geometry digits,
// its vertex order and its copy in the work line.
#include "engine/objectlists.h"

#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/documentpools.h"
#include "engine/objectedits.h"

#include <utility>

namespace {

// The code with another geometry digit (and the second digit of gkod2).
void giveDigit(punkttype *node, const QString &digit)
{
    notePointListChanged();
    QString base;
    getKode(node->pkode, base);
    makeKode(node->pkode, base, digit, secondDigit());
    node->gkod = digit.toInt();
}

}  // namespace

punkttype *appendWorkCopy(const punkttype &point)
{
    punkttype *copy = workPool().make(point);
    copy->prev = workLast;
    copy->next = nullptr;
    if (workLast != nullptr)
        workLast->next = copy;
    else
        workFirst = copy;
    workLast = copy;
    workNew = copy;
    ++numWork;
    return copy;
}

void splitGkodDigits(const QString &kode, QString &digit)
{
    splitGkod(kode, digit, gkod2);
    gkod2 = secondDigit();
}

QString secondDigit() { return gkod2.trimmed().isEmpty() ? QStringLiteral("0") : gkod2; }

void setGkod(punkttype *node, const QString &gkodText) { giveDigit(node, gkodText); }

void reverseObject(punkttype *&node)
{
    notePointListChanged();
    // The run of object curObjNr. Once the count has reached it, hidden
    // vertices are taken too, so those inside the object turn with it.
    int counter = 0;
    int prevGkod = gkOpenEnd;
    punkttype *first = nullptr;
    punkttype *last = nullptr;
    for (node = pktFirst; node != nullptr; node = node->next) {
        if ((node->vis && node->scaleOK) || counter == curObjNr) {
            if (endsObject(prevGkod))
                ++counter;
            prevGkod = node->gkod;
        }
        if (counter > curObjNr)
            break;
        if (counter == curObjNr) {
            if (first == nullptr)
                first = node;
            last = node;
        }
    }
    if (first == nullptr)
        return;
    reverseVertexRun(first, last);
}

void reverseVertexRun(punkttype *first, punkttype *last)
{
    notePointListChanged();
    punkttype *before = first->prev;
    punkttype *after = last->next;
    QString firstDigit;
    QString lastDigit;
    splitGkodDigits(first->pkode, firstDigit);
    splitGkodDigits(last->pkode, lastDigit);

    for (punkttype *p = first;;) {
        punkttype *following = p->next;
        std::swap(p->next, p->prev);
        if (p == last)
            break;
        p = following;
    }
    giveDigit(first, lastDigit);
    giveDigit(last, firstDigit);

    if (before != nullptr)
        before->next = last;
    else
        pktFirst = last;
    last->prev = before;
    first->next = after;
    if (after != nullptr)
        after->prev = first;
    else
        pktLast = first;
}

void getSelectObject(punkttype *obj, bool &closed)
{
    traceLog(QStringLiteral("getSelectObject ENTER"));
    clearWorkLine();
    workHit = nullptr;

    int counter = 0;
    int prevGkod = gkOpenEnd;
    const punkttype *ringStart = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        const bool startsRing = endsObject(prevGkod) || prevGkod == gkRingEnd;
        if (endsObject(prevGkod))
            ++counter;
        if (counter > curObjNr)
            break;
        prevGkod = p->gkod;
        if (counter != curObjNr)
            continue;
        if (startsRing)
            ringStart = p;
        punkttype *copy = appendWorkCopy(*p);
        if (p == obj)
            workHit = copy;
    }

    if (workFirst != nullptr) {
        workFirstCopy = *workFirst;
        workLastCopy = *workLast;
    }
    closed = false;
    if (workLast != nullptr && workLast->gkod == gkClosedEnd && ringStart != nullptr) {
        const QString endKode = workLast->pkode;
        punkttype *closing = appendWorkCopy(*ringStart);
        closing->pkode = endKode;
        closing->gkod = gkClosedEnd;
        closed = true;
    }
    traceLog(QStringLiteral("new_antal ") + QString::number(numWork));
    traceLog(QStringLiteral("getSelectObject EXIT"));
}
