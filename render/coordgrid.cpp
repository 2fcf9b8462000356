#include "render/coordgrid.h"

#include "core/colors.h"
#include "core/planecoords.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "platform/fontmap.h"
#include "render/drawprimitives.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int gridSpacingPx = 0;

namespace {

constexpr int minSpacingPx = 10;
// The values' colour number and the size of their font.
constexpr int gridValueColorNr = 8;
constexpr int valuePointSize = 8;
// Sub-net dots become a plus of five pixels above this many screen pixels
// per inch.
constexpr double highDpi = 1.5 * 96.0;

// The multiples of step whose rounded values lie from the one below
// trunc(from / step) x step up to the rounded end, as whole multiples so
// that the zero line is exactly 0.
struct Steps {
    long long first = 0;
    long long last = -1;
};

Steps stepsOver(double from, double to, double step)
{
    Steps s;
    s.first = static_cast<long long>(std::trunc(from / step)) - 1;
    const double end = std::rint(to);
    s.last = s.first;
    while (std::rint(double(s.last + 1) * step) <= end)
        ++s.last;
    if (std::rint(double(s.first) * step) > end)
        s.last = s.first - 1;
    return s;
}

QPoint gridPixel(double x, double y)
{
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    return {px, py};
}

// The length of the view's diagonal in map units, from the drawing
// rectangle's corners as they are, not locked to the snap grid: a coarse
// snap would shrink it and leave part of the view without a net.
double viewDiagonal()
{
    const WorldRect view = worldRectOfPixels({drawXMin, drawYMin}, {drawXMax, drawYMax});
    return std::hypot(view.x2 - view.x1, view.y2 - view.y1);
}

// The axis order shows the internal x negated (as easting).
bool eastingShown() { return axisOrder == QLatin1String("NE") || axisOrder == QLatin1String("EN"); }

QString valueText(double v) { return QLatin1Char(' ') + QString::number(std::rint(v), 'f', 0); }

// The net's extent: a square of half side d about the view's centre.
struct Net {
    double g = 0, d = 0, cx = 0, cy = 0;
    Steps xs, ys;
};

void drawLines(DrawCanvas &canvas, const Net &net, bool withValues)
{
    const double x0 = double(net.xs.first) * net.g, xe = net.cx + net.d;
    const double y0 = double(net.ys.first) * net.g, ye = net.cy + net.d;
    const int tenthPx = int(std::rint(std::rint(net.g * 10.0) * 0.01 * pixPerUnit));
    const bool values = withValues && std::rint(curView().rot) == 0.0 && tenthPx > 6 && tenthPx < drawYMax / 2;
    if (values) {
        canvas.setBrushStyle(Qt::NoBrush);
        canvas.setBackgroundTransparent(true);
        QFont font = platform::windowsFont(defaultFont);
        font.setPointSize(valuePointSize);
        canvas.setFont(font);
        canvas.setFontColor(getColor(gridValueColorNr));
        canvas.setFontOrientation(0);
        canvas.setTextAlign(TextAlignH::Left, TextAlignV::Bottom);
    }
    for (long long n = net.xs.first; n <= net.xs.last; ++n) {
        const double x = double(n) * net.g;
        const QPoint a = gridPixel(x, y0), b = gridPixel(x, ye);
        thin_line(canvas, a.x(), a.y(), b.x(), b.y());
        if (values)
            canvas.textOut(a.x(), drawYMax - 2, valueText(eastingShown() ? -x : x));
        if (std::fabs(x) < 0.001) {
            thin_line(canvas, a.x() - 1, a.y(), b.x() - 1, b.y());
            thin_line(canvas, a.x() + 1, a.y(), b.x() + 1, b.y());
        }
    }
    for (long long n = net.ys.first; n <= net.ys.last; ++n) {
        const double y = double(n) * net.g;
        const QPoint a = gridPixel(x0, y), b = gridPixel(xe, y);
        thin_line(canvas, a.x(), a.y(), b.x(), b.y());
        if (values)
            canvas.textOut(drawXMin + 2, a.y(), valueText(y));
        if (std::fabs(y) < 0.001) {
            thin_line(canvas, a.x(), a.y() - 1, b.x(), b.y() - 1);
            thin_line(canvas, a.x(), a.y() + 1, b.x(), b.y() + 1);
        }
    }
}

// One pixel beyond a, away from b.
QPoint beyond(QPoint a, QPoint b)
{
    const QPoint d = a - b;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0.0)
        return a;
    return a + QPoint(int(std::rint(d.x() / len)), int(std::rint(d.y() / len)));
}

