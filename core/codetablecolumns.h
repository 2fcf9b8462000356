#pragma once
// The column layout of a code-table file, which the system reads but never
// writes: a file in which some line's first field begins with "!TYP". Its
// rows are read from fixed character positions (kodeCols, below)
// that marker lines may move:
//
//   marker  field                 default column (1-based, as in the files)
//   !TYP    code                   1
//   !COL    colour number         24
//   !CEL    symbol                37
//   !BEM    description           60  (19 characters, cut by position)
//   !STY    line type             28
//   !WGT    line width            30
//   !TXT    text size             44
//   !FON    font number           33
//   -       minimum scale         84
//   -       maximum scale         94
//   !DSF    DSFL field            none
//
// A marker line is a line whose first field, padded with blanks to 10
// characters, begins with a marker; its characters 6 to 8 hold the column,
// an integer that may start with blanks and ends at the first non-digit
// ("!BEM=50" moves the description to column 50). A marker without a column
// number (or with 0) leaves the column as it was. A marker applies to the
// rows after it. Every field but the description is read by the field
// reader starting at its column.

#include "core/codetabletype.h"

#include <QString>

#include <array>

// Where the column layout of a code-table file reads its fields: 0-based
// character positions, set by marker lines (above). Every read of a file
// starts from defaultKodeCols.
enum KodeColumn : int {
    kcKode = 0,       // "!TYP"
    kcColor = 1,      // "!COL"
    kcSymbol = 2,     // "!CEL"
    kcBeskriv = 3,    // "!BEM"
    kcLineStyle = 4,  // "!STY"
    kcLineWidth = 5,  // "!WGT"
    kcTextSize = 6,   // "!TXT"
    kcFontNr = 7,     // "!FON"
    kcMinScale = 8,   // no marker
    kcMaxScale = 9,   // no marker
    kcDsfl = 10,      // "!DSF"
    numKodeColumns = 11,
};
// A position below 0 reads no field there.
extern std::array<int, numKodeColumns> kodeCols;

// The columns every read starts from, 0-based; the DSFL field has none.
std::array<int, numKodeColumns> defaultKodeCols();

// The first field of a line (upper-cased) padded with blanks to 10.
QString kodeLineHead(const QString &line);

// Whether a head marks a comment line: it begins with "999" or "-", is
// blank, or (in the column layout) begins with "!".
bool isKodeCommentHead(const QString &head, bool columnLayout);

// Whether a head marks a column-layout file ("!TYP").
bool isColumnLayoutHead(const QString &head);

// Sets the column of the marker that the head begins with; false when it
// begins with none.
bool applyKodeColumnMarker(const QString &head);

// Decodes a row line of the column layout into row, which the caller has
// set to the default row. False when the line holds no row: its code
// field is "0" or empty.
bool getKodeColumnsLine(const QString &line, table_type &row);

// dsfl_k and dsfl_u from the DSFL field: with "%D", "D" and the field from
// its third character on; else with "%K", the text from the second
// character after the first "%" up to the next "%", and the text after that
// one (to the end when there is no further "%"); else "-" and "-". A code
// that comes out empty is "-".
void dsflFromField(const QString &field, QString &dsfl_k, QString &dsfl_u);
