/*
 * Keeps the symbol list's vertices grouped by name in a hash and draws a group as polygons,
 * polylines and circles. Look-ups pass through currentIndex, which rebuilds the hash when the
 * list's recorded state differs from the present one, and each rebuild raises the generation so
 * that holders of pointers can tell. Drawing is a single pass over the vertices: the previous
 * geometry code decides whether a pixel starts or extends the outline, and the current code
 * decides whether something is painted.
 */
#include "render/vectorsymbols.h"

#include "core/codetable.h"
#include "core/colors.h"
#include "core/pointcodes.h"
#include "core/symbolfiles.h"
#include "core/tracelog.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/screentransform.h"
#include "render/areafill.h"

#include <QHash>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int minCirclePixels = 5;

// The index and the symbol list it was made from.
struct SymbolIndex {
    QHash<QString, VectorSymbol> symbols;
    const symbtype *first = nullptr;
    const symbtype *last = nullptr;
    // No list length equals -1, so the first look-up finds the index stale and builds it.
    int count = -1;
    bool loaded = false;
    int generation = 0;
};
SymbolIndex symbolIndex;

// Pixels of the polyline being drawn; kept between symbols.
std::vector<QPoint> polylinePixels;

// Compares only the list's ends, length and loaded flag, which is cheap enough for each look-up. A
// vertex edited in place changes none of these, so the index keeps its earlier copy until
// resetVectorSymbolIndex is called.
bool indexIsCurrent()
{
    return symbolIndex.first == symbFirst && symbolIndex.last == symbLast && symbolIndex.count == numSymb &&
           symbolIndex.loaded == symbFileLoaded;
}

// The vertices relative to the symbol's first lone vertex, its origin. A
// list already made relative keeps its values (the origin is then 0, 0).
void makeRelative(VectorSymbol &symbol)
{
    for (const VectorSymbolVertex &origin : symbol) {
        if (origin.gkod != gkLonePoint)
            continue;
        // Copied because the loop below also shifts the origin vertex itself, which would zero a
        // reference halfway through. With the origin at (10, 20), a vertex at (13, 25) becomes (3,
        // 5).
        const double u0 = origin.u;
        const double v0 = origin.v;
        for (VectorSymbolVertex &vertex : symbol) {
            vertex.u -= u0;
            vertex.v -= v0;
        }
        return;
    }
}

void rebuildIndex()
{
    symbolIndex.symbols.clear();
    // Appending keeps the list's order within a symbol, which drawing depends on; vertices sharing
    // a name join one symbol even when they are apart in the list.
    for (const symbtype *vertex = symbFirst; vertex; vertex = vertex->next)
        symbolIndex.symbols[baseKode(vertex->pkode)].push_back({vertex->gkod, vertex->xp, vertex->yp});
    // Waits until the groups are complete, since the origin need not be a symbol's first vertex.
    for (VectorSymbol &symbol : symbolIndex.symbols)
        makeRelative(symbol);
    symbolIndex.first = symbFirst;
    symbolIndex.last = symbLast;
    symbolIndex.count = numSymb;
    symbolIndex.loaded = symbFileLoaded;
    ++symbolIndex.generation;
}

const SymbolIndex &currentIndex()
{
    if (!indexIsCurrent())
        rebuildIndex();
    return symbolIndex;
}

int colorOf(int colorNr, bool dimmed) { return dimmed ? dimmedColorNr : colorNr; }

// The circle through the last three map positions, when large enough.
void drawSymbolCircle(DrawCanvas &canvas, const table_type &row, const std::array<double, 3> &xs,
                      const std::array<double, 3> &ys)
{
    double cx = 0.0, cy = 0.0, radius = 0.0;
    int err = geomOk;
    circle3Pkt(xs, ys, cx, cy, radius, err);
    if (err != geomOk)
        return;
    int px = 0, py = 0, rx = 0, ry = 0;
    worldToScreen(cx, cy, px, py);
    // The radius is measured between the projected centre and a projected rim point, so it follows
    // the zoom and does not depend on the view's rotation.
    worldToScreen(cx + radius, cy, rx, ry);
    const double pixelRadius = dist2D(px, py, rx, ry);
    if (pixelRadius <= minCirclePixels)
        return;
    const int r = int(std::rint(pixelRadius));
    canvas.setPenStyle(getPenStyle(row.shapeLineStyle));
    canvas.ellipse(px - r, py - r, px + r, py + r);
}

}  // namespace

