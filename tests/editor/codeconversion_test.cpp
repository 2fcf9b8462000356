// The code commands' work on the data and files: codes converted by the
// conversion table without chaining, info texts by code, codes rewritten for
// a change of code system, a filter file written and read back through the
// filter window, and the stable order of the used-codes grid.

#include "calc/selection.h"
#include "calc/selectioninfo.h"
#include "core/conversiontables.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "editor/codeconversion.h"
#include "windows/codeforms.h"
#include "engine/filterfile.h"
#include "engine/objectlists.h"
#include "platform/textfile.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QFile>
#include <QTemporaryDir>

namespace qeltest {
namespace {

class CodeConversion : public GuiLayerTest {
protected:
    static txt_type *appendCodedText(const QString &kode, const QString &text)
    {
        newTxt = txt_type{};
        newTxt.pkode = kode;
        newTxt.txt = text;
        addTxt();
        return txtLast;
    }

    static void setConversion(const QList<QPair<QString, QString>> &rows)
    {
        numKodeConv = 0;
        for (const auto &row : rows) {
            ++numKodeConv;
            kodeConvFrom[std::size_t(numKodeConv)] = row.first;
            kodeConvTo[std::size_t(numKodeConv)] = row.second;
        }
    }
};

TEST_F(CodeConversion, ACodeSystemChangeRewritesPointAndTextCodes)
{
    struct Case {
        const char *code;
        bool isText;
        int from, to;
        const char *expected;
    };
    const Case cases[] = {
        {"1001", false, 1, 3, "100.1"},  // a "." after the code length
        {"10", false, 1, 3, "10.0"},     // not longer than the code length
        {"100.1", false, 1, 3, "100.1"}, // already holds a "."
        {"1001", true, 1, 3, "100.0"},   // a text keeps the code and gets ".0"
        {"100.1", false, 3, 1, "1001"},  // the first "." goes
        {"K.12", false, 3, 1, "K12"},
        {"100.0", true, 3, 1, "1000"},
        {"1001", false, 2, 4, "1001"},   // every other change rewrites nothing
        {"100.1", false, 3, 4, "100.1"},
        {"  ", false, 1, 3, "  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codeAfterSystemChange(c.code, c.isText, c.from, c.to, 3), QString::fromUtf8(c.expected))
            << c.code << " " << c.from << ">" << c.to;
}

TEST_F(CodeConversion, TheSystemChangeRewritesTheLiveDataOnlyWhenAsked)
{
    kodeSystem = 1;
    kodeLength = 3;
    punkttype *point = appendPoint("1", "1001", 10, 10);
    punkttype *gone = appendPoint("2", "1001", 20, 10);
    gone->slettet = 1;
    txt_type *text = appendCodedText("1001", "T");

    ASSERT_EQ(int(point->gkod), 1);  // the fourth character of a three-letter code
    EXPECT_EQ(changeCodeSystem(3, false), 0);
    EXPECT_EQ(kodeSystem, 3);
    EXPECT_EQ(point->pkode, "1001");
    EXPECT_EQ(int(point->gkod), 0) << "no dot, no geometry digit";

    kodeSystem = 1;
    EXPECT_EQ(changeCodeSystem(3, true), 2);
    EXPECT_EQ(kodeSystem, 3);
    EXPECT_EQ(point->pkode, "100.1");
    EXPECT_EQ(text->pkode, "100.0");
    EXPECT_EQ(gone->pkode, "1001");
    EXPECT_EQ(changeCodeSystem(3, true), 0);  // unchanged choice
    EXPECT_EQ(changeCodeSystem(1, true), 2);
    EXPECT_EQ(point->pkode, "1001");
    EXPECT_EQ(text->pkode, "1000");
}

TEST_F(CodeConversion, ConvertedCodesKeepTheirDigitsNeverChainAndTheLastRowWins)
{
    kodeSystem = 1;
    kodeLength = 3;
    setConversion({{"100", "200"}, {"200", "300"}, {"500", "600"}, {"500", "700"}});
    punkttype *p100 = appendPoint("1", "1001", 10, 10);
    punkttype *p200 = appendPoint("2", "2009", 20, 10);
    punkttype *p500 = appendPoint("3", "5000", 30, 10);
    punkttype *other = appendPoint("4", "9990", 40, 10);
    txt_type *text = appendCodedText("1000", "T");
    setSelected(*p100, true);   // deselected first, then converted
    setSelected(*other, true);  // deselected and left

    EXPECT_EQ(convertCodesOfData(), 4);
    EXPECT_EQ(p100->pkode, "2001");
    EXPECT_EQ(p200->pkode, "3009");
    EXPECT_EQ(p500->pkode, "7000");
    EXPECT_EQ(other->pkode, "9990");
    EXPECT_EQ(text->pkode, "2000");
    EXPECT_TRUE(p100->selected && p200->selected && p500->selected && text->selected);
    EXPECT_FALSE(other->selected);
    EXPECT_EQ(numSel, 4);

    // A second run converts the converted codes once more, by one row each.
    select_all(false);
    EXPECT_EQ(convertCodesOfData(), 2);
    EXPECT_EQ(p100->pkode, "3001");
    EXPECT_EQ(text->pkode, "3000");
}

TEST_F(CodeConversion, InfoTextsFollowAPointsOwnLinesAndRepeatPerRun)
{
    kodeSystem = 1;
    kodeLength = 3;
    numInfoConv = 1;
    infoConvFrom[1] = QStringLiteral("100");
    infoConvTo[1] = QStringLiteral("Brønd");
    infoOpen = false;
    addInfoLine(2, QStringLiteral("Blok A"));
    punkttype *withLines = appendPoint("1", "1001", 10, 10);
    infoOpen = false;
    infoBlock = nullptr;
    punkttype *bare = appendPoint("2", "1000", 20, 10);
    bare->info = nullptr;
    punkttype *other = appendPoint("3", "2000", 30, 10);
    other->info = nullptr;
    const QStringList own = infoBlockTexts(withLines->info);
    ASSERT_EQ(own, QStringList{QStringLiteral("2 Blok A")});

    EXPECT_EQ(insertCodeInfoLines(), 2);
    EXPECT_EQ(infoBlockTexts(withLines->info), (QStringList{"2 Blok A", "90 Brønd"}));
    EXPECT_EQ(withLines->info->infoType, 2);
    EXPECT_EQ(infoBlockTexts(bare->info), QStringList{"90 Brønd"});
    EXPECT_EQ(other->info, nullptr);
    EXPECT_EQ(insertCodeInfoLines(), 2);
    EXPECT_EQ(infoBlockTexts(bare->info), (QStringList{"90 Brønd", "90 Brønd"}));
}

TEST_F(CodeConversion, AFilterFileIsWrittenFromTheListsAndReadBackIntoThem)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gruppe.flt"));
    QStringList codes;
    for (int i = 1; i <= 12; ++i)  // more than ten ranges of one kind
        codes << QStringLiteral("%1>%2").arg(i * 100).arg(i * 100 + 99);
    codes.insert(3, QString());
    ASSERT_TRUE(saveFilterFile({QStringLiteral(" 1001 "), QStringLiteral("   "), QStringLiteral("5>12")}, codes, file));
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(file, lines));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "47  1001 ");
    EXPECT_EQ(lines[1], "47 5>12");
    EXPECT_EQ(lines[2], "48 100>199");
    EXPECT_EQ(lines[13], "48 1200>1299");

