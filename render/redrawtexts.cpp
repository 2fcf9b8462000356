// The text objects of the full redraw.

#include "core/colors.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "render/fullredraw.h"
#include "render/pointmarkers.h"
#include "render/redrawinternal.h"
#include "render/textobjects.h"

namespace redraw {

// Block numbers are refreshed before the showTexts test, so they stay current while texts are
// hidden. Each text then passes the frame, visibility, block and scale tests before plottxt draws
// it.
void drawTexts(Context &ctx)
{
    if (numTxt <= 0)
        return;
    const RedrawSettings &settings = *ctx.settings;
    if (settings.rebuildBlocks)
        for (txt_type *t = txtFirst; t; t = t->next)
            t->bloknr = blockNr(t->yp, t->xp);
    if (!showTexts)
        return;
    DrawCanvas &cv = *ctx.canvas;
    cv.setBrushStyle(Qt::NoBrush);
    // Stays true for the whole loop when useBloknr is off, so then only the scale decides.
    bool block = true;
    QString fontName;
    for (txt_type *t = txtFirst; t; t = t->next) {
        // Leaves the loop rather than the function, so the brush is still set back to solid below.
        if (aborted(ctx))
            break;
        if (printing && plotFramePass != t->plotramme)
            continue;
        if (t->vis) {
            const table_type &row = rowAt(t->codeTableIdx);
            if (useBloknr)
                block = sameBlock(viewBloknr, t->bloknr);
            // Kept in the text itself; a text with vis off skips this and keeps its earlier value.
            t->scaleOK = block && inScale(row);
            if (t->scaleOK) {
                const int color = settings.dimUnselected && !t->selected ? dimmedColorNr : row.textColor;
                // Outline bands only while "Fr&emhæv" is on.
                const int outline = settings.textFrames ? row.textOutline : 0;
                getFontName(fontName, row.textFontNr);
                bool ok = false;
                plottxt(cv, t->xp, t->yp, t->rot, t->size, t->just, fontName, color, t->txt, outline,
                        row.textOutLineColor, t->textboks, row.shapeFillColor, row.shapeLineColor,
                        row.shapeLineWidth, t->txtExtend, ok);
                if (ctx.screen) {
                    int ax = 0, ay = 0;
                    worldToScreen(t->xp, t->yp, ax, ay);
                    // On screen, a text for which plottxt leaves ok false still gets a point at
                    // its anchor; marking mode gives every drawn text one.
                    if (!ok || ctx.markingOn)
                        plot_point(ax, ay, color, 0, cv, false);
                    if (settings.showSelected && t->selected) {
                        cv.setBrushColor(getColorPlain(whiteColorNr));
                        cv.setBrushStyle(Qt::SolidPattern);
                        cv.setPenColor(getColor(highlightColor));
                        show_selected(cv, ax, ay);
                    }
                }
            }
        }
        // Reached also by texts that are hidden or out of scale, so the extents cover them; only
        // texts of another frame pass are left out.
        addToExtents(t->xp, t->yp, 0.0);
    }
    cv.setBrushStyle(Qt::SolidPattern);
}

}  // namespace redraw
