#include "params/zupo3par.h"

#include "projectfolder.h"

#include <cerrno>
#include <cstring>
#include <QFileInfo>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

class Zupo3Par : public qeltest::ProjectFolderTest {
protected:
    QString zupo3Path() const { return path(QStringLiteral("zupo3.par")); }
    int read()
    {
        int err = -1;
        read_zupo3_par_file(err);
        return err;
    }
};

TEST_F(Zupo3Par, CommandLinesAndCaptions)
{
    // Order does not matter, as the number picks the place: 12 - 9 gives the caption of entry 3.
    // The blank line and the numbers 0 and 19 are passed over without an error.
    writeFile("zupo3.par", {"12 Tegneprogram", " 3 /usr/bin/tegn --projekt", "1 beregn", "10 Beregning", "",
                            "19 skippes", "0 skippes"});
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(supMenu[3].txt, " Tegneprogram");  // the separator blank is kept
    EXPECT_EQ(supMenu[3].exe, " /usr/bin/tegn --projekt");
    EXPECT_EQ(supMenu[1].exe, " beregn");
    EXPECT_EQ(supMenu[1].txt, " Beregning");
    EXPECT_EQ(supMenu[2].exe, "");
    EXPECT_EQ(parFile, zupo3Path());

    write_zupo3_par_file();
    const QStringList lines = QString::fromLatin1(fileBytes(zupo3Path())).split("\r\n");
    ASSERT_EQ(lines.size(), 19);  // 18 lines and the end
    EXPECT_EQ(lines[0], " 1 beregn");
    EXPECT_EQ(lines[1], " 2 ");
    EXPECT_EQ(lines[2], " 3 /usr/bin/tegn --projekt");
    EXPECT_EQ(lines[9], "10 Beregning");
    EXPECT_EQ(lines[11], "12 Tegneprogram");
    EXPECT_EQ(lines[17], "18 ");
}

TEST_F(Zupo3Par, MissingFileReportsAndTheEmptyMenuRoundTrips)
{
    supMenu[4].txt = "gammel";
    expectMessage("Filen " + zupo3Path() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    EXPECT_EQ(supMenu[4].txt, "");
    write_zupo3_par_file();
    const QByteArray first = fileBytes(zupo3Path());
    EXPECT_TRUE(first.startsWith(" 1 \r\n 2 \r\n"));
    EXPECT_TRUE(first.endsWith("\r\n18 \r\n"));
    EXPECT_EQ(read(), 0);
    write_zupo3_par_file();
    EXPECT_EQ(fileBytes(zupo3Path()), first);
}

TEST_F(Zupo3Par, FullMenuRoundTrips)
{
    QStringList lines;
    // The number is set right in two places, as the writer does it, so that the saved bytes can
    // equal these lines.
    for (int n = 1; n <= 9; ++n)
        lines << QStringLiteral("%1 program%2 -a").arg(n, 2).arg(n);
    for (int n = 10; n <= 18; ++n)
        lines << QStringLiteral("%1 Menu æøå %2").arg(n).arg(n - 9);
    writeFile("zupo3.par", lines);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(supMenu[9].exe, " program9 -a");
    EXPECT_EQ(supMenu[9].txt, " Menu æøå 9");
    write_zupo3_par_file();
    EXPECT_EQ(fileBytes(zupo3Path()), crlfLines(lines));
}

TEST_F(Zupo3Par, LineWithoutANumberStopsTheReading)
{
    // A line without a number ends the reading with the same message as a missing file; entry 1
    // stays and the third line is not reached.
    writeFile("zupo3.par", {"1 a", "Menu", "2 b"});
    expectMessage("Filen " + zupo3Path() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    EXPECT_EQ(supMenu[1].exe, " a");
    EXPECT_EQ(supMenu[2].exe, "");
}

TEST_F(Zupo3Par, AlternativeFolder)
{
    const QString alt = path("alt") + "/";
    writeBytes(alt + "zupo3.par", crlfLines({"1 faelles"}));
    writeFile("zupo3.par", {"1 projekt"});
    zupo3ParDir = alt;
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(supMenu[1].exe, " faelles");
    write_zupo3_par_file();
    EXPECT_EQ(parFile, alt + "zupo3.par");
    // The number without a leading blank shows that the project's file was not rewritten, as a
    // save would begin with " 1".
    EXPECT_EQ(fileBytes(zupo3Path()), crlfLines({"1 projekt"}));
}

TEST_F(Zupo3Par, FailedSaveLeavesTheOldFile)
{
    writeFile("zupo3.par", {"1 gammel"});
    // This one command is longer than the 100 bytes allowed below.
    supMenu[1].exe = QString(200, QLatin1Char('x'));
    {
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        expectMessage("Filen " + zupo3Path() + " kan ikke gemmes: " +
                          QString::fromLocal8Bit(std::strerror(EFBIG)), [] { write_zupo3_par_file(); });
    }
    EXPECT_EQ(fileBytes(zupo3Path()), crlfLines({"1 gammel"}));
}

}  // namespace
