// The code-conversion table of the code menu: both codes of a pair are
// upper-cased (a to z).

#include "support/conversiontablefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return qelfuzz::fuzzConversionTable(
        data, size, read_kode_conv_table, numKodeConv, kodeConvFrom, kodeConvTo,
        [](int i, const QString &first, const QString &second) {
            if (qelfuzz::hasLowerAtoZ(first) || qelfuzz::hasLowerAtoZ(second))
                qelfuzz::fuzzFinding(
                    QStringLiteral("pair %1 is not upper-cased: \"%2\" \"%3\"").arg(i).arg(first, second));
        });
}
