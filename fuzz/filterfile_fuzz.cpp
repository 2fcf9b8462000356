// Filter files: any file is read as the standard filter TYX1.FLT of the
// project folder over a document of a few points. A file that is not read
// to its end with a range hides nothing. A filter that was read is written
// as the filter dialog writes it, read again, and must give the same
// ranges.

#include "support/fuzzsession.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "editor/codeconversion.h"
#include "engine/filterfile.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "params/zupopar.h"

namespace {

struct FilterRanges {
    QStringList pointNumbers;
    QStringList codes;
    bool operator==(const FilterRanges &) const = default;
};

FilterRanges filterRanges()
{
    return {filterRangeLines(pnrFilterFrom, pnrFilterTo, numPnrFilter),
            filterRangeLines(kodeFilterFrom, kodeFilterTo, numKodeFilter)};
}

void makeDocument()
{
    resetObjectLists();
    addPkt(10.0, 20.0, 1.0, QStringLiteral("0"), QStringLiteral("100"));
    addPkt(11.0, 21.0, 1.0, QStringLiteral("0"), QStringLiteral("200"));
    addPkt(12.0, 22.0, 1.0, QStringLiteral("1"), QStringLiteral("300"));
    addPkt(13.0, 23.0, 1.0, QStringLiteral("9"), QStringLiteral("300"));
    addPkt(14.0, 24.0, 1.0, QStringLiteral("0"), QStringLiteral("A12"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    catDirs[0] = session.projectDir;
    catDirs[7].clear();
    const QString file = session.writeInput(QStringLiteral("TYX1.FLT"), data, size);
    resetFilterFile();
    clearFilter();
    makeDocument();
    loadFilter(1, false);
    if (!filterActive) {
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (!p->vis)
                qelfuzz::fuzzFinding(QStringLiteral("a filter that was not read hid point %1").arg(p->pktnr));
        resetObjectLists();
        return 0;
    }
    const FilterRanges read = filterRanges();
    if (!saveFilterFile(read.pointNumbers, read.codes, file))
        qelfuzz::fuzzFinding(QStringLiteral("the filter could not be written"));
    clearFilter();
    makeDocument();
    loadFilter(1, false);
    const FilterRanges reread = filterRanges();
    if (!filterActive || !(reread == read))
        qelfuzz::fuzzFinding(QStringLiteral("the written filter reads back otherwise:\n  before: %1 | %2\n  after:  %3 | %4")
                                 .arg(read.pointNumbers.join(u' '), read.codes.join(u' '),
                                      reread.pointNumbers.join(u' '), reread.codes.join(u' ')));
    resetObjectLists();
    clearFilter();
    return 0;
}
