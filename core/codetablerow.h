#pragma once
// One row line of the fixed-row layout of a code-table file, the layout the
// system writes. Fields are separated by one blank, with " --- " between the
// description and the minimum scale; the columns below are 1-based, as a
// reader of the file counts them, for a row whose numbers fit their widths:
//
//   #  field                 written as     #  field                 written as
//   1  kode                  left 6  (1)   21  textColor_org         int 3
//   2  dsfl_k                left 2  (8)   22  textFontNr            int 3
//   3  dsfl_u                left 8 (11)   23  textboks              int 1
//   4  accu                  right 3       24  shapeFillStyle        int 1
//   5  level                 right 2       25  shapeLineWidth        int 2
//   6  color_org             right 3       26  shapeLineStyle        int 2
//   7  lineStyle             right 1       27  shapeLineColor_org    int 3
//   8  lineWidth             right 2       28  shapeFillColor_org    int 3
//   9  fontNr                right 3       29  lineColor1_org        int 3
//  10  cell                  left 6        30  lineWidth1            int 2
//  11  text_height           real 7.2      31  lineStyle1            int 1
//  12  text_width            real 7.2      32  textOutline           int 1
//  13  beskriv               left 19 (63)  33  textOutLineColor_org  int 3
//  14  "---"                               34  geomType              int 1
//  15  minScale              real 10.0     35  feature               left 20
//  16  maxScale              real 10.0     36  symbType              int 1
//  17  symb                  left 6        37  snapActive            int 1
//  18  symbColor_org         int 3         38  locked                int 1
//  19  symbFontNr            int 3         39  priority              int 4
//  20  symbSize              real 7.2
//
// left n: cut to n characters and padded with blanks; right n: the decimal
// number padded in front (a longer one written whole, undefInt as "-999");
// int n: fmtInt (undefInt as n hyphens); real n.d: fmtReal (an undefined
// value as n hyphens). Reading cuts the line with the field readers (blank,
// TAB and comma separate), so only the description is taken by position:
// the 19 characters after the blank that ends field 12, trimmed. Codes,
// DSFL codes and themes are upper-cased (a to z), cells and symbols keep
// their case.
//
// A text column is written trimmed; an empty text as "" (the reader drops
// the quotes), so that the fields after it keep their places, and the
// placeholder of a missing cell, symbol or theme (noKodeName) whole, so that
// it reads back as itself. A text with a separator or a quote inside, or
// one longer than its column, cannot be written: the save check
// (core/codetablesavecheck.h) refuses such a table before it is written.

#include "core/codetabletype.h"

#include <QString>

// The widths of the text columns.
inline constexpr int kodeWidth = 6;
inline constexpr int dsflKWidth = 2;
inline constexpr int dsflUWidth = 8;
inline constexpr int cellWidth = 6;
inline constexpr int beskrivWidth = 19;
inline constexpr int symbWidth = 6;
inline constexpr int featureWidth = 20;

// Decodes a fixed-row line into the fields it carries; the other fields of
// row stay as they were. ok is false when a field other than the
// description, the marker and the two scales was missing or not a number;
// the values are stored all the same (undefInt, undefReal, noKodeName for a
// missing cell, symbol or theme, an empty text for the other texts).
void getKodeLine(const QString &line, table_type &row, bool &ok);

// The fixed-row line of a row.
QString putKodeLine(const table_type &row);

// Fills what a fixed-row line left undefined: visibility, the drawing
// colours from their numbers (missing colour numbers take the line colour),
// styles, widths, sizes, fonts, scales, symbol, geometry and symbol kind,
// snap and lock flags.
void completeKodeRow(table_type &row);

// The symbol kind a row gets when none is given: 0 "Punkt" for font 0,
// 2 "Bitmap" for font 99, else 1 "Font".
int symbTypeOfFont(int symbFontNr);
