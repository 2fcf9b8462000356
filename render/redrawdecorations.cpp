// The last layers of the full redraw: the print area with its north arrow,
// legend mark and scale bar, and the coordinate grid over everything.

#include "core/colors.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "render/coordgrid.h"
#include "render/drawprimitives.h"
#include "render/fullredraw.h"
#include "render/legendmark.h"
#include "render/northarrow.h"
#include "render/printarea.h"
#include "render/redrawinternal.h"
#include "render/scalebar.h"

namespace redraw {

namespace {

// The outline's own colours, not colour numbers: no swap with the
// background.
constexpr QRgb outlineWhite = 0xFFFFFFFFu;
constexpr QRgb outlineYellow = 0xFFFFFF00u;
constexpr QRgb outlineRed = 0xFFFF0000u;
constexpr int underlayWidth = 5;
constexpr int sideWidth = 3;

// The print area's outline on the screen: its four sides white and wide,
// then narrower, the side from corner 4 to corner 2 yellow and the others
// red. The pen stays red.
void outlinePrintArea(DrawCanvas &cv)
{
    QPoint p[4];
    for (int i = 0; i < 4; ++i)
        worldToScreen(printArea.corners[std::size_t(i)].x, printArea.corners[std::size_t(i)].y, p[i].rx(), p[i].ry());
    // The sides P4-P2, P3-P4, P1-P3, P2-P1.
    const std::pair<int, int> sides[4] = {{3, 1}, {2, 3}, {0, 2}, {1, 0}};
    cv.setPenStyle(Qt::SolidLine);
    cv.setPenWidth(underlayWidth);
    cv.setPenColor(outlineWhite);
    for (const auto &[a, b] : sides)
        line(cv, p[a].x(), p[a].y(), p[b].x(), p[b].y());
    cv.setPenWidth(sideWidth);
    for (const auto &[a, b] : sides) {
        cv.setPenColor(a == 3 ? outlineYellow : outlineRed);
        line(cv, p[a].x(), p[a].y(), p[b].x(), p[b].y());
    }
    restoreStandardPenWidth(cv);
}

}  // namespace

void drawPrintArea(Context &ctx)
{
    if (!printAreaOn)
        return;
    traceLog(QStringLiteral("Plotpunkter plbox"));
    DrawCanvas &cv = *ctx.canvas;
    // On the screen the items take the red of the outline; on paper and
    // in pictures they are black, whatever was drawn last.
    if (ctx.screen)
        outlinePrintArea(cv);
    else
        cv.setPenColor(getColor(blackColorNr));
    if (noFrameDecor)
        return;
    tegnpil(cv);
    tegnSignatur(cv);
    tegnMaalestok(cv);
}

void drawGrid(Context &ctx)
{
    traceLog(QStringLiteral("Plotpunkter koordkryds"));
    if (!plotFramePass)
        koordkryds(*ctx.canvas, ctx.settings->gridValues);
}

}  // namespace redraw
