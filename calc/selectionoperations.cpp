/*
 * Changes the selected points and texts in place, or multiplies them. Mirroring, scaling and
 * moving gather their objects through the two helpers, which leave orto points out; the array copy
 * walks both lists itself and takes orto points along. Mirroring, scaling and array copying report
 * a changed point list when points were involved, while moving hands the work to movePoints and
 * moveTexts. matrixCopyRecords tells the size of an array copy without making it.
 */
#include "calc/selectionoperations.h"

#include "calc/changeselection.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/noselection.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

std::vector<punkttype *> mirrorableSelectedPoints()
{
    std::vector<punkttype *> points;
    for (punkttype *p : selectedLivePoints())
        points.push_back(p);
    return points;
}

std::vector<txt_type *> transformedSelectedTexts()
{
    std::vector<txt_type *> texts;
    for (txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    return texts;
}

}  // namespace

QPointF mirroredPosition(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    // This is a squared length, so the limit 1e-12 is 1e-6 in distance; the test also keeps zero
    // out of the division below.
    const double length2 = QPointF::dotProduct(d, d);
    if (length2 < 1e-12)
        return p;
    // The foot of p on the line, then as far beyond it as p lies before it.
    const QPointF foot = a + d * (QPointF::dotProduct(p - a, d) / length2);
    // For p (3, 2) and a line along the x axis the foot is (3, 0) and the image (3, −2).
    return 2.0 * foot - p;
}

void mirror_selected(double x1, double y1, double x2, double y2)
{
    const QPointF a(x1, y1), b(x2, y2);
    const std::vector<punkttype *> points = mirrorableSelectedPoints();
    for (punkttype *p : points) {
        const QPointF m = mirroredPosition({p->xp, p->yp}, a, b);
        p->xp = m.x();
        p->yp = m.y();
        // bloknr is zeroed where a loop here writes a new position; an orto copy in the array,
        // whose position is left alone, keeps its value.
        p->bloknr = 0;
    }
    for (txt_type *t : transformedSelectedTexts()) {
        const QPointF m = mirroredPosition({t->xp, t->yp}, a, b);
        t->xp = m.x();
        t->yp = m.y();
        t->bloknr = 0;
    }
    if (!points.empty())
        notePointListChanged();
    dataChanged = true;
}

bool scale_selected(double cx, double cy, double cz, double fx, double fy, double fz)
{
    if (numSel == 0) {
        err_win(noPointsSelected());
        return false;
    }
    const std::vector<punkttype *> points = mirrorableSelectedPoints();
    for (punkttype *p : points) {
        p->xp = cx + (p->xp - cx) * fx;
        p->yp = cy + (p->yp - cy) * fy;
        // The undefined height is a marker value, and scaling it would turn it into an ordinary
        // number.
        if (!isUndef(p->zp))
            p->zp = cz + (p->zp - cz) * fz;
        p->bloknr = 0;
    }
    for (txt_type *t : transformedSelectedTexts()) {
        t->xp = cx + (t->xp - cx) * fx;
        t->yp = cy + (t->yp - cy) * fy;
        // Halves round away from zero: size 10 with fy 1.25 is 12.5 and becomes 13. fx has no part
        // in it.
        t->size = int(std::lround(t->size * fy));
        t->bloknr = 0;
    }
    if (!points.empty())
        notePointListChanged();
    dataChanged = true;
    return true;
}

void move_selected(double dx, double dy, double dz)
{
    // An undefined dz means a move in the plane only: the last argument is then false.
    movePoints(mirrorableSelectedPoints(), dx, dy, dz, !isUndef(dz));
    moveTexts(transformedSelectedTexts(), dx, dy);
    dataChanged = true;
}

MatrixCopyResult matrix_selected(int nx, int ny, int nz, double dx, double dy, double dz,
                                 platform::WorkProgress *progress)
{
    MatrixCopyResult result;
    nx = std::max(nx, 1);
    ny = std::max(ny, 1);
    nz = std::max(nz, 1);
    // The selection is read once; every copy is made from it at its own
    // offset, so the work grows with the copies made, not with the copies
    // times the document.
    std::vector<txt_type *> texts;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        ++result.recordsVisited;
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    }
    std::vector<punkttype *> points;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        ++result.recordsVisited;
        if (p->selected && p->slettet == 0)
            points.push_back(p);
    }
    // The cast comes first so that the product is formed in 64 bits: 2000 × 2000 × 2000 is
    // 8000000000, beyond a 32-bit int.
    const qint64 instances = qint64(nx) * ny * nz;
    if (instances <= 1 || (points.empty() && texts.empty())) {
        result.complete = true;
        return result;
    }
    reservePktRecords(std::size_t(instances - 1) * points.size());
    // The copies lie layer by layer, column by column, row by row; only the
    // last one stays selected.
    bool first = true;
    for (int layer = 0; layer < nz; ++layer) {
        for (int column = 0; column < nx; ++column) {
            for (int row = 0; row < ny; ++row) {
                if (first) {
                    first = false;
                    continue;
                }
                // For nx 3, ny 2 and nz 1 the copies come at (0, dy), (dx, 0), (dx, dy), (2dx, 0)
                // and (2dx, dy), and the last one takes the selection. Offsets are multiplied out
                // from the counters, so rounding does not build up.
                const double ox = column * dx, oy = row * dy, oz = layer * dz;
                const bool last = layer + 1 == nz && column + 1 == nx && row + 1 == ny;
                for (const txt_type *t : texts) {
                    txt_type *copy = newTxtRecord();
                    *copy = *t;
                    copy->xp += ox;
                    copy->yp += oy;
                    copy->bloknr = 0;
                    copy->selected = last;
                    appendTxtRecord(copy);
                    ++result.recordsVisited;
                }
                for (const punkttype *p : points) {
                    punkttype *copy = newPktRecord();
                    *copy = *p;
                    // An orto point's position follows its base line.
                    if (!copy->orto) {
                        copy->xp += ox;
                        copy->yp += oy;
                        if (!isUndef(dz) && copy->zp != undefReal)
                            copy->zp += oz;
                        copy->bloknr = 0;
                    }
                    copy->selected = last;
                    appendPktRecord(copy);
                    ++result.recordsVisited;
                }
                // A stop leaves the originals selected and skips the change notices below, even
                // when it comes after the last copy, so the caller has to restore the lists.
                if (progress && !progress->advance(result.recordsVisited))
                    return result;
            }
        }
    }
    for (txt_type *t : texts)
        t->selected = false;
    for (punkttype *p : points)
        p->selected = false;
    if (!points.empty())
        notePointListChanged();
    dataChanged = true;
    result.complete = true;
    return result;
}

qint64 matrixCopyRecords(int nx, int ny, int nz)
{
    qint64 selected = 0;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        selected += t->selected && t->slettet == 0 ? 1 : 0;
    selected += std::ranges::distance(selectedPoints());
    // One instance is the selection itself: 3 × 2 × 1 with four selected objects gives 5 × 4 = 20.
    return (qint64(std::max(nx, 1)) * std::max(ny, 1) * std::max(nz, 1) - 1) * selected;
}
