#include "render/pointmarkers.h"

#include "core/colors.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"

#include <array>

namespace {

bool strictlyInsideDrawing(int x, int y)
{
    return x > drawXMin && x < drawXMax && y > drawYMin && y < drawYMax;
}

QRgb markerColor(int pix) { return getColor(colorsOn == QLatin1String("N") ? blackColorNr : pix); }

int markerHalfSide(int psize) { return psize > 0 ? psize : pointSize; }

}  // namespace

void plot_point(int x1, int y1, int pix, int psize, DrawCanvas &canvas, bool solid)
{
    if (!strictlyInsideDrawing(x1, y1))
        return;
    canvas.setPenColor(markerColor(pix));
    canvas.setPenWidth(penBase);
    canvas.setPenStyle(Qt::SolidLine);
    const int half = markerHalfSide(psize);
    if (solid) {
        canvas.setBrushColor(getColorPlain(whiteColorNr));
        canvas.setBrushStyle(Qt::SolidPattern);
        canvas.rectangle(x1 - half, y1 - half, x1 + half + 1, y1 + half + 1);
    } else {
        const std::array<QPoint, 5> square{QPoint(x1 - half, y1 - half), QPoint(x1 - half, y1 + half),
                                           QPoint(x1 + half, y1 + half), QPoint(x1 + half, y1 - half),
                                           QPoint(x1 - half, y1 - half)};
        canvas.polyline(square);
    }
    restoreStandardPenWidth(canvas);
}

void show_selected(DrawCanvas &canvas, int ix, int iy)
{
    canvas.setPenWidth(2 * penBase);
    canvas.rectangle(ix - pointSize, iy - pointSize, ix + pointSize, iy + pointSize);
    restoreStandardPenWidth(canvas);
}

void setSelectionMarkStyle(DrawCanvas &canvas)
{
    canvas.setBrushColor(getColorPlain(whiteColorNr));
    canvas.setBrushStyle(selFilled ? Qt::SolidPattern : Qt::NoBrush);
    canvas.setPenColor(getColor(selColor));
    canvas.setPenStyle(Qt::SolidLine);
    canvas.setPenWidth(penBase);
}

void markSelected(DrawCanvas &canvas, int x, int y)
{
    canvas.rectangle(x - pointSize, y - pointSize, x + pointSize, y + pointSize);
}
