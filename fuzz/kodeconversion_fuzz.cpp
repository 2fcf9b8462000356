// The code-conversion table of the code menu: any file gives as many pairs
// as it has lines that are not blank, at most maxConversions, and the
// pairs beyond them are empty. Both codes are upper-cased (a to z).

#include "support/fuzzsession.h"

#include "core/conversiontables.h"
#include "platform/textfile.h"

#include <algorithm>

namespace {

bool hasLowerAtoZ(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.tab"), data, size);
    resetConversionTables();
    read_kode_conv_table(file);
    QStringList lines;
    if (!platform::readTextLines(file, lines))
        qelfuzz::fuzzFinding(QStringLiteral("the file cannot be read as text"));
    const qsizetype pairs = std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return !line.trimmed().isEmpty();
    });
    if (numKodeConv != std::min<qsizetype>(pairs, maxConversions))
        qelfuzz::fuzzFinding(QStringLiteral("%1 pairs from %2 lines that are not blank").arg(numKodeConv).arg(pairs));
    for (int i = 1; i <= maxConversions; ++i) {
        const QString &first = kodeConvFrom[std::size_t(i)];
        const QString &second = kodeConvTo[std::size_t(i)];
        if (i > numKodeConv && (!first.isEmpty() || !second.isEmpty()))
            qelfuzz::fuzzFinding(QStringLiteral("pair %1 beyond the %2 read").arg(i).arg(numKodeConv));
        if (hasLowerAtoZ(first) || hasLowerAtoZ(second))
            qelfuzz::fuzzFinding(QStringLiteral("pair %1 is not upper-cased: \"%2\" \"%3\"").arg(i).arg(first, second));
    }
    resetConversionTables();
    return 0;
}
