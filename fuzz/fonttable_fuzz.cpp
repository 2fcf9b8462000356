// The font table qelWin.fon: read any file; what was read is written and
// must read back the same.

#include "support/fuzzsession.h"

#include "core/fonttable.h"

#include <QStringList>

namespace {

// Flattens the global table into one string per entry, number and name joined by a bar, so two
// states of it compare with a single !=. Entries count from 1.
QStringList entries()
{
    QStringList lines;
    for (int i = 1; i <= numFont; ++i)
        lines << fontNr[i] + u'|' + fontName[i];
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    resetFontTable();
    // The reader and writer take no path; they work on the file this global names, so it is set
    // before each.
    fontTabFile = session.writeInput(QStringLiteral("qelWin.fon"), data, size);
    read_font_table();
    if (numFont == 0)
        return 0;
    const QStringList read = entries();
    // From here the global names a second file, so the next read takes the written table and not
    // the input again.
    fontTabFile = session.path(QStringLiteral("written.fon"));
    write_font_table();
    read_font_table();
    if (entries() != read)
        qelfuzz::fuzzFinding(QStringLiteral("the written font table reads back otherwise:\n  before: %1\n  after:  %2")
                                 .arg(read.join(u' '), entries().join(u' ')));
    resetFontTable();
    return 0;
}
