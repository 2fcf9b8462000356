/*
 * Maps Windows font names to font families for Qt, and text written for Wingdings to Unicode
 * characters. A name first loses its style words, then is looked up in a fixed table, then among
 * the installed families, and ends at a default family. windowsFont() puts the style words back as
 * bold and italic. symbolFontText() uses the same table to recognise a symbol font and then
 * translates character by character, keeping those it has no symbol for. The look-up of installed
 * families is cached for the whole process behind a mutex.
 */
#include "platform/fontmap.h"

#include "platform/textfile.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

#include <iterator>

namespace platform {

namespace {

const QString defaultFamily = QStringLiteral("Liberation Sans");
// Also the mark of a symbol font: isSymbolFont() is true for each row of fontRows with this
// family, and its text is then read by the wingdings table. A row for a font with another layout
// must not name it.
const QString symbolFamily = QStringLiteral("Symbola");

struct FontRow {
    const char *windowsName;  // lower case
    const char *family;
};

// findRow() lowers only the name it is given, so a key with a capital letter would never match.
// Style words do not belong in the keys, since baseName() has taken them off: "Arial Narrow Bold"
// is looked up as "arial narrow".
constexpr FontRow fontRows[] = {
    {"arial", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"verdana", "Liberation Sans"},
    {"segoe ui", "Liberation Sans"},
    {"calibri", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"cambria", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"consolas", "Liberation Mono"},
    {"lucida console", "Liberation Mono"},
    {"wingdings", "Symbola"},
};

// The Unicode character of each Wingdings code from 0x20 to 0xFF; 0 where
// the code has no symbol.
constexpr char32_t wingdings[224] = {
    // 0x20
    0x0020, 0x1F589, 0x2702, 0x2701, 0x1F453, 0x1F56D, 0x1F56E, 0x1F56F,
    0x1F57F, 0x2706, 0x1F582, 0x1F583, 0x1F4EA, 0x1F4EB, 0x1F4EC, 0x1F4ED,
    // 0x30
    0x1F4C1, 0x1F4C2, 0x1F4C4, 0x1F5CF, 0x1F5D0, 0x1F5C4, 0x231B, 0x1F5AE,
    0x1F5B0, 0x1F5B2, 0x1F5B3, 0x1F5B4, 0x1F5AB, 0x1F5AC, 0x2707, 0x270D,
    // 0x40
    0x1F58E, 0x270C, 0x1F44C, 0x1F44D, 0x1F44E, 0x261C, 0x261E, 0x261D,
    0x261F, 0x1F590, 0x263A, 0x1F610, 0x2639, 0x1F4A3, 0x2620, 0x1F3F3,
    // 0x50
    0x1F3F1, 0x2708, 0x263C, 0x1F4A7, 0x2744, 0x1F546, 0x271E, 0x1F548,
    0x2720, 0x2721, 0x262A, 0x262F, 0x1F549, 0x2638, 0x2648, 0x2649,
    // 0x60
    0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651,
    0x2652, 0x2653, 0x1F670, 0x1F675, 0x25CF, 0x1F53E, 0x25A0, 0x25A1,
    // 0x70
    0x1F790, 0x2751, 0x2752, 0x2B27, 0x29EB, 0x25C6, 0x2756, 0x2B25,
    0x2327, 0x2BB9, 0x2318, 0x2740, 0x273F, 0x275D, 0x275E, 0,
    // 0x80
    0x24EA, 0x2460, 0x2461, 0x2462, 0x2463, 0x2464, 0x2465, 0x2466,
    0x2467, 0x2468, 0x2469, 0x24FF, 0x2776, 0x2777, 0x2778, 0x2779,
    // 0x90
    0x277A, 0x277B, 0x277C, 0x277D, 0x277E, 0x277F, 0x1F662, 0x1F660,
    0x1F661, 0x1F663, 0x1F65E, 0x1F65C, 0x1F65D, 0x1F65F, 0x00B7, 0x2022,
    // 0xA0
    0x25AA, 0x25CB, 0x1F786, 0x1F788, 0x25C9, 0x25CE, 0x1F53F, 0x25AA,
    0x25FB, 0x1F7C2, 0x2726, 0x2605, 0x2736, 0x2734, 0x2739, 0x2735,
    // 0xB0
    0x2BD0, 0x2316, 0x27E1, 0x2311, 0x2BD1, 0x272A, 0x2730, 0x1F550,
    0x1F551, 0x1F552, 0x1F553, 0x1F554, 0x1F555, 0x1F556, 0x1F557, 0x1F558,
    // 0xC0
    0x1F559, 0x1F55A, 0x1F55B, 0x2BB0, 0x2BB1, 0x2BB2, 0x2BB3, 0x2BB4,
    0x2BB5, 0x2BB6, 0x2BB7, 0x1F66A, 0x1F66B, 0x1F655, 0x1F654, 0x1F657,
    // 0xD0
    0x1F656, 0x1F650, 0x1F651, 0x1F652, 0x1F653, 0x232B, 0x2326, 0x2B98,
    0x2B9A, 0x2B99, 0x2B9B, 0x2B88, 0x2B8A, 0x2B89, 0x2B8B, 0x1F868,
    // 0xE0
    0x1F86A, 0x1F869, 0x1F86B, 0x1F86C, 0x1F86D, 0x1F86F, 0x1F86E, 0x1F878,
    0x1F87A, 0x1F879, 0x1F87B, 0x1F87C, 0x1F87D, 0x1F87F, 0x1F87E, 0x21E6,
    // 0xF0
    0x21E8, 0x21E7, 0x21E9, 0x2B04, 0x21F3, 0x2B00, 0x2B01, 0x2B03,
    0x2B02, 0x1F8AC, 0x1F8AD, 0x1F5F6, 0x2714, 0x1F5F7, 0x1F5F9, 0,
};

// The name without blanks at both ends and without the style suffixes.
QString baseName(const QString &windowsName, bool *bold = nullptr, bool *italic = nullptr)
{
    QString name = windowsName;
    // Cuts out the first occurrence, wherever it stands, and tells whether there was one. "Arial
    // Bold Italic" becomes "Arial Bold" and then "Arial", with both flags set. The blank at the
    // front of the suffix keeps a name that begins with the word whole.
    const auto takeSuffix = [&name](const QString &suffix) {
        const qsizetype at = name.indexOf(suffix, 0, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        name.remove(at, suffix.size());
        return true;
    };
    const bool isItalic = takeSuffix(QStringLiteral(" Italic"));
    const bool isBold = takeSuffix(QStringLiteral(" Bold"));
    if (bold)
        *bold = isBold;
    if (italic)
        *italic = isItalic;
    return name.trimmed();
}

const FontRow *findRow(const QString &name)
{
    const QString key = name.toLower();
    for (const FontRow &row : fontRows) {
        if (key == QLatin1String(row.windowsName))
            return &row;
    }
    return nullptr;
}

// An installed family of this name (any case), or an empty text.
QString installedFamily(const QString &name)
{
    // Guards known, and is held during the search too, so that two threads do not search for the
    // same name at once.
    static QMutex mutex;
    static QHash<QString, QString> known;  // lower-case name -> family or ""
    const QMutexLocker lock(&mutex);
    const QString key = name.toLower();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QString family;
    for (const QString &installed : QFontDatabase::families()) {
        if (installed.compare(name, Qt::CaseInsensitive) == 0) {
            family = installed;
            break;
        }
    }
    // A name that was not found is kept as well, with an empty family, so the list is searched
    // once for each name. A family installed later is therefore not seen under a name already
    // asked for.
    known.insert(key, family);
    return family;
}

// The Windows-1252 code of a character of a symbol text, or -1.
int symbolCode(char32_t c)
{
    // Symbol fonts on Windows place their codes in this private range: 0xF04A stands for code
    // 0x4A.
    if (c >= 0xF020 && c <= 0xF0FF)
        return int(c - 0xF000);
    // Control characters have no entry in the table, and one above 0xFFFF would not fit the single
    // QChar below.
    if (c < 0x20 || c > 0xFFFF)
        return -1;
    bool lossless = false;
    const QChar ch{char16_t(c)};
    const QByteArray bytes = encodeWindows1252(QStringView(&ch, 1), &lossless);
    if (!lossless || bytes.size() != 1)
        return -1;
    // char may be signed; without the cast a byte such as 0x80 would come out negative and be
    // taken for no code.
    const int code = static_cast<unsigned char>(bytes[0]);
    return code >= 0x20 ? code : -1;
}

}  // namespace

QString installedFontFamily(const QString &windowsName)
{
    const QString name = baseName(windowsName);
    // The table goes first, so a name listed there gets its replacement even where a font of that
    // very name is installed.
    if (const FontRow *row = findRow(name))
        return QString::fromLatin1(row->family);
    if (name.isEmpty())
        return defaultFamily;
    const QString family = installedFamily(name);
    return family.isEmpty() ? defaultFamily : family;
}

QFont windowsFont(const QString &windowsName)
{
    bool bold = false;
    bool italic = false;
    // Called for the two flags alone; installedFontFamily() strips the name again itself. "Courier
    // New Bold" gives Liberation Mono with bold set.
    baseName(windowsName, &bold, &italic);
    QFont font(installedFontFamily(windowsName));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

bool isSymbolFont(const QString &windowsName)
{
    const FontRow *row = findRow(baseName(windowsName));
    return row && symbolFamily == QLatin1String(row->family);
}

QString symbolFontText(const QString &windowsName, const QString &text)
{
    if (!isSymbolFont(windowsName))
        return text;
    QString result;
    result.reserve(text.size());
    // toUcs4() joins surrogate pairs, so each c is a whole character.
    for (const char32_t c : text.toUcs4()) {
        const int code = symbolCode(c);
        // The table begins at code 0x20: "J" is 0x4A, entry 42, which is 0x263A; the euro sign is
        // 0x80 in Windows-1252, entry 96, which is 0x24EA. A code of -1 must not reach the index.
        const char32_t symbol = code >= 0x20 ? wingdings[code - 0x20] : 0;
        // A character without a code, or with 0 in the table (0x7F and 0xFF), stays as it was.
        const char32_t out = symbol ? symbol : c;
        // A symbol above 0xFFFF takes two QChars, so the result can be longer than text and
        // positions in the two need not agree.
        result += QString::fromUcs4(&out, 1);
    }
    // symbolCode() gives at most 0xFF, so the last index is 223; the table must cover every code
    // up to there.
    static_assert(std::size(wingdings) == 0x100 - 0x20);
    return result;
}

}  // namespace platform
