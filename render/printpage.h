#pragma once
// One printed sheet: the map of the print area at the print scale, centred
// on the printable page, clipped to the page's map rectangle (or to the
// window of a user frame), then the user frame's own objects, a border,
// the title above the map and, with the standard frame, the title block
// below it:
//
//   +------------------------------------+----------------+--------------+
//   | text lines 1-5 of the project      | Opgave         | Målestok     |
//   |                                    | Initialer      | System       |
//   |                                    | Journalnr.     | Dato         |
//   |                                    |                |         logo |
//   |                                    | Fil            |              |
//   +------------------------------------+----------------+--------------+
//   x0                                   x0 + 8 cm        x0 + 12 cm
//
// The block is 16 cm wide, or as wide as the map when the map is less than
// 21 cm wide; a map of 16 cm or less gets none. Its rows are 1.5 times the
// height of an 11-point font; the labels are 6 points, the values 11.
//
// Map units are metres: the print area's width in metres times
// 100 / printScale is its width in centimetres on paper. GUI thread only.

#include "render/printstate.h"
#include "render/redrawsettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class DrawCanvas;

// Device pixels of a map length of 2 x halfSize metres at the scale:
// Round(pixPerCm x 100 x |2 halfSize| / scale).
int pageSpanPx(int pixPerCm, double halfSize, int scale);

// Where the map goes on a printable page of the given size in pixels: its
// size (width from the x resolution, height from the y resolution) and its
// top-left pixel, so that it is centred.
struct PageLayout {
    int widthPx = 0;
    int heightPx = 0;
    QPoint offset;
    QRect mapRect() const { return QRect(offset, QSize(widthPx, heightPx)); }
};
PageLayout layoutPage(double halfWidth, double halfHeight, int scale, int pixPerCmX, int pixPerCmY,
                      QSize printablePx);

// The rectangle the map pass is clipped to: the window of the user frame
// while it has one, else the map rectangle.
QRect mapClipRect(const PageLayout &layout, const PlrWindow &plr);

// The width of the title block: 16 cm, or the map's width when that is
// under 21 cm (sizes in device pixels).
int titleBlockWidth(int mapWidthPx, int cm16Px, int cm21Px);

// The sheet as the print command draws it between the start and the end of
// the print job, on a canvas drawing on the printer: the map at the print
// area and scale on the printable page (device pixels per inch dpiX, dpiY),
// everything the frame type and switches ask for, and the title block.
// fewColours: the printer prints at most two colours (every colour black).
// The map is drawn with the settings given. Leaves pageWidthPx,
// pageHeightPx, pageOffset and pixPerCmX/Y of the page; the current view is
// as before. False when the map's drawing was stopped (redrawPage): the
// sheet holds part of the map, and the caller gives the print up.
bool printSheet(DrawCanvas &canvas, QSize printablePx, double dpiX, double dpiY, bool fewColours,
                const RedrawSettings &settings);
// What the print command says of a print whose map was stopped.
inline const QString printStoppedMessage = QStringLiteral("Udskriften er afbrudt");

// The title block of the standard frame below the map rectangle, its top
// at y0 (device pixels; the canvas's resolution gives cmToPix).
void drawTitleBlock(DrawCanvas &canvas, const QRect &mapRect, int y0, int lineH);
