/*
 * Turns the placement rectangles and pixels of the pictures in the table into drawing objects:
 * outlines with a name text, a closed area, and a grid of points whose heights follow the greys.
 * Each adding function works inside an UndoStepScope and calls keepUndoStep for a step that is to
 * stay. The counting functions and the least step only read the table, so a caller can judge or
 * choose a step before the grid is made. New points take their code from aktKode and the rest of
 * their defaults from activeNewPoint.
 */
#include "pictures/pictureobjects.h"

#include "core/document.h"
#include "core/pointcodes.h"
#include "engine/longwork.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"
#include "pictures/pictureedits.h"
#include "pictures/picturetable.h"
#include "platform/progress.h"

#include <QFileInfo>

#include <cmath>

int addPictureFootprints()
{
    UndoStepScope step(QStringLiteral("Vis placeringer af billeder"));
    int count = 0;
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (!p.Used)
            continue;
        const view_type &r = p.Rect;
        const double z = defaultZ;
        addQuad(r.xmin, r.ymin, z, r.xmin, r.ymax, z, r.xmax, r.ymax, z, r.xmax, r.ymin, z, false);
        // addTxt takes no arguments and works on the shared newTxt, so it is cleared for each
        // picture to keep fields of an earlier text out.
        newTxt = txt_type{};
        makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        newTxt.txt = QFileInfo(p.FileName).fileName();
        newTxt.xp = (r.xmin + r.xmax) / 2;
        newTxt.yp = (r.ymin + r.ymax) / 2;
        newTxt.rot = 180;
        // Five times the height of the rectangle: 200 high gives size 1000. The absolute value
        // keeps the size from going negative.
        newTxt.size = int(std::lround(5 * std::abs(r.ymax - r.ymin)));
        newTxt.just = 7;
        addTxt();
        ++count;
    }
    // With no used picture nothing was added, and the step is not kept.
    if (count > 0)
        keepUndoStep();
    return count;
}

void addPictureBox(int index)
{
    if (!isUsedPicture(index))
        return;
    UndoStepScope step(QStringLiteral("Vis redigeringsboks for aktivt billede"));
    keepUndoStep();
    const view_type &r = pictures[std::size_t(index)].Rect;
    const double corners[5][2] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax},
                                  {r.xmin, r.ymin}};
    // An empty drawing starts at number 1; otherwise the numbering goes on from the last point.
    QString number = QStringLiteral("1");
    if (pktLast)
        nextPktnr(number, pktLast->pktnr, false);
    getOprind(curOprind);
    insAfter = pktLast;
    NewPoint corner = activeNewPoint();
    corner.oprind = curOprind;
    corner.z = defaultZ;
    // The fifth vertex repeats the first corner and closes the area. It carries 8 where the four
    // before it carry 1.
    for (int i = 0; i < 5; ++i) {
        makeKode(corner.kode, aktKode, i < 4 ? QStringLiteral("1") : QStringLiteral("8"), QStringLiteral("0"));
        corner.pktnr = number;
        corner.x = corners[i][0];
        corner.y = corners[i][1];
        insertPkt(insAfter, corner);
        nextPktnr(number, number, false);
    }
    dataChanged = true;
}

// Area divided by the area of one cell, without regard to the edges: 104 by 50 at step 10 gives
// 52, while pictureGridMostPoints gives 11 * 5 = 55. The test !(step > 0) also refuses NaN.
double pictureGridPointCount(int index, double step)
{
    if (!isUsedPicture(index) || !(step > 0))
        return 0;
    const view_type &r = pictures[std::size_t(index)].Rect;
    return std::nearbyint((r.xmax - r.xmin) / step * (r.ymax - r.ymin) / step);
}

double pictureGridMostPoints(int index, double step)
{
    if (!isUsedPicture(index) || !(step > 0))
        return 0;
    const view_type &r = pictures[std::size_t(index)].Rect;
    // Each direction is held at 0 on its own, since two negative extents would otherwise multiply
    // to a positive count.
    return std::max(0.0, std::ceil((r.xmax - r.xmin) / step)) * std::max(0.0, std::ceil((r.ymax - r.ymin) / step));
}

