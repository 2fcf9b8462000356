/*
 * Pins down the small helpers for trimming, Danish letters, yes and no, alignment, splitting and
 * number tests by comparing literal input with the expected result. The tests share no state, so a
 * case can be added to any of them alone.
 */
#include "core/texthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, TrimsBlanksButNotTabs)
{
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimLeft("  a "), "a ");
    EXPECT_EQ(trimRight("  a "), "  a");
    EXPECT_EQ(trimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(trimBlanks("   "), "");
}

TEST(TextHelpers, DanishCase)
{
    // Only a to z and the Danish letters change case; other accented letters pass through, in both
    // directions.
    EXPECT_EQ(upperDK(QStringLiteral("æøå abc éüäö")), QStringLiteral("ÆØÅ ABC éüäö"));
    EXPECT_EQ(lowerDK(QStringLiteral("ÆØÅ ABC ÉÜ")), QStringLiteral("æøå abc ÉÜ"));
}

TEST(TextHelpers, YesNo)
{
    // Surrounding blanks are ignored but case and tabs are not, so "Ja" is neither yes nor no: a
    // false isJa does not mean that isNej is true.
    struct {
        const char *text;
        bool ja, nej;
    } cases[] = {
        {" JA ", true, false}, {"J", true, false}, {"1", true, false}, {"NEJ", false, true},
        {"N", false, true},    {"0", false, true}, {"Ja", false, false}, {"", false, false},
        {"JA\t", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isJa(c.text), c.ja);
        EXPECT_EQ(isNej(c.text), c.nej);
    }
    EXPECT_EQ(jaNejStr(true), "JA");
    EXPECT_EQ(jaNejStr(false), "NEJ");
}

TEST(TextHelpers, Alignment)
{
    EXPECT_EQ(alignLeft("ABCDEF", 4), "ABCD");
    EXPECT_EQ(alignLeft("AB", 4), "AB  ");
    // Unlike alignLeft, which cuts to the width, alignRight leaves a text that is too long whole.
    EXPECT_EQ(alignRight("ABCDEF", 4), "ABCDEF");
    EXPECT_EQ(alignRight("7", 3), "  7");
}

TEST(TextHelpers, NonBlankSpan)
{
    // Both positions count from 0 and are inclusive. A text without anything but blanks gives last
    // = first - 1, so last - first + 1 is 0 characters.
    struct {
        const char *text;
        int first, last;
    } cases[] = {{"", 0, -1}, {"  ", 1, 0}, {" ab ", 1, 2}, {"abc", 0, 2}, {"a   ", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -5, so an output left unset shows.
        int first = -5, last = -5;
        nonBlankSpan(c.text, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(TextHelpers, SplitKeepsEmptyPieces)
{
    EXPECT_EQ(splitStr("a;b;", ";"), QStringList({"a", "b", ""}));
    EXPECT_EQ(splitStr("a||b", "||"), QStringList({"a", "b"}));
    EXPECT_EQ(splitStr("abc", ";"), QStringList({"abc"}));
    // An empty text gives one empty piece, not an empty list, and an empty separator gives the
    // whole text as one piece.
    EXPECT_EQ(splitStr("", ";"), QStringList({""}));
    EXPECT_EQ(splitStr("a;b", ""), QStringList({"a;b"}));
    QStringList list{"x"};
    // This form appends to the list and keeps what it held.
    splitStr("y;z", ";", list);
    EXPECT_EQ(list, QStringList({"x", "y", "z"}));
    EXPECT_EQ(countChar("a;b;;", ';'), 3);
}

TEST(TextHelpers, DanishLetters)
{
    EXPECT_TRUE(hasDanishChars(QStringLiteral("Vejle Å")));
    EXPECT_FALSE(hasDanishChars(QStringLiteral("Köln")));
    // UTF-8 bytes of the six letters, each read as one Windows-1252 character.
    const QString misread = QString::fromUtf8("Ã¦Ã¸Ã¥ Ã†Ã˜Ã… Ã©");
    // Only the six letters are put right; the misread é stays as it is.
    EXPECT_EQ(fixUtf8Danish(misread), QString::fromUtf8("æøå ÆØÅ Ã©"));
}

TEST(TextHelpers, ValueTests)
{
    EXPECT_TRUE(isUndef(-999.9989995));
    EXPECT_FALSE(isUndef(-999.9989));
    EXPECT_TRUE(isUndefInt(-999));
    EXPECT_FALSE(isUndefInt(-998));
    // The limit itself is outside: 0.000001 no longer counts as zero.
    EXPECT_TRUE(isZero(0.0000009));
    EXPECT_FALSE(isZero(0.000001));
    double a = 1, b = 2;
    swapReal(a, b);
    EXPECT_EQ(a, 2);
    QString s = "x", t = "y";
    swapStr(s, t);
    EXPECT_EQ(s, "y");
}

}  // namespace

TEST(TextHelpers, FiniteNumber)
{
    // Blanks around the number and a plus sign are accepted. A decimal comma, the words for
    // infinity and not-a-number, and values too large for a double, such as 1e999, give no number.
    const struct {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"12.5", 12.5},      {" -3 ", -3.0},     {"1e5", 100000.0},   {"+0.25", 0.25},
        {"nan", std::nullopt}, {"NaN", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt},
        {"infinity", std::nullopt}, {" Infinity ", std::nullopt}, {"1e999", std::nullopt},
        {"-1e400", std::nullopt}, {"", std::nullopt}, {"12,5", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(finiteNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}
