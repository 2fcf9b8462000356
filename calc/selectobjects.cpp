// Selecting by object: one object, whole objects, object starts, gaps
// between lines, and the test of a selection of triangles.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/counttext.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "engine/planegeometry.h"

namespace {

// The object ends of select_whole_objects and select_start_points, which
// also end an object at code 7.
bool endsWholeObject(int gkod) { return endsObject(gkod) || gkod == gkObjectEnd; }

bool considered(const punkttype &p) { return drawn(p) && p.slettet == 0; }

// Gives every visible point from first to last the flag.
void setVisibleRun(punkttype *first, const punkttype *last, bool value)
{
    for (punkttype *p = first; p != nullptr; p = p->next) {
        if (p->vis)
            setSelected(*p, value);
        if (p == last)
            break;
    }
}

// The end vertex of the object that begins at first: the first considered
// point from it whose code ends an object; the last considered point when
// the list ends first.
punkttype *wholeObjectEnd(punkttype *first)
{
    punkttype *end = first;
    for (punkttype *p = first; p != nullptr; p = p->next) {
        if (!considered(*p))
            continue;
        end = p;
        if (endsWholeObject(p->gkod))
            break;
    }
    return end;
}

QString geometryDigit(const QString &kode)
{
    QString digit, second;
    splitGkod(kode, digit, second);
    return digit;
}

}  // namespace

void select_object()
{
    ObjectNumbering walk;
    while (punkttype *p = walk.next()) {
        if (walk.number() > curObjNr)
            break;
        if (walk.number() == curObjNr)
            setSelected(*p, true);
    }
}

void find_object_start(punkttype *&pt, bool &found, bool refuseLonePoint)
{
    found = false;
    if (pt != nullptr && pt->gkod == gkLonePoint && refuseLonePoint)
        return;
    ObjectNumbering walk;
    while (punkttype *p = walk.next()) {
        if (walk.number() == curObjNr) {
            pt = p;
            found = true;
            return;
        }
        if (walk.number() > curObjNr)
            return;
    }
}

void select_whole_objects(bool overlap)
{
    punkttype *start = nullptr;
    bool startsNext = true;
    bool whole = true;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!considered(*p))
            continue;
        if (startsNext) {
            start = p;
            whole = true;
        }
        startsNext = endsWholeObject(p->gkod);
        if (overlap) {
            if (p->selected && p->gkod != gkLonePoint && p->gkod != gkObjectEnd) {
                punkttype *end = wholeObjectEnd(start);
                setVisibleRun(start, end, true);
                p = end;
                startsNext = true;
            }
            continue;
        }
        whole = whole && p->selected;
        if (startsNext && !whole)
            setVisibleRun(start, p, false);
    }
}

void select_start_points()
{
    int before = gkOpenEnd;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->gkod != gkLonePoint && endsWholeObject(before))
            setSelected(*p, true);
        before = p->gkod;
    }
}

void select_line_gaps(double gapDistance)
{
    QString before = QStringLiteral("0");
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        const QString digit = geometryDigit(p->pkode);
        punkttype *end = p->prev;
        if (digit == QLatin1String("1") && before == QLatin1String("9") && end != nullptr && end != pktFirst &&
            !end->prev->selected && dist2D(p->xp, p->yp, end->xp, end->yp) < gapDistance) {
            setSelected(*p, true);
            setSelected(*end, true);
        }
        before = digit;
    }
    msgBox(countText(numSel, QStringLiteral("punkt"), QStringLiteral("punkter")) + QStringLiteral(" valgt"));
    dataChanged = true;
}

bool selected_are_triangles()
{
    int seen = 0;
    int last = -1, beforeLast = -1;  // the codes of the two selected points before
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected)
            continue;
        if (p->gkod != gkVertex && p->gkod != gkClosedEnd)
            return false;
        if (p->gkod == gkClosedEnd && last != gkVertex && beforeLast != gkVertex)
            return false;
        beforeLast = last;
        last = p->gkod;
        ++seen;
    }
    return seen > 0;
}
