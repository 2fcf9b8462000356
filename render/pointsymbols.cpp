#include "render/pointsymbols.h"

#include "core/codetable.h"
#include "core/colors.h"
#include "core/symbolfiles.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/fontmap.h"
#include "render/pointmarkers.h"
#include "render/symbolpictures.h"
#include "render/vectorsymbols.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QStaticText>
#include <QTransform>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

enum SymbolType : int { noSymbol = 0, fontSymbol = 1, pngSymbol = 2, vectorSymbol = 3, svgSymbol = 4 };

// Symbols smaller than this (pixels) are drawn as markers.
constexpr int minSymbolPixels = 10;
// Pixel heights are kept within this, whatever the size and zoom.
constexpr double maxSymbolPixels = 1e9;

// What a code-table row's symbol needs, worked out once.
struct PreparedRow {
    bool valid = false;
    // The row fields and settings it was worked out from.
    int type = noSymbol;
    QString source;
    int fontNr = 0;
    QString defaultFontName;
    // The symbol's name, and for PNG and SVG symbols its index (-1 when the
    // name is not a whole number of 0 or more).
    QString name;
    int index = -1;
    // Vector symbols: the symbol, while the index generation holds.
    const VectorSymbol *vector = nullptr;
    int vectorGeneration = -1;
    // Font symbols: the Windows font name, the text to draw in its stand-in
    // and the font made for the last pixel height.
    QString windowsFontName;
    QString text;
    int fontHeight = 0;
    QFont font;
    // The character's outline for that height, placed as a centred text
    // whose top lies on the reference point; made when first needed.
    QPainterPath outline;
    bool outlineMade = false;
    // The character laid out for that height, and its width.
    QStaticText upright;
    double uprightWidth = 0.0;
};
std::array<PreparedRow, kodeTabLast + 1> preparedRows;

const QString &symbolSource(const table_type &row) { return row.symbType == vectorSymbol ? row.cell : row.symb; }

bool isCurrent(const PreparedRow &prepared, const table_type &row)
{
    if (!prepared.valid || prepared.type != row.symbType || prepared.source != symbolSource(row))
        return false;
    return row.symbType != fontSymbol ||
           (prepared.fontNr == row.symbFontNr && prepared.defaultFontName == symbolFontName);
}

int pictureSymbolIndex(const QString &name)
{
    bool ok = false;
    const int k = name.toInt(&ok);
    return ok && k >= 0 ? k : -1;
}

void prepareRow(PreparedRow &prepared, const table_type &row)
{
    prepared = PreparedRow{};
    prepared.valid = true;
    prepared.type = row.symbType;
    prepared.source = symbolSource(row);
    prepared.fontNr = row.symbFontNr;
    prepared.defaultFontName = symbolFontName;
    prepared.name = trimBlanks(prepared.source);
    prepared.index = pictureSymbolIndex(prepared.name);
    if (row.symbType == fontSymbol) {
        if (row.symbFontNr != 0) {
            getFontName(prepared.windowsFontName, row.symbFontNr);
            prepared.windowsFontName = prepared.windowsFontName.trimmed();
        } else {
            prepared.windowsFontName = symbolFontName;
        }
        prepared.text = platform::symbolFontText(prepared.windowsFontName, prepared.name);
    }
}

PreparedRow &preparedRow(int tabidx)
{
    PreparedRow &prepared = preparedRows[std::size_t(tabidx)];
    const table_type &row = kodeTab[std::size_t(tabidx)];
    if (!isCurrent(prepared, row))
        prepareRow(prepared, row);
    return prepared;
}

const QFont &symbolFont(PreparedRow &prepared, int h)
{
    if (prepared.fontHeight != h) {
        prepared.font = platform::windowsFont(prepared.windowsFontName);
        prepared.font.setPixelSize(-h);
        prepared.fontHeight = h;
        prepared.outline.clear();
        prepared.outlineMade = false;
        prepared.upright.setText(prepared.text);
        prepared.upright.setTextFormat(Qt::PlainText);
        prepared.upright.prepare(QTransform(), prepared.font);
        prepared.uprightWidth = QFontMetricsF(prepared.font).horizontalAdvance(prepared.text);
    }
    return prepared.font;
}

const QPainterPath &symbolOutline(PreparedRow &prepared)
{
    if (!prepared.outlineMade) {
        const QFontMetricsF metrics(prepared.font);
        QPainterPath curved;
        curved.addText(QPointF(-metrics.horizontalAdvance(prepared.text) / 2.0, metrics.ascent()), prepared.font,
                       prepared.text);
        // Flattened once here, at the size it is drawn, instead of at every
        // point.
        prepared.outline.setFillRule(curved.fillRule());
        for (const QPolygonF &polygon : curved.toSubpathPolygons())
            prepared.outline.addPolygon(polygon);
        prepared.outlineMade = true;
    }
    return prepared.outline;
}

// The character centred on the pixel, turned by r tenths of a degree.
bool drawFontSymbol(DrawCanvas &canvas, PreparedRow &prepared, int h, int r, int x1, int y1, int pix)
{
    canvas.setBrushStyle(Qt::NoBrush);
    canvas.setFont(symbolFont(prepared, h));
    const double angle = r / 1800.0 * std::numbers::pi;
    const int textHeight = canvas.textHeight(prepared.text);
    const int dx = int(std::rint(textHeight * std::sin(angle))) / 2;
    const int dy = int(std::rint(textHeight * std::cos(angle))) / 2;
    const QRgb color = getColor(pix);
    if (r % 3600 != 0) {
        canvas.fillOutline(symbolOutline(prepared), x1 - dx, y1 - dy, r, color);
        return true;
    }
    canvas.drawStaticText(int(std::lround(x1 - dx - prepared.uprightWidth / 2.0)), y1 - dy, prepared.upright, color);
    return true;
}

