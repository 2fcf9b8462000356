/*
 * Turns a text into pixel strokes and draws them. strokeTextLines places each glyph's vertices
 * around the anchor in map units, rotates them and converts each to a pixel; drawStrokeText passes
 * the resulting segments to the canvas in one colour.
 */
#include "render/strokefont.h"

#include "core/colors.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/vectorfont.h"
#include "render/drawprimitives.h"

#include <cmath>
#include <numbers>

namespace {

const symbtype *glyphOf(QChar c)
{
    // Codes outside the table give null, so the vertex loop does not run, yet the character still
    // takes up its width.
    const int code = c.unicode();
    return code >= 1 && code <= maxFontChar ? fontFirst[code] : nullptr;
}

// The vertex's geometry digit ("0" for anything that is not a digit).
QString strokeDigit(const symbtype &vertex)
{
    QString digit, second;
    splitGkod(vertex.pkode, digit, second);
    return digit;
}

}  // namespace

std::vector<QLine> strokeTextLines(const StrokeTextPlace &place, const QString &txt, WorldToPixelFn toPixel)
{
    std::vector<QLine> lines;
    double a = place.rot * std::numbers::pi / 180.0;
    if (axisOrder == QLatin1String("EN"))
        a -= std::numbers::pi / 2;
    const double cosA = std::cos(a), sinA = std::sin(a);
    const double h = place.height;
    // Half the text width for each alongHalves: 4 characters of height 10 with alongHalves 1 shift
    // the start by 20, which centres the text.
    const double along = place.just.alongHalves * txt.size() * h / 2;
    for (int i = 0; i < txt.size(); ++i) {
        const QChar c = txt[i];
        const double across = place.just.raisedLetters && c > u'9' ? 0.0 : place.just.across * h;
        const double ox = place.xp - along * cosA - across * sinA;
        const double oy = place.yp + along * sinA - across * cosA;
        QPoint previous;
        // Reset for each character, so no stroke joins two glyphs.
        bool penDown = false;
        for (const symbtype *v = glyphOf(c); v; v = v->next) {
            // Characters advance towards negative u; at rotation 180 the cosine is -1, so this
            // becomes decreasing map x.
            const double u = v->xp * h - i * h;
            const double w = v->yp * h;
            int qx = 0, qy = 0;
            toPixel(ox - u * cosA - w * sinA, oy + u * sinA - w * cosA, qx, qy);
            const QString digit = strokeDigit(*v);
            if (penDown && digit != u"0" && digit != u" ")
                lines.emplace_back(previous, QPoint(qx, qy));
            previous = QPoint(qx, qy);
            // Only digit 1 keeps the pen down: digits 1, 2, 1 draw the first segment but not the
            // second.
            penDown = digit == u"1";
        }
    }
    return lines;
}

void drawStrokeText(DrawCanvas &canvas, const StrokeTextPlace &place, const QString &txt, int pcolor)
{
    const QRgb before = canvas.penColor();
    canvas.setPenColor(getColor(pcolor));
    for (const QLine &l : strokeTextLines(place, txt))
        line(canvas, l.x1(), l.y1(), l.x2(), l.y2());
    canvas.setPenColor(before);
}