const VectorSymbol *findVectorSymbol(const QString &name)
{
    if (!symbFileLoaded || numSymb <= 0)
        return nullptr;
    const auto found = currentIndex().symbols.constFind(name);
    return found == symbolIndex.symbols.cend() ? nullptr : &found.value();
}

// A stale index is rebuilt before the number is read, so compare it with the stored one before
// using a kept pointer.
int vectorSymbolIndexGeneration() { return currentIndex().generation; }

void drawVectorSymbol(DrawCanvas &canvas, const table_type &row, const VectorSymbol &symbol, int r, double xp,
                      double yp, bool dimmed)
{
    const int lineColor = colorOf(row.lineColor1, dimmed);
    canvas.setPenColor(getColor(colorOf(row.shapeLineColor, dimmed)));
    canvas.setBrushColor(getColor(colorOf(row.shapeFillColor, dimmed)));
    canvas.setBrushStyle(fillPatternOf(row.shapeFillStyle).value_or(Qt::SolidPattern));
    canvas.setPenStyle(Qt::SolidLine);
    canvas.setPenWidth(row.shapeLineWidth);

    // Tenths of a degree to radians: 900 gives pi/2. The size is folded into cs and sn, so one
    // step both turns and scales.
    const double angle = r / 1800.0 * std::numbers::pi;
    const double s = row.symbSize;
    const double cs = std::cos(angle) * s;
    const double sn = std::sin(angle) * s;
    std::array<double, 3> lastX{};
    std::array<double, 3> lastY{};
    // Starting as if after a lone point makes the first vertex open a new outline.
    int previous = gkLonePoint;
    polylinePixels.clear();
    for (const VectorSymbolVertex &vertex : symbol) {
        if (traceOn)
            traceLog(QStringLiteral("symb_found"));
        const double x = vertex.u * cs + vertex.v * sn + xp;
        const double y = -vertex.u * sn + vertex.v * cs + yp;
        lastX = {lastX[1], lastX[2], x};
        lastY = {lastY[1], lastY[2], y};
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        if (previous == gkLonePoint || previous == gkClosedEnd || previous == gkOpenEnd) {
            polylinePixels.clear();
            polylinePixels.emplace_back(px, py);
        } else if (previous == gkVertex) {
            polylinePixels.emplace_back(px, py);
        }
        // Tested before the plain closed end, which would otherwise paint a polygon. The pixel
        // list is not extended after an arc vertex; the circle uses the three latest map positions
        // instead.
        if (previous == gkArcVertex && vertex.gkod == gkClosedEnd) {
            drawSymbolCircle(canvas, row, lastX, lastY);
        } else if (vertex.gkod == gkOpenEnd) {
            canvas.setPenColor(getColor(lineColor));
            canvas.setPenWidth(row.lineWidth1);
            canvas.polyline(polylinePixels);
        } else if (vertex.gkod == gkClosedEnd) {
            canvas.setPenStyle(getPenStyle(row.shapeLineStyle));
            canvas.polygon(polylinePixels);
        }
        previous = vertex.gkod;
    }
}

void resetVectorSymbolIndex()
{
    symbolIndex.symbols.clear();
    symbolIndex.first = nullptr;
    symbolIndex.last = nullptr;
    symbolIndex.count = -1;
    symbolIndex.loaded = false;
    // Clearing the hash ends the life of pointers already handed out, so the generation moves on
    // here as well as at the next rebuild.
    ++symbolIndex.generation;
}
