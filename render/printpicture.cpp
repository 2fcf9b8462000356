/*
 * Saves the map as a picture file, either drawn afresh at a chosen pixel size or taken from a
 * finished window image, and writes a world file that ties the pixels to map coordinates. The
 * small functions convert between pixel size, scale and pixel counts, where the scale is the size
 * of a pixel in thousandths of a metre. printToPicture draws through the print view first and asks
 * for a file name only when the drawing is complete. Both save functions report through
 * PictureSave and leave the chosen name in pictFileName.
 */
#include "render/printpicture.h"

#include "core/document.h"
#include "core/expression.h"
#include "core/filedialogs.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "pictures/bitmapfiles.h"
#include "pictures/bitmaptransforms.h"
#include "pictures/worldfiles.h"
#include "render/fullredraw.h"
#include "render/printarea.h"
#include "render/printstate.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int defaultScale = 1000;
constexpr int pictureFilterIndex = 5;
constexpr int windowFilterIndex = 1;
constexpr int pictureFileKind = 14;

QString proposedName()
{
    // The data file's name without folder and last extension: "plan.v2.dat" proposes "plan.v2".
    return QFileInfo(dataFileName).completeBaseName();
}

// Asks for the picture file; empty when cancelled.
QString askPictureFile(int filterIndex, const QString &initial)
{
    QString fileName;
    bool ok = false;
    file_win(fileName, initial, QStringLiteral("Gem Billede"), pictureFileKind, 0, 0, ok, 1, filterIndex);
    return ok ? fileName : QString();
}

// The world file of a picture of size pixels whose left and right edges lie
// at map x leftX, rightX and whose top and bottom at map y topY, bottomY
// (internal coordinates).
bool writePictureWorld(const QString &file, QSize size, double leftX, double rightX, double topY, double bottomY,
                       QString &error)
{
    // The box takes its lower left corner and then its upper right one, a different order from
    // this function's own parameters.
    return writeWorldFile(file, size.width(), size.height(), eastNorthBox(leftX, bottomY, rightX, topY), &error);
}

PictureSave failed(const QString &file, const QString &what, const QString &reason)
{
    PictureSave result;
    result.result = PictureSave::Failed;
    result.fileName = file;
    // The parts are joined as they are, so what has to end with a space.
    result.message = what + file + QStringLiteral(" kunne ikke gemmes: ") + reason;
    return result;
}

PictureSave saved(const QString &file)
{
    PictureSave result;
    result.result = PictureSave::Saved;
    result.fileName = file;
    result.message = file + QStringLiteral(" gemt...");
    return result;
}

}  // namespace

int pixelSizeScale(const QString &metresText)
{
    // The text may be an expression and not just a number. An undefined result, one that rounds to
    // zero or less, or one above 1e9 falls back to 1000, a pixel of one metre; the upper limit
    // also keeps the cast to int in range.
    const double metres = evalExpr(metresText);
    if (isUndef(metres))
        return defaultScale;
    // "0.5" metres becomes scale 500.
    const double scale = std::rint(metres * 1000.0);
    if (!(scale > 0.0) || scale > 1e9)
        return defaultScale;
    return int(scale);
}

double pictureSpan(double halfSize, int scale)
{
    if (scale <= 0)
        return 0.0;
    // Pixels along a side: a half size of 250 m at scale 500 (0.5 m a pixel) gives 1000. The
    // result is not rounded here.
    return std::abs(2.0 * halfSize) * 1000.0 / scale;
}

PictureCounts countsFromTyped(bool typedX, int typed, double ratio, double halfWidth)
{
    PictureCounts counts;
    // A ratio that is zero, negative, NaN or infinite, or a typed count below 1, gives back the
    // default counts, so the division below is never by zero.
    if (!(ratio > 0.0) || !std::isfinite(ratio) || typed <= 0)
        return counts;
    // ratio is width over height. With 1.5, typing 600 for x gives y 400, and typing 400 for y
    // gives x 600.
    if (typedX) {
        counts.x = typed;
        counts.y = int(std::lround(typed / ratio));
    } else {
        counts.y = typed;
        counts.x = int(std::lround(typed * ratio));
    }
    // A small typed y with a narrow ratio can round x to 0, and then no scale is derived.
    if (counts.x > 0) {
        // Metres per pixel in thousandths: a half width of 300 m over 600 pixels gives 1000.
        // Rounded to whole thousandths, and at least 1 so that it stays a valid divisor.
        const double scale = std::rint(std::abs(2.0 * halfWidth) / counts.x * 1000.0);
        counts.scale = scale >= 1.0 ? int(scale) : 1;
    }
    return counts;
}

QString pixelSizeText(int scale)
{
    // Thousandths back to metres with two decimals: 500 shows as 0.50.
    return QString::number(scale * 0.001, 'f', 2);
}

