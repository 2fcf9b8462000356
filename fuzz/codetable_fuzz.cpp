// The code table: read a file in either layout; a table that may be written
// is written, read again, and must give the same rows.

#include "support/fuzzsession.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/codetablerow.h"
#include "params/zupopar.h"
#include "platform/textfile.h"

#include <QStringList>

namespace {

// The rows as written. Rows of equal codes end in no particular order
// (core/codetable.h): among them, the lines are compared sorted. The
// column layout keeps the blanks around a description and leaves its rows
// as read, the written layout trims and completes them: rows are compared
// trimmed and completed.
QStringList rowLines()
{
    QStringList lines;
    for (int i = 1; i <= numKode; ++i) {
        table_type row = kodeTab[i];
        row.beskriv = row.beskriv.trimmed();
        // The written layout reads back completed rows (a line width of at
        // least 1, defaults for what a row leaves undefined).
        completeKodeRow(row);
        lines << row.kode.trimmed() + u'\t' + putKodeLine(row);
    }
    lines.sort();
    return lines;
}

// Control characters shown as \xNN, so that a finding prints whole.
QString visible(const QString &text)
{
    QString shown;
    for (QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    resetCodeTable();
    read_code_table(session.writeInput(QStringLiteral("fuzz.kod"), data, size));
    if (!kodeTabSaveProblems().isEmpty())
        return 0;
    const QStringList read = rowLines();
    // A table read as UTF-8 may hold characters that Windows-1252, the code
    // page of the written table, cannot: they are written as "?", which is
    // no finding.
    bool lossless = true;
    platform::encodeWindows1252(read.join(u'\n'), &lossless);
    if (!lossless)
        return 0;
    const QString written = session.path(QStringLiteral("written.kod"));
    if (!write_code_table(written, true))
        qelfuzz::fuzzFinding(QStringLiteral("a table without save problems could not be written"));
    resetCodeTable();
    read_code_table(written);
    const QStringList reread = rowLines();
    if (read != reread)
        qelfuzz::fuzzFinding(QStringLiteral("the written table reads back otherwise:\n  before: %1\n  after:  %2")
                                 .arg(visible(read.join(QStringLiteral("\n          "))),
                                      visible(reread.join(QStringLiteral("\n          ")))));
    resetCodeTable();
    return 0;
}
