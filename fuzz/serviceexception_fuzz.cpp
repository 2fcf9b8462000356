// The OGC exception reports in place of an answer: any body either is no
// report, or gives a message that is not empty, has its blanks and line
// breaks squeezed, and is the same at a second look. A body whose first
// "<" comes after anything but white space and byte-order-mark bytes is
// no report.

#include "support/fuzzsession.h"

#include "webservices/serviceexception.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qelfuzz::fuzzSession();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> text = serviceExceptionText(body);
    if (text != serviceExceptionText(body))
        qelfuzz::fuzzFinding(QStringLiteral("a second look gave otherwise"));
    if (!text)
        return 0;
    if (text->isEmpty() || *text != text->simplified())
        qelfuzz::fuzzFinding(QStringLiteral("the message \"%1\"").arg(*text));
    qsizetype start = 0;
    while (start < body.size() && std::strchr(" \t\r\n\xEF\xBB\xBF", body[start]) != nullptr && body[start] != '\0')
        ++start;
    if (start == body.size() || body[start] != '<')
        qelfuzz::fuzzFinding(QStringLiteral("a body that is no XML gave the report \"%1\"").arg(*text));
    return 0;
}
