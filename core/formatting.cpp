#include "core/formatting.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"

#include <algorithm>
#include <cmath>

namespace {

int clampWidth(int width) { return std::clamp(width, -maxFieldWidth, maxFieldWidth); }
int clampDecimals(int decimals) { return std::clamp(decimals, 0, maxDecimals); }

// Fixed-point text in the C locale; a result that rounds to zero loses its
// sign.
QString fixedText(double x, int decimals)
{
    QString text = QString::number(x, 'f', clampDecimals(decimals));
    if (text.startsWith(QLatin1Char('-'))) {
        const bool allZero = std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) {
            return c == QLatin1Char('0') || c == QLatin1Char('.');
        });
        if (allZero)
            text.remove(0, 1);
    }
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
    if (isUndef(x))
        return dashes(width);
    return padded(fixedText(x, decimals), width);
}

double roundHalfEven(double x)
{
    const double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

}  // namespace

int zupoDecimals(int n)
{
    const QString text = trimBlanks(n >= 1 && n <= numZupoPar ? zupoPar[n].value : QString());
    auto isAsciiDigit = [&text](qsizetype i) {
        return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    };
    const bool signed_ = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'));
    if (!isAsciiDigit(signed_ ? 1 : 0))
        return clampDecimals(parInt(zupoParDefault(n)));
    return clampDecimals(parInt(text));
}

QString fmtXY(double x)
{
    return fixedField(x, 12, zupoDecimals(systemName == QLatin1String("GEO") ? 169 : 49));
}

QString fmtCoord(double x) { return fixedField(x, 12, zupoDecimals(169)); }

QString fmtZ(double z) { return fixedField(z, 12, zupoDecimals(124)); }

QString fmtZ0(double z)
{
    if (isUndef(z))
        return QStringLiteral("0.0");
    return fixedField(z, 12, zupoDecimals(124));
}

QString fmtReal8(double x) { return fixedField(x, 8, zupoDecimals(47)); }

QString fmtReal6(double x) { return fixedField(x, 6, zupoDecimals(46)); }

QString fmtReal9(double x) { return fixedField(x, 9, zupoDecimals(48)); }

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
