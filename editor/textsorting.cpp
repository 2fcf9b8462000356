#include "editor/textsorting.h"

#include "core/pointcodes.h"
#include "core/recordlines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

// The header line and the text's lines as one list, header first.
class SortList {
public:
    SortList(std::string_view header, const std::vector<std::string_view> &lines) : m_header(header), m_lines(lines) {}
    qsizetype size() const { return qsizetype(m_lines.size()) + 1; }
    std::string_view operator[](qsizetype i) const { return i == 0 ? m_header : m_lines[size_t(i - 1)]; }

private:
    std::string_view m_header;
    const std::vector<std::string_view> &m_lines;
};

QString fromBytes(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// Blank after trimming as QString::trimmed trims: ASCII blanks and controls
// TAB to CR are checked as bytes, any other character through its text.
bool isBlankLine(std::string_view line)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            return fromBytes(line).trimmed().isEmpty();
        if (byte != ' ' && (byte < '\t' || byte > '\r'))
            return false;
    }
    return true;
}

// The point number of a point line the reader accepts.
bool readPointNumber(std::string_view line, std::string &pktnr)
{
    if (getRecType(ByteLine(line)) != 6)
        return false;
    std::string kode, oprind;
    double x, y, z, r1, r2, r3, r4;
    int i1, i2, i3;
    bool ok = true;
    getPunktLine(ByteLine(line), pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
    return ok;
}

// The point number as QString::toDouble reads it trimmed; a plain run of
// at most 15 digits (exact as a real) is read directly.
bool pointNumberValue(const std::string &pktnr, double &value)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::string_view digits(pktnr);
    while (!digits.empty() && blank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back()))
        digits.remove_suffix(1);
    if (!digits.empty() && digits.size() <= 15 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t whole = 0;
        for (const char c : digits)
            whole = whole * 10 + (c - '0');
        value = double(whole);
        return true;
    }
    bool number = false;
    value = fromBytes(pktnr).trimmed().toDouble(&number);
    return number;
}

// The code of a point or text line, or nothing for any other line.
bool readCode(std::string_view line, std::string &kode)
{
    bool ok = true;
    switch (getRecType(ByteLine(line))) {
    case 6: {
        std::string pktnr, oprind;
        double x, y, z, r1, r2, r3, r4;
        int i1, i2, i3;
        getPunktLine(ByteLine(line), pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
        return true;
    }
    case 10:
    case 12: {
        std::string text;
        double x, y, z, rot;
        int size, just;
        getTekstLine(ByteLine(line), kode, x, y, z, rot, size, just, text, ok);
        return true;
    }
    default:
        return false;
    }
}

// The positions in the order of a stable sort of their keys; the first
// fixedHead positions stay where they are.
template <typename Key>
std::vector<qsizetype> stableOrder(const std::vector<Key> &keys, qsizetype fixedHead = 0)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + fixedHead, order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    return order;
}

std::vector<std::string> utf8Copies(const QStringList &lines)
{
    std::vector<std::string> copies;
    copies.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        copies.push_back(line.toStdString());
    return copies;
}

// The lines of text in the order, the header taking position 0.
QStringList inOrder(std::string_view header, const QStringList &lines, const std::vector<qsizetype> &order)
{
    QStringList result;
    result.reserve(qsizetype(order.size()));
    for (const qsizetype i : order)
        result.append(i == 0 ? fromBytes(header) : lines[i - 1]);
    return result;
}

template <typename Order>
QStringList sortedText(std::string_view header, const QStringList &lines, Order order)
{
    const std::vector<std::string> copies = utf8Copies(lines);
    const std::vector<std::string_view> views(copies.begin(), copies.end());
    return inOrder(header, lines, order(views));
}

}  // namespace

std::vector<qsizetype> pointNumberOrder(const std::vector<std::string_view> &lines, PointNumberOrder order)
{
    const SortList list(pointNumberSortHeader, lines);
    std::string pktnr;
    if (order == PointNumberOrder::Numeric) {
        std::vector<double> keys(size_t(list.size()));
        double previous = -99999999;
        for (qsizetype i = 0; i < list.size(); ++i) {
            double key = previous + 0.1;
            if (!isBlankLine(list[i]) && readPointNumber(list[i], pktnr)) {
                double value = 0;
                if (pointNumberValue(pktnr, value) && std::isfinite(value))
                    key = value;
            }
            keys[size_t(i)] = previous = key;
        }
        return stableOrder(keys);
    }
    // Keys of ASCII alone order as their bytes do; any other character
    // through its UTF-16 code units.
    std::vector<std::string> byteKeys(size_t(list.size()));
    bool ascii = true;
    for (qsizetype i = 0; i < list.size(); ++i) {
        std::string &key = byteKeys[size_t(i)];
        if (isBlankLine(list[i]))
            key = "Z";
        else if (readPointNumber(list[i], pktnr))
            key = pktnr;
        ascii = ascii && std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    if (ascii)
        return stableOrder(byteKeys);
    std::vector<QString> keys(byteKeys.size());
    for (size_t i = 0; i < byteKeys.size(); ++i)
        keys[i] = fromBytes(byteKeys[i]);
    return stableOrder(keys);
}

std::vector<qsizetype> codeOrder(const std::vector<std::string_view> &lines)
{
    if (lines.size() <= 1)
        return {};
    const SortList list(codeSortHeader, lines);
    std::vector<QString> keys(size_t(list.size()));
    qsizetype head = list.size();  // lines before the first point or text line
    std::string code;
    QString kode, base, gkod, gkod2;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString &key = keys[size_t(i)];
        if (readCode(list[i], code)) {
            kode = fromBytes(code);
            base.clear();
            getKode(kode, base);
            splitGkod(kode, gkod, gkod2);
            key = (gkod2 + base).trimmed();
            head = std::min(head, i);
        } else if (i < head) {
            key = QStringLiteral("!");
        } else {
            key = isBlankLine(list[i]) ? QStringLiteral("Z") : keys[size_t(i - 1)];
        }
    }
    return stableOrder(keys, std::min(head, list.size()));
}

QStringList sortByPointNumber(const QStringList &lines, PointNumberOrder order)
{
    return sortedText(pointNumberSortHeader, lines,
                      [order](const std::vector<std::string_view> &views) { return pointNumberOrder(views, order); });
}

QStringList sortByCode(const QStringList &lines)
{
    if (lines.size() <= 1)
        return lines;
    return sortedText(codeSortHeader, lines, [](const std::vector<std::string_view> &views) { return codeOrder(views); });
}
