// "Punktfarve" (commands/selection/pointcolours.h): the selected points take a colour
// of their own from the background of the map, from a spectrum over their
// heights, or one chosen colour. One undo step "Punktfarve".

#include "commands/selection/pointcolours.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/pointvalues.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"
#include "terrain/pointcoloursdialog.h"

#include <QColorDialog>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

bool colourable(const punkttype &p) { return p.selected && p.slettet == 0; }

// Returns how many points the callback accepted. Points that are unselected or not live never
// reach the callback, so the colouring routines need not test for them.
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
    // Read, changed in three places and written back, so that the remaining values of the point
    // are kept.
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
        worldToScreenNoClip(p.xp, p.yp, px, py);
        // Points outside the picture have no pixel to read; they are left as they are and not
        // counted.
        if (!map.valid(px, py))
            return false;
        setPointColour(p, map.pixel(px, py));
        return true;
    });
}

// Spreads the heights from zmin to zmax over the ramp, lowest height to first colour. Points
// without a height or outside the bounds keep their colour; returns the points coloured.
int coloursFromRamp(const std::vector<QRgb> &ramp, double zmin, double zmax)
{
    // Must come before last is computed: size() is unsigned, so 0 - 1 would wrap to a huge index.
    if (ramp.empty())
        return 0;
    const double range = zmax - zmin;
    const auto last = double(ramp.size() - 1);
    return forSelectedPoints([&](punkttype &p) {
        // Written as a negated "inside" test, so a height or bound that is not a number is turned
        // away too.
        if (p.zp == undefReal || !(p.zp >= zmin && p.zp <= zmax))
            return false;
        // With 4 colours over 0 to 10, height 5 gives 2 and takes ramp[2]. Height 10 gives 4, one
        // past the end, and is cut to 3 below. Equal bounds give index 0 without a division.
        const double index = range > 0.0 ? std::nearbyint((p.zp - zmin) / range * double(ramp.size())) : 0.0;
        setPointColour(p, ramp[std::size_t(std::min(index, last))]);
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

// "3D Farver" over the heights of the selection; after OK the selected
// points take the colours of the scale's ramp (its columns after the
// first, which shows the missing values' colour).
int coloursFromScaleDialog()
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool ok = false;
    getSelExtents(x1, y1, zScaleMin, x2, y2, zScaleMax, ok);
    // Without usable extents both bounds become 0, so the dialog does not start from a reversed
    // range or from values left by an earlier use.
    if (!ok || !(zScaleMin <= zScaleMax))
        zScaleMin = zScaleMax = 0.0;
    // The scale settings are shared variables, so they are set anew before the dialog is
    // constructed.
    wlMin = spectrumMinNm;
    wlMax = spectrumMaxNm;
    zColorMin = qRgb(255, 255, 255);
    zColorMax = zColorMissing = qRgb(0, 0, 0);
    Tdan3DBitmapPntF dialog;
    dialog.Panel->Shape3->setEnabled(false);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return 0;
    const QImage &scale = dialog.Panel->scale();
    std::vector<QRgb> ramp;
    // Starts at column 1: a scale 257 pixels wide gives 256 colours. A width of 1 or less gives an
    // empty ramp, and nothing is coloured.
    for (int x = 1; x < scale.width(); ++x)
        ramp.push_back(scale.pixel(x, 0));
    // The bounds are read from the shared variables after the dialog has closed, not from copies
    // taken before it.
    return coloursFromRamp(ramp, zScaleMin, zScaleMax);
}

void colourPoints(CommandContext &context)
{
    // No test for an empty selection is needed here, as the table row below asks for one through
    // needsSelection.
    UndoStepScope step(QStringLiteral("Punktfarve"));
    int coloured = 0;
    if (TacceptForm::accept_win(QStringLiteral("Farve hentes fra baggundskort ?"))) {
        // The texts are left out of the picture so that they do not cover
        // the background.
        const bool textsWereShown = showTexts;
        showTexts = false;
        // Redrawn before the picture is read; otherwise the colours would be sampled from a
        // picture that still has the texts.
        context.redrawMap();
        coloured = coloursFromMap(context.mapPicture());
        showTexts = textsWereShown;
        updateSymbology();
    } else if (TacceptForm::accept_win(QStringLiteral("Farveforløb udfra Z-værdi ?"))) {
        coloured = coloursFromScaleDialog();
    } else {
        QColorDialog dialog;
        if (platform::runModal(dialog) == QDialog::Accepted)
            coloured = colourSelectedPoints(dialog.selectedColor().rgb());
    }
    // A cancelled dialog gives 0, so the document is not marked as changed and the step is not
    // kept.
    if (coloured > 0) {
        dataChanged = true;
        keepUndoStep();
    }
    context.redrawMap();
}

}  // namespace

void registerPointColours(CommandContext &context)
{
    context.commandTable().addMenuCommand(
        {.item = QStringLiteral("Punktfarve1"), .needsSelection = true, .run = [&context] { colourPoints(context); }});
}