    TFiltFrm window;
    EXPECT_TRUE(memoLines(*window.Memo1).isEmpty());
    ASSERT_TRUE(window.readFilter(file));
    EXPECT_EQ(memoLines(*window.Memo1), (QStringList{"1001", "5>12"}));
    codes.removeAt(3);
    EXPECT_EQ(memoLines(*window.Memo2), codes);
    EXPECT_EQ(numKodeFilter, 12);
    EXPECT_TRUE(filterActive);
    EXPECT_EQ(window.FileLabel->text(), file);
}

TEST_F(CodeConversion, AFilterWithTextWindows1252CannotHoldReadsBackAsWritten)
{
    // A filter read from a UTF-8 file may hold characters that the file's
    // usual encoding cannot: the written file keeps them (U+FFFD is what an
    // invalid byte of a UTF-8 file reads as).
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tyx1.flt"));
    const QStringList points{QStringLiteral("Ω1>Ω9"), QString(QChar(0xFFFD)) + QStringLiteral("7")};
    ASSERT_TRUE(saveFilterFile(points, {QStringLiteral("æ100")}, file));
    TFiltFrm window;
    ASSERT_TRUE(window.readFilter(file));
    EXPECT_EQ(memoLines(*window.Memo1), points);
    EXPECT_EQ(memoLines(*window.Memo2), QStringList{"æ100"});

    // A filter Windows-1252 holds stays a Windows-1252 file without a mark.
    ASSERT_TRUE(saveFilterFile({QStringLiteral("æ1")}, {}, file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("47 \xE6" "1\r\n"));
}

TEST_F(CodeConversion, FilterFilesThatCannotBeWrittenOrReadAreNamed)
{
    QTemporaryDir dir;
    const QString unwritable = dir.filePath(QStringLiteral("mangler/tyx1.flt"));
    EXPECT_FALSE(saveFilterFile({QStringLiteral("1")}, {}, unwritable));
    EXPECT_EQ(errWinShownMessages().value(0), "Fejl ved filter-fil :" + unwritable);

    const QString bad = dir.filePath(QStringLiteral("bad.flt"));
    ASSERT_TRUE(platform::writeTextLines(bad, {"48 1000", "x 2000", "48 3000"}));
    TFiltFrm window;
    EXPECT_FALSE(window.readFilter(bad));
    EXPECT_EQ(memoLines(*window.Memo2), QStringList{"1000"});  // the ranges before the bad line
    EXPECT_EQ(errWinShownMessages().value(1), "Fejl ved filter-fil :" + bad);
}

TEST_F(CodeConversion, TheGridSortIsStableAndNumericWhereBothCellsAreNumbers)
{
    EXPECT_EQ(usedCodeSortOrder({"10", "2", "9", "2"}, false), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(usedCodeSortOrder({"K10", "K2", "K10"}, false), (std::vector<int>{0, 2, 1}));  // as text
    EXPECT_EQ(usedCodeSortOrder({"5", "10", "5", "0"}, true), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_TRUE(usedCodeCellBefore("2", "10", false));
    EXPECT_FALSE(usedCodeCellBefore("2", "2", false));
    EXPECT_FALSE(usedCodeCellBefore("2", "2", true));
    // A code "nan" or "inf" is text, after the numbers, and keeps them in order.
    EXPECT_EQ(usedCodeSortOrder({"2", "nan", "1"}, false), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(usedCodeSortOrder({"inf", "3", "nan", "1"}, false), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_FALSE(usedCodeCellBefore("nan", "1", false));
}

}  // namespace
}  // namespace qeltest
