// "Punktfarve" (commands/pointcolours.h): the selected points take a colour
// of their own from the background of the map, from a spectrum over their
// heights, or one chosen colour. One undo step "Punktfarve".

#include "commands/pointcolours.h"

#include "commands/commandcontext.h"
#include "commands/filecommands.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/pointvalues.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "terrain/colourscale.h"

#include <QColorDialog>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

bool colourable(const punkttype &p) { return p.selected && p.slettet == 0; }

// Walks the whole point list and counts the selected live points for which the callback returns
// true. A callback that only gathers data returns false, so it adds nothing to the count.
int forSelectedPoints(const std::function<bool(punkttype &)> &colour)
{
    int coloured = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (colourable(*p) && colour(*p))
            ++coloured;
    }
    return coloured;
}

}  // namespace

void setPointColour(punkttype &p, QRgb rgb)
{
    // All values are read, three are replaced and the set is written back, so that what else
    // valuesOf delivers survives the change.
    PointValues values = valuesOf(p);
    values.rval1 = qRed(rgb);
    values.rval2 = qGreen(rgb);
    values.rval3 = qBlue(rgb);
    setValues(p, values);
}

int coloursFromMap(const QImage &map)
{
    return forSelectedPoints([&map](punkttype &p) {
        int px = 0, py = 0;
        // The unclipped conversion can give a pixel outside the picture, so the pixel is tested
        // before it is read.
        worldToScreenNoClip(p.xp, p.yp, px, py);
        if (!map.valid(px, py))
            return false;
        setPointColour(p, map.pixel(px, py));
        return true;
    });
}

int coloursFromHeights(int minNm, int maxNm)
{
    // The bounds start reversed, so the first height found replaces both. If they are still
    // reversed after the pass, no selected point has a height.
    double zmin = std::numeric_limits<double>::max(), zmax = std::numeric_limits<double>::lowest();
    // First pass: it gathers the lowest and highest height and colours nothing. The second pass
    // needs both bounds before it can place a point.
    forSelectedPoints([&](punkttype &p) {
        if (p.zp != undefReal) {
            zmin = std::min(zmin, p.zp);
            zmax = std::max(zmax, p.zp);
        }
        return false;
    });
    if (zmin > zmax)
        return 0;
    const double range = zmax - zmin;
    return forSelectedPoints([&](punkttype &p) {
        if (p.zp == undefReal)
            return false;
        // Heights 10, 15 and 20 give t = 0, 0.5 and 1. Equal heights give 0, which also avoids
        // dividing by zero.
        const double t = range > 0.0 ? (p.zp - zmin) / range : 0.0;
        setPointColour(p, spectrumColor(t, minNm, maxNm));
        return true;
    });
}

int colourSelectedPoints(QRgb rgb)
{
    return forSelectedPoints([rgb](punkttype &p) {
        setPointColour(p, rgb);
        return true;
    });
}

namespace {

void colourPoints(CommandContext &context)
{
    // This command is connected directly to the menu item, so it tests for an empty selection
    // itself, before an undo step is opened.
    if (numSel == 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    UndoStepScope step(QStringLiteral("Punktfarve"));
    int coloured = 0;
    if (TacceptForm::accept_win(QStringLiteral("Farve hentes fra baggundskort ?"))) {
        // The texts are left out of the picture so that they do not cover
        // the background.
        const bool textsWereShown = showTexts;
        // The redraw must come between hiding the texts and reading mapPicture(), as the colours
        // are sampled from that picture.
        showTexts = false;
        context.redrawMap();
        coloured = coloursFromMap(context.mapPicture());
        showTexts = textsWereShown;
        updateSymbology();
    } else if (TacceptForm::accept_win(QStringLiteral("Farveforløb udfra Z-værdi ?"))) {
        coloured = coloursFromHeights(wlMin, wlMax);
    } else {
        QColorDialog dialog;
        if (platform::runModal(dialog) == QDialog::Accepted)
            coloured = colourSelectedPoints(dialog.selectedColor().rgb());
    }
    // A cancelled colour dialog, or a selection where no point could be coloured, leaves the count
    // at 0, and the step is not kept.
    if (coloured > 0) {
        dataChanged = true;
        keepUndoStep();
    }
    // Runs in every branch; after the background branch it also draws the map with the text
    // setting restored.
    context.redrawMap();
}

}  // namespace

void registerPointColours(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Punktfarve1"), [&context] {
        if (!context.checkDrawing())
            colourPoints(context);
    });
}
