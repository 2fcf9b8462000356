#include "core/fieldreaders.h"

#include "core/records.h"

#include <limits>

namespace {

bool isSeparator(QChar c) { return c == u'\t' || c == u' ' || c == u','; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QChar upperAZ(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

int skipSeparators(const QString &line, int i)
{
    const int n = int(line.size());
    while (i < n && isSeparator(line[i]))
        ++i;
    return i;
}

int endOfField(const QString &line, int i)
{
    const int n = int(line.size());
    while (i < n && !isSeparator(line[i]))
        ++i;
    return i;
}

}  // namespace

void getStr(const QString &line, QString &dest, int &pos, int &err)
{
    const bool keep = err == keepCase;
    dest.clear();
    err = 0;
    if (line.isEmpty()) {
        err = -1;
        return;
    }
    const int n = int(line.size());
    int i = skipSeparators(line, qMax(pos, 0));
    if (i >= n) {
        pos = n;
        err = -1;
        return;
    }
    bool quoted = false;
    for (; i < n; ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            // Inside quotes a doubled quote stands for the quote itself, so
            // that a field holding one can be written and read back.
            if (quoted && i + 1 < n && line[i + 1] == u'"') {
                dest += c;
                ++i;
                continue;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && isSeparator(c))
            break;
        dest += keep ? c : upperAZ(c);
    }
    pos = i;
}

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
    for (; i < n && line[i] != u';'; ++i)
        dest += keep ? line[i] : upperAZ(line[i]);
    pos = i;
}

void getInt(const QString &line, int &value, int &pos, int &err)
{
    if (line.isEmpty()) {
        err = -1;
        value = undefInt;
        return;
    }
    err = 0;
    value = 0;
    const int n = int(line.size());
    int i = skipSeparators(line, qMax(pos, 0));
    if (i >= n) {
        err = -1;
        value = undefInt;
        return;
    }
    const QChar c = line[i];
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
        sum = sum * 10 + (line[i].unicode() - u'0');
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

void getReal(const QString &line, double &value, int &pos, int &err)
{
    value = 0.0;
    err = 0;
    if (line.isEmpty()) {
        err = -1;
        value = undefReal;
        return;
    }
    const int n = int(line.size());
    int i = skipSeparators(line, qMax(pos, 0));
    if (i >= n) {
        err = -1;
        value = undefReal;
        return;
    }
    const QChar c = line[i];
    bool negative = false;
    bool bad = false;
    if (!isDigit(c) && c != u'.' && c != u'-' && c != u'+') {
        bad = true;
    } else if ((c == u'-' || c == u'+') && i < n - 1) {
        const QChar next = line[i + 1];
        if (isSeparator(next) || next == c) {
            bad = true;  // a lone sign
        } else {
            negative = c == u'-';
            ++i;
        }
    }
    double sum = 0.0;
    for (; !bad && i < n && !isSeparator(line[i]) && line[i] != u'.'; ++i) {
        if (!isDigit(line[i]))
            bad = true;
        else
            sum = sum * 10 + (line[i].unicode() - u'0');
    }
    double fraction = 0.0;
    if (!bad && i < n && line[i] == u'.') {
        double d = 1.0;
        for (++i; i < n && !isSeparator(line[i]); ++i) {
            if (!isDigit(line[i])) {
                bad = true;
                break;
            }
            fraction = fraction + (d * (line[i].unicode() - u'0')) * 0.1;
            d = d * 0.1;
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
