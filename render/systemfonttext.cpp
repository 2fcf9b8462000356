#include "render/systemfonttext.h"

#include "core/colors.h"
#include "core/tracelog.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "platform/fontmap.h"
#include "render/labels.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Width of the outline band: three pixels on either side of the glyphs'
// edges.
constexpr double outlineBandWidth = 6.0;
// Corner ellipse of a rounded box (10 by 10 pixels).
constexpr double roundedBoxRadius = 5.0;
// A text turned by no more than this (degrees) counts as unturned.
constexpr double unturnedTol = 0.1;

// The unturned corners (left, top), (left, bottom), (right, bottom),
// (right, top) of the extent of a text of width w and height t whose anchor
// is p; the "bottom" of a text anchored at its bottom or middle lies above
// its "top".
point4Type textCorners(int code, const QPoint &p, int w, int t)
{
    int left = p.x(), right = p.x() + w;
    if (code >= 12) {
        left = p.x() - w;
        right = p.x();
    } else if (code >= 6) {
        left = p.x() - w / 2;
        right = p.x() + w / 2;
    }
    const int top = p.y();
    const int bottom = code == 0 || code == 6 || code == 12 ? p.y() + t : p.y() - t;
    return {QPoint(left, top), QPoint(left, bottom), QPoint(right, bottom), QPoint(right, top)};
}

// The corners turned about the anchor as the text is turned.
point4Type turnCorners(const point4Type &corners, const QPoint &p, double rot)
{
    const double a = -(rot - 180.0) * std::numbers::pi / 180.0;
    point4Type turned;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QPoint &c = corners[i];
        const double b = bearing(c.x() - p.x(), c.y() - p.y());
        const double d = dist2D(p.x(), p.y(), c.x(), c.y());
        turned[i] = QPoint(p.x() + int(std::rint(d * std::cos(b + a))), p.y() + int(std::rint(d * std::sin(b + a))));
    }
    return turned;
}

// Draws the box when its style can be drawn at this turn; false when
// nothing was drawn.
bool drawBox(DrawCanvas &canvas, const point4Type &corners, const TextBoxStyle &box, bool turned)
{
    const bool drawable = box.style == 1 || (box.style == 2 && !turned);
    if (!drawable)
        return false;
    canvas.setPenWidth(box.edgeWidth * standardPenWidth());
    canvas.setPenColor(getColor(box.edgeColor));
    canvas.setBrushStyle(Qt::SolidPattern);
    canvas.setBrushColor(getColor(box.fillColor));
    const QPoint &lt = corners[0], &rb = corners[2];
    if (turned) {
        canvas.polygon(corners);
    } else if (box.style == 1) {
        canvas.rectangle(lt.x(), lt.y(), rb.x(), rb.y());
    } else {
        const QRect r = QRect(lt, rb).normalized().adjusted(0, 0, -1, -1);
        canvas.painter().drawRoundedRect(QRectF(r), roundedBoxRadius, roundedBoxRadius);
    }
    return true;
}

// The pixel at the offset from the anchor, turned with the font.
QPoint turnedOffset(const DrawCanvas &canvas, const QPoint &anchor, double dx, double dy)
{
    const QPointF d = QTransform().rotate(-canvas.fontOrientation() / 10.0).map(QPointF(dx, dy));
    return anchor + QPoint(int(std::rint(d.x())), int(std::rint(d.y())));
}

// The outline of the glyphs of the text as textOut places them.
QPainterPath glyphPath(const DrawCanvas &canvas, const QPoint &at, const QString &text, const TextJustification &just)
{
    const QFontMetricsF metrics(canvas.font(), canvas.device());
    const double advance = metrics.horizontalAdvance(text);
    double left = 0.0;
    if (just.alignH == TextAlignH::Center)
        left = -advance / 2.0;
    else if (just.alignH == TextAlignH::Right)
        left = -advance;
    double baseline = 0.0;
    if (just.alignV == TextAlignV::Top)
        baseline = metrics.ascent();
    else if (just.alignV == TextAlignV::Bottom)
        baseline = -metrics.descent();
    QPainterPath path;
    path.addText(left, baseline, canvas.font(), text);
    QTransform placed;
    placed.translate(at.x(), at.y());
    placed.rotate(-canvas.fontOrientation() / 10.0);
    return placed.map(path);
}

