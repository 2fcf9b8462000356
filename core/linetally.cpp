/*
 * Words a LineTally in Danish: how many lines it counted, and the first of them by number.
 */
#include "core/linetally.h"

#include "core/counttext.h"

QString LineTally::countText() const
{
    return ::countText(m_count, QStringLiteral("linje"), QStringLiteral("linjer"));
}

QString LineTally::numbersText() const
{
    QString text = QStringLiteral("linje ");
    const int named = int(m_first.size());
    for (int i = 0; i < named; ++i) {
        if (i > 0)
            text += i == named - 1 && m_count == named ? QStringLiteral(" og ") : QStringLiteral(", ");
        text += QString::number(m_first[std::size_t(i)]);
    }
    // Numbers past maxNamed were counted but not stored: 12 lines with 10 named end in " og 2
    // flere".
    if (m_count > named)
        text += m_count - named == 1 ? QStringLiteral(" og 1 mere") : QStringLiteral(" og %1 flere").arg(m_count - named);
    return text;
}
