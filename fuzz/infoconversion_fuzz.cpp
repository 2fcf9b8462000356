// The info-conversion table of the code menu: the code of a pair is
// upper-cased (a to z), its info text has no blanks or TABs at either end.

#include "support/conversiontablefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return qelfuzz::fuzzConversionTable(
        data, size, read_info_conv_table, numInfoConv, infoConvFrom, infoConvTo,
        [](int i, const QString &first, const QString &second) {
            if (qelfuzz::hasLowerAtoZ(first))
                qelfuzz::fuzzFinding(QStringLiteral("code %1 is not upper-cased: \"%2\"").arg(i).arg(first));
            if (second.startsWith(u' ') || second.startsWith(u'\t') || second.endsWith(u' ')
                || second.endsWith(u'\t'))
                qelfuzz::fuzzFinding(QStringLiteral("info text %1 is not trimmed: \"%2\"").arg(i).arg(second));
        });
}