// The text on the background its brush gives (none when clear).
void writeText(DrawCanvas &canvas, const QPoint &at, const QString &text, bool transparent = false)
{
    canvas.setBackgroundTransparent(transparent || canvas.brushStyle() == Qt::NoBrush);
    canvas.textOut(at.x(), at.y(), text);
}

// A band round the glyphs' edges in the colour, with the glyphs written
// once more over it so that the band frames the text without hiding it.
void drawOutlineBand(DrawCanvas &canvas, const QPoint &at, const QString &text, const TextJustification &just,
                     int colorNr)
{
    QPainterPathStroker stroker;
    stroker.setWidth(outlineBandWidth);
    QPainterPath band = stroker.createStroke(glyphPath(canvas, at, text, just));
    band.setFillRule(Qt::WindingFill);
    canvas.painter().fillPath(band, QColor::fromRgba(getColor(colorNr)));
    canvas.setBackgroundTransparent(true);
    canvas.textOut(at.x(), at.y(), text);
    canvas.setBrushStyle(Qt::NoBrush);
}

// Justification 15: the leading digits, then the rest half a text height
// higher.
void writeRaisedLetters(DrawCanvas &canvas, const QPoint &anchor, const QString &fontName, const QString &txt)
{
    qsizetype j = 0;
    while (j < txt.size() && txt[j] <= u'9')
        ++j;
    const QString whole = platform::symbolFontText(fontName, txt);
    const QString lead = platform::symbolFontText(fontName, txt.left(j));
    const QString rest = platform::symbolFontText(fontName, txt.mid(j));
    const int halfHeight = canvas.textHeight(whole) / 2;
    const int halfWidth = canvas.textWidth(whole) / 2;
    writeText(canvas, turnedOffset(canvas, anchor, -halfWidth, halfHeight), lead);
    writeText(canvas, turnedOffset(canvas, anchor, -halfWidth + canvas.textWidth(lead), 0), rest);
}

}  // namespace

int systemTextPixelHeight(int size)
{
    return std::abs(int(std::rint(size * 0.01 * pixPerUnit)));
}

bool drawSystemFontText(DrawCanvas &canvas, const QPoint &anchor, double rot, int size,
                        const TextJustification &just, const QString &fontName, int pcolor,
                        const QString &txt, const TextOutlineStyle &outline, const TextBoxStyle &box,
                        point4Type &corners)
{
    const int height = systemTextPixelHeight(size);
    if (height <= 6 || height >= drawYMax / 2)
        return false;
    if (traceOn) {
        traceLog(QStringLiteral("Windows font "));
        traceLog(QStringLiteral("font ") + fontName);
    }
    QFont font = platform::windowsFont(fontName);
    font.setPixelSize(height);
    canvas.setFont(font);
    canvas.setFontOrientation(int(std::rint(rot + 180.0)) * 10);
    if (traceOn)
        traceLog(QStringLiteral("Canvas.font ") + canvas.font().family());

    if (transparentText) {
        canvas.setBrushStyle(Qt::NoBrush);
    } else {
        canvas.setBrushStyle(Qt::SolidPattern);
        canvas.setBrushColor(getColor(textBgColor));
    }
    canvas.setFontColor(getColor(pcolor));
    canvas.setTextAlign(just.alignH, just.alignV);

    if (just.raisedLetters) {
        writeRaisedLetters(canvas, anchor, fontName, txt);
    } else {
        const QString shown = platform::symbolFontText(fontName, txt);
        bool boxed = false;
        if (just.hasBox) {
            corners = textCorners(just.code, anchor, canvas.textWidth(shown), canvas.textHeight(shown));
            const bool turned = std::fabs(rot - 180.0) > unturnedTol;
            if (turned)
                corners = turnCorners(corners, anchor, rot);
            boxed = drawBox(canvas, corners, box, turned);
        }
        // The box's fill is the text's background; a background of its own
        // would cover the box's edge.
        writeText(canvas, anchor, shown, boxed);
        if (outline.on)
            drawOutlineBand(canvas, anchor, shown, just, outline.color);
    }

    QFont plain = canvas.font();
    plain.setBold(false);
    plain.setItalic(false);
    canvas.setFont(plain);
    return true;
}
