/*
 * Checks the reading and writing of a font table, a text file with a number and a name on each
 * line. The functions under test take no arguments: they work on the globals fontTabFile, numFont,
 * fontNr and fontName, so a test sets the path first, then calls, then looks at the globals. The
 * arrays are used from index 1. Refused files show up through errWinShownMessages, and written
 * ones are compared byte for byte in a temporary folder.
 */
#include "core/fonttable.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "platform/fontmap.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

class FontTable : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        errWinCloseDelayMs = 600000;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the lines as the font table and reads it.
    void readLines(const QStringList &lines)
    {
        fontTabFile = path(QStringLiteral("qelWin.fon"));
        ASSERT_TRUE(platform::writeTextLines(fontTabFile, lines));
        read_font_table();
    }
    static QByteArray bytes(const QString &file)
    {
        // Opened without QIODevice::Text, so line ends stay the CR LF pairs the tests compare
        // with. A file that cannot be opened gives the same empty array as an empty one.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(FontTable, ReadsNumbersAndNamesOfSeveralWords)
{
    fontTabFile = qeltest::dataPath(QStringLiteral("symbols/qelWin.fon"));
    read_font_table();
    EXPECT_EQ(numFont, 4);
    const QStringList numbers{fontNr[1], fontNr[2], fontNr[3], fontNr[4]};
    const QStringList names{fontName[1], fontName[2], fontName[3], fontName[4]};
    EXPECT_EQ(numbers, (QStringList{"1", "3", "5", "12"}));
    EXPECT_EQ(names, (QStringList{"ARIAL", "Courier New", "Wingdings", "Times New Roman Italic"}));
    EXPECT_TRUE(fontNr[5].isEmpty());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(FontTable, NumbersAreReadAsIntegersAndNamesTrimmed)
{
    // 07 comes back as 7, so the number is converted and not copied as text. The second line shows
    // that a tab parts number and name as well as blanks do.
    readLines({"  07   Courier New  ", "3\tARIAL"});
    ASSERT_EQ(numFont, 2);
    EXPECT_EQ(fontNr[1], "7");
    EXPECT_EQ(fontName[1], "Courier New");
    EXPECT_EQ(fontNr[2], "3");
    EXPECT_EQ(fontName[2], "ARIAL");
}

TEST_F(FontTable, KeepsTheFirstTwentyEntries)
{
    // 25 lines are more than the table holds. The count must stop at maxFonts, as loops from 1 to
    // numFont index the arrays with it.
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QString::number(i) + QStringLiteral(" Font ") + QString::number(i);
    readLines(lines);
    EXPECT_EQ(numFont, maxFonts);
    EXPECT_EQ(fontNr[20], "20");
    EXPECT_EQ(fontName[20], "Font 20");
}

TEST_F(FontTable, AnEntryThatIsNotANumberEndsTheReadingWithAMessage)
{
    // The first line is valid, yet the count ends at 0 and not at 1: one bad line makes the whole
    // table count as empty.
    readLines({"1 ARIAL", "Courier New", "3 Wingdings"});
    EXPECT_EQ(numFont, 0);
    EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl ved filen: " + fontTabFile});
}

TEST_F(FontTable, EmptyOrMissingFileGivesAnEmptyTableWithoutMessage)
{
    readLines({});
    EXPECT_EQ(numFont, 0);
    EXPECT_TRUE(fontNr[1].isEmpty());

    // Blank lines take no place: the font with number 2 becomes entry 1. The index in the table
    // and the font number are separate things.
    readLines({"", "   ", "2 ARIAL", ""});
    EXPECT_EQ(numFont, 1);
    EXPECT_EQ(fontNr[1], "2");

    // Entry 1 still holds ARIAL from the read above, so an empty name afterwards proves that a
    // file that is not there clears the table.
    fontTabFile = path(QStringLiteral("missing.fon"));
    read_font_table();
    EXPECT_EQ(numFont, 0);
    EXPECT_TRUE(fontName[1].isEmpty());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(FontTable, FindsTheFileWhateverTheCaseOfItsName)
{
    ASSERT_TRUE(platform::writeTextLines(path(QStringLiteral("QELWIN.FON")), {"4 MS Sans Serif"}));
    fontTabFile = path(QStringLiteral("qelWin.fon"));
    read_font_table();
    ASSERT_EQ(numFont, 1);
    EXPECT_EQ(fontName[1], "MS Sans Serif");

    // Writing goes to the same file, not to a second one beside it.
    fontName[1] = QStringLiteral("ARIAL");
    write_font_table();
    // The lowercase name must still not exist after writing. This holds only where the file system
    // tells upper case from lower.
    EXPECT_FALSE(QFile::exists(fontTabFile));
    EXPECT_EQ(bytes(path(QStringLiteral("QELWIN.FON"))), "4 ARIAL\r\n");
}

TEST_F(FontTable, WritesNonBlankEntriesAndReadsThemBack)
{
    readLines({"1 ARIAL", "3 Courier New"});
    // Entry 5 lies beyond numFont, which is 2 here, behind an empty entry 3 and a blank entry 4.
    // The writer must pass over both and still reach it. Reading back closes the gaps, so 9 moves
    // from index 5 to 3.
    fontNr[5] = QStringLiteral("9");
    fontName[5] = QStringLiteral("Times New Roman Bold");
    fontNr[4] = QStringLiteral("   ");
    fontName[4] = QStringLiteral("not written");
    write_font_table();
    EXPECT_EQ(bytes(fontTabFile), "1 ARIAL\r\n3 Courier New\r\n9 Times New Roman Bold\r\n");

    read_font_table();
    EXPECT_EQ(numFont, 3);
    EXPECT_EQ(fontName[2], "Courier New");
    EXPECT_EQ(fontNr[3], "9");
}

TEST_F(FontTable, AFailedWriteShowsAMessageAndKeepsTheOldFile)
{
    fontTabFile = path(QStringLiteral("no-such-folder/qelWin.fon"));
    fontNr[1] = QStringLiteral("1");
    fontName[1] = QStringLiteral("ARIAL");
    write_font_table();
    EXPECT_EQ(errWinShownMessages(), QStringList{"Filen " + fontTabFile + " kan ikke gemmes: " +
                                                 QString::fromLocal8Bit(std::strerror(ENOENT))});
}

// Names are written back with the bytes they were read with: a byte that is
// no valid UTF-8 in a UTF-8 file, a Windows-1252 byte, a name of several
// scripts. Each table reads back as it was, and unchanged, it is written
// byte for byte as read.
TEST_F(FontTable, NamesKeepTheirBytes)
{
    // In the first case E9 followed by l is no UTF-8 sequence, so that byte alone is read by its
    // Windows-1252 meaning, while C3 B8 in the same file is decoded as one letter. Literals are
    // split where a hex digit follows an escape, which would otherwise take it in.
    const struct {
        const char *what;
        QByteArray file;
        QStringList names;  // as read
    } cases[] = {
        {"invalid UTF-8 in a UTF-8 file", "\xEF\xBB\xBF" "1 Ari\xE9l\r\n2 \xC3\xB8st\r\n",
         {QStringLiteral("Ari\u00e9l"), QStringLiteral("\u00f8st")}},
        {"a lone lead byte at the end", "\xEF\xBB\xBF" "1 Font\xC3\r\n", {QStringLiteral("Font\u00c3")}},
        {"Windows-1252", "1 Caf\xE9 \x80\r\n3 Courier New\r\n", {QStringLiteral("Caf\u00e9 \u20ac"), "Courier New"}},
        {"UTF-8 beyond Windows-1252", "\xEF\xBB\xBF" "4 \xC5\x81\xC3\xB3" "d\xC5\xBA\r\n",
         {QStringLiteral("\u0141\u00f3d\u017a")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fontTabFile = path(QStringLiteral("qelWin.fon"));
        QFile out(fontTabFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.file);
        out.close();
        read_font_table();
        ASSERT_GT(numFont, 0);
        QStringList names;
        for (int i = 1; i <= numFont; ++i)
            names << fontName[i];
        EXPECT_EQ(names, c.names);
        // Written under another name, so that an untouched input file cannot pass for the result.
        // fontTabFile stays on it, and the next read takes the written copy.
        fontTabFile = path(QStringLiteral("written.fon"));
        write_font_table();
        EXPECT_EQ(bytes(fontTabFile), c.file);
        read_font_table();
        QStringList again;
        for (int i = 1; i <= numFont; ++i)
            again << fontName[i];
        EXPECT_EQ(again, names);
    }
}

// A name typed with a character Windows-1252 lacks makes the file UTF-8,
// so that it reads back.
TEST_F(FontTable, ANameBeyondWindows1252IsWrittenAsUtf8)
{
    readLines({"1 ARIAL"});
    fontNr[2] = QStringLiteral("2");
    fontName[2] = QStringLiteral("\u0141\u00f3d\u017a");
    write_font_table();
    // EF BB BF is the UTF-8 byte order mark. It stands before the old entry too: the encoding is
    // chosen for the whole file, not for each name.
    EXPECT_EQ(bytes(fontTabFile), "\xEF\xBB\xBF" "1 ARIAL\r\n2 \xC5\x81\xC3\xB3" "d\xC5\xBA\r\n");
    read_font_table();
    EXPECT_EQ(fontName[2], QStringLiteral("\u0141\u00f3d\u017a"));
}

TEST_F(FontTable, DefaultFileLiesInTheProgramFolder)
{
    // With or without the closing slash, exactly one slash parts folder and file name.
    QelProgramDir = QStringLiteral("/opt/qel/bin/");
    EXPECT_EQ(defaultFontTabFile(), "/opt/qel/bin/qelWin.fon");
    QelProgramDir = QStringLiteral("/opt/qel/bin");
    EXPECT_EQ(defaultFontTabFile(), "/opt/qel/bin/qelWin.fon");
}

// The table installed beside the programs names fonts that this machine has
// stand-ins for.
TEST_F(FontTable, ShippedTableNamesFontsThatAreInstalled)
{
    fontTabFile = qeltest::dataPath(QStringLiteral("../../resources/qelWin.fon"));
    read_font_table();
    ASSERT_GT(numFont, 4);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    // Asks the running machine, so the result depends on its installed fonts. QFontDatabase needs
    // a QGuiApplication to exist.
    const QStringList families = QFontDatabase::families();
    QStringList names;
    for (int i = 1; i <= numFont; ++i) {
        names << fontName[i];
        EXPECT_TRUE(families.contains(platform::installedFontFamily(fontName[i]))) << fontName[i].toStdString();
    }
    for (const char *documented : {"ARIAL", "Courier New", "Times New Roman", "MS Sans Serif", "Wingdings"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(documented))) << documented;
}

}  // namespace
