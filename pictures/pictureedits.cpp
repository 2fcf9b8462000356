/*
 * Changes the records of the global picture table, whose slots count from 1 to numPict, and
 * answers which picture or corner lies under a pixel. A picture is a bitmap stretched over the map
 * rectangle Rect, so scaling changes Rect alone, while a turn makes a new bitmap and then fits
 * Rect to its new size through keepPixelSize. The old pixel size must therefore be read before the
 * turn. In the internal frame x grows towards the left of the screen, which decides the signs of
 * the turns and the column arithmetic.
 */
#include "pictures/pictureedits.h"

#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "pictures/bitmapfiles.h"
#include "pictures/bitmaptransforms.h"
#include "pictures/gdalpixels.h"
#include "pictures/picturetable.h"
#include "pictures/worldfiles.h"

#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// The rectangle after the bitmap went from oldW x oldH to its new size:
// the centre and the map size of a pixel kept.
void keepPixelSize(view_type &r, int oldW, int oldH, const QImage &bitmap)
{
    if (oldW <= 0 || oldH <= 0)
        return;
    // A 100 x 50 bitmap over 200 x 100 map units that becomes 50 x 100 gets 200 * 50 / 100 = 100
    // by 100 * 100 / 50 = 200 units, around the same centre.
    const double w = std::abs(r.xmax - r.xmin) * bitmap.width() / oldW;
    const double h = std::abs(r.ymax - r.ymin) * bitmap.height() / oldH;
    const double mx = (r.xmin + r.xmax) / 2, my = (r.ymin + r.ymax) / 2;
    r.xmin = mx - w / 2;
    r.ymin = my - h / 2;
    r.xmax = r.xmin + w;
    r.ymax = r.ymin + h;
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage &image)
{
    // The bounds start inside out, so the first visible pixel sets all four; right still at -1
    // means that none was found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs an image of 32 bits per pixel; callers convert before they come here.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The bitmap turned by radians, counter-clockwise on the screen, onto white.
void turnOntoWhite(Picture_type &p, double radians)
{
    QImage turned = wholeBitmap(p).convertToFormat(pictureBitmapFormat);
    // rotateBitmapPlg counts degrees clockwise, hence the minus: pi / 2 radians become -90.
    rotateBitmapPlg(turned, -radians * degreesPerRadian, true);
    // The enlarged bitmap has transparent margins. They are measured before the white fill, after
    // which they could no longer be told from the picture. With no visible pixel the result is a
    // single pixel.
    const QRect bounds = opaqueBounds(turned);
    QImage result(bounds.isNull() ? QSize(1, 1) : bounds.size(), pictureBitmapFormat);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(QPoint(0, 0), turned, bounds.isNull() ? QRect(0, 0, 1, 1) : bounds);
    // The painter must let go of result before it is moved away.
    painter.end();
    p.Bitmap = std::move(result);
}

}  // namespace

bool isUsedPicture(int index)
{
    // The range is tested first, so the -1 that curPict holds after a closing never reaches the
    // table.
    return index >= 1 && index <= numPict && pictures[std::size_t(index)].Used;
}

void swapPictureSlots(int a, int b)
{
    // Only the range is tested, so an unused slot can be swapped too. curPict keeps its number and
    // so names the other record afterwards if it was a or b.
    if (a < 1 || b < 1 || a > numPict || b > numPict || a == b)
        return;
    std::swap(pictures[std::size_t(a)], pictures[std::size_t(b)]);
}

void closePicture(int index)
{
    if (!isUsedPicture(index))
        return;
    removePictureSlot(index);
    // The slots after index have new numbers now, so an old curPict could name another picture.
    curPict = -1;
}

void hideAllPictures()
{
    for (int i = 1; i <= numPict; ++i)
        pictures[std::size_t(i)].Vis = false;
}

void adjustPictureAspect(Picture_type &p)
{
    const double w = pictureSize(p).width(), h = pictureSize(p).height();
    const double dx = p.Rect.xmax - p.Rect.xmin, dy = p.Rect.ymax - p.Rect.ymin;
    if (w <= 0 || h <= 0 || dx <= 0 || dy <= 0)
        return;
    // A 200 x 100 bitmap on a 300 x 300 rectangle has 2 > 1, so the height becomes 300 * 100 / 200
    // = 150 and the width stays.
    if (w / h > dx / dy)
        p.Rect.ymax = p.Rect.ymin + dx * h / w;
    else
        p.Rect.xmax = p.Rect.xmin + dy * w / h;
}

