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

#include "core/codetabletype.h"

#include <QString>

#include <array>
#include <vector>

// The row record table_type and noKodeName: core/codetabletype.h.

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
// Changes whenever rows may have moved (a sort, a read, a row added or
// taken out): a row number kept from before another value may be another
// code's row now (engine/coderows.h).
extern unsigned kodeTabLayout;
// Rows of the file last read (kodeTabFile) that the table could not hold;
// a save over that file would lose them (core/codetablefile.h).
extern int kodeRowsNotRead;

// Where the column layout of a file reads its fields (kodeCols):
// core/codetablecolumns.h.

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
