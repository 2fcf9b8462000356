/*
 * Hands the canvas's pen to the line painter, where a fully transparent colour is expressed as
 * width 0.
 */
#include "render/outlinepen.h"

#include "render/drawcontext.h"

#include <QRgb>

#include <algorithm>

void setOutlinePen(TEZLine &line, const DrawCanvas &canvas)
{
    const bool colored = qAlpha(canvas.penColor()) != 0;
    const double width = colored ? std::max(canvas.penWidth(), 1) : 0.0;
    line.SetProp(canvas.penColor(), width, 1.0, 0.0, true, false, canvas.penStyle(), RasterPenMode::pmCopy);
}