void drawCrosses(DrawCanvas &canvas, const Net &net)
{
    // A millimetre of the target device in map units, across and along.
    const double mmX = scaleX > 0.0 ? cmToPixX(0.1) / scaleX : 0.0;
    const double mmY = scaleY > 0.0 ? cmToPixY(0.1) / scaleY : 0.0;
    for (long long i = net.xs.first; i <= net.xs.last; ++i) {
        const double x = double(i) * net.g;
        for (long long j = net.ys.first; j <= net.ys.last; ++j) {
            const double y = double(j) * net.g;
            const QPoint node = gridPixel(x, y);
            if (!inRectPix(node.x(), node.y(), drawXMin, drawYMin, drawXMax, drawYMax))
                continue;
            const QPoint below = gridPixel(x, y - mmY), above = gridPixel(x, y + mmY);
            const QPoint side = gridPixel(x - mmX, y), other = gridPixel(x + mmX, y);
            const QPoint from1 = beyond(below, above), from2 = beyond(side, other);
            thin_line(canvas, from1.x(), from1.y(), above.x(), above.y());
            thin_line(canvas, from2.x(), from2.y(), other.x(), other.y());
        }
    }
}

void drawSubNet(DrawCanvas &canvas, const Net &net)
{
    const double h = net.g / 10.0;
    const Steps xs = stepsOver(net.cx - net.d, net.cx + net.d, h);
    const Steps ys = stepsOver(net.cy - net.d, net.cy + net.d, h);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool plus = screen && screen->logicalDotsPerInch() > highDpi;
    const QRgb color = canvas.penColor();
    const QRect drawing(QPoint(drawXMin, drawYMin), QPoint(drawXMax, drawYMax));
    auto dot = [&](QPoint p) {
        if (drawing.contains(p))
            canvas.setPixel(p.x(), p.y(), color);
    };
    for (long long i = xs.first; i <= xs.last; ++i) {
        for (long long j = ys.first; j <= ys.last; ++j) {
            const QPoint p = gridPixel(double(i) * h, double(j) * h);
            dot(p);
            if (plus) {
                for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    dot(p + step);
            }
        }
    }
}

}  // namespace

void initkryds(bool &ok)
{
    const view_type &v = curView();
    const double side = v.xmax - v.xmin;
    // The pixel x of the window's left edge and of one grid distance
    // beside it, before the rotation.
    gridSpacingPx = int(std::abs(std::rint((side - gridDist) * scaleX) - std::rint(side * scaleX)));
    ok = gridSpacingPx >= minSpacingPx;
}

void koordkryds(DrawCanvas &canvas, bool values)
{
    if (!gridShow || !(gridDist > 0.0) || !(scaleX > 0.0) || !(scaleY > 0.0))
        return;
    bool ok = false;
    initkryds(ok);
    if (!ok)
        return;
    canvas.setPenColor(getColor(crossColor));
    canvas.setPenMode(PenMode::Copy);
    Net net;
    net.g = gridDist;
    net.d = viewDiagonal();
    net.cx = rotCx;
    net.cy = rotCy;
    net.xs = stepsOver(net.cx - net.d, net.cx + net.d, net.g);
    net.ys = stepsOver(net.cy - net.d, net.cy + net.d, net.g);
    if (gridAsLines)
        drawLines(canvas, net, values);
    else
        drawCrosses(canvas, net);
    if (net.d < 10.0 * net.g)
        drawSubNet(canvas, net);
}

void resetCoordGrid() { gridSpacingPx = 0; }
