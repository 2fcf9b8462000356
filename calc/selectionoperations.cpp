#include "calc/selectionoperations.h"

#include "calc/changeselection.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<punkttype *> mirrorableSelectedPoints()
{
    std::vector<punkttype *> points;
    for (punkttype *p = pktFirst; p; p = p->next)
        if (p->selected && p->slettet == 0 && !p->orto)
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
    const double length2 = QPointF::dotProduct(d, d);
    if (length2 < 1e-12)
        return p;
    // The foot of p on the line, then as far beyond it as p lies before it.
    const QPointF foot = a + d * (QPointF::dotProduct(p - a, d) / length2);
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
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return false;
    }
    const std::vector<punkttype *> points = mirrorableSelectedPoints();
    for (punkttype *p : points) {
        p->xp = cx + (p->xp - cx) * fx;
        p->yp = cy + (p->yp - cy) * fy;
        if (!isUndef(p->zp))
            p->zp = cz + (p->zp - cz) * fz;
        p->bloknr = 0;
    }
    for (txt_type *t : transformedSelectedTexts()) {
        t->xp = cx + (t->xp - cx) * fx;
        t->yp = cy + (t->yp - cy) * fy;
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
    movePoints(mirrorableSelectedPoints(), dx, dy, dz, !isUndef(dz));
    moveTexts(transformedSelectedTexts(), dx, dy);
    dataChanged = true;
}

void matrix_selected(int nx, int ny, int nz, double dx, double dy, double dz)
{
    nx = std::max(nx, 1);
    ny = std::max(ny, 1);
    nz = std::max(nz, 1);
    // Column by column, row by row, layer by layer: each copy is made from
    // the one before and moved on from it.
    for (int layer = 1; layer <= nz; ++layer) {
        for (int column = 1; column <= nx; ++column) {
            for (int row = 1; row < ny; ++row) {
                copy_selected(false);
                move_selected(0, dy, 0);
            }
            if (column < nx) {
                copy_selected(false);
                move_selected(dx, -dy * (ny - 1), 0);
            }
        }
        if (layer < nz) {
            copy_selected(false);
            move_selected(-dx * (nx - 1), -dy * (ny - 1), dz);
        }
    }
}
