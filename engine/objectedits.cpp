// The list work of the direct editing commands: objects and groups of a
// pick, and moving, turning, copying and deleting them.

#include "engine/objectedits.h"

#include "core/codetable.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/extents.h"
#include "engine/selectedpoints.h"
#include "engine/spatialindex.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {

bool editable(const punkttype *p) { return isShownLivePoint(*p); }

// The live point before p in the list, or nil.
punkttype *livePrevious(punkttype *p)
{
    // Steps back before it tests, so p itself is not a candidate; deleted points in between are
    // passed over.
    for (p = p->prev; p && !isLivePoint(*p); p = p->prev) {
    }
    return p;
}

// Two points sharing a position, as the snap of a move sees it.
constexpr double coincidentSqr = 1e-4;

// Both differences are taken before x is overwritten, since y needs the old x. With c = 0 and s =
// 1 about (0, 0), the point (1, 0) becomes (0, 1).
void turn(double &x, double &y, double cx, double cy, double c, double s)
{
    const double dx = x - cx, dy = y - cy;
    x = cx + c * dx - s * dy;
    y = cy + s * dx + c * dy;
}

}  // namespace

punkttype *objectStart(punkttype *vertex)
{
    punkttype *start = vertex;
    // In a run with the digits 1, 1, 9, 1, 1, a pick of the fifth point steps back to the fourth
    // and stops there, because the third ends an object.
    for (punkttype *before = livePrevious(start); before && !endsObject(before->gkod); before = livePrevious(before))
        start = before;
    return start;
}

std::vector<punkttype *> objectPoints(punkttype *start)
{
    std::vector<punkttype *> points;
    // A null start gives an empty list. A deleted end vertex does not end the object: the walk
    // goes on to the next live one that does.
    for (punkttype *p = start; p; p = p->next) {
        if (!isLivePoint(*p))
            continue;
        points.push_back(p);
        if (endsObject(p->gkod))
            break;
    }
    return points;
}

std::vector<punkttype *> groupPoints(int grp)
{
    std::vector<punkttype *> points;
    if (grp == 0)
        return points;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (isLivePoint(*p) && p->grp == grp)
            points.push_back(p);
    }
    return points;
}

std::vector<txt_type *> groupTexts(int grp)
{
    std::vector<txt_type *> texts;
    if (grp == 0)
        return texts;
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->slettet == 0 && t->grp == grp)
            texts.push_back(t);
    }
    return texts;
}

bool snapsWhenMoved(const punkttype *p)
{
    if (!editable(p))
        return false;
    // A code the table does not hold snaps, as the default row does.
    const int row = p->codeTableIdx;
    // The range tests come first, so the table is read only for rows 1 to numKode.
    return row <= 0 || row > numKode || kodeTab[std::size_t(row)].snapActive == 1;
}

std::vector<punkttype *> coincidentPoints(double x, double y, const std::vector<punkttype *> &exclude)
{
    std::vector<punkttype *> found;
    for (const SpatialItem *item : documentSpatialIndex().pointsNear(x, y, std::sqrt(coincidentSqr))) {
        punkttype *p = item->start;
        if (!snapsWhenMoved(p))
            continue;
        const double dx = p->xp - x, dy = p->yp - y;
        // The limit is strict: an offset of (0.006, 0.006) gives 0.000072 and counts, (0.008,
        // 0.008) gives 0.000128 and does not.
        if (dx * dx + dy * dy >= coincidentSqr)
            continue;
        // The second search keeps a point from being entered twice; movePoints would add the
        // offset to it twice.
        if (std::find(exclude.begin(), exclude.end(), p) == exclude.end() &&
            std::find(found.begin(), found.end(), p) == found.end())
            found.push_back(p);
    }
    return found;
}

void movePoints(const std::vector<punkttype *> &points, double dx, double dy, double dz, bool moveZ)
{
    for (punkttype *p : points) {
        p->xp += dx;
        p->yp += dy;
        // undefReal marks a missing height; with dz added it would no longer equal the marker and
        // would pass for a real height.
        if (moveZ && p->zp != undefReal)
            p->zp += dz;
        p->bloknr = 0;
    }
    // One notice after the loop covers the whole batch; the positions were changed without the
    // spatial index knowing.
    if (!points.empty())
        notePointListChanged();
}

void moveTexts(const std::vector<txt_type *> &texts, double dx, double dy)
{
    for (txt_type *t : texts) {
        t->xp += dx;
        t->yp += dy;
        t->bloknr = 0;
    }
}

void rotatePoints(const std::vector<punkttype *> &points, double cx, double cy, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (punkttype *p : points) {
        turn(p->xp, p->yp, cx, cy, c, s);
        p->bloknr = 0;
    }
    if (!points.empty())
        notePointListChanged();
}

