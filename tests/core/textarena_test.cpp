/*
 * Checks that the texts a TextArena hands out behave as ordinary QStrings although many share a
 * block: they read back right, end with a null, outlive the arena and can be changed without
 * touching their neighbours. Most tests take texts from an arena and destroy it before reading
 * them, so a text that still leaned on the arena would show. The last test makes an allocation
 * fail and then asks the same arena for another text.
 */
#include "core/textarena.h"

#include "support/memorylimit.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

// Numbers like those of a point file, enough of them to fill many blocks.
std::vector<std::string> arenaTestNumbers(int count)
{
    std::vector<std::string> numbers;
    // The step of 7 makes all the numbers differ, so a text read from another's place shows: index
    // 12345 gives 1000 + 86415 = 87415.
    for (int i = 0; i < count; ++i)
        numbers.push_back(std::to_string(1000 + i * 7));
    return numbers;
}

QString arenaTestText(TextArena &arena, const std::string &characters)
{
    // The view only borrows the characters, and some callers pass a temporary string, so the arena
    // must have copied them before this returns.
    return arena.text(QLatin1StringView(characters.data(), qsizetype(characters.size())));
}

TEST(TextArena, TextsReadAsTheirCharactersAndEndWithANull)
{
    TextArena arena;
    const QString empty = arena.text(QLatin1StringView(""));
    EXPECT_TRUE(empty.isNull()) << "an empty field gives the null text, as the field readers do";
    // Latin-1 bytes, each becoming one UTF-16 unit; the blank also ends the last hex escape, which
    // would otherwise swallow the digit.
    const QString danish = arena.text(QLatin1StringView("\xc6\xd8\xc5 1"));
    EXPECT_EQ(danish, QStringLiteral("ÆØÅ 1"));
    const QString number = arena.text(QLatin1StringView("4711"));
    EXPECT_EQ(number, QStringLiteral("4711"));
    EXPECT_EQ(number.utf16()[number.size()], u'\0');
    // This text was made before the number, so the check also shows that a later text leaves the
    // null of an earlier one in place.
    EXPECT_EQ(danish.utf16()[danish.size()], u'\0');
    EXPECT_EQ(QString(number.constData()), number) << "read up to its null, as C-style callers do";
}

