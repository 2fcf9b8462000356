/*
 * Checks the text reader and writer against contents spelled out as bytes, so that a mistake made
 * both in reading and in writing cannot cancel itself out. Each test that writes a file does so in
 * its own temporary folder. Saves are made to fail by a missing folder or by a file-size limit,
 * and the old file and the folder's contents are then compared with what was there before.
 */
#include "platform/textfile.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using qeltest::fileBytes;

namespace {

const QString kDanish = QStringLiteral("æøåÆØÅ");

TEST(TextFile, DanishLettersRoundTripThroughWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.pkt");
    ASSERT_TRUE(platform::writeTextLines(path, {kDanish, QStringLiteral("€ – “x”")}));
    // Windows-1252 takes one byte for each character here: E6 for æ, 80 for the euro sign. The
    // last line gets its CR LF as well.
    EXPECT_EQ(fileBytes(path), QByteArray("\xE6\xF8\xE5\xC6\xD8\xC5\r\n\x80 \x96 \x93x\x94\r\n"));
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(path, lines));
    EXPECT_EQ(lines, QStringList({kDanish, QStringLiteral("€ – “x”")}));
}

TEST(TextFile, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    // The range takes in 81, 8D, 8F, 90 and 9D, to which Windows-1252 gives no character; they
    // must survive the round trip too.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    bool lossless = false;
    EXPECT_EQ(platform::encodeWindows1252(platform::decodeWindows1252(all), &lossless), all);
    EXPECT_TRUE(lossless);
    // This character has no place in Windows-1252 and becomes a question mark. The flag is still
    // true from the call above, so the encoder has to clear it itself.
    EXPECT_EQ(platform::encodeWindows1252(QStringLiteral("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}

TEST(TextFile, ByteOrderMarksNameTheEncoding)
{
    // In the UTF-16 case the 5 counts CR, LF, 2, space and x: with the six letters that makes 11
    // units, or 22 bytes. They are copied in the machine's own byte order, which must be
    // little-endian to match the mark.
    struct {
        const char *name;
        QByteArray bytes;
        platform::TextEncoding encoding;
    } cases[] = {
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + kDanish.toUtf8() + "\r\n2 x", platform::TextEncoding::Utf8},
        {"utf-16le", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>((kDanish + "\r\n2 x").utf16()), 2 * (kDanish.size() + 5)),
         platform::TextEncoding::Utf16LE},
        {"no mark is windows-1252", QByteArray("\xE6\xF8\xE5\xC6\xD8\xC5\n2 x"), platform::TextEncoding::Windows1252},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("f.txt");
        qeltest::writeBytes(path, c.bytes);
        platform::TextFileReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.encoding(), c.encoding);
        QStringList lines;
        QString line;
        while (reader.readLine(line))
            lines << line;
        // The first line must come without the byte-order mark.
        EXPECT_EQ(lines, QStringList({kDanish, "2 x"}));
    }
}

// How far the lines handed out reach into the file, byte-order mark
// included, after each line and after the runs of lines: the file's size
// at the end.
TEST(TextFile, HandedOutBytesFollowTheLinesToTheFileSize)
{
    struct {
        const char *name;
        QByteArray bytes;
        // In the UTF-8 case the mark takes 3 bytes, æ 2 and LF 1, which gives 6; in UTF-16 the
        // mark, æ, CR and LF take 2 bytes each, which gives 8.
        qint64 afterOpen, afterFirstLine;  // counted by hand
    } cases[] = {
        {"windows-1252, CR LF", QByteArray("\xE6\r\nbc\n"), 0, 3},
        {"utf-8 with mark, LF", QByteArray("\xEF\xBB\xBF\xC3\xA6\nx"), 3, 6},
        {"utf-16le, CR LF", QByteArray("\xFF\xFE\xE6\x00\r\x00\n\x00x\x00y\x00", 12), 2, 8},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("f.txt");
        qeltest::writeBytes(path, c.bytes);
        platform::TextFileReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.handedOutBytes(), c.afterOpen);
        QByteArrayView line;
        ASSERT_TRUE(reader.readLine(line));
        EXPECT_EQ(reader.handedOutBytes(), c.afterFirstLine);
        while (reader.readLine(line)) {
        }
        EXPECT_EQ(reader.handedOutBytes(), c.bytes.size());
        if (reader.encoding() == platform::TextEncoding::Utf16LE)
            continue;  // read line by line only
        ASSERT_TRUE(reader.open(path));
        QByteArray block;
        QByteArrayView lines;
        // Starts after the mark, which counts as handed out at open but is not part of any block.
        qint64 handedOut = c.afterOpen;
        while (reader.readLineBlock(block, lines, 4096)) {
            handedOut += lines.size();
            EXPECT_EQ(reader.handedOutBytes(), handedOut);
        }
        EXPECT_EQ(reader.handedOutBytes(), c.bytes.size());
    }
}