void rotateTexts(const std::vector<txt_type *> &texts, double cx, double cy, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (txt_type *t : texts) {
        turn(t->xp, t->yp, cx, cy, c, s);
        // The result is not brought into a fixed range: a quarter turn takes a text from 30 to
        // -60.
        t->rot -= angle * 180.0 / std::numbers::pi;
        t->bloknr = 0;
    }
}

std::vector<punkttype *> copyPoints(const std::vector<punkttype *> &points, double dx, double dy, double dz,
                                    bool moveZ)
{
    std::vector<punkttype *> copies;
    for (const punkttype *source : points) {
        // Sources passed over here leave no gap in the result, so copies and points need not match
        // by index.
        if (!editable(source))
            continue;
        // The rotation of the last copy becomes the active rotation of new
        // points.
        curIRot = source->iRot;
        NewPoint copy = activeNewPoint();
        // The tail moves on with each copy, so the number must be taken after the copy before it
        // was inserted.
        nextPktnr(copy.pktnr, pktLast ? pktLast->pktnr : QString(), true);
        copy.kode = source->pkode;
        getOprind(curOprind);
        copy.oprind = curOprind;
        copy.x = source->xp + dx;
        copy.y = source->yp + dy;
        copy.z = moveZ && source->zp != undefReal ? source->zp + dz : source->zp;
        // Passed by reference below, so insAfter ends on the last copy made.
        insAfter = pktLast;
        insertPkt(insAfter, copy);
        copies.push_back(pktNew);
    }
    return copies;
}

// Collects the sources of both lists before the first copy is appended: the copies are selected
// too and stand at the end of the same lists, where a walk would take them for sources.
bool copySelectionBy(const PktCopyOffset &offset, platform::WorkProgress *progress)
{
    std::vector<txt_type *> texts;
    // Counts the live texts down, so the walk ends at the last live one and not at the end of the
    // list.
    int textsLeft = numTxt;
    for (txt_type *t = txtFirst; t != nullptr && textsLeft > 0; t = t->next) {
        if (t->slettet != 0)
            continue;
        --textsLeft;
        if (t->selected)
            texts.push_back(t);
    }
    std::vector<punkttype *> points;
    // numSel counts selected texts as well, so this may reserve too much. The max keeps a negative
    // count from becoming a huge size.
    points.reserve(std::size_t(std::max(numSel, 0)));
    for (punkttype *p : selectedPoints())
        points.push_back(p);
    const qint64 total = qint64(texts.size() + points.size());
    if (progress)
        progress->setTotal(total);
    for (txt_type *source : texts) {
        // The record is copied whole, its link and selected flag included. appendTxtRecord then
        // clears the link, and the source gives up its flag, which keeps numSel right.
        txt_type *copy = newTxtRecord();
        *copy = *source;
        copy->xp += offset.dx;
        copy->yp += offset.dy;
        copy->bloknr = 0;
        appendTxtRecord(copy);
        addToExtents(copy->xp, copy->yp, 0.0);
        source->selected = false;
    }
    if (progress && !progress->advance(qint64(texts.size())))
        return false;
    reservePktRecords(points.size());
    // With blocks of 262144, 600000 points go as 262144, 262144 and 75712.
    for (std::size_t from = 0; from < points.size(); from += selectionCopyBlock) {
        const std::size_t count = std::min(selectionCopyBlock, points.size() - from);
        appendPktCopies(std::span<punkttype *const>(points).subspan(from, count), true, offset);
        if (progress && !progress->advance(qint64(texts.size() + from + count)))
            return false;
    }
    // The append functions used here do not mark the document as changed, so it is done once the
    // whole copy is through.
    if (!points.empty() || !texts.empty())
        dataChanged = true;
    return true;
}

std::vector<txt_type *> copyTexts(const std::vector<txt_type *> &texts, double dx, double dy)
{
    std::vector<txt_type *> copies;
    for (const txt_type *source : texts) {
        // newTxt is the shared template that addTxt reads, so it keeps the last copy's values
        // afterwards.
        newTxt = *source;
        newTxt.xp += dx;
        newTxt.yp += dy;
        addTxt();
        copies.push_back(txtNew);
    }
    return copies;
}

void deleteAll(const std::vector<punkttype *> &points, const std::vector<txt_type *> &texts)
{
    // An empty call must not open a delete action, which would make a level with nothing in it.
    if (points.empty() && texts.empty())
        return;
    beginDeleteAction();
    for (punkttype *p : points)
        markPktDeleted(p);
    for (txt_type *t : texts)
        markTxtDeleted(t);
}
