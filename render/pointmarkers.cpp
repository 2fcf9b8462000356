/*
 * Draws square markers and keeps each kind as a stamp for reuse. plot_point turns its arguments
 * and the current settings into a MarkerKind and asks keptMarker for it, which records the stamp
 * on a scratch image when the kind is new; drawMarker draws directly when no stamp can be set
 * down. The kept list lasts between calls. Selection squares bypass it and go straight to the
 * canvas.
 */
#include "render/pointmarkers.h"

#include "core/colors.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/pixelstamp.h"

#include <array>
#include <vector>

namespace {

bool markerInsideDrawing(int x, int y)
{
    return x > drawXMin && x < drawXMax && y > drawYMin && y < drawYMax;
}

QRgb markerColor(int pix) { return getColor(colorsOn == QLatin1String("N") ? blackColorNr : pix); }

int markerHalfSide(int psize) { return psize > 0 ? psize : pointSize; }

// The marker's pen and brush, as the canvas keeps them afterwards.
void setMarkerStyle(DrawCanvas &canvas, QRgb color, bool solid)
{
    canvas.setPenColor(color);
    canvas.setPenWidth(penBase);
    canvas.setPenStyle(Qt::SolidLine);
    if (solid) {
        canvas.setBrushColor(getColorPlain(whiteColorNr));
        canvas.setBrushStyle(Qt::SolidPattern);
    }
}

void drawMarker(DrawCanvas &canvas, int x1, int y1, int half, bool solid)
{
    if (solid) {
        // The far corner is one pixel beyond the outline's: half 3 at (10, 10) passes 7 to 14
        // here, but 7 to 13 in the polyline.
        canvas.rectangle(x1 - half, y1 - half, x1 + half + 1, y1 + half + 1);
    } else {
        const std::array<QPoint, 5> square{QPoint(x1 - half, y1 - half), QPoint(x1 - half, y1 + half),
                                           QPoint(x1 + half, y1 + half), QPoint(x1 + half, y1 - half),
                                           QPoint(x1 - half, y1 - half)};
        canvas.polyline(square);
    }
}

// Markers drawn once and then set down at every point that gets the same
// one: a large map has few kinds of marker and very many points.
struct MarkerKind {
    QRgb color;
    // Serves only as part of the key: setMarkerStyle reads the white itself, so a changed white
    // must not match an old stamp. 0 for outlined markers.
    QRgb fill;
    int half;
    int pen;
    bool solid;
    bool operator==(const MarkerKind &) const = default;
};
struct KeptMarker {
    MarkerKind kind;
    bool stampable;
    PixelStamp stamp;
};
std::vector<KeptMarker> keptMarkers;
constexpr std::size_t maxKeptMarkers = 64;

// The reference holds only until the next call, which may clear the list or move its elements.
const KeptMarker &keptMarker(const MarkerKind &kind)
{
    for (const KeptMarker &kept : keptMarkers)
        if (kept.kind == kind)
            return kept;
    if (keptMarkers.size() >= maxKeptMarkers)
        keptMarkers.clear();
    KeptMarker &made = keptMarkers.emplace_back(KeptMarker{kind, false, {}});
    // A pen of width w reaches w / 2 beyond the square, and more at its
    // corners; what does not fit is drawn point by point.
    const int reach = kind.half + 2 * kind.pen + 2;
    // Half side 5 and pen 2 give a reach of 11. From 256 on nothing is recorded, and a false
    // result is kept as well, so the attempt is not repeated at every point.
    made.stampable = reach < 256 && made.stamp.record(reach, [&kind](QImage &scratch, int x, int y) {
        DrawCanvas canvas(scratch);
        setMarkerStyle(canvas, kind.color, kind.solid);
        drawMarker(canvas, x, y, kind.half, kind.solid);
    });
    return made;
}

}  // namespace

void plot_point(int x1, int y1, int pix, int psize, DrawCanvas &canvas, bool solid)
{
    if (!markerInsideDrawing(x1, y1))
        return;
    const QRgb color = markerColor(pix);
    const int half = markerHalfSide(psize);
    // Needed even when a stamp is used: the stamp was drawn with a scratch canvas's pen, and this
    // canvas must end with the marker's style.
    setMarkerStyle(canvas, color, solid);
    const MarkerKind kind{color, solid ? getColorPlain(whiteColorNr) : 0, half, penBase, solid};
    const KeptMarker &kept = keptMarker(kind);
    if (!kept.stampable || !canvas.stamp(kept.stamp, x1, y1))
        drawMarker(canvas, x1, y1, half, solid);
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

// Sets no style, so one setSelectionMarkStyle serves many squares, until something like plot_point
// changes the pen.
void markSelected(DrawCanvas &canvas, int x, int y)
{
    canvas.rectangle(x - pointSize, y - pointSize, x + pointSize, y + pointSize);
}
