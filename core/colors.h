#pragma once
// Colour numbers: code tables, parameter files and dialogs name colours by
// small numbers, and these routines turn a number into the colour drawn.
//
// 0 to 21 name a fixed palette, 22 is "no colour" (nothing is drawn). Higher
// numbers are looked up in the project's colour table (below; its file is
// params/colortable.h's) by userColor; without a colour table every number
// is taken modulo 23.
//
// Numbers and colour values share one integer space, as in the files: a
// value above 22 that reaches getColor is a colour value in the stored
// layout 0x00BBGGRR (red in the low byte), and 0x1FFFFFFF is "no colour".
// What comes out is a QRgb; "no colour" is fully transparent (isNoColor).
//
// Callers combine the two steps as getColor(userColor(nr)).

#include <QRgb>

#include <array>

// Everything is drawn black (a printer of at most 2 colours). The print
// command sets it and the redraw clears it when the printed page is done.
// GUI thread.
extern bool printBlack;

inline constexpr int numPaletteColors = 23;  // 0 to 22
inline constexpr int noColorNr = 22;
inline constexpr int blackColorNr = 0;
inline constexpr int whiteColorNr = 15;

// The stored value that means "no colour".
inline constexpr int noColorValue = 0x1FFFFFFF;
// What getColor gives for "no colour": transparent, nothing is drawn.
inline constexpr QRgb noColorRgb = 0x00FFFFFFu;
inline bool isNoColor(QRgb color) { return qAlpha(color) == 0; }

// A colour value of the colour table that would read as a palette number
// (a very dark red of 1 to 22) is handed out by userColor with this bit
// set, so that getColor takes it as a colour value. The bit has no other
// meaning; the colour is the one in the low 24 bits.
inline constexpr int tableValueFlag = 0x02000000;

// The background colour number (tyx.par entry 8, params/tyxpar.h).
extern int bgColorNr;

// --- The project's colour table -------------------------------------------------
// Up to 256 positions, each a colour number by which code tables and
// settings refer to it, and the colour drawn for it. Its reader and writer
// (params/colortable.h) fill it from the file that colorTabFile names.
inline constexpr int numColorPositions = 256;
// Positions below this one keep their palette colour whatever the file says.
inline constexpr int firstFreeColorPosition = 22;

// Colour number and colour of each position 0 to 256. Until a file is read
// (and without one) position i holds number i; 0 to 21 the palette colour,
// the others black.
extern std::array<int, numColorPositions + 1> colorNr;
extern std::array<QRgb, numColorPositions + 1> colorVal;
// Positions read from the file (0 without a file or after a read error);
// userColor searches positions 1 to numColor.
extern int numColor;
// A colour-table file was opened by the reader or created by the writer.
// While it is set, colour numbers are not taken modulo 23.
extern bool colorTabOn;

// The table at the defaults above, numColor 0, colorTabOn off.
void clearColorTable();

// The palette colours 0 to 22, opaque, "no colour" at 22.
const std::array<QRgb, numPaletteColors> &colorPalette();

// A stored colour value (0x00BBGGRR, as in the colour table and as
// userColor hands it out) as a QRgb, and back. The high byte carries no
// colour: it is dropped, except that 0x1FFFFFFF is "no colour".
QRgb rgbFromColorValue(int value);
int colorValueFromRgb(QRgb color);

// The colour to draw for a colour number, under the black-print switch and
// with black and white swapped when the number is the background colour
// (bgColorNr). A negative number, which names no colour, draws black.
QRgb getColor(int nr);
// The same without the black-print and background rules: colour swatches
// of the dialogs, the background fill and the colour table itself.
QRgb getColorPlain(int nr);
// A number above 24 that the colour table lists becomes that table
// position's colour value; every other number is returned unchanged.
int userColor(int nr);

// printBlack off, the background colour 0 and the colour table cleared.
// For tests.
void resetColors();
