#include "core/pointcodes.h"

#include "core/texthelpers.h"

#include <algorithm>

// Defaults of zupo.par entries 70 ("3") and 11 ("3") until the file sets them.
int kodeSystem = 3;
int kodeLength = 3;

QStringList pnrFilterFrom;
QStringList pnrFilterTo;
int numPnrFilter = 0;
QStringList kodeFilterFrom;
QStringList kodeFilterTo;
int numKodeFilter = 0;

namespace {

// The character at 0-based index i as a one-character text; a missing
// character (outside the text) reads as a blank.
QString charAt(const QString &t, int i)
{
    if (i < 0 || i >= int(t.size()))
        return QStringLiteral(" ");
    return QString(t[i]);
}

bool isDigitText(const QString &s)
{
    return s.size() == 1 && s[0] >= u'0' && s[0] <= u'9';
}

// Qt's left() gives the whole text for a negative count; Pascal's copy gives
// nothing.
QString leftN(const QString &s, int n)
{
    return s.left(std::max(0, n));
}

// The length of a text without trailing blanks, as nonBlankSpan's last
// position (1-based) gives it: an all-blank text counts 1, an empty text 0.
int filterLen(const QString &s)
{
    int first = 0;
    int last = 0;
    nonBlankSpan(s, first, last);
    return last + 1;
}

} // namespace

void splitGkod(const QString &kode, QString &gkod, QString &gkod2)
{
    if (kode.startsWith(u'-')) {
        gkod = QStringLiteral("0");
        gkod2 = QStringLiteral("0");
        return;
    }
    const QString t = alignLeft(kode, 10);
    gkod = QStringLiteral(" ");
    gkod2 = QStringLiteral("0");
    const int p = int(t.indexOf(u'.')); // 0-based; -1 when none

    if (kodeSystem == 1 || kodeSystem == 2) {
        if (p < 0) {
            gkod = charAt(t, kodeLength);
            gkod2 = charAt(t, kodeLength + 1);
        } else {
            gkod = charAt(t, p + 1);
        }
    } else {
        if (p == 0) {
            gkod = charAt(t, 2); // the third character, not the second
        } else if (p > 0) {
            gkod = charAt(t, p + 1);
            gkod2 = charAt(t, p + 2);
        }
    }

    if (!isDigitText(gkod))
        gkod = QStringLiteral("0");

    if (kodeSystem == 4 && gkod != QLatin1String("0")) {
        gkod2 = charAt(t, p + 2);
        if (gkod2 == QLatin1String(" "))
            gkod2 = QStringLiteral("0");
        if (gkod == QLatin1String("9") && gkod2 == QLatin1String("9"))
            gkod = QStringLiteral("8");
    }
}

void getKode(const QString &kode, QString &base)
{
    const int p = int(kode.indexOf(u'.'));
    switch (kodeSystem) {
    case 1:
        base = p >= 0 ? kode.left(p) : leftN(kode, kodeLength);
        break;
    case 2:
        base = leftN(kode, kodeLength);
        break;
    case 3:
    case 4:
        base = p >= 0 ? kode.left(p) : kode;
        break;
    default:
        break; // base unchanged
    }
}

QString baseKode(const QString &kode)
{
    QString base;
    getKode(kode, base);
    return base;
}

void makeKode(QString &result, const QString &base, const QString &gkod, const QString &gkod2)
{
    const QString b = trimBlanks(base);
    // splitGkod hands back a blank when a code has no second digit; a blank
    // means none, like "0", and must not end up in the code.
    const bool second = gkod2 != QLatin1String("0") && !trimBlanks(gkod2).isEmpty();
    switch (kodeSystem) {
    case 1:
    case 2:
        result = b + gkod + (second ? gkod2 : QString());
        break;
    case 3:
        result = b + u'.' + gkod + (second ? gkod2 : QString());
        break;
    case 4:
        if (gkod == QLatin1String("8"))
            result = b + QStringLiteral(".99");
        else if (gkod == QLatin1String("9"))
            result = b + QStringLiteral(".98");
        else
            result = b + u'.' + gkod + gkod2;
        break;
    default:
        break; // result unchanged
    }
}

