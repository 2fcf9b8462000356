#include "editor/textsorting.h"

#include "core/fieldreaders.h"
#include "core/pointcodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <unordered_map>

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

// The record type as the record readers read it (core/recordlines.h),
// -1 when the line does not begin with a number; pos is left after it.
int sortLineType(ByteLine line, int &pos)
{
    int type = 0, err = 0;
    pos = 0;
    getInt(line, type, pos, err);
    return err == 0 ? type : -1;
}

// The next text field as the record readers read it (upper-cased).
void nextSortField(ByteLine line, std::string &field, int &pos)
{
    int err = 0;
    getStr(line, field, pos, err);
}

// The point number and code of a point line, read as the point reader
// (getPunktLine) reads them: type, number, code, then the two coordinates,
// which decide whether the reader accepts the line; nothing after them
// does, so the rest of the line is not read. False for any other line.
bool readPointFields(std::string_view text, std::string &pktnr, std::string &kode, bool &accepted)
{
    const ByteLine line(text);
    int pos = 0;
    if (sortLineType(line, pos) != 6)
        return false;
    nextSortField(line, pktnr, pos);
    nextSortField(line, kode, pos);
    double coordinate = 0;
    int errX = 0, errY = 0;
    getReal(line, coordinate, pos, errX);
    getReal(line, coordinate, pos, errY);
    accepted = errX == 0 && errY == 0;
    return true;
}

// The code of a point line (type 6) or text line (types 10 and 12) as their
// readers give it; false for any other line.
bool readCode(std::string_view text, std::string &kode)
{
    const ByteLine line(text);
    int pos = 0;
    switch (sortLineType(line, pos)) {
    case 6:
        nextSortField(line, kode, pos);  // the point number
        nextSortField(line, kode, pos);
        return true;
    case 10:
    case 12:
        nextSortField(line, kode, pos);
        return true;
    default:
        return false;
    }
}

// The point number of a point line the reader accepts.
bool readPointNumber(std::string_view line, std::string &pktnr, std::string &scratch)
{
    bool accepted = false;
    return readPointFields(line, pktnr, scratch, accepted) && accepted;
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

// The sort key of a code: the second geometry digit followed by the object
// code, trimmed of blanks.
QString codeSortKey(std::string_view code)
{
    const QString kode = fromBytes(code);
    QString base, gkod, gkod2;
    getKode(kode, base);
    splitGkod(kode, gkod, gkod2);
    return (gkod2 + base).trimmed();
}

// The positions in the order of a stable sort of small whole-number keys
// (ranks, each below rankCount); the first fixedHead positions stay where
// they are.
std::vector<qsizetype> stableOrderByRank(const std::vector<std::uint32_t> &ranks, size_t rankCount, size_t fixedHead)
{
    std::vector<qsizetype> order(ranks.size());
    std::iota(order.begin(), order.begin() + qsizetype(fixedHead), 0);
    std::vector<size_t> starts(rankCount + 1, 0);
    for (size_t i = fixedHead; i < ranks.size(); ++i)
        ++starts[ranks[i] + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (size_t i = fixedHead; i < ranks.size(); ++i)
        order[fixedHead + starts[ranks[i]]++] = qsizetype(i);
    return order;
}

// A key of the numeric order beside its position, sorted as one.
struct NumericSortKey {
    double key;
    std::uint32_t position;
};

// An alphabetic key of ASCII bytes beside its position: the key's first
// eight bytes as a number that orders as they do (zero bytes after a
// shorter key); keys that agree there are compared whole.
struct ByteSortKey {
    std::uint64_t prefix;
    std::uint32_t position;
};

std::uint64_t sortKeyPrefix(std::string_view key)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, key.data(), std::min<size_t>(8, key.size()));
    std::uint64_t prefix = 0;
    for (const unsigned char byte : bytes)
        prefix = prefix << 8 | byte;
    return prefix;
}

