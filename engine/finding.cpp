/*
 * Moves the current window onto a text or point found by content, number, info block or place in
 * the selection. The two searches walk the lists from a cursor and leave it just behind the hit,
 * so that repeating the command finds the next one. They share searchPktnr: a text search
 * overwrites the number that findPktnr looks for. centreViewOn does the moving for all the
 * commands, and those that keep the previous window call saveLastView before it.
 */
#include "engine/finding.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/noselection.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"

QString searchPktnr;
punkttype *searchCur = nullptr;
txt_type *txtSearchCur = nullptr;
QRect zoomRect;
double foundPktX = 0.0;
double foundPktY = 0.0;

namespace {

FoundMarkerHooks markerHooks;

// The search cursors point into the lists: back to the head whenever
// records are freed.
void restartSearchesOnFree()
{
    // A function-local static is initialised once, so the reset is registered at the first search
    // and later calls add nothing.
    static const int registered = addListCursorReset([] {
        searchCur = nullptr;
        txtSearchCur = nullptr;
    });
    (void)registered;
}

// The order of the tests matters: count grows only for a selected, live record. It is 1 at the
// first such record, so n below 1 finds nothing.
template <typename Record>
Record *nthSelected(Record *first, int n)
{
    int count = 0;
    for (Record *r = first; r != nullptr; r = r->next)
        if (r->selected && r->slettet == 0 && ++count == n)
            return r;
    return nullptr;
}

}  // namespace

void setFoundMarkerHooks(FoundMarkerHooks hooks) { markerHooks = std::move(hooks); }

void centreViewOn(double x, double y)
{
    // Width and height are taken before the edges change. A window from 100 to 300 centred on x
    // 500 becomes 400 to 600.
    view_type &v = curView();
    const double w = v.xmax - v.xmin;
    const double h = v.ymax - v.ymin;
    v.xmin = x - w / 2.0;
    v.xmax = x + w / 2.0;
    v.ymin = y - h / 2.0;
    v.ymax = y + h / 2.0;
    updateView();
    int x1, y1, x2, y2;
    worldToScreen(v.xmin, v.ymin, x1, y1);
    worldToScreen(v.xmax, v.ymax, x2, y2);
    // QRect keeps the two corners as given and does not sort them, so its height can be negative.
    zoomRect = QRect(QPoint(x1, y1), QPoint(x2, y2));
}

Outcome findTxt(const TextSearchQuestion &ask)
{
    restartSearchesOnFree();
    if (numTxt == 0)
        return Outcome::refused(QStringLiteral("Ingen tekster !"));
    const std::optional<QString> answer = ask ? ask() : std::nullopt;
    if (!answer)
        return {};
    if (!trimBlanks(*answer).isEmpty()) {
        // Stored untrimmed; the comparisons trim both sides.
        searchPktnr = *answer;
        txtSearchCur = txtFirst;
    }
    const QString sought = trimBlanks(searchPktnr);
    for (txt_type *t = txtSearchCur; t != nullptr; t = t->next) {
        if (t->slettet != 0 || trimBlanks(t->txt) != sought)
            continue;
        centreViewOn(t->xp, t->yp);
        txtSearchCur = t->next;
        return {};
    }
    // With a null cursor a blank answer finds nothing more; entering a text starts again from the
    // first one.
    txtSearchCur = nullptr;
    return Outcome::refused(QStringLiteral("Tekst ikke fundet i data !"));
}

Outcome findPktnr()
{
    restartSearchesOnFree();
    const QString sought = trimBlanks(searchPktnr);
    for (punkttype *p = searchCur; p != nullptr; p = p->next) {
        if (p->slettet != 0 || trimBlanks(p->pktnr) != sought)
            continue;
        // Must precede the centring, which overwrites the window to be saved.
        saveLastView();
        centreViewOn(p->xp, p->yp);
        searchCur = p->next;
        foundPktX = p->xp;
        foundPktY = p->yp;
        if (markerHooks.show) {
            int px, py;
            // Computed after the centring, so that the marker's pixel belongs to the new window.
            worldToScreen(p->xp, p->yp, px, py);
            markerHooks.show(px, py, searchPktnr);
        }
        return {};
    }
    if (markerHooks.hide)
        markerHooks.hide();
    return Outcome::refused(QStringLiteral("Punktnr. ikke fundet i data !"));
}

Outcome centreInfoPkt()
{
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0 && infoBlock != nullptr && p->info == infoBlock) {
            centreViewOn(p->xp, p->yp);
            return {};
        }
    return Outcome::refused(QStringLiteral("Punkt ikke fundet i data !"));
}

Outcome centreSelected(int n)
{
    if (numSel <= 0)
        return Outcome::refused(noPointsSelected());
    saveLastView();
    // Texts are counted from 1 again: with two selected points, n = 3 centres the third selected
    // text, not the first.
    if (const punkttype *p = nthSelected(pktFirst, n))
        centreViewOn(p->xp, p->yp);
    else if (const txt_type *t = nthSelected(txtFirst, n))
        centreViewOn(t->xp, t->yp);
    return {};
}

void resetFinding()
{
    searchPktnr.clear();
    searchCur = nullptr;
    txtSearchCur = nullptr;
    zoomRect = QRect();
    foundPktX = foundPktY = 0.0;
    markerHooks = FoundMarkerHooks();
}
