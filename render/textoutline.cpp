/*
 * Captures texts and point symbols as painter paths in screen pixels, then reshapes those paths
 * for area objects and previews. A text is placed by font metrics and one transform, whereas a
 * symbol is drawn through the ordinary symbol routine onto a recording device. The path then goes
 * to outlineVertices for digit-coded vertices or to outlineRings for closed polylines, and
 * pixelToWorld supplies the step back to map coordinates. That transform belongs to the view that
 * was current when the path was made.
 */
#include "render/textoutline.h"

#include "core/records.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "platform/fontmap.h"
#include "render/drawcontext.h"
#include "render/pathrecorder.h"
#include "render/pointsymbols.h"
#include "render/systemfonttext.h"
#include "render/textjustification.h"

#include <QFontMetricsF>
#include <QTransform>

#include <cmath>

TextOutlineSource outlineSourceOf(const txt_type &text)
{
    return {text.xp, text.yp, text.rot, text.size, text.just, text.font, text.txt};
}

QPainterPath textOutlinePath(const TextOutlineSource &text)
{
    int px = 0, py = 0;
    worldToScreen(text.x, text.y, px, py);
    if (!inRectPix(px, py, drawXMin, drawYMin, drawXMax, drawYMax))
        return {};
    const int height = systemTextPixelHeight(text.size);
    if (height <= 6 || height >= drawYMax / 2)
        return {};
    const TextJustification just = textJustification(text.just);
    QFont font = platform::windowsFont(text.fontName);
    font.setPixelSize(height);
    const QString shown = platform::symbolFontText(text.fontName, text.txt);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(shown);
    double left = 0.0;
    if (just.alignH == TextAlignH::Center)
        left = -advance / 2.0;
    else if (just.alignH == TextAlignH::Right)
        left = -advance;
    // Pixel y grows downward, so a top anchor puts the baseline one ascent below it, and a bottom
    // anchor one descent above.
    double baseline = 0.0;
    if (just.alignV == TextAlignV::Top)
        baseline = metrics.ascent();
    else if (just.alignV == TextAlignV::Bottom)
        baseline = -metrics.descent();
    QPainterPath path;
    path.addText(left, baseline, font, shown);
    // Turned as the map turns the font: rot + 180 degrees counter-clockwise.
    const double turn = std::rint(curView().rot + text.rot + 180.0);
    // Points pass through the calls in reverse order: the path turns about its own origin, the
    // anchor, and only then moves to px, py.
    QTransform placed;
    placed.translate(px, py);
    placed.rotate(-turn);
    return placed.map(path);
}

QPainterPath symbolOutlinePath(const punkttype &point)
{
    int px = 0, py = 0;
    worldToScreen(point.xp, point.yp, px, py);
    PathRecorder recorder(QSize(drawXMax + 1, drawYMax + 1));
    {
        DrawCanvas canvas(recorder);
        plot_symb(canvas, point.codeTableIdx, point.iRot, px, py, 0, false, point.xp, point.yp);
        // Painting has to be finished before the recorder's path is read.
        canvas.end();
    }
    return recorder.path();
}

namespace {

bool isClosed(const QPolygonF &contour)
{
    return contour.size() > 2 && contour.first() == contour.last();
}

}  // namespace

std::vector<OutlineVertex> outlineVertices(const QPainterPath &path)
{
    std::vector<OutlineVertex> vertices;
    for (QPolygonF contour : path.toSubpathPolygons()) {
        const bool closed = isClosed(contour);
        if (closed)
            contour.removeLast();
        if (contour.isEmpty())
            continue;
        for (const QPointF &at : contour)
            vertices.push_back({at, '1'});
        // Two closed contours of three distinct points each give 1 1 6 1 1 6, and the last digit
        // then becomes 8.
        vertices.back().digit = closed ? '6' : '9';
    }
    if (!vertices.empty())
        vertices.back().digit = '8';
    return vertices;
}

std::vector<QPolygonF> outlineRings(const QPainterPath &path)
{
    std::vector<QPolygonF> rings;
    for (QPolygonF contour : path.toSubpathPolygons()) {
        if (contour.size() > 1 && contour.first() != contour.last())
            contour << contour.first();
        rings.push_back(std::move(contour));
    }
    return rings;
}

QTransform pixelToWorld()
{
    // Three probes fix an affine map. If 1000 pixels to the right add 500 to x, the x coefficient
    // is 0.5 per pixel.
    constexpr int reach = 1000;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    screenToWorld(0, 0, x0, y0);
    screenToWorld(reach, 0, x1, y1);
    screenToWorld(0, reach, x2, y2);
    return QTransform((x1 - x0) / reach, (y1 - y0) / reach, (x2 - x0) / reach, (y2 - y0) / reach, x0, y0);
}
