// The code table: read a file in either layout; a table that may be written
// is written, read again, and must give the same rows.

#include "support/fuzzsession.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/codetablerow.h"
#include "params/zupopar.h"

#include <QStringList>

namespace {

// The rows as written. Rows of equal codes end in no particular order
// (core/codetable.h): among them, the lines are compared sorted. The
// column layout keeps the blanks around a description, the written layout
// reads it trimmed: descriptions are compared trimmed.
QStringList rowLines()
{
    QStringList lines;
    for (int i = 1; i <= numKode; ++i) {
        table_type row = kodeTab[i];
        row.beskriv = row.beskriv.trimmed();
        lines << row.kode.trimmed() + u'\t' + putKodeLine(row);
    }
    lines.sort();
    return lines;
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
    const QString written = session.path(QStringLiteral("written.kod"));
    if (!write_code_table(written, true))
        qelfuzz::fuzzFinding(QStringLiteral("a table without save problems could not be written"));
    resetCodeTable();
    read_code_table(written);
    const QStringList reread = rowLines();
    if (read != reread)
        qelfuzz::fuzzFinding(QStringLiteral("the written table reads back otherwise:\n  before: %1\n  after:  %2")
                                 .arg(read.join(QStringLiteral("\n          ")),
                                      reread.join(QStringLiteral("\n          "))));
    resetCodeTable();
    return 0;
}
