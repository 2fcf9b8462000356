/*
 * Small helpers for text and numbers that keep no state between calls. Trimming takes only spaces,
 * not tabs; changing case touches the English letters and the three Danish ones and leaves other
 * characters as they are. The yes and no tests build on the trimming, and the tests on doubles
 * allow a tolerance of 1e-6.
 */
#include "core/texthelpers.h"

#include "core/records.h"

#include <cmath>
#include <utility>

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString trimBlanks(const QString &s) { return trimLeft(trimRight(s)); }

namespace {

// The two tables pair by position: the index found in one picks the letter in the other, so both
// need the same order, and the loops count on three entries.
constexpr char16_t kDanishLower[] = {u'æ', u'ø', u'å'};
constexpr char16_t kDanishUpper[] = {u'Æ', u'Ø', u'Å'};

QChar upperOne(QChar c)
{
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - 32);
    for (int i = 0; i < 3; ++i)
        if (c == kDanishLower[i])
            return kDanishUpper[i];
    return c;
}

QChar lowerOne(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return QChar(c.unicode() + 32);
    for (int i = 0; i < 3; ++i)
        if (c == kDanishUpper[i])
            return kDanishLower[i];
    return c;
}

}  // namespace

QString upperDK(const QString &s)
{
    QString result = s;
    for (QChar &c : result)
        c = upperOne(c);
    return result;
}

QString lowerDK(const QString &s)
{
    QString result = s;
    for (QChar &c : result)
        c = lowerOne(c);
    return result;
}

// Capitals only: " ja " gives false, so text in small letters has to go through upperDK first.
// False here does not mean isNej is true; an empty text is neither.
bool isJa(const QString &s)
{
    const QString t = trimBlanks(s);
    return t == u"JA" || t == u"1" || t == u"J";
}

bool isNej(const QString &s)
{
    const QString t = trimBlanks(s);
    return t == u"NEJ" || t == u"0" || t == u"N";
}

QString jaNejStr(bool flag) { return flag ? QStringLiteral("JA") : QStringLiteral("NEJ"); }

QString alignLeft(const QString &s, int width)
{
    // qMax matters for a negative width, as left() would then give the whole text. A longer text
    // is cut, "abcdef" to "abcd" at width 4.
    if (s.size() >= width)
        return s.left(qMax(width, 0));
    return s + QString(width - s.size(), u' ');
}

QString alignRight(const QString &s, int width)
{
    if (s.size() >= width)
        return s;
    return QString(width - s.size(), u' ') + s;
}

// For "  ab " first is 2 and last 3. An empty text gives 0 and -1, three blanks 2 and 0; a single
// blank gives 0 and 0, just as a single letter does.
void nonBlankSpan(const QString &s, int &first, int &last)
{
    const int n = int(s.size());
    first = 0;
    while (first < n - 1 && s[first] == u' ')
        ++first;
    last = n - 1;
    while (last > 0 && s[last] == u' ')
        --last;
}

int countChar(const QString &s, QChar ch) { return int(s.count(ch)); }

void splitStr(const QString &text, const QString &sep, QStringList &list)
{
    // split() with an empty separator would cut between the characters, so the text stays one
    // entry.
    if (sep.isEmpty())
        list << text;
    else
        list << text.split(sep, Qt::KeepEmptyParts);
}

QStringList splitStr(const QString &text, const QString &sep)
{
    QStringList list;
    splitStr(text, sep, list);
    return list;
}

bool hasDanishChars(const QString &s)
{
    for (QChar c : s)
        for (int i = 0; i < 3; ++i)
            if (c == kDanishLower[i] || c == kDanishUpper[i])
                return true;
    return false;
}

QString fixUtf8Danish(const QString &s)
{
    // UTF-8 of æ å ø Æ Å Ø read as Windows-1252: U+00C3 and a second character.
    static const std::pair<const char16_t *, const char16_t *> repairs[] = {
        {u"\u00C3\u00A6", u"æ"}, {u"\u00C3\u00A5", u"å"}, {u"\u00C3\u00B8", u"ø"},
        {u"\u00C3\u2020", u"Æ"}, {u"\u00C3\u2026", u"Å"}, {u"\u00C3\u02DC", u"Ø"},
    };
    // Å, for example, is the bytes C3 85 in UTF-8, and Windows-1252 reads 85 as U+2026.
    QString result = s;
    for (const auto &[wrong, right] : repairs)
        result.replace(QString::fromUtf16(wrong), QString::fromUtf16(right));
    return result;
}

void swapReal(double &a, double &b) { std::swap(a, b); }
void swapInt(int &a, int &b) { std::swap(a, b); }
void swapStr(QString &a, QString &b) { std::swap(a, b); }

bool isUndef(double x) { return std::fabs(x - undefReal) < 1e-6; }
bool isUndefInt(int n) { return n == undefInt; }
bool isZero(double x) { return std::fabs(x) < 1e-6; }

std::optional<double> finiteNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