bool writeAreaWorldFile(const QString &imageFile, int widthPx, int heightPx, const view_type &area, QString *error)
{
    // Only the four sides of the area go into the world file; rot is not passed on.
    return writeWorldFile(imageFile, widthPx, heightPx, eastNorthBox(area.xmin, area.ymin, area.xmax, area.ymax),
                          error);
}

bool writePictureWorldFile(int index, const QString &imageFile, QString *error)
{
    if (!isUsedPicture(index))
        return false;
    const Picture_type &p = pictures[std::size_t(index)];
    return writeAreaWorldFile(QFileInfo(imageFile).absoluteFilePath(), pictureSize(p).width(), pictureSize(p).height(),
                              p.Rect, error);
}

void scalePict(int index, ScalePoint point, ScaleDirection direction, double factor)
{
    if (!isUsedPicture(index))
        return;
    view_type &r = pictures[std::size_t(index)].Rect;
    const double w = std::abs(r.xmax - r.xmin) * factor, h = std::abs(r.ymax - r.ymin) * factor;
    const bool alongX = direction != ScaleDirection::Y, alongY = direction != ScaleDirection::X;
    // With factor 2 an x range of 100 to 200 becomes 50 to 250 about the centre, but 0 to 200 from
    // the corner, where xmax stays.
    if (point == ScalePoint::Center) {
        const double mx = (r.xmin + r.xmax) / 2, my = (r.ymin + r.ymax) / 2;
        if (alongX) {
            r.xmin = mx - w / 2;
            r.xmax = r.xmin + w;
        }
        if (alongY) {
            r.ymin = my - h / 2;
            r.ymax = r.ymin + h;
        }
    } else {
        if (alongX)
            r.xmin = r.xmax - w;
        if (alongY)
            r.ymax = r.ymin + h;
    }
}

void rotatePictPlg(int index, double degrees, bool enlarge, const QColor &background)
{
    if (!isUsedPicture(index))
        return;
    Picture_type &p = pictures[std::size_t(index)];
    const int oldW = pictureSize(p).width(), oldH = pictureSize(p).height();
    // This call must come before p.Bitmap is used: a picture read through its Reader can have a
    // null Bitmap until wholeBitmap has filled it.
    if (wholeBitmap(p).isNull())
        return;
    rotateBitmapPlg(p.Bitmap, degrees, enlarge, background);
    // Back to the common format, so an 8-bit picture leaves the turn with 32 bits.
    p.Bitmap = p.Bitmap.convertToFormat(pictureBitmapFormat);
    keepPixelSize(p.Rect, oldW, oldH, p.Bitmap);
}

void RotateBitmap32(int index, double radians)
{
    if (!isUsedPicture(index))
        return;
    Picture_type &p = pictures[std::size_t(index)];
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int oldW = pictureSize(p).width(), oldH = pictureSize(p).height();
    turnOntoWhite(p, radians);
    keepPixelSize(p.Rect, oldW, oldH, p.Bitmap);
    // resetPicturePlacement tells by rot whether the bitmap was turned, so the angles of
    // successive turns are summed here.
    p.Rect.rot += radians;
    QGuiApplication::restoreOverrideCursor();
    traceLog(QStringLiteral("RotateBitmap32 %1 %2").arg(p.Bitmap.width()).arg(p.Bitmap.height()));
}

void resetPicturePlacement(int index)
{
    if (!isUsedPicture(index))
        return;
    Picture_type &p = pictures[std::size_t(index)];
    if (std::abs(p.Rect.rot) > epsilon) {
        // The file holds the picture as it was before any turn; a picture
        // without a readable file is turned back.
        QImage original;
        if (isBitmapExt(p.FileName) && QFileInfo::exists(p.FileName))
            original = loadBitmap32(p.FileName);
        if (!original.isNull())
            p.Bitmap = std::move(original);
        else
            turnOntoWhite(p, -p.Rect.rot);
    }
    // This comes last, because the test and the turn back above need the rot that is overwritten
    // here.
    p.Rect = p.RectOrig;
}

