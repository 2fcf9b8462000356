#pragma once
// The one body of the conversion-table targets of the code menu: any file
// gives as many pairs as it has lines that are not blank, at most
// maxConversions, and the pairs beyond them are empty; each pair read is
// checked by the table's own rule.

#include "support/fuzzsession.h"

#include "core/conversiontables.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace qelfuzz {

using ConversionPairs = std::array<QString, maxConversions + 1>;

inline bool hasLowerAtoZ(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

inline int fuzzConversionTable(const std::uint8_t *data, std::size_t size, void (*read)(const QString &file),
                               const int &count, const ConversionPairs &from, const ConversionPairs &to,
                               const std::function<void(int pair, const QString &first, const QString &second)> &check)
{
    const QString file = fuzzSession().writeInput(QStringLiteral("fuzz.tab"), data, size);
    resetConversionTables();
    read(file);
    QStringList lines;
    if (!platform::readTextLines(file, lines))
        fuzzFinding(QStringLiteral("the file cannot be read as text"));
    const qsizetype pairs = std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return !line.trimmed().isEmpty();
    });
    if (count != std::min<qsizetype>(pairs, maxConversions))
        fuzzFinding(QStringLiteral("%1 pairs from %2 lines that are not blank").arg(count).arg(pairs));
    for (int i = 1; i <= maxConversions; ++i) {
        const QString &first = from[std::size_t(i)];
        const QString &second = to[std::size_t(i)];
        if (i > count && (!first.isEmpty() || !second.isEmpty()))
            fuzzFinding(QStringLiteral("pair %1 beyond the %2 read").arg(i).arg(count));
        check(i, first, second);
    }
    resetConversionTables();
    return 0;
}

}  // namespace qelfuzz
