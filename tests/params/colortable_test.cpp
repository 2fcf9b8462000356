/*
 * Checks reading, lookup and writing of the colour table against real files in a temporary folder.
 * The table is global state: read_color_table fills colorNr, colorVal, numColor and colorTabOn
 * from the file named in colorTabFile, userColor and getColor turn a number into a colour, and
 * write_color_table saves the positions again. Tests therefore set colorTabFile first, then read,
 * then inspect the globals or compare the saved bytes. Failures are seen through scripted message
 * boxes, whose Danish text is compared in full.
 */
#include "params/colortable.h"

#include "core/colors.h"
#include "core/projectdirs.h"
#include "params/zupopar.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

namespace {

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb red = qRgb(255, 0, 0);

// Pads to eight digits and capitalises them, as the byte comparisons need: 0xD0FFFF becomes
// "$00D0FFFF".
QString hex8(quint32 value) { return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

// Lines 1 to count as the writer makes them for a table in which every
// position k holds number k; lines 1 to 21 the palette colours, the others
// the colour given.
QStringList tableLines(int count, const std::function<quint32(int)> &valueOf)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        // The palette holds QRgb with red in the high byte, while the file has red in the low
        // byte, so palette colours must be converted. Values from valueOf are already in the
        // file's order.
        const quint32 value = k < 22 ? quint32(colorValueFromRgb(colorPalette()[k])) : valueOf(k);
        lines << QString::number(k) + ' ' + hex8(value);
    }
    return lines;
}

quint32 blackValue(int) { return 0; }

class ColorTable : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The file does not exist yet at this point. A test that reads without calling writeFile
        // first gets the missing-file case.
        colorTabFile = path();
    }

    QString path(const QString &name = QStringLiteral("COLMAP2.TAB")) const { return m_dir.filePath(name); }
    // Writes to path() whatever colorTabFile says, so a test can give the reader another spelling
    // of the name than the one on disk.
    void writeFile(const QStringList &lines) { writeBytes(path(), crlfLines(lines)); }

    // Reads a file that is expected to fail with the reader's message.
    void readExpectingMessage()
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerMessage(QMessageBox::Ok);
        read_color_table();
        // One bad line must give one message, not one for each line that follows it. The text is
        // built from colorTabFile, so that name must not change between the read and this check.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Filen " + colorTabFile + " kan ikke åbnes !");
    }

    QTemporaryDir m_dir;
};

void expectDefaultTable()
{
    // Runs from 0 to numColorPositions inclusive, because position 0 also has a palette colour
    // although file lines start at 1.
    for (int k = 0; k <= numColorPositions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(colorNr[k], k);
        EXPECT_EQ(colorVal[k], k < 22 ? colorPalette()[k] : black);
    }
}

TEST_F(ColorTable, MissingFileGivesTheDefaultsSilently)
{
    // Stale values are planted in all three globals, so the test fails if the read merely leaves
    // the table alone when there is no file.
    colorTabOn = true;
    numColor = 5;
    colorNr[30] = 99;
    read_color_table();  // the strict dialog handler fails the test on any message
    EXPECT_EQ(numColor, 0);
    EXPECT_FALSE(colorTabOn);
    expectDefaultTable();
    EXPECT_EQ(getColor(26), red);  // numbers follow the modulo rule
    // With numColor 0 there is nothing to search, and the number comes back as it is.
    EXPECT_EQ(userColor(30), 30);
}

TEST_F(ColorTable, DefaultsRoundTripByteForByte)
{
    read_color_table();
    write_color_table();
    // The missing file left colorTabOn false; a successful save switches it on.
    EXPECT_TRUE(colorTabOn);
    const QByteArray written = fileBytes(path());
    EXPECT_EQ(written, crlfLines(tableLines(256, blackValue)));
    const QStringList lines = QString::fromLatin1(written).split("\r\n");
    ASSERT_EQ(lines.size(), 257);  // 256 lines and the empty rest after the last CR LF
    // Index n of the split text is position n + 1, so lines[21] is position 22, the first one past
    // the palette colours.
    EXPECT_EQ(lines[0], "1 $00FF0000");
    EXPECT_EQ(lines[2], "3 $000000FF");
    EXPECT_EQ(lines[14], "15 $00FFFFFF");
    EXPECT_EQ(lines[20], "21 $00D0FFFF");
    EXPECT_EQ(lines[21], "22 $00000000");
    EXPECT_EQ(lines[255], "256 $00000000");

    read_color_table();
    EXPECT_TRUE(colorTabOn);
    EXPECT_EQ(numColor, 256);
    expectDefaultTable();
    // Saving what was just read under a second name shows that reading and writing lose nothing,
    // without comparing the file with itself.
    colorTabFile = path("again.tab");
    write_color_table();
    EXPECT_EQ(fileBytes(path("again.tab")), written);
}

