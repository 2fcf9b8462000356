#pragma once
// Reading and writing the code-table file (".kod"). The system writes the
// fixed-row layout (core/codetablerow.h):
//
//   999   Qel kodetabel V6 (2025.03.07) #2D
//   999
//   one row line per row, in table order
//
// and reads it and the column layout (core/codetablecolumns.h), which a
// line whose first field begins with "!TYP" marks. Lines whose first field
// begins with "999" or "-" (in the column layout also "!"), and lines
// without a field, are comments.
//
// Nothing is lost silently: rows beyond the 499 a table holds are named in
// the error window when a file is read, a save over that file asks first
// whether they may be lost, and a table with a row that would not come back
// from the file as it is is not written (the old file stays).

#include <QString>
#include <QStringList>

// The code table's file: zupo.par entry 161 until a table is read, then the
// full name of the file read.
extern QString kodeTabFile;

// Replaces the active table from a file: name is completed by fullFileName
// as a table (kind 2) and becomes kodeTabFile. Row 0 is
// reset to the default row and numKode to 0 first, so a failed read leaves
// an empty table. A missing file shows "Kodetabel: <file> eksisterer
// ikke!", a file that cannot be read "Fejl ved filen: <file>". The rows are
// sorted by code.
void read_code_table(const QString &name);

// Writes the active table to file (a full name) through a safe save, or
// with withRows false only the two header lines (a new empty table).
// Clears kodeTabChanged on success. A table that kodeTabSaveProblems finds
// fault with is not written: the error window names the problems and the
// old file stays. When file is the one the table was read from and that
// file had rows the table could not hold (kodeRowsNotRead), the accept
// window says how many will be lost and asks "Skal kodetabellen gemmes
// alligevel ?"; "Nej" writes nothing. A failed save shows "Fejl ved filen:
// <file>" and, on the next line, the system's reason. True when the file
// was written.
bool write_code_table(const QString &file, bool withRows);

// What keeps the active table from surviving a save and a new read, one
// text per kind of problem: more rows than a file may hold (maxKodeRows),
// codes that the fixed-row layout would cut or change, and the other fields
// that would not come back, named row by row (core/codetablesavecheck.h).
// Empty when the table can be written.
QStringList kodeTabSaveProblems();

// The header line of a table written today.
QString kodeTabHeaderLine();
