// The paper-format table: any file sets entries 1 to n (n at most
// numPaperSizes) to finite sizes and leaves the built-in sizes of the
// entries after n as they were.

#include "support/fuzzsession.h"

#include "engine/papersizes.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("papir.tab"), data, size);
    resetPaperSizes();
    initPaperSizes();
    const auto before = paperSizes;
    const int read = readPaperSizeTable(file);
    if (read < 0 || read > numPaperSizes)
        qelfuzz::fuzzFinding(QStringLiteral("%1 entries read").arg(read));
    for (int i = 1; i <= numPaperSizes; ++i) {
        const PaperSize &entry = paperSizes[std::size_t(i)];
        if (i <= read && (!std::isfinite(entry.width) || !std::isfinite(entry.height)))
            qelfuzz::fuzzFinding(QStringLiteral("entry %1 is %2 x %3").arg(i).arg(entry.width).arg(entry.height));
        if (i > read && (entry.width != before[std::size_t(i)].width || entry.height != before[std::size_t(i)].height))
            qelfuzz::fuzzFinding(QStringLiteral("entry %1 after the %2 read changed").arg(i).arg(read));
    }
    if (paperSizes[0].width != 0.0 || paperSizes[0].height != 0.0)
        qelfuzz::fuzzFinding(QStringLiteral("entry 0 was set"));
    resetPaperSizes();
    return 0;
}