TEST(TextArena, TextsOutliveTheArenaAndEachOtherAcrossManyBlocks)
{
    const std::vector<std::string> numbers = arenaTestNumbers(50000);
    std::string longText(40000, 'x');  // longer than any block
    QStringList texts;
    {
        // The arena lives only in this inner scope; all the comparisons come after it is gone.
        TextArena arena;
        for (const std::string &n : numbers)
            texts << arenaTestText(arena, n);
        texts << arenaTestText(arena, longText);
        texts << arenaTestText(arena, "after the long one");
    }
    for (size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(texts[qsizetype(i)], QString::fromStdString(numbers[i])) << i;
    EXPECT_EQ(texts[qsizetype(numbers.size())], QString::fromStdString(longText));
    EXPECT_EQ(texts.last(), QStringLiteral("after the long one"));

    // Dropping all but a few leaves those intact.
    QStringList kept{texts[0], texts[12345], texts.last()};
    // The copies in kept share their characters with the list, so clearing it drops the last
    // reference to all texts but these three.
    texts.clear();
    EXPECT_EQ(kept[0], QStringLiteral("1000"));
    EXPECT_EQ(kept[1], QString::number(1000 + 12345 * 7));
    EXPECT_EQ(kept[2], QStringLiteral("after the long one"));
}

TEST(TextArena, ABulkArenaKeepsTextsAcrossItsHugeBlocks)
{
    // Enough characters to pass the growing blocks and fill more than one
    // of the largest (advised huge pages), with a text longer than a block.
    const std::vector<std::string> numbers = arenaTestNumbers(700000);
    const std::string longText(TextArena::bulkBlockCharacters + 10, 'y');
    QStringList texts;
    {
        TextArena arena(TextArena::bulkBlockCharacters);
        for (size_t i = 0; i < numbers.size(); ++i) {
            texts << arenaTestText(arena, numbers[i]);
            // The long text goes in right after number 350000 and so lands at index 350001, with
            // numbers on both sides of it.
            if (i == numbers.size() / 2)
                texts << arenaTestText(arena, longText);
        }
    }
    const qsizetype half = qsizetype(numbers.size() / 2);
    EXPECT_EQ(texts[half + 1], QString::fromStdString(longText));
    // Taking the long text out moves the later ones down by one, so that index i of both lists
    // matches again.
    texts.removeAt(half + 1);
    for (size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(texts[qsizetype(i)], QString::fromStdString(numbers[i])) << i;
    const QString last = texts.last();
    texts.clear();
    EXPECT_EQ(last, QString::number(1000 + 699999 * 7));
}

TEST(TextArena, ChangingATextLeavesTheOthersOfItsBlockAsTheyWere)
{
    struct Change {
        const char *name;
        void (*apply)(QString &);
        QString expected;
    };
    // Every change starts from "22": a resize to 6 filled with zeros gives "220000", and
    // upper-casing leaves the digits alone, so only the added x shows.
    const Change changes[] = {
        {"append", [](QString &t) { t += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); },
         QStringLiteral("22ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {"append much", [](QString &t) { t += QString(100000, u'q'); }, QStringLiteral("22") + QString(100000, u'q')},
        {"set a character", [](QString &t) { t[0] = u'9'; }, QStringLiteral("92")},
        {"prepend", [](QString &t) { t.prepend(u'-'); }, QStringLiteral("-22")},
        {"resize", [](QString &t) { t.resize(6, u'0'); }, QStringLiteral("220000")},
        {"truncate", [](QString &t) { t.truncate(1); }, QStringLiteral("2")},
        {"upper-case in place", [](QString &t) { t = std::move(t).toUpper() + u'x'; }, QStringLiteral("22x")},
        {"clear", [](QString &t) { t.clear(); }, QString()},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        for (const bool arenaAlive : {true, false}) {
            SCOPED_TRACE(arenaAlive ? "arena alive" : "arena gone");
            auto arena = std::make_unique<TextArena>();
            // The text to be changed is made between two others, so a write outside its own
            // characters, forwards or backwards, would show in one of them.
            QString before = arena->text(QLatin1StringView("11"));
            QString changed = arena->text(QLatin1StringView("22"));
            QString after = arena->text(QLatin1StringView("33"));
            if (!arenaAlive)
                arena.reset();
            change.apply(changed);
            EXPECT_EQ(changed, change.expected);
            EXPECT_EQ(before, QStringLiteral("11"));
            EXPECT_EQ(after, QStringLiteral("33"));
            if (arena) {
                // While the arena lives it must still give out good texts after the change, which
                // may have moved or grown a text it made.
                EXPECT_EQ(arena->text(QLatin1StringView("44")), QStringLiteral("44"));
            }
        }
    }
}

TEST(TextArena, TheLastTextOfABlockMayGrowWhereTheOthersWere)
{
    QString survivor;
    {
        TextArena arena;
        // Declared after the arena and so destroyed before it; only the survivor, declared outside
        // the scope, keeps its characters.
        QStringList others;
        for (int i = 0; i < 100; ++i)
            others << arena.text(QLatin1StringView("filler"));
        survivor = arena.text(QLatin1StringView("77"));
        others << arena.text(QLatin1StringView("after"));
    }
    // Now the only text of its block: it may grow in place over the others.
    survivor += QStringLiteral("-grown");
    survivor.append(QString(500, u'z'));
    EXPECT_EQ(survivor, QStringLiteral("77-grown") + QString(500, u'z'));
    // After growing to 8 + 500 characters the null must stand at the new end.
    EXPECT_EQ(survivor.utf16()[survivor.size()], u'\0');
}

// A text whose block the system cannot give is refused with std::bad_alloc
// (not written into a block that was never had), and the arena goes on.
TEST(TextArena, ABlockTheSystemCannotGiveIsRefused)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
    constexpr qint64 megabyte = 1024 * 1024;
    // The function returns an empty text when all went well, otherwise what went wrong. The source
    // string takes 100 MB and fits the limit, but as UTF-16 the same characters need 200 MB, so it
    // is the arena's allocation that fails.
    const QString failure = qeltest::runWithMemoryLimit(160 * megabyte, [] {
        const std::string huge(std::size_t(100 * megabyte), 'a');
        TextArena arena(TextArena::bulkBlockCharacters);
        const QString before = arenaTestText(arena, "1001");
        try {
            arenaTestText(arena, huge);
            return QStringLiteral("a text of 200 MB was made within 160 MB");
        } catch (const std::bad_alloc &) {
        }
        // Made after the refusal and compared together with the text from before it, so both the
        // old block and the arena's own state are checked.
        const QString after = arenaTestText(arena, "1002");
        if (before != QLatin1String("1001") || after != QLatin1String("1002"))
            return QStringLiteral("the arena did not go on: %1 %2").arg(before, after);
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

}  // namespace