// The generated value for k = 22 is 22 * 0x010203 + 0x405060 = 0x567CA2, three different bytes, so
// a swapped byte order shows. From k = 191 on the sum needs more than 24 bits, and the mask keeps
// the top byte zero.
TEST_F(ColorTable, ColouredTableRoundTripsAndDrawsRight)
{
    // Values with every byte in use, the layout's byte order, and "no colour".
    QStringList lines = tableLines(256, [](int k) { return quint32(k * 0x010203 + 0x405060) & 0xFFFFFFu; });
    lines[29] = "30 $000000FF";   // red
    lines[24] = "25 $000080FF";   // red 0xFF, green 0x80
    // Number 120 now stands at positions 50 and 120. The lookup takes the lower position, which is
    // why blue is expected further down.
    lines[49] = "120 $00FF0000";  // number 120 at position 50: blue
    lines[50] = "51 $1FFFFFFF";   // no colour
    lines[51] = "-5 $00123456";
    writeFile(lines);
    const QByteArray original = fileBytes(path());

    read_color_table();
    EXPECT_EQ(numColor, 256);
    EXPECT_EQ(getColor(userColor(30)), red);
    EXPECT_EQ(getColor(userColor(25)), qRgb(255, 128, 0));
    EXPECT_EQ(getColor(userColor(120)), qRgb(0, 0, 255));
    EXPECT_TRUE(isNoColor(getColor(userColor(51))));
    EXPECT_EQ(colorNr[52], -5);
    // $00123456 is read from the low byte up: red 0x56, green 0x34, blue 0x12. The negative number
    // is stored unchanged.
    EXPECT_EQ(colorVal[52], qRgb(0x56, 0x34, 0x12));

    write_color_table();
    EXPECT_EQ(fileBytes(path()), original);
}

TEST_F(ColorTable, PositionsBelow22KeepTheirPaletteColour)
{
    QStringList lines = tableLines(40, blackValue);
    lines[4] = "30 $000000FF";
    writeFile(lines);
    read_color_table();
    EXPECT_EQ(colorNr[5], 30);
    EXPECT_EQ(colorVal[5], colorPalette()[5]);
    // The lookup finds position 5 first, so number 30 draws magenta.
    EXPECT_EQ(getColor(userColor(30)), qRgb(255, 0, 255));
}

TEST_F(ColorTable, LongFileFillsAll256Positions)
{
    QStringList lines;
    for (int k = 1; k <= 300; ++k)
        lines << QString::number(1000 + k) + " $00000001";
    writeFile(lines);
    read_color_table();
    EXPECT_EQ(numColor, 256);
    EXPECT_EQ(colorNr[1], 1001);
    EXPECT_EQ(colorNr[256], 1256);
    EXPECT_EQ(colorVal[256], qRgb(1, 0, 0));
    // 1257 was on a dropped line, so the lookup finds no position and returns the number itself.
    EXPECT_EQ(userColor(1257), 1257);
}

TEST_F(ColorTable, ShortFileIsWrittenOutTo256Lines)
{
    QStringList lines = tableLines(40, [](int) { return 0x00ABCDEFu; });
    writeFile(lines);
    read_color_table();
    // numColor counts the lines read, 40, while the save still writes 256 lines, with positions 41
    // to 256 at their defaults.
    EXPECT_EQ(numColor, 40);
    write_color_table();
    const QStringList written = QString::fromLatin1(fileBytes(path())).split("\r\n");
    ASSERT_EQ(written.size(), 257);
    EXPECT_EQ(written.mid(0, 40), lines);
    EXPECT_EQ(written[40], "41 $00000000");
    EXPECT_EQ(written[255], "256 $00000000");
}

TEST_F(ColorTable, LenientLineForms)
{
    const struct {
        const char *line;
        int nr;
        QRgb color;
    } cases[] = {
        {"30 $000000FF rest of the line", 30, red},
        {"  30\t$000000ff", 30, red},
        {"30 255", 30, red},
        {"30 0x0000FF", 30, red},
        {"+30 $FF", 30, red},
        {"30 $FFFFFFFF", 30, qRgb(255, 255, 255)},
        {"30,$000000FF", 30, red},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The 21 palette lines put the tested line at position 22, the first whose colour is taken
        // from the file. Any earlier position would hide the parsed value.
        QStringList lines = tableLines(21, blackValue);
        lines << "" << "   " << QString::fromLatin1(c.line);  // blank lines do not count
        writeFile(lines);
        read_color_table();
        EXPECT_EQ(numColor, 22);
        EXPECT_EQ(colorNr[22], c.nr);
        EXPECT_EQ(colorVal[22], c.color);
    }
}

