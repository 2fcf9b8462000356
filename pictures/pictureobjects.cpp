#include "pictures/pictureobjects.h"

#include "core/document.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"
#include "pictures/pictureedits.h"
#include "pictures/picturetable.h"

#include <QFileInfo>

#include <cmath>

int addPictureFootprints()
{
    copyUndoData(QStringLiteral("Vis placeringer af billeder"));
    int count = 0;
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (!p.Used)
            continue;
        const view_type &r = p.Rect;
        const double z = defaultZ;
        addQuad(r.xmin, r.ymin, z, r.xmin, r.ymax, z, r.xmax, r.ymax, z, r.xmax, r.ymin, z, false);
        newTxt = txt_type{};
        makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        newTxt.txt = QFileInfo(p.FileName).fileName();
        newTxt.xp = (r.xmin + r.xmax) / 2;
        newTxt.yp = (r.ymin + r.ymax) / 2;
        newTxt.rot = 180;
        newTxt.size = int(std::lround(5 * std::abs(r.ymax - r.ymin)));
        newTxt.just = 7;
        addTxt();
        ++count;
    }
    dataChanged = true;
    return count;
}

void addPictureBox(int index)
{
    if (!isUsedPicture(index))
        return;
    copyUndoData(QStringLiteral("Vis redigeringsboks for aktivt billede"));
    const view_type &r = pictures[std::size_t(index)].Rect;
    const double corners[5][2] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax},
                                  {r.xmin, r.ymin}};
    QString number = QStringLiteral("1");
    if (pktLast)
        nextPktnr(number, pktLast->pktnr, false);
    getOprind(curOprind);
    insAfter = pktLast;
    for (int i = 0; i < 5; ++i) {
        curGkod = i < 4 ? QStringLiteral("1") : QStringLiteral("8");
        makeKode(curKode, aktKode, curGkod, QStringLiteral("0"));
        curPktnr = number;
        curX = corners[i][0];
        curY = corners[i][1];
        curZ = defaultZ;
        insertPkt(insAfter);
        nextPktnr(number, number, false);
    }
    dataChanged = true;
}

int pictureGridPointCount(int index, double step)
{
    if (!isUsedPicture(index) || !(step > 0))
        return 0;
    const view_type &r = pictures[std::size_t(index)].Rect;
    return int(std::lround((r.xmax - r.xmin) / step * (r.ymax - r.ymin) / step));
}

int addPictureGrid(int index, double step, double minZ, double maxZ)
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
    int darkest = 256, lightest = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            darkest = std::min(darkest, grey(col, row));
            lightest = std::max(lightest, grey(col, row));
        }
    }
    const double f = lightest > darkest ? (maxZ - minZ) / (lightest - darkest) : 0.0;
    copyUndoData(QStringLiteral("3D-Grid"));
    const view_type &r = p.Rect;
    const double dx = r.xmax - r.xmin, dy = r.ymax - r.ymin;
    QString kode;
    makeKode(kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    int count = 0;
    for (double x = r.xmin; x < r.xmax; x += step) {
        for (double y = r.ymin; y < r.ymax; y += step) {
            // The column counts from the picture's left edge, which is xmax
            // on the screen; the row from its top edge, ymax.
            const int col = std::clamp(int(std::lround((r.xmax - x) / dx * w)), 0, w - 1);
            const int row = std::clamp(int(std::lround((r.ymax - y) / dy * h)), 0, h - 1);
            curOprind = QString::number(col);
            appendNumberedPoint(x, y, minZ + (grey(col, row) - darkest) * f, kode);
            ++count;
        }
    }
    dataChanged = true;
    return count;
}
