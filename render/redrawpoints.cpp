// The point steps of the full redraw: block keys, mass points and the
// priority passes over the point list.

#include "core/colors.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "render/drawprimitives.h"
#include "render/fullredraw.h"
#include "render/outlinebuffers.h"
#include "render/pointmarkers.h"
#include "render/pointsymbols.h"
#include "render/redrawinternal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace redraw {

namespace {

bool isLineVertex(int g) { return g == gkVertex || g == gkSplineVertex || g == gkArcVertex; }
bool isCollected(int g) { return isLineVertex(g) || g == gkRingEnd || g == gkClosedEnd || g == gkOpenEnd; }

// The map position of a point: its own, or an orto point's computed one.
bool positionOf(const punkttype &p, double &x, double &y)
{
    if (!p.orto) {
        x = p.xp;
        y = p.yp;
        return true;
    }
    bool ok = false;
    ortoCoord(p.pktnr, p.xp, p.yp, x, y, ok);
    return ok;
}

// The object ends where the object code changes. Rows of the code table
// are found by object code, so two different rows mean two codes and one
// row one code; codes outside the table are compared.
bool sameObjectCode(const punkttype &a, const punkttype &b)
{
    if (a.codeTableIdx != b.codeTableIdx)
        return false;
    if (a.codeTableIdx > 0)
        return true;
    return a.pkode == b.pkode || baseKode(a.pkode) == baseKode(b.pkode);
}

// Block culling of consecutive points: a key equal to the last one keeps
// its answer.
struct BlockTest {
    bool visible = true;
    int lastKey = 0;
    bool operator()(int key)
    {
        if (!useBloknr)
            return true;
        if (key == 0)
            visible = true;
        else if (key != lastKey)
            visible = sameBlock(viewBloknr, key);
        lastKey = key;
        return visible;
    }
};

QRgb colorValueOfRgb(double r, double g, double b)
{
    auto byte = [](double v) { return int(std::lround(v)) & 0xFF; };
    return QRgb(byte(r) | (byte(g) << 8) | (byte(b) << 16));
}

// The colour number (or stored colour value) a point is drawn in.
int pointColor(const RedrawSettings &settings, const punkttype &p, const table_type &row)
{
    if (settings.dimUnselected && !p.selected)
        return dimmedColorNr;
    if (settings.pointColorMode == 1 && p.valuesIdx != 0) {
        const PointValues r = valuesOf(p);
        if (!isUndef(r.rval1) && !isUndef(r.rval2) && !isUndef(r.rval3))
            return int(colorValueOfRgb(r.rval1, r.rval2, r.rval3)) | tableValueFlag;
    }
    return row.symbColor;
}

// The distinct priorities of the rows that points use, ascending, so that
// every pass draws something and no priority is left out; one level (0)
// without priority drawing.
std::vector<int> priorityLevels(bool codePriority)
{
    std::vector<int> levels{0};
    if (!codePriority)
        return levels;
    std::array<bool, kodeTabLast + 1> used{};
    for (const punkttype *pt = pktFirst; pt; pt = pt->next)
        used[std::size_t(pt->codeTableIdx >= 0 && pt->codeTableIdx <= kodeTabLast ? pt->codeTableIdx : 0)] = true;
    levels.clear();
    for (int i = 0; i <= kodeTabLast; ++i)
        if (used[std::size_t(i)])
            levels.push_back(kodeTab[std::size_t(i)].priority);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

}  // namespace

bool inScale(const table_type &row)
{
    return !scaleCheck || numKode < 1 || (mapScale > row.minScale && mapScale < row.maxScale);
}

bool aborted(Context &ctx)
{
    if ((++ctx.polled & 0xFFF) == 0)
        pollAbortHook();
    return abortRedraw;
}

void buildBlockKeys()
{
    int p = gkOpenEnd;
    punkttype *objStart = nullptr;
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    auto widen = [&](double x, double y) {
        bx0 = std::min(bx0, x);
        by0 = std::min(by0, y);
        bx1 = std::max(bx1, x);
        by1 = std::max(by1, y);
    };
    for (punkttype *pt = pktFirst; pt; pt = pt->next) {
        double x = 0, y = 0;
        if (!positionOf(*pt, x, y))
            continue;
        int g = pt->gkod;
        const bool inObject = isLineVertex(p) || p == gkRingEnd;
        if (g == gkOpenEnd && !isLineVertex(p))
            g = gkLonePoint;
        if (isLineVertex(g) || g == gkRingEnd) {
            if (!inObject || !objStart) {
                objStart = pt;
                bx0 = bx1 = x;
                by0 = by1 = y;
            }
            widen(x, y);
        } else if ((g == gkClosedEnd || g == gkOpenEnd) && isLineVertex(p) && objStart) {
            // The end vertex belongs to the object's box: a line whose last
            // segment reaches into the view must not be culled.
            widen(x, y);
            const int key = commonBlock(blockNr(by1, bx1), blockNr(by0, bx0));
            for (punkttype *q = objStart; q; q = q->next) {
                q->bloknr = key;
                if (q == pt)
                    break;
            }
            objStart = nullptr;
        } else {
            pt->bloknr = blockNr(y, x);
        }
        addToExtents(pt->xp, pt->yp, pt->zp);
        p = g;
    }
}

void drawMassPoints(Context &ctx)
{
    bool anyMass = false;
    for (int i = 1; i <= numKode && !anyMass; ++i)
        anyMass = kodeTab[std::size_t(i)].geomType == 5;
    if (!anyMass || pointSize <= 0)
        return;
    DrawCanvas &cv = *ctx.canvas;
    BlockTest block;
    const int half = pointSize >= 3 ? 1 : 0;
    const int low = pointSize == 2 ? 1 : half;
    for (punkttype *pt = pktFirst; pt; pt = pt->next) {
        if (aborted(ctx))
            break;
        const table_type &row = rowAt(pt->codeTableIdx);
        if (row.geomType != 5)
            continue;
        const bool b = block(pt->bloknr);
        pt->scaleOK = b && pt->vis && inScale(row);
        pt->inside = false;
        if (!pt->scaleOK || pt->gkod != gkLonePoint)
            continue;
        worldToScreen(pt->xp, pt->yp, pt->xs, pt->ys);
        const QRgb color = getColor(pointColor(*ctx.settings, *pt, row));
        for (int dy = -low; dy <= half; ++dy)
            for (int dx = -low; dx <= half; ++dx)
                cv.setPixel(pt->xs + dx, pt->ys + dy, color);
    }
}

namespace {

bool nearTarget(int x, int y, int margin)
{
    return x >= drawXMin - margin && x <= drawXMax + margin && y >= drawYMin - margin && y <= drawYMax + margin;
}

int symbolReachOf(Context &ctx, int tabidx)
{
    int &reach = ctx.symbolReach[std::size_t(tabidx >= 0 && tabidx <= kodeTabLast ? tabidx : 0)];
    if (reach == Context::unknownReach)
        reach = symbolReach(tabidx);
    return reach;
}

// One point of a main pass.
void drawPoint(Context &ctx, punkttype *pt, const table_type &row, int runningNr, int &drawn)
{
    DrawCanvas &cv = *ctx.canvas;
    double x = 0, y = 0;
    if (!positionOf(*pt, x, y)) {
        pt->scaleOK = pt->inside = false;
        return;
    }
    ++drawn;
    pt->inside = true;
    pt->scaleOK = true;
    worldToScreen(x, y, pt->xs, pt->ys);
    const bool lone = pt->gkod == gkLonePoint;
    const bool near = nearTarget(pt->xs, pt->ys, ctx.nearMargin);
    // The marks drawn after the passes (markers, labels, selection squares)
    // need lone points only where they can show; arrows need every vertex.
    if (near || !lone)
        ctx.shown.push_back({runningNr, lone, near, pt});
    const int p = ctx.prevCode;
    int g = pt->gkod;
    if (g == gkOpenEnd && !isLineVertex(p))
        g = gkLonePoint;
    if (isLineVertex(g) && pt->next && !sameObjectCode(*pt, *pt->next))
        g = gkOpenEnd;
    const QPoint pixel(pt->xs, pt->ys);
    if (ctx.linesOn) {
        if (g == gkLonePoint) {
            // A symbol that cannot reach the target is not painted.
            const int reach = symbolReachOf(ctx, pt->codeTableIdx);
            if (reach < 0 || nearTarget(pt->xs, pt->ys, reach)) {
                const int col = pointColor(*ctx.settings, *pt, row);
                if (showSymbols)
                    plot_symb(cv, pt->codeTableIdx, pt->iRot, pt->xs, pt->ys, col,
                              ctx.settings->dimUnselected && !pt->selected, pt->xp, pt->yp);
                else
                    plot_point(pt->xs, pt->ys, col, 0, cv, false);
            }
        } else if (p == gkLonePoint || p == gkObjectEnd || p == gkClosedEnd || p == gkOpenEnd) {
            restartScreenPoly(pixel);
            beginRing(pixel);
            hasHoles = false;
        } else if (p == gkRingEnd) {
            beginRing(pixel);
        }
        if (isCollected(g)) {
            appendObjCoord(g, x, y, pt->zp);
            if (g == gkSplineVertex)
                hasSplineVertex = true;
            if (g == gkRingEnd) {
                hasHoles = true;
                finishRingPixels(true);
            } else if (g == gkClosedEnd || g == gkOpenEnd) {
                finishRingPixels(g == gkClosedEnd);
                drawObject(ctx, row, ctx.settings->dimUnselected && !pt->selected, g);
                hasHoles = false;
                ringSizes.clear();
            }
        }
    } else if (!plotFramePass && near) {
        // A marker or pixel only shows strictly inside the drawing.
        const int col = pointColor(*ctx.settings, *pt, row);
        if (ctx.screen && !ctx.markingOn)
            putPixel(cv, pt->xs, pt->ys, col);
        else
            plot_point(pt->xs, pt->ys, col, 0, cv, false);
    }
    ctx.prevCode = g;
}

}  // namespace

void drawPointPasses(Context &ctx)
{
    ctx.symbolReach.fill(Context::unknownReach);
    ctx.nearMargin = std::max(pointSize, 0) + 4 * penBase + 4;
    const bool codePriority = ctx.settings->codePriority;
    const std::vector<int> levels = priorityLevels(codePriority);
    // How far the passes are, in the status line every so many points.
    constexpr long long progressStride = 8192;
    const long long total = (long long)std::max(numPkt, 0) * (long long)levels.size();
    long long visited = 0;
    bool firstPass = true;
    for (int level : levels) {
        BlockTest block;
        hasHoles = false;
        ringSizes.clear();
        ringCount = 0;
        int drawn = 0;
        int runningNr = 0;
        punkttype *before = nullptr;
        for (punkttype *pt = pktFirst; pt; before = pt, pt = pt->next) {
            // Fields are written only when they change: a redraw of a large
            // list then leaves the records it passes over untouched in memory.
            if (firstPass && pt->prev != before)
                pt->prev = before;
            if (pt->slettet == 0)
                ++runningNr;
            if (++visited % progressStride == 0)
                showPassProgress(ctx, visited, total);
            if (aborted(ctx))
                break;
            const table_type &row = rowAt(pt->codeTableIdx);
            if (row.geomType == 5 && pt->gkod == gkLonePoint)
                continue;
            if (codePriority && row.priority != level)
                continue;
            if (pt->slettet == 0) {
                if (endsObject(ctx.prevCode))
                    ++ctx.objCounter;
                if (pt->objekt != ctx.objCounter)
                    pt->objekt = ctx.objCounter;
            }
            if (printing && plotFramePass != pt->plotramme)
                continue;
            const bool b = block(pt->bloknr);
            if (!(b && pt->vis && inScale(row))) {
                if (pt->scaleOK || pt->inside)
                    pt->scaleOK = pt->inside = false;
                continue;
            }
            drawPoint(ctx, pt, row, runningNr, drawn);
        }
        firstPass = false;
        redrawDrawnCount = drawn;
        if (abortRedraw)
            break;
    }
    if (levels.size() > 1)
        std::stable_sort(ctx.shown.begin(), ctx.shown.end(),
                         [](const ShownPoint &a, const ShownPoint &b) { return a.runningNr < b.runningNr; });
}

}  // namespace redraw
