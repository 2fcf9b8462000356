/*
 * Writes small text tables to a temporary folder, reads them back and checks the global arrays and
 * counters that the readers fill. The code table and the info table each have a from array, a to
 * array and a count, and their entries start at index 1. Every read replaces what the same table
 * held before, so a test can read several files in a row.
 */
#include "core/conversiontables.h"

#include "core/errorwindow.h"
#include "platform/textfile.h"
#include "support/baselayer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConversionTables : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        // Ten minutes, so that an error window opened during a test does not close by itself
        // before the test ends.
        errWinCloseDelayMs = 600000;
    }

    // The file name is the same every time, so a second call within a test replaces the first
    // table. The path is returned so that the call can stand directly as the reader's argument.
    QString write(const QStringList &lines)
    {
        const QString file = m_dir.filePath(QStringLiteral("tabel.txt"));
        EXPECT_TRUE(platform::writeTextLines(file, lines));
        return file;
    }

    QTemporaryDir m_dir;
};

struct PairCase {
    const char *line;
    const char *first;
    const char *second;
};

// Blanks, tabs and commas separate the fields, and a run of them counts as one. Quotes keep a
// blank inside a field, a third field is ignored, and a missing second field gives an empty text.
TEST_F(ConversionTables, CodePairsAreReadByFieldAndUpperCased)
{
    const PairCase cases[] = {
        {"4100 4200", "4100", "4200"},
        {"skel   hegn", "SKEL", "HEGN"},
        {"4100,4300", "4100", "4300"},
        {"\t4100\t\t4400  ", "4100", "4400"},
        {"\"a b\" c", "A B", "C"},
        {"4100", "4100", ""},
        {"4100 4200 overskud", "4100", "4200"},
    };
    QStringList lines;
    for (const PairCase &c : cases)
        lines << QString::fromLatin1(c.line);
    read_kode_conv_table(write(lines));
    // Fatal because the count bounds the loop below, and a larger one would read past the end of
    // cases.
    ASSERT_EQ(numKodeConv, int(std::size(cases)));
    for (int i = 0; i < numKodeConv; ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(kodeConvFrom[i + 1], QString::fromLatin1(cases[i].first));
        EXPECT_EQ(kodeConvTo[i + 1], QString::fromLatin1(cases[i].second));
    }
}

// Only the code is upper-cased. The text after it keeps its case and its inner blanks: hus, a tab
// and "Tag i tegl" give HUS and "Tag i tegl".
TEST_F(ConversionTables, InfoTextIsTheTrimmedRestOfTheLine)
{
    const PairCase cases[] = {
        {"4100  Skelpunkt afmærket med rør ", "4100", "Skelpunkt afmærket med rør"},
        {"hus\tTag i tegl", "HUS", "Tag i tegl"},
        {"\"41 00\"   Kode med blank", "41 00", "Kode med blank"},
        {"4200", "4200", ""},
    };
    QStringList lines;
    for (const PairCase &c : cases)
        lines << QString::fromUtf8(c.line);
    read_info_conv_table(write(lines));
    ASSERT_EQ(numInfoConv, int(std::size(cases)));
    for (int i = 0; i < numInfoConv; ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(infoConvFrom[i + 1], QString::fromUtf8(cases[i].first));
        EXPECT_EQ(infoConvTo[i + 1], QString::fromUtf8(cases[i].second));
    }
}

TEST_F(ConversionTables, KeepTheFirst256Pairs)
{
    QStringList lines;
    // Line i holds the pair i and Xi, so finding X256 at index 256 shows that the first lines were
    // kept in order and the last 44 dropped.
    for (int i = 1; i <= 300; ++i)
        lines << QString::number(i) + QStringLiteral(" X") + QString::number(i);
    const QString file = write(lines);
    read_kode_conv_table(file);
    read_info_conv_table(file);
    EXPECT_EQ(numKodeConv, maxConversions);
    EXPECT_EQ(kodeConvTo[256], "X256");
    EXPECT_EQ(numInfoConv, maxConversions);
    EXPECT_EQ(infoConvTo[256], "X256");
}

// A blank line is no pair: it would convert every point without a code, or
// hang an empty info line on each of them.
TEST_F(ConversionTables, BlankLinesHoldNoPair)
{
    read_kode_conv_table(write({}));
    EXPECT_EQ(numKodeConv, 0);
    // Only the second of the four lines is a pair. It must land at index 1, since blank lines take
    // up no place in the table.
    read_info_conv_table(write({"", "4100 Skel", "   ", "\t"}));
    ASSERT_EQ(numInfoConv, 1);
    EXPECT_EQ(infoConvFrom[1], "4100");
}

TEST_F(ConversionTables, ReadingEmptiesTheTableFirstAndAMissingFileIsNoError)
{
    read_kode_conv_table(write({"1 2", "3 4"}));
    ASSERT_EQ(numKodeConv, 2);
    read_kode_conv_table(write({"5 6"}));
    EXPECT_EQ(numKodeConv, 1);
    // The old second entry must be emptied too; lowering the count alone would leave "3" behind.
    EXPECT_TRUE(kodeConvFrom[2].isEmpty());

    read_kode_conv_table(m_dir.filePath(QStringLiteral("findes-ikke.txt")));
    read_info_conv_table(m_dir.filePath(QStringLiteral("findes-ikke.txt")));
    EXPECT_EQ(numKodeConv, 0);
    EXPECT_TRUE(kodeConvFrom[1].isEmpty());
    EXPECT_EQ(numInfoConv, 0);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(ConversionTables, FindsTheFileWhateverTheCaseOfItsName)
{
    // The file is written as tabel.txt and asked for as TABEL.TXT, which matters on file systems
    // that tell upper case from lower.
    write({"a b"});
    read_kode_conv_table(m_dir.filePath(QStringLiteral("TABEL.TXT")));
    ASSERT_EQ(numKodeConv, 1);
    EXPECT_EQ(kodeConvTo[1], "B");
}

}  // namespace
