#pragma once
// Point labels: the text written beside a point (its number, code, origin
// text, height or running number, by the point-text setting labelType of
// tyx.par entry 3) and the immediate drawing of a point that a drawing
// command has just added. GUI thread only.

#include "core/records.h"
#include "render/drawcontext.h"

#include <QFont>
#include <QRgb>
#include <QString>

// The font of point labels and its colour. The main window makes it at
// start-up from the label font name, colour and size of tyx.par (entries
// 30, 23 and 33).
struct LabelFont {
    QFont font;
    QRgb color = 0xFF000000u;
};
extern LabelFont labelFont;

// Makes labelFont from the settings: the face of labelFontName ("ARIAL"
// when empty), the colour value labelColor and the height labelSize in
// points. Heights below 4 points would make labels unreadable dots; they
// keep the default size of the map's font.
void makeLabelFont();

// Labels are written without background (the text-background colour is the
// map's background colour); otherwise on the text-background colour
// (textBgColor, tyx.par entry 24).
extern bool transparentText;

// Writes the text at the pixel with the canvas's font and text alignment:
// without background when transparentText is on (the background mode is
// restored afterwards), otherwise on the colour of textBgColor, which
// becomes the canvas's brush colour.
void outtextxy(DrawCanvas &canvas, int x1, int y1, const QString &tekst);
// The same on drawCanvas; nothing when there is none.
void outtextxy(int x1, int y1, const QString &tekst);

// A point number or a code (or origin text) after a blank, the gap between a
// marker and its label: outtextxy(x1, y1, " " + text).
void plotpnr(int x1, int y1, const QString &pnr);
void plotkod(int x1, int y1, const QString &pk);
void plotpnr(DrawCanvas &canvas, int x1, int y1, const QString &pnr);
void plotkod(DrawCanvas &canvas, int x1, int y1, const QString &pk);

// The label of a point by labelType: "P" its number, "K" its code, "O" its
// origin text (none of these three for a number that begins with "-"), "Z"
// its height (10 wide with the height decimals, trimmed; "-" when
// undefined), "L" the running number; each after a blank. False when the
// point gets no label ("I", any other letter).
bool pointLabelText(const punkttype &point, int runningNumber, QString &text);

// Sets the canvas up for the point labels of the redraw: labelFont turned
// by the point-text rotation (labelRot + 180 degrees), in its colour,
// aligned at the bottom left; the brush clear when transparentText is on,
// else solid. While printing the font height follows the device resolution.
void beginPointLabels(DrawCanvas &canvas);
// Back to unrotated text aligned at the top left after the point labels.
void endPointLabels(DrawCanvas &canvas);

// A point that a drawing command has just inserted, drawn at once on the
// shown map image: its marker in the point's colour and, for labelType "P",
// "K" or "O", its label in labelFont.
void plot_add_point(DrawCanvas &shown, int x1, int y1, const punkttype &link);

// labelFont the label font of the settings (labelFontName), black;
// transparentText on. For tests.
void resetLabels();