TEST_F(ColorTable, CtrlZEndsTheFile)
{
    QStringList lines = tableLines(25, blackValue);
    // If the reader went on past the Ctrl-Z line, "garbage" would raise a message and reset
    // numColor to 0.
    lines << QString(QChar(0x1A)) << "garbage";
    writeFile(lines);
    read_color_table();
    EXPECT_EQ(numColor, 25);
}

TEST_F(ColorTable, BadLineStopsTheReading)
{
    // The forms fail for different reasons: a missing value, letters that are no number, a bare
    // "$", and values too large for 32 bits in hex and in decimal.
    const char *badLines[] = {"30", "30 xyz", "abc $000000FF", "30 $GG", "30 $", "30 $100000000",
                              "30 99999999999"};
    for (const char *bad : badLines) {
        SCOPED_TRACE(bad);
        QStringList lines = tableLines(24, [](int) { return 0x000000FFu; });
        // The bad line is the 25th. The valid line after it would make position 26 blue, so black
        // there proves that reading stopped.
        lines << QString::fromLatin1(bad) << "26 $00FF0000";
        writeFile(lines);
        readExpectingMessage();
        EXPECT_EQ(numColor, 0);   // nothing is looked up
        EXPECT_TRUE(colorTabOn);  // but the file was opened
        EXPECT_EQ(colorNr[24], 24);
        EXPECT_EQ(colorVal[24], red);  // positions before the bad line keep their values
        EXPECT_EQ(colorNr[26], 26);
        EXPECT_EQ(colorVal[26], black);
    }
}

TEST_F(ColorTable, FileNameInAnotherCase)
{
    writeFile(tableLines(30, [](int) { return 0x000000FFu; }));
    colorTabFile = path("colmap2.tab");
    read_color_table();
    EXPECT_EQ(numColor, 30);
    colorVal[30] = qRgb(0, 255, 0);
    write_color_table();
    // The existing file is rewritten; no second file appears beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"COLMAP2.TAB"});
    EXPECT_TRUE(fileBytes(path()).contains("30 $0000FF00\r\n"));
}

TEST_F(ColorTable, RelativeNameIsTakenFromTheCurrentFolder)
{
    writeFile(tableLines(30, blackValue));
    const QString savedCurrent = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back before the expectation, so a
    // failing check cannot leave later tests in a temporary folder.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    colorTabFile = "COLMAP2.TAB";
    read_color_table();
    QDir::setCurrent(savedCurrent);
    EXPECT_EQ(numColor, 30);
}

TEST_F(ColorTable, EmptyFileNameWritesNothingAndSwitchesTheTableOff)
{
    for (const char *name : {"", "   "}) {
        SCOPED_TRACE(name);
        // Set to true so that the write itself has to clear it; a name of blanks counts as no
        // name.
        colorTabOn = true;
        colorTabFile = name;
        write_color_table();
        EXPECT_FALSE(colorTabOn);
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(ColorTable, FailedSaveLeavesTheOldFile)
{
    read_color_table();
    write_color_table();
    const QByteArray old = fileBytes(path());
    // The table takes 3732 bytes, so the limit of 200 below is sure to stop the save part way.
    ASSERT_GT(old.size(), 1000);

    // Makes the new content differ from the old; otherwise an overwritten file could pass the
    // comparison at the end.
    colorVal[30] = red;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    {
        // The limit lasts for this block only and is lifted before the file is read back.
        qeltest::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.ok());
        write_color_table();
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + path() + " kan ikke gemmes: " +
                          QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(path()), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"COLMAP2.TAB"});
}

TEST_F(ColorTable, SaveIntoAMissingFolderFails)
{
    colorTabFile = path("no/such/folder/COLMAP2.TAB");
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    write_color_table();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Filen " + colorTabFile + " kan ikke gemmes: " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(colorTabOn);
}

}  // namespace

namespace {

// A bare file name in the parameters means the project folder's file, not
// one in whatever folder the program was started from.
TEST_F(ColorTable, BareNameIsTheProjectFoldersFile)
{
    // A single line: number 25 at position 1, hence numColor 1. The current folder is not changed,
    // so the file can be found only through QelPrjDir.
    writeFile({QStringLiteral("25 $000000FF")});
    QelPrjDir = m_dir.path();
    colorTabFile = QStringLiteral("colmap2.tab");  // another case, no folder
    read_color_table();
    EXPECT_TRUE(colorTabOn);
    EXPECT_EQ(numColor, 1);
    write_color_table();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"COLMAP2.TAB"});
}

}  // namespace
