#pragma once
// The code table: one row per code that points, lines, areas and texts can
// carry, with its description, scale range, DSFL codes, CAD attributes and
// screen symbology. One table is active at a time (kodeTab); its file is
// read and written by core/codetablefile.h, one row line is decoded and
// encoded by core/codetablerow.h.
//
// Rows 1 to numKode are kept in ascending order of their trimmed code,
// compared character by character by character code (so "1000" comes
// before "200" and "Z" before "a"). Row 0 is the default row: callers use it
// for any code that is not in the table.

#include <QString>

#include <array>
#include <vector>

// The text that marks a missing cell, symbol or theme: ten hyphens.
inline const QString noKodeName = QStringLiteral("----------");

// One code-table row. Every colour is held twice: the _org field is the
// colour number exactly as the file gives it (and what the writer stores),
// the plain field the value drawn, userColor of the number (core/colors.h).
struct table_type {
    QString kode;
    QString beskriv;             // description
    int antal = 0;               // count kept by the used-codes table
    bool vis = false;            // the code is shown
    double minScale = 0.0;       // smallest scale denominator drawn ("Min. Skala")
    double maxScale = 0.0;       // largest scale denominator drawn ("Max. Skala")
    QString dsfl_k;              // DSFL code ("%K")
    QString dsfl_u;              // DSFL sub-code ("%U")
    int accu = 0;                // accuracy ("Acc")
    int level = 0;               // CAD level
    int color = 0;               // line colour
    int color_org = 0;
    int lineWidth = 0;           // CAD weight
    int lineStyle = 0;           // 0 solid, 1 dash dash, 2 dot dot, 3 dash dot, 4 dash dot dot, 5 none
    int fontNr = 0;              // CAD font number
    QString cell;                // CAD cell name
    QString symb;                // symbol name
    int symbColor = 0;
    int symbColor_org = 0;
    int symbFontNr = 0;
    double symbSize = 0.0;
    int symbType = 0;            // 0 "Punkt", 1 "Font", 2 "Bitmap", 3 "Tyx", 4 "SVG"
    int textColor = 0;
    int textColor_org = 0;
    int textFontNr = 0;
    double text_width = 0.0;     // "TW"
    double text_height = 0.0;    // "TH"
    int textboks = 0;            // frame round texts: 0 none, 1 rectangle, 2 rounded
    int shapeFillStyle = 0;      // 0 standard, 1 solid, 2 diagonal cross, 3 cross, 4 diagonal,
                                 // 5 20 % transparent, 6 60 %, 7 75 %, 8 90 %, 9 none
    int shapeLineWidth = 0;      // area border
    int shapeLineStyle = 0;
    int shapeLineColor = 0;
    int shapeLineColor_org = 0;
    int shapeFillColor = 0;
    int shapeFillColor_org = 0;
    int lineColor1 = 0;          // first line pen
    int lineColor1_org = 0;
    int lineWidth1 = 0;
    int lineStyle1 = 0;
    int lineColor2 = 0;          // second line pen: in neither file layout
    int lineColor2_org = 0;
    int lineWidth2 = 0;
    int lineStyle2 = 0;
    int lineUse2 = 0;
    int textOutline = 0;         // 1 on, 0 off
    int textOutLineColor = 0;
    int textOutLineColor_org = 0;
    int geomType = 0;            // 0 none, 1 point, 2 line, 3 area, 4 text, 5 point cloud
    QString feature;             // theme (feature-class name) of the GIS exchange
    int snapActive = 0;          // 1: points of the code can be snapped to
    int locked = 0;              // 1: points of the code cannot be edited
    int priority = 0;            // drawing priority
    int tabIdx = 0;              // place among the stored rows of a fixed-row file, before sorting
};

// The last row of the arrays; a file fills at most maxKodeRows of them.
inline constexpr int kodeTabLast = 500;
inline constexpr int maxKodeRows = 499;

// The active table, rows 0 to 500 (GUI thread).
extern std::array<table_type, kodeTabLast + 1> kodeTab;
extern int numKode;
// The used-codes table, filled from kodeTab by the list of codes in use;
// same row type and order. Rows 1 to numUsedKode (row 0 is not used); it
// grows with the number of codes the data use.
extern std::vector<table_type> usedKodeTab;
extern int numUsedKode;
// Rows were added or changed since the table was last written.
extern bool kodeTabChanged;
// Rows of the file last read (kodeTabFile) that the table could not hold;
// a save over that file would lose them (core/codetablefile.h).
extern int kodeRowsNotRead;

// Where the column layout of a code-table file reads its fields: 0-based
// character positions, set by marker lines (core/codetablecolumns.h).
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

// Sets the fields of the default row (row 0 before every read). Fields it
// does not name (antal, vis, color_org, the plain colours but color, the
// second pen) keep what they hold.
void setDefaultKodeRow(table_type &row);

// Sorts kodeTab rows lo to hi by trimmed code. The sort is stable: rows of
// equal codes keep their order (that of the file), so that a save and a new
// read give the same table; duplicates stay.
void sortCodeTable(int lo, int hi);

// Binary search of rows 1 to numKode for the trimmed code, exact and
// case-sensitive: idx the row and found true, or idx 0 and found false.
// Of rows with equal codes the first is found, so that the first row of a
// code in the file gives its symbology.
void findKode(const QString &kode, int &idx, bool &found);

// The first row (in table order) whose theme equals the feature, both
// trimmed and upper-cased the Danish way; idx 0 and found false when none.
void findFeatureKode(const QString &feature, int &idx, bool &found);

// Empty tables, cleared rows and flags, the column layout's columns at
// their defaults. For tests.
void resetCodeTable();
