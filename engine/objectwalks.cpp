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

namespace {

// Copies the object whose first shown point is first (nil: none) into the
// work line, its shown points up to the one that ends it; workHit becomes
// the copy of obj.
void copyObjectToWorkLine(const punkttype *first, const punkttype *obj, bool &closed)
{
    clearWorkLine();
    workHit = nullptr;
    const punkttype *ringStart = first;
    int prevGkod = gkOpenEnd;
    for (const punkttype *p = first; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        if (p != first) {
            if (endsObject(prevGkod))
                break;
            if (prevGkod == gkRingEnd)
                ringStart = p;
        }
        prevGkod = p->gkod;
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
}

}  // namespace

void getSelectObject(punkttype *obj, bool &closed)
{
    traceLog(QStringLiteral("getSelectObject ENTER"));
    int counter = 0;
    int prevGkod = gkOpenEnd;
    const punkttype *first = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        if (endsObject(prevGkod) && ++counter == curObjNr) {
            first = p;
            break;
        }
        prevGkod = p->gkod;
    }
    copyObjectToWorkLine(first, obj, closed);
    traceLog(QStringLiteral("getSelectObject EXIT"));
}

void getObjectOf(punkttype *vertex, bool &closed)
{
    const punkttype *first = vertex;
    for (const punkttype *q = vertex->prev; q != nullptr; q = q->prev) {
        if (!q->vis || !q->scaleOK)
            continue;
        if (endsObject(q->gkod))
            break;
        first = q;
    }
    copyObjectToWorkLine(first, vertex, closed);
}
