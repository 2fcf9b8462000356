#include "core/formatting.h"

#include "core/records.h"
#include "core/texthelpers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

FixedDecimals fixedDecimals;

namespace {

int clampWidth(int width) { return std::clamp(width, -maxFieldWidth, maxFieldWidth); }
int clampDecimals(int decimals) { return std::clamp(decimals, 0, maxDecimals); }

// Room for any finite double in fixed notation with maxDecimals decimals.
constexpr int fixedRoom = 1 + 309 + 1 + maxDecimals + 1;

// Raises the magnitude of the decimal digits in text[0, n) by one in the
// last place; returns the new length (a carry out of the first digit adds
// one).
int roundUpLastDigit(char *text, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        if (text[i] == '.' || text[i] == '-')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return n;
        }
        text[i] = '0';
    }
    const int first = text[0] == '-' ? 1 : 0;
    std::memmove(text + first + 1, text + first, size_t(n - first));
    text[first] = '1';
    return n + 1;
}

// |x| has an exact decimal expansion of at most digits decimals: x * 10^digits
// is a whole number, which for x = M * 2^E (M odd) means E >= -digits.
bool endsWithin(double x, int digits)
{
    if (x == 0.0)
        return true;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(x), &exponent);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    return exponent - 53 + std::countr_zero(bits) >= -digits;
}

// Fixed-point digits of a finite x, as the C locale writes them: correctly
// rounded, an exact half rounded away from zero (to_chars alone would take
// it to the even digit). Returns the length written to text.
int fixedChars(double x, int decimals, char *text)
{
    if (endsWithin(x, decimals + 1)) {
        // Exact with one decimal more: a 5 there is an exact half.
        const auto [end, ec] = std::to_chars(text, text + fixedRoom, x, std::chars_format::fixed, decimals + 1);
        int n = int(end - text);
        if (text[n - 1] == '5') {
            n -= decimals == 0 ? 2 : 1;  // drop the 5 (and the point)
            return roundUpLastDigit(text, n);
        }
    }
    const auto [end, ec] = std::to_chars(text, text + fixedRoom, x, std::chars_format::fixed, decimals);
    return int(end - text);
}

// Fixed-point text in the C locale; a result that rounds to zero loses its
// sign. Appended to out, right-aligned in width (left-aligned in -width); a
// longer text stays whole.
void appendFixed(QString &out, double x, int width, int decimals)
{
    width = clampWidth(width);
    char text[fixedRoom + 1];
    int n = 0;
    if (std::isfinite(x)) {
        n = fixedChars(x, clampDecimals(decimals), text);
    } else {
        const QByteArray special = QString::number(x, 'f', clampDecimals(decimals)).toLatin1();
        n = int(special.size());
        std::memcpy(text, special.constData(), size_t(n));
    }
    const char *digits = text;
    if (n > 1 && text[0] == '-' && std::all_of(text + 1, text + n, [](char c) { return c == '0' || c == '.'; })) {
        ++digits;
        --n;
    }
    const int pad = std::max(std::abs(width) - n, 0);
    const qsizetype start = out.size();
    out.resize(start + n + pad);
    QChar *to = out.data() + start;
    if (width >= 0) {
        std::fill_n(to, pad, QLatin1Char(' '));
        to += pad;
    }
    for (int i = 0; i < n; ++i)
        to[i] = QLatin1Char(digits[i]);
    if (width < 0)
        std::fill_n(to + n, pad, QLatin1Char(' '));
}

QString fixedText(double x, int decimals)
{
    QString text;
    appendFixed(text, x, 0, decimals);
    return text;
}

// Right-aligned in width, left-aligned in -width; a longer text stays whole.
QString padded(const QString &text, int width)
{
    width = clampWidth(width);
    return width >= 0 ? text.rightJustified(width, QLatin1Char(' '))
                      : text.leftJustified(-width, QLatin1Char(' '));
}

QString dashes(int width) { return QString(std::max(clampWidth(width), 0), QLatin1Char('-')); }

QString fixedField(double x, int width, int decimals)
{
    QString field;
    appendFixedField(field, x, width, decimals);
    return field;
}

double roundHalfEven(double x)
{
    const double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

}  // namespace

void appendFixedField(QString &out, double x, int width, int decimals)
{
    if (isUndef(x))
        out.resize(out.size() + std::max(clampWidth(width), 0), QLatin1Char('-'));
    else
        appendFixed(out, x, width, decimals);
}

int xyDecimals() { return fixedDecimals.xy; }

int zDecimals() { return fixedDecimals.z; }

void resetFixedDecimals() { fixedDecimals = FixedDecimals(); }

QString fmtXY(double x)
{
    return fixedField(x, 12, xyDecimals());
}

QString fmtCoord(double x) { return fixedField(x, 12, fixedDecimals.coord); }

QString fmtZ(double z) { return fixedField(z, 12, zDecimals()); }

QString fmtZ0(double z)
{
    if (isUndef(z))
        return QStringLiteral("0.0");
    return fixedField(z, 12, zDecimals());
}

QString fmtReal8(double x) { return fixedField(x, 8, fixedDecimals.real8); }

QString fmtReal6(double x) { return fixedField(x, 6, fixedDecimals.real6); }

QString fmtReal9(double x) { return fixedField(x, 9, fixedDecimals.real9); }

QString fmtReal(double x, int width, int decimals) { return fixedField(x, width, decimals); }

QString fmtInt(int n, int width)
{
    if (isUndefInt(n))
        return dashes(width);
    return padded(QString::number(n), width);
}

QString fmtRealCompact(double x, int /*width*/, int decimals)
{
    if (isUndef(x))
        return QStringLiteral("-");
    decimals = clampDecimals(decimals);
    const double r = roundHalfEven(x);
    if (std::fabs(x - r) < std::pow(10.0, -decimals)) {
        if (r == 0.0)
            return QStringLiteral("0");
        return QString::number(r, 'f', 0);
    }
    // The width only pads, and the padding is trimmed off again.
    return fixedText(x, decimals);
}

QString fmtIntCompact(int n, int /*width*/)
{
    if (isUndefInt(n))
        return QStringLiteral("-");
    return QString::number(n);
}

QString dateStr() { return dateStr(QDate::currentDate()); }

QString dateStr(const QDate &date)
{
    // "%4d.%2d.%2d" with the blanks of month and day turned into "0".
    QString text = QStringLiteral("%1.%2.%3")
                       .arg(date.year(), 4)
                       .arg(date.month(), 2)
                       .arg(date.day(), 2);
    if (text.size() > 5 && text[5] == QLatin1Char(' '))
        text[5] = QLatin1Char('0');
    if (text.size() > 8 && text[8] == QLatin1Char(' '))
        text[8] = QLatin1Char('0');
    return text;
}

QString timeStr() { return timeStr(QTime::currentTime()); }

QString timeStr(const QTime &time)
{
    // "%2d:%2d" with the blank of the minute turned into "0".
    QString text = QStringLiteral("%1:%2").arg(time.hour(), 2).arg(time.minute(), 2);
    if (text.size() > 3 && text[3] == QLatin1Char(' '))
        text[3] = QLatin1Char('0');
    return text;
}

void degToDMS(double x, double &d, double &m, double &s)
{
    d = std::trunc(x + 1e-6);
    const double minutes = (x - d) * 60.0;
    m = std::trunc(minutes + 1e-6);
    s = (minutes - m) * 60.0;
}
