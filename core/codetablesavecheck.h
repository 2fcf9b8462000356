#pragma once
// Whether a code-table row comes back from its fixed-row line
// (core/codetablerow.h) as it is, so that a save never writes a row that
// the next read turns into another one.
//
// What the line can carry is written so: texts trimmed and padded to their
// columns, an empty text as "", the placeholder of a missing name whole.
// What it cannot carry is refused: a text longer than its column; a blank,
// TAB, comma or double quote inside the code, a DSFL code, the cell, the
// symbol or the theme (the reader would split the field there); a line
// break in any text; a character that the file's code page (Windows-1252)
// does not hold.
//
// A row "comes back" when reading its line gives the same fields, seen the
// way the program uses them: blanks around a text are not part of it (every
// reader trims them), the code, DSFL codes and theme come back with a to z
// upper-cased, the text sizes and the symbol size rounded to 2 decimals and
// the scales to whole numbers, and a value that every read of a row
// completes (a line width below 1, a missing symbol colour, ...) as the
// completion makes it (completeKodeRow).

#include "core/codetable.h"

#include <QString>
#include <QStringList>

// Whether the row's code survives: 1 to 6 characters after trimming, no
// separator, quote or line break inside, held by the code page, and the line
// neither reads as a comment ("999", "-") nor makes the file a column-layout
// file ("!TYP").
bool kodeSurvivesSave(const table_type &row);

// The names (Danish, as the messages show them) of the row's fields other
// than the code that would not come back; empty when the row survives.
QStringList lostKodeFields(const table_type &row);

// The row as the next read gives it back from its line: decoded on top of
// the default row and completed, as read_code_table does.
table_type kodeRowReadBack(const table_type &row);

// A text from outside (an imported layer's name) made one that the row's
// description, or its theme, carries whole: line breaks and TABs made
// blanks, characters the code page lacks made "?", for the theme blanks,
// commas and quotes made "_", then cut to the column. Two names that differ
// only beyond the column, or in what was replaced, give the same text.
QString fittedDescription(const QString &text);
QString fittedFeature(const QString &text);

// A code as the messages show it: trimmed, "" for an empty one.
QString shownKode(const QString &kode);
