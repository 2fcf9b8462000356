/*
 * Paints sample pictures in memory: a symbol, a pen width, or a fill colour with its pattern. The
 * three picture functions follow one path: fill the background, return at once when the size is
 * empty, draw the sample, then draw the frame last so that it lies over the sample. Only the
 * symbol preview reads shared data, the loaded symbol lists; the others depend on their arguments
 * alone.
 */
#include "editor/symbolpreview.h"

#include "core/svgicons.h"
#include "render/symbolimages.h"

#include <QPainter>

QImage kodeSymbolPreview(int symbType, int nr, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    const QRect all(QPoint(0, 0), size);
    // The number is checked here only for the bitmaps. Another type, or a bitmap number outside
    // the list, leaves the white ground.
    if (symbType == 4)
        SVGDM.SVGIconImageCollection1.draw(painter, all, nr, false);
    else if (symbType == 2 && nr >= 0 && nr < symbolImages.size())
        painter.drawImage(all, symbolImages[nr]);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel past the rectangle's size, hence the -1: at 20 x 10 the lines
    // fall on columns 0 and 19, rows 0 and 9.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.drawLine(all.topLeft(), all.bottomRight());
    painter.drawLine(all.bottomLeft(), all.topRight());
    return picture;
}

QImage kodePenPreview(int width, const QSize &size, const QColor &buttonFace)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(buttonFace);
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    const QRect all(QPoint(0, 0), size);
    const int middle = size.height() / 2;
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(4, middle + 0.5), QPointF(size.width() - 5, middle + 0.5));
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    return picture;
}

Qt::BrushStyle kodeFillBrushStyle(int pattern)
{
    switch (pattern) {
    case 2:
        return Qt::DiagCrossPattern;
    case 3:
        return Qt::CrossPattern;
    case 4:
        return Qt::BDiagPattern;
    default:
        return Qt::SolidPattern;
    }
}

QImage kodeFillSample(const QColor &colour, int pattern, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, QBrush(colour, kodeFillBrushStyle(pattern)));
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    return picture;
}