void togglePicture8Bit(int index)
{
    if (!isUsedPicture(index))
        return;
    // A reference to the picture's own bitmap, so the assignments below change the table. Going to
    // 8 bits leaves at most 256 colours, and toggling back does not restore the lost ones.
    QImage &bitmap = wholeBitmap(pictures[std::size_t(index)]);
    if (bitmap.depth() == 8)
        bitmap = bitmap.convertToFormat(pictureBitmapFormat);
    else
        bitmap = bitmap.convertToFormat(QImage::Format_Indexed8);
}

QImage pictureCutOut(const Picture_type &p, double x1, double y1, double x2, double y2, view_type &area)
{
    const view_type &r = p.Rect;
    // Rectangles that do not overlap end with a maximum at or below its minimum, which the test
    // below catches. area is written even when the result is a null image.
    area.xmin = std::max(std::min(x1, x2), r.xmin);
    area.xmax = std::min(std::max(x1, x2), r.xmax);
    area.ymin = std::max(std::min(y1, y2), r.ymin);
    area.ymax = std::min(std::max(y1, y2), r.ymax);
    if (area.xmax <= area.xmin || area.ymax <= area.ymin || !hasPicturePixels(p))
        return {};
    // Pixel column 0 lies at xmax (the screen's left edge), row 0 at ymax.
    const QSize size = pictureSize(p);
    const double sx = size.width() / (r.xmax - r.xmin), sy = size.height() / (r.ymax - r.ymin);
    // Columns count from xmax: with 200 pixels over x 0 to 100, sx is 2, and an area from 10 to 40
    // starts at column 2 * (100 - 40) = 120 and is 60 wide.
    const QRect pixels(int(std::lround(sx * (r.xmax - area.xmax))), int(std::lround(sy * (r.ymax - area.ymax))),
                       int(std::lround(sx * (area.xmax - area.xmin))), int(std::lround(sy * (area.ymax - area.ymin))));
    // Rounding can reach a pixel past the edge, and an area thinner than half a pixel rounds to
    // nothing.
    const QRect inside = pixels.intersected(QRect(QPoint(0, 0), size));
    if (inside.isEmpty())
        return {};
    // A picture read from its file gives only the part.
    const QImage part = p.Bitmap.isNull() ? p.Reader->read(QRectF(inside), inside.size()) : p.Bitmap.copy(inside);
    return part.convertToFormat(QImage::Format_RGB888);
}

void placePictureBySimilarity(int index, double a, double b, double shiftX, double shiftY)
{
    if (!isUsedPicture(index))
        return;
    Picture_type &p = pictures[std::size_t(index)];
    view_type &r = p.Rect;
    const double s = std::hypot(a, b);
    // Written this way round so that a NaN scale is refused as well as zero.
    if (!(s > 0))
        return;
    const double cx = (r.xmin + r.xmax) / 2, cy = (r.ymin + r.ymax) / 2;
    const double ncx = a * cx - b * cy + shiftX, ncy = b * cx + a * cy + shiftY;
    // asin gives only -90 to 90 degrees, so a negative a needs the other half circle. For a =
    // -0.6, b = 0.8 theta goes from -53.13 to 233.13, the same turn as -126.87.
    double theta = -std::asin(std::clamp(b / s, -1.0, 1.0)) * degreesPerRadian;
    if (a < 0)
        theta = 180 - theta;
    // The scale goes in before the turn, because rotatePictPlg takes the map size of a pixel from
    // the rectangle it finds.
    const double halfW = (r.xmax - r.xmin) / 2 * s, halfH = (r.ymax - r.ymin) / 2 * s;
    r.xmin = cx - halfW;
    r.xmax = cx + halfW;
    r.ymin = cy - halfH;
    r.ymax = cy + halfH;
    rotatePictPlg(index, -theta, true);
    // The turn kept the old centre, so the whole move to the new one is still to be made.
    r.xmin += ncx - cx;
    r.xmax += ncx - cx;
    r.ymin += ncy - cy;
    r.ymax += ncy - cy;
    p.TransP = true;
}

