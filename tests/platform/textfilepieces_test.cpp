// The reader takes a file a few MiB at a time: lines that straddle the end
// of a piece, a CR LF cut in two by it, and a line longer than a piece read
// exactly as from the whole file.
#include "platform/textfile.h"
#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The lines of the whole contents, split by hand: CR LF, LF or a lone CR
// ends a line; a last line without an end counts.
QList<QByteArray> splitWhole(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            lines << bytes.mid(start, i - start);
            i += (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines << bytes.mid(start);
    return lines;
}

QList<QByteArray> readAllLines(const QString &path)
{
    platform::TextFileReader reader;
    EXPECT_TRUE(reader.open(path));
    QList<QByteArray> lines;
    QByteArrayView line;
    while (reader.readLine(line))
        lines << line.toByteArray();
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
    return lines;
}

constexpr qsizetype mib = qsizetype(1) << 20;

// The first piece of a file larger than a piece is 4 MiB long.
constexpr qsizetype firstPiece = 4 * mib;

TEST(TextFilePieces, ALineEndOnTheEndOfTheFirstPieceReadsAsFromTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boundary.txt"));
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        for (qsizetype shift : {-2, -1, 0, 1}) {
            QByteArray bytes = "first" + end;
            bytes += QByteArray(firstPiece + shift - bytes.size(), 'x');  // its end begins at the piece's end + shift
            bytes += end + "next" + end + end + "last";
            qeltest::writeBytes(path, bytes);
            ASSERT_EQ(readAllLines(path), splitWhole(bytes)) << "line end " << end.size() << ", shift " << shift;
        }
    }
}

TEST(TextFilePieces, LinesOfEveryEndAcrossManyPiecesReadAsFromTheWholeFile)
{
    QTemporaryDir dir;
    const QByteArray ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
    QByteArray bytes;
    std::mt19937 random(7);
    while (bytes.size() < 13 * mib) {
        bytes += QByteArray(qsizetype(random() % 200), char('a' + random() % 26));
        bytes += ends[random() % 5];
    }
    bytes += "last line without an end";
    const QString path = dir.filePath(QStringLiteral("pieces.txt"));
    qeltest::writeBytes(path, bytes);
    EXPECT_EQ(readAllLines(path), splitWhole(bytes));
}

TEST(TextFilePieces, ALineLongerThanAPieceIsOneLine)
{
    QTemporaryDir dir;
    const QByteArray longLine(11 * mib, 'x');
    const QByteArray bytes = "first\r\n" + longLine + "\r\nlast\r\n";
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    qeltest::writeBytes(path, bytes);
    EXPECT_EQ(readAllLines(path), QList<QByteArray>({"first", longLine, "last"}));
}

TEST(TextFilePieces, TextLinesAndByteLinesAgree)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("danish.txt"));
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "\xE6\xF8\xE5 \x80 linje " + QByteArray::number(i) + "\r\n";
    qeltest::writeBytes(path, bytes);
    platform::TextFileReader bytesReader, textReader;
    ASSERT_TRUE(bytesReader.open(path));
    ASSERT_TRUE(textReader.open(path));
    QByteArrayView line;
    QString text;
    int count = 0;
    while (bytesReader.readLine(line)) {
        ASSERT_TRUE(textReader.readLine(text));
        ASSERT_EQ(bytesReader.decode(line), text);
        ++count;
    }
    EXPECT_FALSE(textReader.readLine(text));
    EXPECT_EQ(count, 200000);
    EXPECT_EQ(text, QStringLiteral("æøå € linje 199999"));
}

// The runs of whole lines that a reader on other threads cuts itself: cut
// by hand, they give the lines of the whole file, and no run but one of a
// line longer than a run holds more than the bytes asked for, not even the
// first, which comes from the larger piece read at open.
TEST(TextFilePieces, RunsOfLinesHoldTheWholeFileAtMostARunAtATime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("runs.txt"));
    std::mt19937 random(17);
    struct Case {
        const char *name;
        QList<QByteArray> ends;
        qsizetype runBytes;
        qsizetype longLine;  // one line of this length early on; 0 none
    } cases[] = {
        {"CR LF, LF and lone CR", {"\r\n", "\n", "\r"}, 4096, 0},
        {"only CR LF", {"\r\n"}, 5000, 0},
        {"only lone CRs", {"\r"}, 4096, 0},
        {"a line longer than a run", {"\r\n", "\n"}, 4096, 3 * 4096 + 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        qsizetype longest = 0;
        for (int n = 0; bytes.size() < 600 * 1024; ++n) {
            // Short point lines and long info lines, some empty.
            const qsizetype length = n == 40 && c.longLine > 0 ? c.longLine
                                     : n % 7 == 0                ? qsizetype(random() % 900)
                                     : n % 11 == 0               ? 0
                                                                 : qsizetype(20 + random() % 60);
            QByteArray line(length, 'x');
            for (qsizetype i = 0; i < length; ++i)
                line[i] = char('a' + random() % 26);
            longest = std::max(longest, length);
            bytes += line;
            bytes += c.ends[qsizetype(random() % c.ends.size())];
        }
        bytes += "last line without an end";
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();

        platform::TextFileReader reader;
        ASSERT_TRUE(reader.open(path));
        QByteArray joined;
        QList<QByteArray> fromRuns;
        QByteArray block;
        QByteArrayView lines;
        int runs = 0;
        while (reader.readLineBlock(block, lines, c.runBytes)) {
            ++runs;
            ASSERT_GT(lines.size(), 0);
            if (lines.size() > c.runBytes) {
                EXPECT_GT(longest + 2, c.runBytes) << "run " << runs << " of " << lines.size() << " bytes";
            }
            const char lastByte = lines.back();
            if (!reader.atEnd()) {
                // A run ends on a line end, never between the CR and LF of one.
                ASSERT_TRUE(lastByte == '\n' || lastByte == '\r') << "run " << runs;
                const qsizetype next = joined.size() + lines.size();
                if (lastByte == '\r' && next < bytes.size()) {
                    EXPECT_NE(bytes.at(next), '\n') << "run " << runs;
                }
            }
            joined += lines.toByteArray();
            fromRuns += splitWhole(lines.toByteArray());
        }
        EXPECT_FALSE(reader.failed());
        EXPECT_GT(runs, 600 * 1024 / c.runBytes);
        EXPECT_TRUE(joined == bytes);
        EXPECT_EQ(fromRuns, splitWhole(bytes));
    }
}

}  // namespace
