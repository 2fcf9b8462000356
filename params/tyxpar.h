#pragma once
// The graphic editor's own parameter file tyx.par: 67 numbered entries, the
// table tyxPar that holds them and the running settings derived from them.
// The drawing, snapping, printing and dialogs read the running settings;
// tyxPar is only their stored form, refreshed from them at every write.
//
// File format: one entry per line, the entry number right-aligned in 3
// columns, one blank, the value ("  1 J", " 18 100", " 67 "); Windows-1252,
// CR LF. The reader takes the lines in any order (a later line for the same
// number wins), trims every value of blanks and skips numbers outside 1 to 67.
//
// The file lies in tyxParDir (zupo.par entry 230) when that folder holds one,
// otherwise in the project folder; reader and writer choose alike.
//
// Values by kind, and how the settings take them:
//   "J"/"N"  text: "N" when isNej holds for the entry, else "J"
//            (gridSnap the other way round: "J" only when isJa holds)
//   flag     "1"/"0": off only when the entry is exactly "0"
//   integer  decimal; the default when empty or not a number
//   real     written with 3 decimals right-aligned in 12 columns (defaultZ
//            with 4), an undefined value as 12 dashes; read as its decimal
//            value, the default when empty or not a number
//   text     as held; the default when empty

#include "core/colors.h"  // bgColorNr
#include "params/zupopar.h"

#include <QString>

#include <array>

inline constexpr int numTyxPar = 67;

// The entries, indexed 1 to 67 by entry number (element 0 is not used).
extern std::array<qelpar_type, numTyxPar + 1> tyxPar;

// Running settings (GUI thread), by entry number.
extern QString showLines;           //  1 "J"/"N": lines and areas drawn with their symbology
extern QString fillAreas;           //  2 "J"/"N": areas filled
extern QString labelType;           //  3 point label: "P", "K", "L", "Z", "O" or "I" (none)
extern QString gridSnap;            //  4 "J"/"N": picked positions snap to the grid
extern bool gridShow;               //  5 the coordinate grid is shown
extern double gridDist;             //  6 grid spacing in metres
extern QString colorsOn;            //  7 "J"/"N": drawn in colours
                                    //  8 bgColorNr, the background colour: the colours' (core/colors.h)
extern int textSize;                //  9 size of new texts
extern double textRot;              // 10 rotation of new texts
extern quint16 textJust;            // 11 justification of new texts
extern bool snapPkts;               // 12 snap to points
extern bool snapLines;              // 13 snap to lines
extern QString showSplines;         // 14 "J" polynomial splines, "N" none
extern bool showSymbols;            // 15 symbols shown
extern bool showTexts;              // 16 texts shown
extern bool showPointMarks;         // 17 point marking on lines and areas shown
extern QString aktKode;             // 18 active code of new objects
extern double defaultZ;             // 19 active height of new points, aktKote (undefReal: none)
extern int pickTolPix;              // 21 snap distance in pixels
extern bool snapOnMove;             // 22 snap while moving
extern int labelColor;              // 23 colour value of the point-label font
extern int textBgColor;             // 24 text-background colour number
extern int crossColor;              // 25 cross (grid) colour number
extern bool gridAsLines;            // 26 grid drawn as lines
extern bool spareFlag27;            // 27 not used by this program; kept
extern bool tyxFontOn;              // 28 the program's vector font (false: system fonts)
extern QString symbolFontName;      // 29 symbol font name
extern QString labelFontName;       // 30 point-label font name
extern QString defaultFont;         // 31 standard text font name
extern double labelRot;             // 32 rotation of the point labels (written as a whole number)
extern int labelSize;               // 33 height of the point-label font
extern int lineWidthScale;          // 34 line-width scaling, 1 to 6
extern int pointSize;               // 35 point size in pixels
extern int fillMode;                // 36 area fill: 1 solid ... 9 no fill
extern bool showLineTypes;          // 37 line types shown
extern int highlightColor;          // 38 highlight colour number (also written as entry 20)
extern bool showLineWidths;         // 39 line widths shown
extern bool scaleCheck;             // 40 codes shown only within their scale range
extern bool saveViewExtents;        // 41 view windows stored when the point file is saved
extern int printScale;              // 42 print scale denominator
extern bool standardFrame;          // 43 standard print frame (false: the user frame)
extern bool printNorthArrow;        // 44 north arrow printed
extern bool optimizeBitmapPrint;    // 45 pictures printed optimised
extern bool printBackground;        // 46 background colour printed
extern bool printScaleBar;          // 47 scale bar printed
extern int printPenBase;            // 48 line-width scaling of printing
extern QString logoFile;            // 49 logo picture of the standard print frame
extern bool showPictures;           // 50 background pictures shown
extern QString pictSymbListFile;    // 51 picture-symbol list file
extern bool pictSymbTransparent;    // 52 picture symbols drawn transparent
extern double arrowLength;          // 53 arrow length of dimensioning
extern double arrowWidth;           // 54 arrow width of dimensioning
extern bool arrowFilled;            // 55 filled arrow
extern bool snapZ;                  // 56 snapping also takes the height
extern int pointColor;              // 57 point colour number
extern bool pointFilled;            // 58 points filled
extern int selColor;                // 59 colour number of selected objects
extern bool selFilled;              // 60 selected objects filled
extern QString svgSymbListFile;     // 61 SVG-symbol list file
extern bool arrowDouble;            // 62 double arrow
extern bool dimLengthLabel;         // 63 length annotation on dimension arrows
extern bool dimParallel;            // 64 parallel dimension line
extern double dimParallelDist;      // 65 its distance (negative: left side)
extern bool dimHelpLines;           // 66 auxiliary lines of dimensioning
extern QString spareText67;         // 67 not used by this program; kept as read

// The file that reader and writer use now (see above).
QString tyxParFileName();

// Reads tyx.par into tyxPar (all entries empty when there is no file), then
// sets every running setting from its entry (tyxParToSettings). err 0, or 1
// when the file could not be read or held lines that do not begin with a
// number; no message either way. A bad line costs only itself: the entries
// of every other line are kept. The caller rewrites the file at once when
// err is 1 (write_tyx_par_file), which repairs it.
void read_tyx_par_file(int &err);

// Sets every entry from its running setting (settingsToTyxPar), then
// rewrites the file through a safe save. A failure leaves the old file as
// it was and shows "Filen " + parFile + " kan ikke gemmes !".
void write_tyx_par_file();

// The running settings from the entries, and back.
void tyxParToSettings();
void settingsToTyxPar();

// The settings dialog's side of the same table ("Tyx Indstillinger").
// tyxYesNo: the text of a yes/no entry in that entry's own form, "J"/"N"
// (entries 1, 2, 4, 7, 14) or "1"/"0" (the flags).
// setTyxEntryFromField: the entry := the text of its field, then its running
// setting from that text as typed: a text unchanged (no default for an
// empty one); the numbers of entries 8, 9, 10, 11, 20, 21, 53, 54, 57 and 59
// by the number the text begins with after leading blanks, 0 when none
// ("12.5" gives 12 for a whole number, 12.5 for a real; "abc" 0); every
// other entry as the reader takes it (a grid spacing that is not a number
// gives 10, a current height that is not a number is undefined). Entry 20
// sets the highlight colour here, while the reader takes it from entry 38.
QString tyxYesNo(int n, bool on);
void setTyxEntryFromField(int n, const QString &text);

// Back to the state before the first read: entries empty, settings at
// their defaults. For tests.
void resetTyxPar();
