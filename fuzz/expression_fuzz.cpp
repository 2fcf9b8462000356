// The expression evaluator: any text (UTF-8) gives a finite value or
// undefReal, never throws, and gives the same value every time.

#include "support/fuzzsession.h"

#include "core/expression.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = evalExpr(text);
    if (!std::isfinite(value))
        qelfuzz::fuzzFinding(QStringLiteral("evalExpr(\"%1\") gave %2").arg(text).arg(value));
    const double again = evalExpr(text);
    if (std::memcmp(&value, &again, sizeof value) != 0)
        qelfuzz::fuzzFinding(QStringLiteral("evalExpr(\"%1\") gave %2, then %3").arg(text).arg(value).arg(again));
    return 0;
}
