#pragma once
// Rows added to and taken from the active code table (core/codetable.h)
// while the document holds objects. Every point and text keeps the row of
// its object code (codeTableIdx), which the redraw, the snapping and the
// exports read; the table is kept in the order of its codes, so a row added
// or taken moves the rows after it. Whatever adds, removes or reorders rows
// while there are objects goes through here, and afterwards every record of
// the lists (deleted ones too, which an undo brings back, and the work line)
// holds the row of its own code: the row it keeps is never another code's.
//
// GUI thread, or the task that owns the lists (the GIS import).

#include "core/codetable.h"

#include <QString>

// Adds row (its code trimmed) in its place in the code order, marks the
// table changed and gives every record its row again. The row it got, or 0
// when the table is full (maxKodeRows rows) and nothing was added.
int addCodeRow(table_type row);

// Takes row idx (1 to numKode) out of the table, marks it changed and gives
// every record its row again (the objects of its code get row 0).
void removeCodeRow(int idx);

// Rows 1 to numKode put in place by the caller (a table made anew) sorted
// by code, and every record given its row again.
void sortCodeRows();

// Every point, vertex of the work line and text in the lists gets the row
// of its own object code (0 where the table does not hold it).
void renewCodeRows();

// Work that adds many rows (an import that makes a code per layer) while
// the document is not drawn: the records get their rows once, when the last
// batch open ends (however it ends), not at every row.
class CodeRowBatch {
public:
    CodeRowBatch();
    ~CodeRowBatch();
    CodeRowBatch(const CodeRowBatch &) = delete;
    CodeRowBatch &operator=(const CodeRowBatch &) = delete;
};