QString getAxisOrder(const QString &name)
{
    static const QStringList ne = {
        QStringLiteral("NE"),      QStringLiteral("UTM"),     QStringLiteral("KP2000J"),
        QStringLiteral("KP2000S"), QStringLiteral("KP2000B"), QStringLiteral("GEO"),
        QStringLiteral("NTM"),     QStringLiteral("SWEREF99"),
    };
    static const QStringList en = {
        QStringLiteral("DKTM1"), QStringLiteral("DKTM2"), QStringLiteral("DKTM3"),
        QStringLiteral("DKTM4"), QStringLiteral("FOTM"),  QStringLiteral("EN"),
        QStringLiteral("SBF"),   QStringLiteral("SSBKP"), QStringLiteral("PSEUDO-MERCATOR"),
    };
    if (ne.contains(name, Qt::CaseSensitive))
        return QStringLiteral("NE");
    const QString head = name.left(7);
    if (head == QLatin1String("EPSG:32") || head == QLatin1String("EPSG:25"))
        return QStringLiteral("NE");
    if (en.contains(name, Qt::CaseSensitive))
        return QStringLiteral("EN");
    return QStringLiteral("NW");
}

void clearFilter()
{
    pnrFilterFrom.clear();
    pnrFilterTo.clear();
    numPnrFilter = 0;
    kodeFilterFrom.clear();
    kodeFilterTo.clear();
    numKodeFilter = 0;
}

void resetPointCodes()
{
    kodeSystem = 3;
    kodeLength = 3;
    clearFilter();
}

namespace {

// Keeps the lists at exactly count entries (a loader may have set the count
// to 0 without emptying them) and appends one range.
void appendRange(QStringList &from, QStringList &to, int &count, const QString &f, const QString &t)
{
    count = std::clamp(count, 0, int(std::min(from.size(), to.size())));
    from = from.mid(0, count);
    to = to.mid(0, count);
    from.append(f);
    to.append(t);
    ++count;
}

bool inAnyRange(const QString &t, const QStringList &from, const QStringList &to, int count)
{
    const int n = std::min({count, int(from.size()), int(to.size())});
    for (int i = 0; i < n; ++i) {
        if (inFilterRange(t, from[i], to[i]))
            return true;
    }
    return false;
}

} // namespace

void addFilterLine(int type, const QString &text)
{
    if (type != 47 && type != 48)
        return;
    // A text of white space alone (a vertical TAB, a form feed) is empty,
    // as the filter dialog, which drops such lines, takes it.
    const QString trimmed = trimBlanks(text);
    if (trimmed.trimmed().isEmpty())
        return;
    QString from = trimmed;
    QString to = trimmed;
    const int gt = int(text.indexOf(u'>'));
    if (gt >= 0) {
        from = trimBlanks(text.left(gt));
        to = trimBlanks(text.mid(gt + 1));
    }
    // ">" alone names no range; taken as one it would hold no point number
    // or code at all, and the filter dialog could not write it back.
    if (from.isEmpty() && to.isEmpty())
        return;
    if (type == 47)
        appendRange(pnrFilterFrom, pnrFilterTo, numPnrFilter, from, to);
    else
        appendRange(kodeFilterFrom, kodeFilterTo, numKodeFilter, from, to);
}

bool inFilterRange(const QString &t, const QString &from, const QString &to)
{
    if (from == to && t == from)
        return true;
    const int lt = filterLen(t);
    const int lf = filterLen(from);
    const int lto = filterLen(to);
    if (lf < lt && lt < lto)
        return true;
    if (lt == lf && lf == lto)
        return from <= t && t <= to;
    if (lt == lf && lf != lto)
        return t >= from;
    if (lt == lto && lto != lf)
        return t <= to;
    return false;
}

void filterPkt(const QString &pktnr, const QString &kode, int usePnr, int &result)
{
    result = 0;
    bool failed = false;
    if (numPnrFilter > 0 && usePnr == 1) {
        if (!inAnyRange(pktnr, pnrFilterFrom, pnrFilterTo, numPnrFilter))
            failed = true;
    }
    if (numKodeFilter > 0) {
        const QString b = baseKode(kode);
        if (!b.isEmpty() && !inAnyRange(b, kodeFilterFrom, kodeFilterTo, numKodeFilter))
            failed = true;
    }
    if (failed)
        result = -1;
}