TEST(TextFile, LineEnds)
{
    // In the third case a lone CR ends a and another ends b, then CR LF ends an empty line before
    // c. A line end at the end of the file starts no further line.
    struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\r\nc", {"a", "b", "", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const QString path = dir.filePath("f.txt");
        qeltest::writeBytes(path, c.bytes);
        QStringList lines;
        ASSERT_TRUE(platform::readTextLines(path, lines));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextFile, MissingFileReportsAnError)
{
    QStringList lines;
    QString error;
    EXPECT_FALSE(platform::readTextLines("/nonexistent/qel/x.pkt", lines, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, CancelledOrFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.pkt");
    ASSERT_TRUE(platform::writeTextLines(path, {"old"}));

    platform::TextFileWriter writer(path);
    ASSERT_TRUE(writer.open());
    writer.writeLine(QStringLiteral("new"));
    writer.cancel();
    EXPECT_EQ(fileBytes(path), QByteArray("old\r\n"));

    // A save into a folder that cannot be written fails and says so.
    QString error;
    EXPECT_FALSE(platform::writeTextLines("/nonexistent/qel/data.pkt", {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.pkt"}));
}

TEST(TextFile, SaveThatCannotBeWrittenWholeLeavesTheOldFile)
{
    // A file-size limit makes the writes fail even for root.
    QTemporaryDir dir;
    const QString path = dir.filePath("data.pkt");
    // Ten bytes a line with CR LF, 500 in all, written before the limit is set.
    const QStringList old(50, QStringLiteral("old line"));
    ASSERT_TRUE(platform::writeTextLines(path, old));
    const QByteArray oldBytes = fileBytes(path);
    for (int lines : {100, 10000}) {  // within QSaveFile's buffer, and beyond it
        SCOPED_TRACE(lines);
        bool ok = true;
        {
            // Kept in an inner scope so that the limit covers the save alone and not the checks
            // after it.
            qeltest::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.ok());
            ok = platform::writeTextLines(path, QStringList(lines, QStringLiteral("new line")));
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(fileBytes(path), oldBytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.pkt"}));
    }
}

TEST(TextFile, AFailedWriteGivesTheSystemsReason)
{
    QTemporaryDir dir;
    platform::TextFileWriter writer(dir.filePath("data.pkt"));
    ASSERT_TRUE(writer.open());
    {
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        // The results of the single writes are not looked at, because commit() must report a
        // failure that happened in any of them.
        for (int i = 0; i < 10000; ++i)
            writer.writeLine(QStringLiteral("new line"));
        EXPECT_FALSE(writer.commit());
    }
    // The reason must survive commit() and still be the system's own text for a file that is too
    // large.
    EXPECT_EQ(writer.errorString().toStdString(), std::strerror(EFBIG));
}

TEST(TextFile, LargeWritesArriveWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.pkt");
    platform::TextFileWriter writer(path);
    ASSERT_TRUE(writer.open());
    const QString line = QStringLiteral("5 1000 2,1 6100000.000 550000.000 12.345 æ");
    for (int i = 0; i < 20000; ++i)
        writer.writeLine(line);
    ASSERT_TRUE(writer.commit());
    EXPECT_TRUE(writer.lossless());
    // Each character, æ included, is one byte in Windows-1252, and CR LF adds two: 42 + 2 bytes,
    // 20000 times, gives 880000.
    EXPECT_EQ(QFileInfo(path).size(), qint64(20000) * (line.size() + 2));
}

}  // namespace