namespace {

// The pixel corners of a rectangle in the current view.
void pixelCorners(const view_type &r, int &px1, int &py1, int &px2, int &py2)
{
    // As x grows to the left on the screen, px1 can be greater than px2; callers that need a box
    // must order the corners with min and max.
    worldToScreen(r.xmin, r.ymin, px1, py1);
    worldToScreen(r.xmax, r.ymax, px2, py2);
}

}  // namespace

bool pictureCornerAt(const view_type &r, int px, int py, int tol, double &x, double &y)
{
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    pixelCorners(r, px1, py1, px2, py2);
    const struct {
        int cx, cy;
        double x, y;
    } corners[] = {{px1, py1, r.xmin, r.ymin}, {px2, py2, r.xmax, r.ymax}, {px1, py2, r.xmin, r.ymax},
                   {px2, py1, r.xmax, r.ymin}};
    // The first match wins, which matters when the picture is so small on the screen that the
    // squares overlap. x and y get the map corner, and stay untouched without a match.
    for (const auto &c : corners) {
        if (inRectPix(px, py, c.cx - tol, c.cy - tol, c.cx + tol, c.cy + tol)) {
            x = c.x;
            y = c.y;
            return true;
        }
    }
    return false;
}

bool nearPictureBox(const view_type &r, int px, int py, int tol)
{
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    pixelCorners(r, px1, py1, px2, py2);
    return inRectPix(px, py, std::min(px1, px2) - tol, std::min(py1, py2) - tol, std::max(px1, px2) + tol,
                     std::max(py1, py2) + tol);
}

void scalePictureByPicks(view_type &r, double x1, double y1, double x2, double y2, double x3, double y3)
{
    constexpr double smallest = 1e-6;
    const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
    // The distances are taken now, because x2 and y2 are reused below: y2 - y1 and x2 - x1 become
    // the shift that brings the 0-point back to its place.
    const double dx3 = x3 - x2, dy3 = y3 - y2;
    const double refX = std::abs(x2 - x1), refY = std::abs(y2 - y1);
    if (refY > smallest) {
        if (std::abs(r.ymin - y1) > std::abs(r.ymax - y1)) {
            r.ymin = r.ymax - h / refY * (refY - dy3);
            y2 = r.ymax - (r.ymax - y1) / refY * (refY + dy3);
        } else {
            // With y 0 to 100 and picks at 10, 60 and 85, ymax becomes 100 / 50 * 75 = 150 and y2
            // becomes 10 / 50 * 25 = 5. The final shift of -5 gives -5 to 145, where the 0-point
            // is at 10 again and the reference point at 85.
            r.ymax = r.ymin + h / refY * (refY + dy3);
            y2 = r.ymin + (y1 - r.ymin) / refY * (refY - dy3);
        }
    } else {
        // No shift, so this axis stays as it was.
        y2 = y1;
    }
    if (refX > smallest) {
        if (std::abs(r.xmin - x1) > std::abs(r.xmax - x1)) {
            r.xmin = r.xmax - w / refX * (refX - dx3);
            x2 = r.xmax - (r.xmax - x1) / refX * (refX + dx3);
        } else {
            r.xmax = r.xmin + w / refX * (refX + dx3);
            x2 = r.xmin + (x1 - r.xmin) / refX * (refX - dx3);
        }
    } else {
        x2 = x1;
    }
    r.xmin += x2 - x1;
    r.xmax += x2 - x1;
    r.ymin += y2 - y1;
    r.ymax += y2 - y1;
}

int pictureAtPixel(int px, int py, int *row)
{
    int hit = -1, used = 0;
    // The loop runs on after a hit, so a later slot replaces an earlier one. Vis is not tested:
    // hidden pictures are found too.
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (!p.Used)
            continue;
        ++used;
        int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
        pixelCorners(p.Rect, px1, py1, px2, py2);
        if (inRectPix(px, py, std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2))) {
            hit = i;
            // Unused slots take no row: with slot 2 of three unused, a hit in slot 3 gives row 1.
            if (row)
                *row = used - 1;
        }
    }
    return hit;
}
