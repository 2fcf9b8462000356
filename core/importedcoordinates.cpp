/*
 * Reads the numbers of outside files from their text and collects what a reader leaves out into
 * one Danish message. The number reader checks no range: infinity and NaN come back as read, for
 * the caller to judge. Each value left out is then recorded with its place, as the helpers for
 * lines, features and shown values word it, and the message is built last from the counts and the
 * stored places. Nothing resets the counts, so one object gathers everything recorded in its
 * lifetime.
 */
#include "core/importedcoordinates.h"

#include "core/counttext.h"
#include "core/numberfield.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Compares without regard to ASCII case; lower must already be in small letters. Equal sizes are
// checked first, which keeps lower[i] within bounds.
bool outsideWordIs(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

QString outsideRangeText()
{
    return QStringLiteral("fra %1 til %2")
        .arg(QString::number(coordinateRange.minimum, 'f', 0), QString::number(coordinateRange.maximum, 'f', 0));
}

// ": <places>", or ", de første 5: <places>" when there were more.
QString outsidePlaces(const QStringList &places, int count)
{
    const QString list = places.join(QStringLiteral(", "));
    // With 7 left out and 5 stored this gives ", de første 5: ...". The list is added after arg,
    // so a "%1" in a file's text stays as it is.
    if (count > places.size())
        return QStringLiteral(", de første %1: ").arg(places.size()) + list;
    return QStringLiteral(": ") + list;
}

}  // namespace

QString globeRangeText() { return QStringLiteral("længdegrad fra -180 til 180, breddegrad fra -90 til 90"); }

OutsideNumber readOutsideNumber(std::string_view text)
{
    if (text.empty())
        return {};
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // from_chars takes a "-" of its own, so without this "+-5" or "--5" would pass as numbers.
    if (body.empty() || body.front() == '+' || body.front() == '-')
        return {};
    const double sign = negative ? -1.0 : 1.0;
    if (outsideWordIs(body, "inf") || outsideWordIs(body, "infinity"))
        return {true, sign * std::numeric_limits<double>::infinity()};
    if (outsideWordIs(body, "nan"))
        return {true, std::numeric_limits<double>::quiet_NaN()};
    // Digits, a point and an exponent only: from_chars would take "0x"
    // and the words above in other spellings.
    for (const char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return {};
    double value = 0.0;
    const char *const end = body.data() + body.size();
    const auto [last, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it can't use: "1.2.3" ends after "1.2" and is
    // refused whole.
    if (last != end)
        return {};
    // from_chars leaves value untouched here, so the result is made by hand: "1e400" gives
    // infinity, "-1e-400" gives -0.0.
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it is 0.
        const std::size_t e = body.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
        return {true, tiny ? sign * 0.0 : sign * std::numeric_limits<double>::infinity()};
    }
    if (ec != std::errc())
        return {};
    return {true, sign * value};
}

void OutsideCoordinates::position(const QString &place, const QString &value)
{
    // Only the first namedPlaces texts are kept, while the count goes on, so a file full of bad
    // values can't swell the message.
    if (m_positionPlaces.size() < namedPlaces)
        m_positionPlaces << place + QStringLiteral(": ") + value;
    ++m_positions;
}

void OutsideCoordinates::height(const QString &place, const QString &value)
{
    if (m_heightPlaces.size() < namedPlaces)
        m_heightPlaces << place + QStringLiteral(": ") + value;
    ++m_heights;
}

QString OutsideCoordinates::message() const
{
    QStringList lines;
    // The count is filled in first and the rest in a single arg call, so a "%" sequence in a place
    // or value from the file is not taken for a placeholder.
    if (m_positions > 0)
        lines << QStringLiteral("%1 udenfor det tilladte område (%2) er udeladt%3%4.")
                     .arg(countText(m_positions, m_wording.positionOne, m_wording.positions))
                     .arg(m_wording.accepted.isEmpty() ? outsideRangeText() : m_wording.accepted,
                          m_wording.positionsThen, outsidePlaces(m_positionPlaces, m_positions));
    // Heights are told with the coordinate range even when the wording has its own accepted text,
    // which concerns positions only.
    if (m_heights > 0)
        lines << QStringLiteral("%1 udenfor det tilladte område (%2) er udeladt, punkterne er indlæst uden "
                                "kote%3.")
                     .arg(countText(m_heights, QStringLiteral("kote"), QStringLiteral("koter")))
                     .arg(outsideRangeText(), outsidePlaces(m_heightPlaces, m_heights));
    if (m_objects > 0)
        lines << countText(m_objects, m_wording.objectOne, m_wording.objects) + QStringLiteral(".");
    return lines.join(QLatin1Char('\n'));
}

QString OutsideCoordinates::line(qint64 number) { return QStringLiteral("linie %1").arg(number); }

QString OutsideCoordinates::feature(qint64 number) { return QStringLiteral("objekt %1").arg(number); }

QString OutsideCoordinates::shown(std::string_view text)
{
    // The limit counts bytes of UTF-8; a text of exactly 24 is shown whole, without the dots.
    constexpr std::size_t most = 24;
    QString shownText = QString::fromUtf8(text.data(), qsizetype(std::min(text.size(), most)));
    if (text.size() > most)
        shownText += QStringLiteral("...");
    return shownText;
}

QString OutsideCoordinates::shown(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Ten significant digits: 1234567.891 is shown in full, 1e12 as "1e+12".
    return QString::number(value, 'g', 10);
}