// Solves the upper bound for the step, then rounds it up to three digits. For 100 by 50 and 66
// points, 5000 t² + 150 t + 1 = 66 gives t = 0.1, a step of 10. The root is positive only when
// mostPoints is above 1.
double leastPictureGridStep(int index, long long mostPoints)
{
    if (!isUsedPicture(index))
        return 0;
    const view_type &r = pictures[std::size_t(index)].Rect;
    const double w = r.xmax - r.xmin, h = r.ymax - r.ymin, m = double(mostPoints);
    if (!(w > 0 && h > 0))
        return 0;
    // At most w t + 1 by h t + 1 points at t = 1 / step: t is the positive
    // root of w h t² + (w + h) t + 1 - m.
    const double t = (-(w + h) + std::sqrt((w + h) * (w + h) + 4.0 * w * h * (m - 1.0))) / (2.0 * w * h);
    double least = 1.0 / t;
    // The unit is the third digit: 12.34 has unit 0.1 and becomes 12.4. The 1e-9 keeps rounding
    // noise from pushing a step that already has three digits up by one unit.
    const double unit = std::pow(10.0, std::floor(std::log10(least)) - 2.0);
    least = std::ceil(least / unit - 1e-9) * unit;
    // Makes up for rounding errors that still leave too many points; ten units at most, so the
    // loop ends.
    for (int i = 0; i < 10 && pictureGridMostPoints(index, least) > m; ++i)
        least += unit;
    return least;
}

int addPictureGrid(int index, double step, double minZ, double maxZ, platform::WorkProgress *progress)
{
    if (!isUsedPicture(index) || !(step > 0))
        return 0;
    Picture_type &p = pictures[std::size_t(index)];
    const QImage bitmap = wholeBitmap(p).convertToFormat(QImage::Format_RGB32);
    const int w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0)
        return 0;
    const auto grey = [&bitmap](int col, int row) {
        const QRgb c = bitmap.pixel(col, row);
        return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
    };
    // The progress counts the picture's rows looked at, then the points.
    const qint64 rowUnits = h;
    if (progress)
        progress->setTotal(rowUnits + qint64(pictureGridMostPoints(index, step)));
    // A first pass over all pixels finds the range of greys that the heights are scaled to. A stop
    // here returns before the document has been touched, so nothing needs restoring.
    int darkest = 256, lightest = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            darkest = std::min(darkest, grey(col, row));
            lightest = std::max(lightest, grey(col, row));
        }
        if (progress && !progress->advance(row + 1))
            return 0;
    }
    // Height per grey level: greys 50 to 250 over heights 0 to 100 give 0.5, so grey 150 lies at
    // 50. One single grey gives 0, which avoids a division by zero.
    const double f = lightest > darkest ? (maxZ - minZ) / (lightest - darkest) : 0.0;
    UndoStepScope undoStep(QStringLiteral("3D-Grid"));
    // Stopped among the points, the document and the origin are put back
    // and no step is kept.
    DocumentRollback rollback;
    const QString origin = curOprind;
    const view_type &r = p.Rect;
    const double dx = r.xmax - r.xmin, dy = r.ymax - r.ymin;
    NewPoint point = activeNewPoint();
    makeKode(point.kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    int count = 0;
    for (double x = r.xmin; x < r.xmax; x += step) {
        for (double y = r.ymin; y < r.ymax; y += step) {
            // The column counts from the picture's left edge, which is xmax
            // on the screen; the row from its top edge, ymax.
            const int col = std::clamp(int(std::lround((r.xmax - x) / dx * w)), 0, w - 1);
            const int row = std::clamp(int(std::lround((r.ymax - y) / dy * h)), 0, h - 1);
            curOprind = QString::number(col);
            point.oprind = curOprind;
            point.x = x;
            point.y = y;
            point.z = minZ + (grey(col, row) - darkest) * f;
            appendNumberedPoint(point);
            ++count;
        }
        // Asked once per line of points, not per point. The loop changes curOprind, so it is put
        // back by hand next to the rollback.
        if (progress && !progress->advance(rowUnits + count)) {
            rollback.restore();
            curOprind = origin;
            return 0;
        }
    }
    // A stop asked up to the last point is kept too.
    if (progress && !progress->finish()) {
        rollback.restore();
        curOprind = origin;
        return 0;
    }
    keepUndoStep();
    dataChanged = true;
    return count;
}
