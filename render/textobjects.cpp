/*
 * Projects a text's map anchor to pixels, resolves its justification once and hands the text to
 * one of two writers. The stroke font gets map coordinates and in_rot alone, while the system font
 * gets the pixel anchor and the summed rotation. Both results are cleared before the early return,
 * so a rejected text leaves no old corners or success flag with the caller.
 */
#include "render/textobjects.h"

#include "core/tracelog.h"
#include "core/vectorfont.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/strokefont.h"
#include "render/systemfonttext.h"
#include "render/textjustification.h"

void plottxt(DrawCanvas &canvas, double xp, double yp, double in_rot, int size, int just, const QString &Pfont,
             int pcolor, const QString &txt, int outline, int outlineColor, int boks, int boksFillColor,
             int boksEdgeColor, int boksEdgeWidth, point4Type &box_points, bool &ok)
{
    ok = false;
    box_points = {};
    if (traceOn)
        traceLog(QStringLiteral("==> plottxt "));
    int px = 0, py = 0;
    worldToScreen(xp, yp, px, py);
    if (traceOn) {
        traceLog(QStringLiteral("x1 ") + QString::number(px));
        traceLog(QStringLiteral("y1 ") + QString::number(py));
    }
    if (!inRectPix(px, py, drawXMin, drawYMin, drawXMax, drawYMax))
        return;

    if (!tyxFontOn)
        vectorFontLoaded = false;
    const TextJustification justification = textJustification(just);
    if (vectorFontLoaded) {
        // Laid out in map coordinates, the view's rotation is the
        // transform's: the text's own rotation is all it needs.
        const StrokeTextPlace place{xp, yp, in_rot, size * 0.01, justification};
        drawStrokeText(canvas, place, txt, pcolor);
        ok = true;
    } else {
        // This writer works in pixels, so the view's turn has to be added by hand: a view at 10
        // degrees and in_rot 170 give 180.
        const double rot = curView().rot + in_rot;
        ok = drawSystemFontText(canvas, QPoint(px, py), rot, size, justification, Pfont, pcolor, txt,
                                TextOutlineStyle{outline == 1, outlineColor},
                                TextBoxStyle{boks, boksFillColor, boksEdgeColor, boksEdgeWidth}, box_points);
    }
    if (traceOn)
        traceLog(QStringLiteral("<== plottxt "));
}
