#pragma once
// Searching and changing the text editor's text line by line: replace-all,
// the comment switch of a line, and filling a column block. Positions and
// columns count characters from 0.

#include <QString>
#include <QStringList>

// Every exact (case-sensitive) occurrence of what in every line replaced by
// with. The search goes on after the inserted text, so a replacement that
// contains the search text is not searched again: each occurrence is
// replaced once. An empty search text changes nothing. count: the number
// of replacements.
QStringList replaceAllInLines(const QStringList &lines, const QString &what, const QString &with, qsizetype &count);

// A comment line (record type 8) loses its first "8" and the character
// after it; any other line gets "8 " in front.
QString toggleCommentLine(const QString &line);

// The columns from first up to the one before end replaced by fill; a line
// shorter than end is padded first (blanks before first, fill within the
// block).
QString fillColumns(const QString &line, int first, int end, QChar fill);
