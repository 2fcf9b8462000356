/*
 * Computes where the map goes on a page and draws one whole sheet. printSheet sets the device
 * resolution, lays out the page, switches to the print view and runs the map pass, then a second
 * pass for a user frame's objects, and finishes with border, title and title block. The passes and
 * helpers share global state such as viewIdx, pageOffset, fillAreas and plotFramePass, so the
 * order of the steps matters, and small guard objects put the temporary values back on early
 * returns.
 */
#include "render/printpage.h"

#include "core/colors.h"
#include "core/document.h"
#include "core/formatting.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "pictures/bitmapfiles.h"
#include "platform/fontmap.h"
#include "render/drawcontext.h"
#include "render/drawprimitives.h"
#include "render/fullredraw.h"
#include "render/printarea.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int valuePoints = 11;
constexpr int labelPoints = 6;
constexpr int blockLines = 5;

// The frame font at a size in points on the canvas's device.
void setFramePoints(DrawCanvas &cv, int points)
{
    QFont font = platform::windowsFont(defaultFont);
    // A point is 1/72 inch: 11 points at 600 dpi give 91.67, rounded to 92 pixels. The lower limit
    // of 1 is there because QFont takes only pixel sizes above zero.
    font.setPixelSize(std::max(1, int(std::lround(points * cv.dpiY() / 72.0))));
    cv.setFont(font);
}

// The print view (slot 5) over the print area, turned as the view it
// replaces.
void usePrintView()
{
    view_type &v = views[printViewIdx];
    // The rotation is read while viewIdx still selects the user's view; the switch to the print
    // view comes last.
    v.rot = curView().rot;
    // The minimum and maximum keep xmin <= xmax even when a half size is negative; the y pair
    // works the same way.
    v.xmin = std::min(printArea.centreX - printArea.halfWidth, printArea.centreX + printArea.halfWidth);
    v.xmax = std::max(printArea.centreX - printArea.halfWidth, printArea.centreX + printArea.halfWidth);
    v.ymin = std::min(printArea.centreY - printArea.halfHeight, printArea.centreY + printArea.halfHeight);
    v.ymax = std::max(printArea.centreY - printArea.halfHeight, printArea.centreY + printArea.halfHeight);
    viewIdx = printViewIdx;
}

// A label in 6 points with its value in 11 points below and to the right.
void labelled(DrawCanvas &cv, int x, int y, int valueDy, const QString &label, const QString &value, int valuePt)
{
    setFramePoints(cv, labelPoints);
    cv.textOut(x + cmToPixX(0.2), y, label);
    setFramePoints(cv, valuePt);
    cv.textOut(x + cmToPixX(0.5), y + valueDy, value);
}

void drawLogo(DrawCanvas &cv, const QRect &mapRect, int y0, int lineH)
{
    // No logo name, or a file that gives no image, simply leaves the logo out; the sheet is still
    // printed.
    if (logoFile.trimmed().isEmpty())
        return;
    const QImage logo = loadBitmap32(logoFile);
    if (logo.isNull() || logo.height() <= 0)
        return;
    const int h = blockLines * lineH;
    // The logo fills the block's height and keeps its proportions: 400 x 200 pixels at a height of
    // 690 become 1380 wide. It is aligned to the map's right edge, not the block's, so on a wide
    // map it can stand outside the block.
    const int w = int(std::lround(double(logo.width()) / logo.height() * h));
    const int right = mapRect.left() + mapRect.width();
    cv.stretchDraw(QRect(right - w, y0, w, h), logo);
}

}  // namespace

int pageSpanPx(int pixPerCm, double halfSize, int scale)
{
    if (scale <= 0)
        return 0;
    // Metres to centimetres, divided by the scale, times the resolution: a half size of 50 m at
    // 1:500 is 20 cm of paper, which at 118 pixels per cm is 2360 pixels.
    return int(std::lround(pixPerCm * 100.0 * std::abs(2.0 * halfSize) / scale));
}

PageLayout layoutPage(double halfWidth, double halfHeight, int scale, int pixPerCmX, int pixPerCmY,
                      QSize printablePx)
{
    PageLayout layout;
    layout.widthPx = pageSpanPx(pixPerCmX, halfWidth, scale);
    layout.heightPx = pageSpanPx(pixPerCmY, halfHeight, scale);
    // A map larger than the printable page gets a negative offset, so it overhangs equally on both
    // sides.
    layout.offset = QPoint((printablePx.width() - layout.widthPx) / 2, (printablePx.height() - layout.heightPx) / 2);
    return layout;
}

