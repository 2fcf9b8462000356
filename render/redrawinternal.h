#pragma once
// The working state that the steps of the full redraw share while one
// redraw runs (render/fullredraw.cpp and the redraw*.cpp files). Not for
// use elsewhere.

#include "core/codetable.h"
#include "core/records.h"
#include "render/drawcontext.h"
#include "render/ezline.h"
#include "render/redrawsettings.h"

#include <array>
#include <vector>

namespace redraw {

// A point drawn by the main passes, with its running number among the
// live points of the list (list order). The flags let the later marks
// skip a point without reading its record.
struct ShownPoint {
    int runningNr = 0;
    // A lone point (geometry code 0).
    bool lone = false;
    // Its pixel lies within the drawing rectangle widened by
    // Context::nearMargin.
    bool nearTarget = false;
    punkttype *point = nullptr;
};

struct Context {
    // The caller's switches; set for the whole redraw.
    const RedrawSettings *settings = nullptr;
    DrawCanvas *canvas = nullptr;
    int type = 0;            // working update type: 0 screen, 1 printer, 2 picture
    bool screen = false;     // type 0
    bool antialias = false;
    bool linesOn = true;     // "&Linjer/flader" "J"
    bool fillOn = true;      // "&Fladeudfyldning" "J"
    bool markingOn = true;   // "Punktmarkerin&g"
    // Points drawn by the main passes, in list order once sorted; lone
    // points only when near the target (nothing after the passes draws
    // them elsewhere).
    std::vector<ShownPoint> shown;
    // The widening of the drawing rectangle for ShownPoint::nearTarget:
    // more than a vertex marker or a selection square reaches.
    int nearMargin = 0;
    // symbolReach of each code-table row at this redraw's scale (unknown
    // until first needed).
    static constexpr int unknownReach = -2;
    std::array<int, kodeTabLast + 1> symbolReach;
    // Object counter and previous effective geometry code, over all passes.
    int objCounter = 0;
    int prevCode = 0;
    long long polled = 0;
    // The share of the main passes shown in the status line, in percent
    // (-1 none yet).
    int shownPercent = -1;
    // The anti-aliased lines' and outlines' painter, with the pen of the
    // object being drawn (render/outlinepen.h).
    TEZLine outlinePainter;
};

// The code-table row of an index (row 0 for one outside the table).
inline const table_type &rowAt(int idx)
{
    return kodeTab[std::size_t(idx >= 0 && idx <= kodeTabLast ? idx : 0)];
}

// The row's scale range admits the current map scale (or no check).
bool inScale(const table_type &row);
// Lets the main window look for a right click every few thousand elements;
// true when the redraw is to stop.
bool aborted(Context &ctx);
// The main window's look for a right click (RedrawHooks::pollAbort).
void pollAbortHook();
// On the screen, how far the main passes are (done of total elements) and
// how to stop them, in the status line, as the percentage grows.
void showPassProgress(Context &ctx, long long done, long long total);

// Steps of the redraw, in their order.
void buildBlockKeys();
void drawMassPoints(Context &ctx);
void drawPointPasses(Context &ctx);
// The pen of an area's outline in the colour: the standard width, times
// the row's shapeLineWidth with "Linjebre&dder", the row's style with
// "L&injetyper"; no outline (width 0, no colour) when shapeLineWidth is 0.
void setAreaOutlinePen(DrawCanvas &cv, const table_type &row, QRgb color);
// The object in the outline buffers at its end vertex (8 area, 9 line).
void drawObject(Context &ctx, const table_type &row, bool dimmed, int endCode);
void drawVertexMarkers(Context &ctx);
void drawDirectionArrows(Context &ctx);
void drawPointLabels(Context &ctx);
// The imported triangle mesh (engine/mesharrays.h).
void drawMesh(Context &ctx);
void drawTexts(Context &ctx);
void drawSelectionMarks(Context &ctx);
// The print area with its north arrow, legend mark and scale bar, while it
// is shown (render/printarea.h).
void drawPrintArea(Context &ctx);
// The coordinate grid (render/coordgrid.h), except in the print-frame pass.
void drawGrid(Context &ctx);

}  // namespace redraw
