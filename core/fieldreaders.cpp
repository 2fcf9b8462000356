#include "core/fieldreaders.h"

#include "core/records.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

// Every reader is written once, over the characters of a line: QChar for
// texts, char for the bytes of a file line.

namespace {

char16_t code(QChar c) { return c.unicode(); }
char16_t code(char c) { return static_cast<unsigned char>(c); }

bool isSeparator(char16_t c) { return c == u'\t' || c == u' ' || c == u','; }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <class Ch>
Ch upperAZ(Ch c)
{
    return (code(c) >= u'a' && code(c) <= u'z') ? Ch(code(c) - 32) : c;
}

template <class Ch>
struct Line {
    const Ch *s;
    int n;
    char16_t operator[](int i) const { return code(s[i]); }
};

Line<QChar> lineOf(const QString &line) { return {line.constData(), int(line.size())}; }
Line<char> lineOf(ByteLine line) { return {line.bytes.data(), int(line.bytes.size())}; }

template <class Ch>
int skipSeparators(Line<Ch> line, int i)
{
    while (i < line.n && isSeparator(line[i]))
        ++i;
    return i;
}

template <class Ch>
int endOfField(Line<Ch> line, int i)
{
    while (i < line.n && !isSeparator(line[i]))
        ++i;
    return i;
}

// Hands each character of the field that begins at i to take, quotes
// resolved, and gives the index of the separator (or line end) after it.
// A double quote switches quoting on and off and is dropped, wherever it
// stands.
template <class Ch, class Take>
int walkField(Line<Ch> line, int i, Take &&take)
{
    bool quoted = false;
    for (; i < line.n; ++i) {
        const char16_t c = line[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && isSeparator(c))
            break;
        take(line.s[i]);
    }
    return i;
}

// The field is counted first and then written once, so that the text is
// allocated at its final size.
void setField(Line<QChar> line, int i, bool keep, QString &dest, int &end)
{
    int length = 0;
    end = walkField(line, i, [&length](QChar) { ++length; });
    if (length == 0)
        return;  // "" stays the null text that clear made
    dest = QString(length, Qt::Uninitialized);
    QChar *out = dest.data();
    walkField(line, i, [&out, keep](QChar c) { *out++ = keep ? c : upperAZ(c); });
}

void setField(Line<char> line, int i, bool keep, std::string &dest, int &end)
{
    dest.clear();
    end = walkField(line, i, [&dest, keep](char c) { dest.push_back(keep ? c : upperAZ(c)); });
}

template <class Ch, class Dest>
void readStr(Line<Ch> line, Dest &dest, int &pos, int &err)
{
    const bool keep = err == keepCase;
    dest.clear();
    err = 0;
    if (line.n == 0) {
        err = -1;
        return;
    }
    const int i = skipSeparators(line, qMax(pos, 0));
    if (i >= line.n) {
        pos = line.n;
        err = -1;
        return;
    }
    setField(line, i, keep, dest, pos);
}

template <class Ch>
void readInt(Line<Ch> line, int &value, int &pos, int &err)
{
    const int n = line.n;
    if (n == 0) {
        err = -1;
        value = undefInt;
        return;
    }
    err = 0;
    value = 0;
    int i = skipSeparators(line, qMax(pos, 0));
    if (i >= n) {
        err = -1;
        value = undefInt;
        return;
    }
    const char16_t c = line[i];
    bool negative = false;
    bool bad = false;
    if (!isDigit(c) && c != u'.' && c != u'-' && c != u'+') {
        bad = true;
    } else if ((c == u'-' || c == u'+') && i < n - 1) {
        if (isDigit(line[i + 1])) {
            negative = c == u'-';
            ++i;
        } else {
            bad = true;
        }
    }
    // Digits up to the separator; a field too long for 32 bits is bad too.
    long long sum = 0;
    for (; !bad && i < n && !isSeparator(line[i]); ++i) {
        if (!isDigit(line[i])) {
            bad = true;
            break;
        }
        sum = sum * 10 + (line[i] - u'0');
        if (sum > std::numeric_limits<int>::max())
            bad = true;
    }
    if (bad) {
        pos = endOfField(line, i);
        err = 1;
        value = undefInt;
        return;
    }
    value = int(negative ? -sum : sum);
    pos = i;
}

// Below 2^53 every step of sum * 10 + digit is exact; beyond, the steps
// round, and their errors add up to many units in the last place.
constexpr double exactWholeLimit = 9007199254740992.0;

// The whole part of a number in digits [begin, end) of the line, correctly
// rounded, for a whole part that digit by digit would read inexactly. False
// when it is too large for a double.
template <class Ch>
bool readLongWhole(Line<Ch> line, int begin, int end, double &whole)
{
    std::string digits(size_t(end - begin), '0');
    for (int k = begin; k < end; ++k)
        digits[size_t(k - begin)] = char(line[k]);
    const auto [last, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    return ec == std::errc() && last == digits.data() + digits.size();
}

// Whole numbers of up to this many digits are below 2^53.
constexpr int exactWholeDigits = 15;

// What the digit-by-digit reading adds for each digit of a fraction: the
// digit c in place k (0 the first after the point) adds (d * c) * 0.1, d
// being 1 multiplied k times by 0.1, worked out once here in those same
// steps, so that a sum of them is bit for bit the sum of the steps.
struct FractionTerms {
    static constexpr int digits = 20;
    double term[digits][10];
    double beyond;  // d for place digits
    FractionTerms()
    {
        double d = 1.0;
        for (int k = 0; k < digits; ++k) {
            for (int c = 0; c < 10; ++c)
                term[k][c] = (d * c) * 0.1;
            d = d * 0.1;
        }
        beyond = d;
    }
};

const FractionTerms &fractionTerms()
{
    static const FractionTerms terms;
    return terms;
}

// Digit by digit, as the files have always been read: the values depend on
// exactly these steps (a correctly rounded parser gives other last bits of
// the fraction). A whole part from 2^53 on is read correctly rounded, so
// that the exact digits of a large value read back as that value.
template <class Ch>
void readReal(Line<Ch> line, double &value, int &pos, int &err)
{
    const int n = line.n;
    value = 0.0;
    err = 0;
    if (n == 0) {
        err = -1;
        value = undefReal;
        return;
    }
    int i = skipSeparators(line, qMax(pos, 0));
    if (i >= n) {
        err = -1;
        value = undefReal;
        return;
    }
    const char16_t c = line[i];
    bool negative = false;
    bool bad = false;
    if (!isDigit(c) && c != u'.' && c != u'-' && c != u'+') {
        bad = true;
    } else if ((c == u'-' || c == u'+') && i < n - 1) {
        const char16_t next = line[i + 1];
        if (isSeparator(next) || next == c) {
            bad = true;  // a lone sign
        } else {
            negative = c == u'-';
            ++i;
        }
    }
    const int wholeStart = i;
    // The first digits in an integer: while below 2^53 every step of the
    // doubles is exact, so the integer gives the same whole number.
    double sum = 0.0;
    std::uint64_t whole = 0;
    int wholeDigits = 0;
    for (; !bad && i < n && !isSeparator(line[i]) && line[i] != u'.'; ++i) {
        if (!isDigit(line[i])) {
            bad = true;
        } else if (wholeDigits < exactWholeDigits) {
            whole = whole * 10 + std::uint64_t(line[i] - u'0');
            ++wholeDigits;
        } else {
            if (wholeDigits++ == exactWholeDigits)
                sum = double(whole);
            sum = sum * 10 + (line[i] - u'0');
        }
    }
    if (wholeDigits <= exactWholeDigits)
        sum = double(whole);
    if (!bad && sum >= exactWholeLimit)
        bad = !readLongWhole(line, wholeStart, i, sum);
    double fraction = 0.0;
    if (!bad && i < n && line[i] == u'.') {
        const FractionTerms &terms = fractionTerms();
        double d = terms.beyond;
        int k = 0;
        for (++i; i < n && !isSeparator(line[i]); ++i, ++k) {
            if (!isDigit(line[i])) {
                bad = true;
                break;
            }
            if (k < FractionTerms::digits) {
                fraction = fraction + terms.term[k][line[i] - u'0'];
            } else {
                fraction = fraction + (d * (line[i] - u'0')) * 0.1;
                d = d * 0.1;
            }
        }
    }
    if (bad) {
        pos = endOfField(line, i);
        err = 1;
        value = undefReal;
        return;
    }
    value = sum + fraction + 1e-13;
    if (negative)
        value = -value;
    pos = i;
}

}  // namespace

void getStr(const QString &line, QString &dest, int &pos, int &err) { readStr(lineOf(line), dest, pos, err); }

void getStr(ByteLine line, std::string &dest, int &pos, int &err) { readStr(lineOf(line), dest, pos, err); }

void getStrSemi(const QString &line, QString &dest, int &pos, int &err)
{
    const bool keep = err == keepCase;
    dest.clear();
    err = 0;
    if (line.isEmpty()) {
        err = -1;
        return;
    }
    const int n = int(line.size());
    int i = qMax(pos, 0);
    while (i < n && line[i] == u';')
        ++i;
    if (i >= n) {
        pos = n;
        err = -1;
        return;
    }
    int end = i;
    while (end < n && line[end] != u';')
        ++end;
    dest = line.mid(i, end - i);
    if (!keep)
        for (QChar &c : dest)
            c = upperAZ(c);
    pos = end;
}

void getInt(const QString &line, int &value, int &pos, int &err) { readInt(lineOf(line), value, pos, err); }

void getInt(ByteLine line, int &value, int &pos, int &err) { readInt(lineOf(line), value, pos, err); }

void getReal(const QString &line, double &value, int &pos, int &err) { readReal(lineOf(line), value, pos, err); }

void getReal(ByteLine line, double &value, int &pos, int &err) { readReal(lineOf(line), value, pos, err); }

void appendQuotedField(QString &line, const QString &text)
{
    const bool plain = !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return isSeparator(c.unicode()) || c == u'"';
    });
    if (plain) {
        line += text;
        return;
    }
    line += u'"';
    for (QChar c : text) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u'"';
}

QString quotedField(const QString &text)
{
    QString field;
    appendQuotedField(field, text);
    return field;
}