QRect mapClipRect(const PageLayout &layout, const PlrWindow &plr)
{
    if (!plr.on)
        return layout.mapRect();
    // The window is given in fractions of the map rectangle with y counted upwards from the
    // bottom, while device y grows downwards; hence the height minus the scaled y.
    const int w = layout.widthPx, h = layout.heightPx;
    const QPoint a(layout.offset.x() + int(std::lround(plr.maxX * w)),
                   layout.offset.y() + h - int(std::lround(plr.maxY * h)));
    const QPoint b(layout.offset.x() + int(std::lround(plr.minX * w)),
                   layout.offset.y() + h - int(std::lround(plr.minY * h)));
    // QRect built from two points includes its lower right pixel, hence the -1. With offset 0,
    // width 1000 and x from 0.1 to 0.9 the columns are 100 to 899. Taking minimum and maximum
    // accepts window corners in either order.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

int titleBlockWidth(int mapWidthPx, int cm16Px, int cm21Px)
{
    return mapWidthPx < cm21Px ? mapWidthPx : cm16Px;
}

void drawTitleBlock(DrawCanvas &cv, const QRect &mapRect, int y0, int lineH)
{
    const int x0 = mapRect.left();
    const int w = titleBlockWidth(mapRect.width(), cmToPixX(16), cmToPixX(16) + cmToPixX(5));
    const int valueDy = int(std::lround(0.33333 * lineH));
    // Drawn first, so that the block's lines and texts lie on top where the logo reaches into the
    // block.
    drawLogo(cv, mapRect, y0, lineH);

    cv.setPenColor(getColor(blackColorNr));
    const int bottom = y0 + blockLines * lineH;
    line(cv, x0, y0, x0 + w, y0);
    line(cv, x0, bottom, x0 + w, bottom);
    // Only the left edge, the 8 cm division and the right edge get a line; the column at 12 cm has
    // none.
    for (const int x : {x0, x0 + cmToPixX(8), x0 + w})
        line(cv, x, y0, x, bottom);

    cv.setFontColor(getColor(blackColorNr));
    if (frameTexts[ftTextLines]) {
        setFramePoints(cv, valuePoints);
        // The project's text lines start at index 1 of admLines, so row 0 shows admLines[1].
        for (int i = 0; i < blockLines; ++i)
            cv.textOut(x0 + cmToPixX(0.2), y0 + i * lineH, admLines[std::size_t(i + 1)]);
    }

    const int x2 = x0 + cmToPixX(8);
    // Each field that is on steps y down before it is drawn, so a field that is off closes its
    // gap. With all on, Fil stands in row 4 (1 + 1 + 2); without Journalnr. it moves up to row 3.
    // Opgave takes no step, so row 0 stays empty when it is off.
    int y = y0;
    if (frameTexts[ftTask])
        labelled(cv, x2, y, valueDy, QStringLiteral("Opgave"), opgave, valuePoints);
    if (frameTexts[ftInitials]) {
        y += lineH;
        labelled(cv, x2, y, valueDy, QStringLiteral("Initialer"), admLines[admInitialsLine], valuePoints);
    }
    if (frameTexts[ftJournal]) {
        y += lineH;
        labelled(cv, x2, y, valueDy, QStringLiteral("Journalnr."), admLines[admJournalLine], valuePoints);
    }
    if (frameTexts[ftFileName]) {
        y += 2 * lineH;
        labelled(cv, x2, y, valueDy, QStringLiteral("Fil"), dataFileName, labelPoints);
    }

    const int x3 = x0 + cmToPixX(12);
    // The third column starts again at the top and follows the same stepping: without System, Dato
    // moves up to row 1.
    y = y0;
    if (frameTexts[ftScale])
        labelled(cv, x3, y, valueDy, QStringLiteral("Målestok"), QStringLiteral("1:%1").arg(printScale), valuePoints);
    if (frameTexts[ftSystem]) {
        y += lineH;
        labelled(cv, x3, y, valueDy, QStringLiteral("System"), systemName, valuePoints);
    }
    if (frameTexts[ftDate]) {
        y += lineH;
        labelled(cv, x3, y, valueDy, QStringLiteral("Dato"), dateStr(), valuePoints);
    }
}

bool printSheet(DrawCanvas &cv, QSize printablePx, double dpiX, double dpiY, bool fewColours,
                const RedrawSettings &settings)
{
    // Has to come before the layout, which reads pixPerCmX and pixPerCmY for this device.
    setDeviceResolution(dpiX, dpiY);
    const PageLayout layout =
        layoutPage(printArea.halfWidth, printArea.halfHeight, printScale, pixPerCmX, pixPerCmY, printablePx);
    pageWidthPx = layout.widthPx;
    pageHeightPx = layout.heightPx;
    pageOffset = layout.offset;
    const QRect mapRect = layout.mapRect();
    cv.setPenColor(getColor(blackColorNr));
    cv.setBrushStyle(Qt::NoBrush);
    printBlack = fewColours;

    const int previousView = viewIdx;
    // Puts the user's view back on every way out, including the returns after a stopped drawing.
    struct ViewBack {
        int index;
        ~ViewBack() { viewIdx = index; }
    } viewBack{previousView};
    usePrintView();

    // The map pass, clipped. A printer keeps its paint engine from one print
    // to the next, and the engine the transform of the last thing it drew
    // (a text of the title block): a painter that begins with no transform
    // does not tell it so, and the whole map pass of the next sheet would be
    // drawn, and clipped, shifted off its frame. The sheet begins by telling
    // the engine its transform.
    QPainter &painter = cv.painter();
    painter.setWorldTransform(QTransform());
    // Set after the transform is cleared, because QPainter takes the clip in the coordinates
    // current at the call.
    painter.setClipRect(mapClipRect(layout, plrWindow));
    if (printBackground) {
        cv.setBrushColor(getColorPlain(bgColorNr));
        cv.setBrushStyle(Qt::SolidPattern);
        cv.fillRect(mapRect);
    }
    cv.setBrushStyle(Qt::NoBrush);
    traceLog(QStringLiteral("Print kort"));
    if (!redrawPage(cv, mapRect, settings))
        return false;
    cv.painter().setClipping(false);

    // The user frame's own objects, unclipped and filled.
    if (!standardFrame) {
        plotFramePass = true;
        const QString fill = std::exchange(fillAreas, QStringLiteral("J"));
        // Restores the fill setting and the pass flag at the end of this block, whether the frame
        // pass finishes or is stopped.
        struct FrameBack {
            QString fill;
            ~FrameBack()
            {
                fillAreas = fill;
                plotFramePass = false;
            }
        } frameBack{fill};
        traceLog(QStringLiteral("Print ramme"));
        // The map pass has made the block keys current.
        RedrawSettings framePass = settings;
        framePass.rebuildBlocks = false;
        if (!redrawPage(cv, mapRect, framePass))
            return false;
    }

    // The passes above share this canvas, so the border sets its whole pen anew; a base width
    // below 1 is raised to 1.
    cv.setPenColor(getColor(blackColorNr));
    cv.setPenStyle(Qt::SolidLine);
    cv.setPenWidth(std::max(printPenBase, 1));
    if (printFrameBorder) {
        const int l = mapRect.left(), t = mapRect.top();
        // Computed from the width and height because QRect::right() and bottom() lie one pixel
        // short of the edge.
        const int r = l + mapRect.width(), b = t + mapRect.height();
        line(cv, l, t, r, t);
        line(cv, r, t, r, b);
        line(cv, r, b, l, b);
        line(cv, l, b, l, t);
    }

    // The texts below are drawn with the user's view current again, and with every text setting
    // stated anew rather than taken over from the passes.
    viewIdx = previousView;
    cv.setBrushStyle(Qt::NoBrush);
    cv.setFontColor(getColor(blackColorNr));
    cv.setFontOrientation(0);
    cv.setTextAlign(TextAlignH::Left, TextAlignV::Top);
    cv.setBackgroundTransparent(true);
    setFramePoints(cv, valuePoints);
    // Measured from the 11-point font just set: 92 pixels give rows of 138.
    const int lineH = int(std::lround(1.5 * cv.font().pixelSize()));
    const int y0 = mapRect.top() + mapRect.height() + cmToPixY(0.3);
    if (!printTitle.isEmpty())
        cv.textOut(mapRect.left() + cmToPixX(0.2), mapRect.top() - lineH - 5, printTitle);
    // Strictly wider than 16 cm: a map of exactly 16 cm gets no block.
    if (standardFrame && mapRect.width() > cmToPixX(16))
        drawTitleBlock(cv, mapRect, y0, lineH);
    return true;
}
