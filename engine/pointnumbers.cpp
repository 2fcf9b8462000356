#include "engine/pointnumbers.h"

#include "core/formatting.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "engine/documentpools.h"
#include "engine/listheads.h"
#include "params/zupoadm.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>

int oprindMode = 0;
QString specialOprind;

namespace {

// Point numbers in use, by the hash of the number without its blanks: one
// point that carries it and how many do. A hit is confirmed against that
// point's number; a number that does not match (two numbers of one hash, or
// a point renamed behind the index's back) is looked up in the list itself.
// The points are those of the pool, which the index never outlives: every
// clear or replacement of the point list invalidates it.
struct IndexEntry {
    const punkttype *point = nullptr;
    int count = 0;
};
// A standard map, not a QHash: Qt grows its hash inside an insertion that
// may not throw, so that where memory for it runs out the program ends;
// this one throws std::bad_alloc with the map as it was, and the index is
// then given up (made again when next asked) while the list goes on.
struct PktnrIndex {
    std::unordered_map<size_t, IndexEntry> entries;
    // False until first asked after the list was emptied or replaced, so
    // that a load does not pay for an index nobody uses.
    bool valid = false;
};
PktnrIndex pktnrIndex;

constexpr size_t hashSeed = 0x51e1u;

// The number as the index compares it: without blanks at either end.
QStringView indexKey(const QString &pktnr)
{
    qsizetype first = 0;
    qsizetype last = pktnr.size();
    while (first < last && pktnr[first] == u' ')
        ++first;
    while (last > first && pktnr[last - 1] == u' ')
        --last;
    return QStringView(pktnr).mid(first, last - first);
}

size_t keyHash(QStringView key) { return qHash(key, hashSeed); }

// Throws std::bad_alloc, the index as it was, where memory runs out.
void indexAddOrThrow(const punkttype *point)
{
    IndexEntry &entry = pktnrIndex.entries[keyHash(indexKey(point->pktnr))];
    if (entry.count == 0)
        entry.point = point;
    ++entry.count;
}

void indexAdd(const punkttype *point)
{
    try {
        indexAddOrThrow(point);
    } catch (const std::bad_alloc &) {
        invalidatePktnrIndex();
    }
}

void indexRemove(const punkttype *point)
{
    auto it = pktnrIndex.entries.find(keyHash(indexKey(point->pktnr)));
    if (it == pktnrIndex.entries.end())
        return;
    if (--it->second.count <= 0)
        pktnrIndex.entries.erase(it);
    else if (it->second.point == point)
        invalidatePktnrIndex();  // no other carrier known; rebuilt when asked
}

// False, with no index, where the memory for it cannot be had.
bool rebuildIndex()
{
    invalidatePktnrIndex();
    try {
        pktnrIndex.entries.reserve(pktPool().size());
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            indexAddOrThrow(p);
    } catch (const std::bad_alloc &) {
        invalidatePktnrIndex();
        return false;
    }
    pktnrIndex.valid = true;
    return true;
}

bool listHasNumber(QStringView key)
{
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (indexKey(p->pktnr) == key)
            return true;
    return false;
}

// A whole number: an optional sign and digits only, within 64 bits.
bool wholeNumber(const QString &text, qint64 &n)
{
    if (text.isEmpty())
        return false;
    int i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (int k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9')
            return false;
    bool ok = false;
    n = text.toLongLong(&ok);
    return ok && n < std::numeric_limits<qint64>::max();
}

// The digits plus one, leading zeros dropped: "" gives "1", "09" gives "10".
QString incrementDigits(const QString &digits)
{
    QString d = digits;
    while (d.size() > 1 && d[0] == u'0')
        d.remove(0, 1);
    if (d.isEmpty())
        d = QStringLiteral("0");
    int k = int(d.size()) - 1;
    while (k >= 0 && d[k] == u'9') {
        d[k] = u'0';
        --k;
    }
    if (k < 0)
        d.prepend(u'1');
    else
        d[k] = QChar(d[k].unicode() + 1);
    return d;
}

QString followingNumber(const QString &pktnr)
{
    const QString trimmed = trimBlanks(pktnr);
    qint64 n = 0;
    if (wholeNumber(trimmed, n))
        return QString::number(n + 1);
    const qsizetype dot = pktnr.indexOf(u'.');
    if (dot >= 0) {
        qsizetype end = dot + 1;
        while (end < pktnr.size() && pktnr[end] >= u'0' && pktnr[end] <= u'9')
            ++end;
        return pktnr.left(dot + 1) + incrementDigits(pktnr.mid(dot + 1, end - dot - 1));
    }
    return trimmed + QStringLiteral(".1");
}

}  // namespace

void nextPktnr(QString &result, const QString &pktnr, bool unique)
{
    if (numPkt <= 0) {
        result = QStringLiteral("1");
        return;
    }
    result = followingNumber(pktnr);
    if (unique)
        while (pktnrExists(result))
            result += QStringLiteral(".1");
}

bool pktnrExists(const QString &pktnr)
{
    const QStringView key = indexKey(pktnr);
    if (!pktnrIndex.valid && !rebuildIndex())
        return listHasNumber(key);
    const auto it = pktnrIndex.entries.find(keyHash(key));
    if (it == pktnrIndex.entries.end())
        return false;
    if (indexKey(it->second.point->pktnr) == key)
        return true;
    // The index no longer knows this point's number: ask the list, and
    // rebuild the index at the next question.
    invalidatePktnrIndex();
    return listHasNumber(key);
}

void setPktnr(punkttype *point, const QString &pktnr)
{
    if (pktnrIndex.valid)
        indexRemove(point);
    point->pktnr = pktnr;
    if (pktnrIndex.valid)
        indexAdd(point);
}

void invalidatePktnrIndex()
{
    pktnrIndex.entries.clear();
    pktnrIndex.valid = false;
}

void pktnrIndexAdd(const punkttype *point)
{
    if (pktnrIndex.valid)
        indexAdd(point);
}

void getOprind(QString &oprind)
{
    switch (oprindMode) {
    case 0:
        oprind = opgave;
        break;
    case 1:
        oprind = admLines[admInitialsLine];
        break;
    case 2:
        oprind = dateStr();
        break;
    case 3:
        oprind = specialOprind;
        break;
    default:
        break;
    }
}

namespace {

// QString::number(n), without its locale machinery, its characters kept
// beside those of the numbers before it.
QString arenaDecimal(qint64 n, TextArena &arena)
{
    char digits[24];
    char *end = digits + 24, *p = end;
    std::uint64_t u = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *--p = '-';
    return arena.text(QLatin1StringView(p, end - p));
}

// 10 to the power of k, the smallest number of k + 1 digits.
constexpr auto powersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Digits of a positive number.
int decimalDigits(std::uint64_t value)
{
    int digits = 1;
    while (digits < int(powersOfTen.size()) && value >= powersOfTen[std::size_t(digits)])
        ++digits;
    return digits;
}

// Characters of the numbers first to end - 1 (positive), each with the 0
// that ends it: the numbers of one length at a time.
std::size_t charactersOfNumbers(std::uint64_t first, std::uint64_t end)
{
    std::size_t characters = 0;
    while (first < end) {
        const int digits = decimalDigits(first);
        const std::uint64_t upTo =
            digits < int(powersOfTen.size()) ? std::min(end, powersOfTen[std::size_t(digits)]) : end;
        characters += std::size_t(upTo - first) * std::size_t(digits + 1);
        first = upTo;
    }
    return characters;
}

}  // namespace

bool countsOn(const QString &number)
{
    bool whole = false;
    const qint64 value = number.toLongLong(&whole);
    return whole && QString::number(value) == number;
}

FollowingNumbers::FollowingNumbers(std::size_t n) : m_size(n), m_countedFirst(n), m_countedEnd(n)
{
    if (n == 0)
        return;
    // The number after the last point, "1" in an empty list.
    QString number = QStringLiteral("1");
    if (pktLast != nullptr)
        nextPktnr(number, pktLast->pktnr, false);
    for (;;) {
        m_inTurn.push_back(number);
        if (countsOn(number)) {
            m_countedFrom = number.toLongLong();
            break;
        }
        if (m_inTurn.size() == n)
            return;
        // (In a list without live points the first number is "1", so
        // that this always follows a number of a live point.)
        nextPktnr(number, m_inTurn.back(), false);
    }
    m_countedFirst = m_inTurn.size();
    const std::uint64_t room = std::uint64_t(std::numeric_limits<qint64>::max()) - std::uint64_t(m_countedFrom);
    m_countedEnd = m_countedFirst + std::size_t(std::min<std::uint64_t>(n - m_countedFirst, room));
    if (m_countedEnd == n)
        return;
    number = QString::number(std::numeric_limits<qint64>::max());
    for (std::size_t k = m_countedEnd; k < n; ++k) {
        nextPktnr(number, QString(number), false);
        m_inTurn.push_back(number);
    }
}

QString FollowingNumbers::number(std::size_t k, TextArena &arena) const
{
    if (k < m_countedFirst)
        return m_inTurn[k];
    if (k >= m_countedEnd)
        return m_inTurn[m_countedFirst + (k - m_countedEnd)];
    const std::size_t counted = k - m_countedFirst, block = counted / numbersPerBlock;
    const auto value = qint64(std::uint64_t(m_countedFrom) + counted + 1);
    if (block >= m_madeAhead.size())
        return arenaDecimal(value, arena);
    QString::DataPointer &characters = m_madeAhead[block];
    const auto blockFirst = std::uint64_t(m_countedFrom) + block * numbersPerBlock + 1;
    characters.d_ptr()->ref();  // the reference of the text handed out
    return QString(QString::DataPointer(characters.d_ptr(),
                                        characters.data() + charactersOfNumbers(blockFirst, std::uint64_t(value)),
                                        decimalDigits(std::uint64_t(value))));
}

void FollowingNumbers::makeAhead(const std::atomic<bool> &stop)
{
    // Numbers from 1 up only: the counted ones of any list that numbers
    // its points from a positive whole number.
    if (m_countedFrom < 0 || m_countedEnd == m_countedFirst)
        return;
    const std::size_t counted = m_countedEnd - m_countedFirst;
    m_madeAhead.reserve((counted + numbersPerBlock - 1) / numbersPerBlock);
    for (std::size_t from = 0; from < counted && !stop; from += numbersPerBlock) {
        const std::uint64_t first = std::uint64_t(m_countedFrom) + from + 1;
        const std::uint64_t end = first + std::min(numbersPerBlock, counted - from);
        const auto size = qsizetype(charactersOfNumbers(first, end));
        QString::DataPointer block(QTypedArrayData<char16_t>::allocate(size));
        if (!block.d_ptr() || !block.data() || block.constAllocatedCapacity() < size)
            return;  // no memory to spare: the rest are made as they are asked for
        // The digits of each number are those of the one before plus one,
        // counted on in place from the last digit.
        char16_t digits[24];
        int length = decimalDigits(first);
        for (std::uint64_t rest = first, d = std::uint64_t(length); d-- > 0; rest /= 10)
            digits[d] = char16_t(u'0' + rest % 10);
        char16_t *out = block.data();
        for (std::uint64_t value = first; value < end; ++value) {
            std::copy(digits, digits + length, out);
            out[length] = u'\0';
            out += length + 1;
            int d = length - 1;
            while (d >= 0 && digits[d] == u'9')
                digits[d--] = u'0';
            if (d >= 0) {
                ++digits[d];
            } else {
                std::copy_backward(digits, digits + length, digits + length + 1);
                digits[0] = u'1';
                ++length;
            }
        }
        m_madeAhead.push_back(std::move(block));
    }
}

QString numberAfterLast()
{
    QString number = QStringLiteral("1");
    if (pktLast != nullptr)
        nextPktnr(number, pktLast->pktnr, false);
    return number;
}
