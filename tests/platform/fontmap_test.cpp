/*
 * Checks how font names written for Windows become installed families, and how text in a symbol
 * font becomes Unicode. One table of names and expected families drives two tests: the first
 * compares the mapping alone, the second asks Qt whether those families are really there, so a
 * missing font is told apart from a wrong mapping. The other tests take the style words in a name
 * and the Wingdings characters, whose symbols are finally looked up in the font that the mapping
 * gives.
 */
#include "platform/fontmap.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// Both names are UTF-8, which the row with a Danish letter needs. The rows also fix the fallbacks:
// an empty or unknown name gives Liberation Sans, and "dejavu sans mono" comes back in the
// spelling of the installed family.
struct FontCase {
    const char *windowsName;
    const char *family;
};

// The Windows fonts that the parameters, font tables and windows name.
const FontCase fontCases[] = {
    {"ARIAL", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"  arial ", "Liberation Sans"},
    {"ARIAL Bold", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times New Roman Italic Bold", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"COURIER NEW", "Liberation Mono"},
    {"Wingdings", "Symbola"},
    {"WINGDINGS", "Symbola"},
    {"", "Liberation Sans"},
    {"Ingen Sådan Skrift", "Liberation Sans"},
    {"DejaVu Sans", "DejaVu Sans"},
    {"dejavu sans mono", "DejaVu Sans Mono"},
};

TEST(FontMap, WindowsNamesMapToTheirStandIns)
{
    for (const FontCase &c : fontCases)
        EXPECT_EQ(platform::installedFontFamily(QString::fromUtf8(c.windowsName)), QString::fromUtf8(c.family))
            << c.windowsName;
}

// Every stand-in must be there, or the text would silently come out in
// whatever font the system substitutes.
TEST(FontMap, StandInsAreInstalledHere)
{
    const QStringList families = QFontDatabase::families();
    for (const FontCase &c : fontCases) {
        const QString family = platform::installedFontFamily(QString::fromUtf8(c.windowsName));
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
        // QFontInfo tells which font Qt really chose; QFont::family() would only repeat the name
        // asked for.
        EXPECT_EQ(QFontInfo(platform::windowsFont(QString::fromUtf8(c.windowsName))).family(), family)
            << c.windowsName;
    }
}

TEST(FontMap, StyleSuffixesGiveBoldAndItalic)
{
    const QFont plain = platform::windowsFont(QStringLiteral("Courier New"));
    EXPECT_FALSE(plain.bold());
    EXPECT_FALSE(plain.italic());
    const QFont both = platform::windowsFont(QStringLiteral("Times New Roman Italic Bold"));
    EXPECT_EQ(both.family(), "Liberation Serif");
    EXPECT_TRUE(both.bold());
    EXPECT_TRUE(both.italic());
    EXPECT_TRUE(platform::windowsFont(QStringLiteral("ARIAL Bold")).bold());
}

TEST(FontMap, WingdingsCharactersBecomeTheirSymbols)
{
    const QString w = QStringLiteral("Wingdings");
    // U+F06C is 0xF000 + 0x6C, the code of "l", so both give the filled circle. The symbol for "!"
    // lies above U+FFFF and fills two QChars, so the result can be longer than the text.
    const std::pair<QString, QString> cases[] = {
        {"l", QStringLiteral("\u25cf")},              // filled circle
        {"n", QStringLiteral("\u25a0")},              // filled square
        {"u", QStringLiteral("\u25c6")},              // filled diamond
        {"\u00ab", QStringLiteral("\u2605")},         // star (0xAB)
        {"\u0178", QStringLiteral("\u2022")},         // bullet: 0x9F, which reads as Y diaeresis
        {"\uf06c", QStringLiteral("\u25cf")},         // the private-use form Windows writes
        {"ln", QStringLiteral("\u25cf\u25a0")},
        {"\u25cf", QStringLiteral("\u25cf")},         // already a symbol: unchanged
        {"!", QString::fromUcs4(U"\U0001F589", 1)},
    };
    for (const auto &[text, symbol] : cases)
        EXPECT_EQ(platform::symbolFontText(w, text), symbol) << text.toStdString();
    EXPECT_TRUE(platform::isSymbolFont(QStringLiteral(" wingdings ")));
    EXPECT_FALSE(platform::isSymbolFont(QStringLiteral("ARIAL")));
    EXPECT_EQ(platform::symbolFontText(QStringLiteral("ARIAL"), QStringLiteral("ln")), "ln");
}

// The symbol stand-in draws every symbol the mapping can give.
TEST(FontMap, SymbolFontHasAGlyphForEveryWingdingsCharacter)
{
    const QRawFont raw = QRawFont::fromFont(platform::windowsFont(QStringLiteral("Wingdings")));
    ASSERT_TRUE(raw.isValid());
    // Without this the glyph checks below could pass or fail on a substitute font.
    ASSERT_EQ(raw.familyName(), "Symbola");
    for (char32_t code = 0x21; code <= 0xFF; ++code) {
        // For example 0x6C becomes U+F06C. This form keeps the code itself, where plain text may
        // not: 0x9F reads as U+0178.
        const char32_t privateUse = 0xF000 + code;
        const QString symbol = platform::symbolFontText(QStringLiteral("Wingdings"), QString::fromUcs4(&privateUse, 1));
        if (symbol == QString::fromUcs4(&privateUse, 1))
            continue;  // a code without a symbol
        // Taken as a whole code point, since a symbol above U+FFFF is a surrogate pair.
        EXPECT_TRUE(raw.supportsCharacter(symbol.toUcs4().value(0))) << std::hex << unsigned(code);
    }
}

}  // namespace