std::vector<qsizetype> numericSortOrder(const SortList &list)
{
    std::vector<NumericSortKey> keys(size_t(list.size()));
    std::string pktnr, scratch;
    double previous = -99999999;
    for (qsizetype i = 0; i < list.size(); ++i) {
        double key = previous + 0.1;
        if (!isBlankLine(list[i]) && readPointNumber(list[i], pktnr, scratch)) {
            double value = 0;
            if (pointNumberValue(pktnr, value) && std::isfinite(value))
                key = value;
        }
        keys[size_t(i)] = {key, std::uint32_t(i)};
        previous = key;
    }
    std::stable_sort(keys.begin(), keys.end(), [](const NumericSortKey &a, const NumericSortKey &b) { return a.key < b.key; });
    std::vector<qsizetype> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(), [](const NumericSortKey &k) { return qsizetype(k.position); });
    return order;
}

std::vector<qsizetype> alphabeticSortOrder(const SortList &list)
{
    // The keys' bytes one after another; ends[i] is where line i's key ends.
    std::string keyBytes;
    std::vector<size_t> ends(size_t(list.size()) + 1, 0);
    std::string pktnr, scratch;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (isBlankLine(list[i]))
            keyBytes += 'Z';
        else if (readPointNumber(list[i], pktnr, scratch))
            keyBytes += pktnr;
        ends[size_t(i) + 1] = keyBytes.size();
    }
    const auto key = [&](size_t i) { return std::string_view(keyBytes).substr(ends[i], ends[i + 1] - ends[i]); };
    const bool ascii =
        std::all_of(keyBytes.begin(), keyBytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::vector<qsizetype> order(size_t(list.size()));
    if (ascii) {
        // Keys of ASCII alone order as their bytes do.
        std::vector<ByteSortKey> keys(order.size());
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = {sortKeyPrefix(key(i)), std::uint32_t(i)};
        std::stable_sort(keys.begin(), keys.end(), [&](const ByteSortKey &a, const ByteSortKey &b) {
            return a.prefix != b.prefix ? a.prefix < b.prefix : key(a.position) < key(b.position);
        });
        std::transform(keys.begin(), keys.end(), order.begin(), [](const ByteSortKey &k) { return qsizetype(k.position); });
        return order;
    }
    // Any other character orders through its UTF-16 code units.
    std::vector<QString> keys(order.size());
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = fromBytes(key(i));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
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
    return order == PointNumberOrder::Numeric ? numericSortOrder(list) : alphabeticSortOrder(list);
}

std::vector<qsizetype> codeOrder(const std::vector<std::string_view> &lines)
{
    if (lines.size() <= 1)
        return {};
    const SortList list(codeSortHeader, lines);
    // Each line's key as a number into the keys met so far; a code's key is
    // worked out once, however many lines carry the code.
    std::vector<QString> keys{QStringLiteral("!"), QStringLiteral("Z")};
    constexpr std::uint32_t headKey = 0, blankKey = 1;
    std::unordered_map<std::string, std::uint32_t> keyOfCode;
    std::vector<std::uint32_t> lineKeys(size_t(list.size()));
    size_t head = size_t(list.size());  // lines before the first point or text line
    std::string code;
    for (size_t i = 0; i < lineKeys.size(); ++i) {
        if (readCode(list[qsizetype(i)], code)) {
            const auto [known, added] = keyOfCode.try_emplace(code, std::uint32_t(keys.size()));
            if (added)
                keys.push_back(codeSortKey(code));
            lineKeys[i] = known->second;
            head = std::min(head, i);
        } else if (i < head) {
            lineKeys[i] = headKey;
        } else {
            lineKeys[i] = isBlankLine(list[qsizetype(i)]) ? blankKey : lineKeys[i - 1];
        }
    }
    // The keys ranked in text order, equal texts of one rank.
    std::vector<std::uint32_t> byText(keys.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rankOfKey(keys.size());
    std::uint32_t rank = 0;
    for (size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && keys[byText[k - 1]] != keys[byText[k]])
            ++rank;
        rankOfKey[byText[k]] = rank;
    }
    for (std::uint32_t &key : lineKeys)
        key = rankOfKey[key];
    return stableOrderByRank(lineKeys, size_t(rank) + 1, head);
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
