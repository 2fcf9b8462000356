/*
 * Edits lines as plain values: each function leaves its input alone and returns a changed copy.
 */
#include "editor/textsearch.h"

#include "core/recordlines.h"

QStringList replaceAllInLines(const QStringList &lines, const QString &what, const QString &with, qsizetype &count)
{
    count = 0;
    if (what.isEmpty())
        return lines;
    QStringList result = lines;
    for (QString &line : result) {
        const qsizetype hits = line.count(what);
        if (hits > 0) {
            line.replace(what, with);
            count += hits;
        }
    }
    return result;
}

QString toggleCommentLine(const QString &line)
{
    if (getRecType(line) != 8)
        return QStringLiteral("8 ") + line;
    // The first "8" is the record type, possibly after blanks: in "  8 abc" it is at 2, and
    // left(2) plus mid(4) gives "  abc".
    const qsizetype eight = line.indexOf(QLatin1Char('8'));
    return line.left(eight) + line.mid(eight + 2);
}

QString fillColumns(const QString &line, int first, int end, QChar fill)
{
    if (end <= first)
        return line;
    QString result = line;
    // For "ab", first 4, end 6 and fill "*", this gives "ab  ", then "ab  **".
    if (result.size() < first)
        result = result.leftJustified(first);
    if (result.size() < end)
        result = result.leftJustified(end, fill);
    for (int column = first; column < end; ++column)
        result[column] = fill;
    return result;
}