QRect symbolSquare(int x1, int y1, int side) { return QRect(x1 - side / 2, y1 - side / 2, side, side); }

bool drawPngSymbol(DrawCanvas &canvas, const PreparedRow &prepared, int side, int x1, int y1)
{
    if (traceOn)
        traceLog(QStringLiteral("Plot Symb idx ") + QString::number(prepared.index));
    const QImage *picture = pngSymbolPicture(prepared.index, side);
    if (!picture)
        return false;
    if (traceOn)
        traceLog(QStringLiteral("Plot StretchDraw "));
    canvas.stretchDraw(symbolSquare(x1, y1, side), *picture);
    return true;
}

bool drawSvgSymbol(DrawCanvas &canvas, const PreparedRow &prepared, int side, int x1, int y1)
{
    if (traceOn)
        traceLog(QStringLiteral("SVG Symb idx ") + QString::number(prepared.index));
    const QImage *picture = svgSymbolPicture(prepared.index, side);
    if (!picture)
        return false;
    if (traceOn)
        traceLog(QStringLiteral("SVGIconImageCollection1.Draw "));
    QRect target(QPoint(0, 0), picture->size());
    target.moveCenter(symbolSquare(x1, y1, side).center());
    canvas.stretchDraw(target, *picture);
    return true;
}

bool drawSymbolFileSymbol(DrawCanvas &canvas, PreparedRow &prepared, const table_type &row, int r, double xp,
                          double yp, bool dimmed)
{
    if (!symbFileLoaded || numSymb <= 0)
        return false;
    if (traceOn)
        traceLog(QStringLiteral("symb_open"));
    const int generation = vectorSymbolIndexGeneration();
    if (prepared.vectorGeneration != generation) {
        prepared.vector = findVectorSymbol(prepared.name);
        prepared.vectorGeneration = generation;
    }
    if (!prepared.vector || prepared.vector->empty())
        return false;
    drawVectorSymbol(canvas, row, *prepared.vector, r, xp, yp, dimmed);
    return true;
}

}  // namespace

int symbolPixelHeight(double symbSize)
{
    const double sizeCm = std::rint(symbSize * 100.0);
    const double h = -std::rint(sizeCm * 0.01 * pixPerUnit);
    if (!(std::abs(h) <= maxSymbolPixels))
        return h > 0 ? int(maxSymbolPixels) : -int(maxSymbolPixels);
    return int(h);
}

int symbolReach(int tabidx)
{
    // Room for the marker of point marking and its pen.
    const int markerReach = pointSize + 2 * penBase + 2;
    if (tabidx <= 0 || tabidx > kodeTabLast || !showSymbols)
        return markerReach;
    const table_type &row = kodeTab[std::size_t(tabidx)];
    const int side = std::abs(symbolPixelHeight(row.symbSize));
    if (row.symbType == noSymbol || side < minSymbolPixels || side > drawYMax)
        return markerReach;
    if (row.symbType == vectorSymbol)
        return -1;
    // A character can be wider than high and is turned about the point;
    // pictures fill at most the square of the symbol's side.
    return 3 * side + markerReach;
}

int symbolRotation(int irot)
{
    const double viewRot = curView().rot;
    if (viewRot > epsilon && irot > 0)
        return irot + int(std::rint(viewRot * 10.0));
    return irot;
}

void plot_symb(DrawCanvas &pcanvas, int tabidx, int irot, int x1, int y1, int pix, bool dimmed, double xp, double yp)
{
    if (tabidx <= 0 || tabidx > kodeTabLast || kodeTab[std::size_t(tabidx)].symbType == noSymbol) {
        plot_point(x1, y1, pix, 0, pcanvas);
        return;
    }
    const table_type &row = kodeTab[std::size_t(tabidx)];
    const int r = symbolRotation(irot);
    PreparedRow &prepared = preparedRow(tabidx);
    const int h = symbolPixelHeight(row.symbSize);
    if (traceOn) {
        traceLog(QStringLiteral("Plot Symb size ") + QString::number(std::rint(row.symbSize * 100.0)));
        traceLog(QStringLiteral("Plot Symb whlp ") + QString::number(h));
    }
    const int side = std::abs(h);
    if (side < minSymbolPixels || side > drawYMax) {
        plot_point(x1, y1, pix, 0, pcanvas);
        return;
    }
    bool drawn = false;
    switch (row.symbType) {
    case vectorSymbol:
        drawn = drawSymbolFileSymbol(pcanvas, prepared, row, r, xp, yp, dimmed);
        break;
    case pngSymbol:
        drawn = drawPngSymbol(pcanvas, prepared, side, x1, y1);
        break;
    case svgSymbol:
        drawn = drawSvgSymbol(pcanvas, prepared, side, x1, y1);
        break;
    case fontSymbol:
        drawn = drawFontSymbol(pcanvas, prepared, h, r, x1, y1, pix);
        break;
    default:
        break;
    }
    if (!drawn || showPointMarks)
        plot_point(x1, y1, pix, 0, pcanvas);
}

void resetPointSymbolCache()
{
    preparedRows.fill(PreparedRow{});
    resetVectorSymbolIndex();
    resetSymbolPictures();
}