PictureSave printToPicture(QWidget *, const RedrawSettings &settings)
{
    PictureSave result;
    // Checked before the image is created, so a size outside the limits never reaches the
    // allocation.
    if (pictWidthPx < 1 || pictHeightPx < 1 || pictWidthPx > maxPictureSide || pictHeightPx > maxPictureSide) {
        result.result = PictureSave::Refused;
        result.message = QStringLiteral("Billedet skal være mellem 1 og %1 punkter på hver led (valgt %2 x %3)")
                             .arg(maxPictureSide)
                             .arg(pictWidthPx)
                             .arg(pictHeightPx);
        return result;
    }
    QImage picture(pictWidthPx, pictHeightPx, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image, not by an exception.
    if (picture.isNull()) {
        result.result = PictureSave::Refused;
        result.message = QStringLiteral("Der er ikke hukommelse nok til et billede på %1 x %2 punkter")
                             .arg(pictWidthPx)
                             .arg(pictHeightPx);
        return result;
    }

    // The print view over the print area, turned as the current view.
    const int previousView = viewIdx;
    // Covers every way out of the function; the explicit reset after the drawing is there so that
    // the file dialog already runs with the user's view.
    struct ViewBack {
        int index;
        ~ViewBack() { viewIdx = index; }
    } viewBack{previousView};
    view_type &v = views[printViewIdx];
    v.rot = curView().rot;
    // The absolute values keep the minimum below the maximum when a half size is negative.
    v.xmin = printArea.centreX - std::abs(printArea.halfWidth);
    v.xmax = printArea.centreX + std::abs(printArea.halfWidth);
    v.ymin = printArea.centreY - std::abs(printArea.halfHeight);
    v.ymax = printArea.centreY + std::abs(printArea.halfHeight);
    // A copy of the extents as drawn, so the world file written after the dialog does not depend
    // on what the print view holds by then.
    const view_type shown = v;
    viewIdx = printViewIdx;
    // A picture has no margins, so an offset left by a printed sheet must not shift the map.
    pageOffset = QPoint();
    traceLog(QStringLiteral("update_type = 2"));
    const bool whole = redrawImage(picture, 2, settings);
    viewIdx = previousView;
    // A picture of part of the map is not offered to be saved.
    if (!whole) {
        result.result = PictureSave::Refused;
        result.message = pictureStoppedMessage;
        return result;
    }

    // Cancelling leaves pictFileName empty and returns the untouched result, with no message.
    pictFileName = askPictureFile(pictureFilterIndex, proposedName());
    if (pictFileName.isEmpty())
        return result;
    QString error;
    // A turned picture is saved without a world file, since the edges kept in shown belong to the
    // unturned image.
    if (pictRotation != 0) {
        QImage turned = picture;
        rotateBitmapPlg(turned, pictRotation, true);
        if (!saveBitmapByExt(pictFileName, turned, &error))
            return failed(pictFileName, QStringLiteral("Billedet "), error);
        return saved(pictFileName);
    }
    if (!saveBitmapByExt(pictFileName, picture, &error))
        return failed(pictFileName, QStringLiteral("Billedet "), error);
    // The screen's left edge shows xmax.
    if (!writePictureWorld(pictFileName, picture.size(), shown.xmax, shown.xmin, shown.ymax, shown.ymin, error))
        return failed(pictFileName, QStringLiteral("World-filen til "), error);
    return saved(pictFileName);
}

PictureSave saveWindowPicture(const QImage &bitmap, QWidget *)
{
    PictureSave result;
    // Without an image there is nothing to ask about, so no dialog is opened.
    if (bitmap.isNull())
        return result;
    pictFileName = askPictureFile(windowFilterIndex, proposedName());
    if (pictFileName.isEmpty())
        return result;
    QString error;
    bool ok = false;
    // Chosen by the extension of the name the user gave, in upper or lower case; other formats get
    // the bitmap as it is.
    if (QFileInfo(pictFileName).suffix().toUpper() == QLatin1String("PNG")) {
        // This format stores each pixel as one 32-bit QRgb, which the row pointer below relies on,
        // and has the alpha channel that transparency needs. The work is done on a copy, so the
        // caller's bitmap keeps its white.
        QImage copy = bitmap.convertToFormat(QImage::Format_ARGB32);
        const QRgb white = qRgb(255, 255, 255);
        for (int y = 0; y < copy.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(copy.scanLine(y));
            for (int x = 0; x < copy.width(); ++x) {
                // The mask leaves alpha out of the comparison. Only exact white becomes fully
                // transparent; a near white such as (254, 255, 255) stays opaque.
                if ((row[x] & 0x00FFFFFFu) == (white & 0x00FFFFFFu))
                    row[x] = 0;
            }
        }
        ok = saveBitmapByExt(pictFileName, copy, &error);
    } else {
        ok = saveBitmapByExt(pictFileName, bitmap, &error);
    }
    if (!ok)
        return failed(pictFileName, QStringLiteral("Billedet "), error);
    // The extents come from the view as it is after the dialog, so the view must still be the one
    // the bitmap shows.
    const WorldRect view = visibleWorldRect(true);
    if (!writePictureWorld(pictFileName, bitmap.size(), view.x1, view.x2, view.y1, view.y2, error))
        return failed(pictFileName, QStringLiteral("World-filen til "), error);
    return saved(pictFileName);
}
