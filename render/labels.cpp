/*
 * Builds the text of point labels and writes it on a canvas with one shared font, labelFont. For a
 * series of labels beginPointLabels sets font, rotation, brush and alignment, pointLabelText gives
 * the text of a point, and endPointLabels puts rotation and alignment back. A point just added
 * takes a shorter path: plot_add_point applies the font itself and writes through outtextxy, where
 * transparentText decides the background.
 */
#include "render/labels.h"

#include "core/colors.h"
#include "core/formatting.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/fontmap.h"
#include "render/pointmarkers.h"

#include <cmath>

LabelFont labelFont;
bool transparentText = true;

namespace {

constexpr int labelHeightWidth = 10;
constexpr int smallestLabelPoints = 4;
// Heights below this count as undefined in labels.
constexpr double lowestLabelHeight = -999.9;

QString gapped(const QString &text) { return QLatin1Char(' ') + text; }

bool hiddenNumber(const punkttype &point) { return point.pktnr.startsWith(QLatin1Char('-')); }

QString heightLabel(double zp)
{
    // The test is strict: -999.9 itself is still written as a number, while -1000 gives the dash.
    if (zp < lowestLabelHeight)
        return QStringLiteral("-");
    return fmtReal(zp, labelHeightWidth, heightDecimals).trimmed();
}

void applyLabelFont(DrawCanvas &canvas)
{
    canvas.setFont(labelFont.font);
    canvas.setFontColor(labelFont.color);
}

}  // namespace

void outtextxy(DrawCanvas &canvas, int x1, int y1, const QString &tekst)
{
    // This path leaves the brush alone; on the opaque path below the new brush colour stays set
    // for later drawing.
    if (transparentText) {
        const bool before = canvas.backgroundTransparent();
        canvas.setBackgroundTransparent(true);
        canvas.textOut(x1, y1, tekst);
        canvas.setBackgroundTransparent(before);
        return;
    }
    canvas.setBrushColor(getColor(textBgColor));
    canvas.textOut(x1, y1, tekst);
}

void outtextxy(int x1, int y1, const QString &tekst)
{
    if (drawCanvas)
        outtextxy(*drawCanvas, x1, y1, tekst);
}

void plotpnr(DrawCanvas &canvas, int x1, int y1, const QString &pnr) { outtextxy(canvas, x1, y1, gapped(pnr)); }
void plotkod(DrawCanvas &canvas, int x1, int y1, const QString &pk) { outtextxy(canvas, x1, y1, gapped(pk)); }
void plotpnr(int x1, int y1, const QString &pnr) { outtextxy(x1, y1, gapped(pnr)); }
void plotkod(int x1, int y1, const QString &pk) { outtextxy(x1, y1, gapped(pk)); }

bool pointLabelText(const punkttype &point, int runningNumber, QString &text)
{
    if (labelType == QLatin1String("P") || labelType == QLatin1String("K") || labelType == QLatin1String("O")) {
        // Only these three label types heed the leading minus; Z and L label such a point too. On
        // false, text keeps what it held.
        if (hiddenNumber(point))
            return false;
        if (labelType == QLatin1String("P"))
            text = gapped(point.pktnr);
        else
            text = gapped(labelType == QLatin1String("K") ? point.pkode : point.oprind);
        return true;
    }
    if (labelType == QLatin1String("Z")) {
        text = gapped(heightLabel(point.zp));
        return true;
    }
    if (labelType == QLatin1String("L")) {
        text = gapped(QString::number(runningNumber));
        return true;
    }
    return false;
}

void beginPointLabels(DrawCanvas &canvas)
{
    applyLabelFont(canvas);
    if (printing) {
        const double points = labelFont.font.pointSizeF();
        // QFont reports -1 point for a font sized in pixels, and the height then stays as it is. 8
        // points at 600 dpi give -4800 / 72 = -66.7, rounded to -67.
        if (points > 0)
            canvas.setFontHeight(int(std::rint(std::trunc(-points * canvas.dpiY()) / 72.0)));
    }
    // Rounded to whole degrees first, then passed in tenths: labelRot -90.4 gives 89.6, then 90,
    // then 900.
    canvas.setFontOrientation(int(std::rint(labelRot + 180.0)) * 10);
    canvas.setBrushStyle(transparentText ? Qt::NoBrush : Qt::SolidPattern);
    canvas.setTextAlign(TextAlignH::Left, TextAlignV::Bottom);
}

void endPointLabels(DrawCanvas &canvas)
{
    // Font, colour, brush and a height set for printing stay as beginPointLabels left them.
    canvas.setFontOrientation(0);
    canvas.setTextAlign(TextAlignH::Left, TextAlignV::Top);
}

void plot_add_point(DrawCanvas &shown, int x1, int y1, const punkttype &link)
{
    // This changes the shared labelFont, so the face stays for later labels too.
    labelFont.font.setFamily(platform::installedFontFamily(labelFontName));
    applyLabelFont(shown);
    plot_point(x1, y1, pointStyle(link).color, 0, shown);
    if (labelType == QLatin1String("P"))
        plotpnr(shown, x1, y1, link.pktnr);
    else if (labelType == QLatin1String("K"))
        plotkod(shown, x1, y1, link.pkode);
    else if (labelType == QLatin1String("O"))
        plotkod(shown, x1, y1, link.oprind);
}

void makeLabelFont()
{
    // A name of blanks alone counts as empty.
    const QString name = labelFontName.trimmed().isEmpty() ? QStringLiteral("ARIAL") : labelFontName;
    labelFont.font = platform::windowsFont(name);
    if (labelSize >= smallestLabelPoints)
        labelFont.font.setPointSize(labelSize);
    labelFont.color = rgbFromColorValue(labelColor);
}

void resetLabels()
{
    labelFont = LabelFont{platform::windowsFont(labelFontName), 0xFF000000u};
    transparentText = true;
}
