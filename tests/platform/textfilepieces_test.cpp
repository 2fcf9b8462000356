// The reader takes a file a few MiB at a time: lines that straddle the end
// of a piece, a CR LF cut in two by it, and a line longer than a piece read
// exactly as from the whole file.
#include "platform/textfile.h"
#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
