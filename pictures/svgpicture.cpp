/*
 * Renders an SVG file into a bitmap, at a size the caller gives or at the drawing's own size times
 * a factor the user types. The file name and content are checked first, then the size is settled
 * and held against the largest side, and the painting comes last. The result reaches the caller's
 * bitmap in the final step, so a failure on the way leaves it null.
 */
#include "pictures/svgpicture.h"

#include "core/inputwindow.h"
#include "core/pictureload.h"
#include "core/tracelog.h"
#include "pictures/pictureopen.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// Sides above this are refused, as for any other picture.
constexpr int largestSvgSide = maxPicturePixels;

}  // namespace

bool isSvgFile(const QString &fileName) { return pictureFormatOfName(fileName) == "svg"; }

QSize svgDefaultSize(const QString &fileName)
{
    QByteArray drawing;
    if (!isPlainPictureName(fileName) || !readSvgDrawing(fileName, drawing))
        return {};
    const QSvgRenderer renderer(drawing);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

bool svgToBitmap(const QString &fileName, int width, int height, QImage &bitmap)
{
    bitmap = QImage();
    QByteArray drawing;
    if (!isPlainPictureName(fileName) || !readSvgDrawing(fileName, drawing))
        return false;
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid())
        return false;
    if (width == 0 || height == 0) {
        const QSize own = renderer.defaultSize();
        // The factor that keeps both sides within the largest: the bound of
        // a picture the program draws.
        const double most = double(largestSvgSide) / std::max({own.width(), own.height(), 1});
        const std::optional<double> factor =
            inputNumber(QStringLiteral("Indtast skaleringsfaktor for SVG (%1,%2)").arg(own.width()).arg(own.height()),
                        1.0, NumberRange::above(0.0, most), 9, 2, QStringLiteral("Skaleringsfaktor"));
        if (!factor)
            return false;
        // A small factor can round a side to 0: 40 x 10 at 0.04 gives 2 x 0, which the size check
        // below refuses.
        width = int(std::lround(own.width() * *factor));
        height = int(std::lround(own.height() * *factor));
        traceLog(QStringLiteral("Height ") + QString::number(height));
        traceLog(QStringLiteral("Width ") + QString::number(width));
    }
    // Also catches negative sizes from the caller, which do not lead to the question above.
    if (width <= 0 || height <= 0 || width > largestSvgSide || height > largestSvgSide)
        return false;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    bitmap = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}
