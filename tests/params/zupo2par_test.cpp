/*
 * Checks the reader and the writer of zupo2.par through real files in a project folder. Both work
 * on the global table commPar, counted from 1, so a case puts text in the file or values in the
 * table, calls one of them and looks at the other side. The reader also reports in err and
 * numComm, and commParFile tells which file was used. Several cases write, read and write again,
 * because a save has to reach a form that further rounds leave unchanged.
 */
#include "params/zupo2par.h"

#include "projectfolder.h"

#include <QFileInfo>

#include <vector>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

class Zupo2Par : public qeltest::ProjectFolderTest {
protected:
    QString zupo2Path() const { return path(QStringLiteral("zupo2.par")); }
    QByteArray firstLine() const { return fileBytes(zupo2Path()).split('\r').value(0); }
    int read()
    {
        // Neither result the reader is expected to give, so a call that leaves err alone fails the
        // check.
        int err = -1;
        read_zupo2_par_file(err);
        return err;
    }
};

// The description is filled up to 40 characters, here 8 letters and 32 blanks, while the baud rate
// is set right in a width of 5.
const QString defaultLine = " 1 Standard" + QString(32, QLatin1Char(' ')) + " 7 E 1 1  1200 N  0  0 GEO J 0  0";
// Channel 1 differs in its first field: dropping the two characters " 1" and putting " 2" before
// the rest keeps the columns.
const QString firstDefaultLine = " 2" + defaultLine.mid(2);

// Lists the 14 fields in their order in the file, so that one comparison covers a whole channel.
QStringList fields(const qelcomm_type &c)
{
    return {c.active, c.besk,    c.databit, c.parity, c.stopbit, c.comnr, c.baud,
            c.acknack, c.ack,    c.nack,    c.defext, c.cts,     c.pads,  c.ilev};
}

TEST_F(Zupo2Par, DefaultChannelLine)
{
    EXPECT_EQ(commLine(commPar[2]), defaultLine);
    EXPECT_EQ(commLine(commPar[1]), firstDefaultLine);
}

TEST_F(Zupo2Par, MissingFileReportsGivesDefaultsAndTheyRoundTrip)
{
    // A changed value that must be gone afterwards: a failed read still puts the defaults back.
    commPar[5].baud = "9600";
    expectMessage("Filen " + zupo2Path() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    EXPECT_EQ(commPar[5].baud, "1200");
    EXPECT_EQ(commPar[1].active, "2");
    EXPECT_EQ(numComm, 0);

    write_zupo2_par_file();
    QStringList expected(numCommChannels, defaultLine);
    expected[0] = firstDefaultLine;
    EXPECT_EQ(fileBytes(zupo2Path()), crlfLines(expected));

    // Read back, every field is as written, but for the case of letters:
    // the reader upper-cases them ("Standard" becomes "STANDARD").
    const auto before = commPar;
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(numComm, 10);
    for (int i = 1; i <= numCommChannels; ++i) {
        QStringList upper;
        for (const QString &f : fields(before[i]))
            upper << f.toUpper();
        EXPECT_EQ(fields(commPar[i]), upper) << i;
    }
    // From then on the file stays as it is.
    write_zupo2_par_file();
    const QByteArray second = fileBytes(zupo2Path());
    EXPECT_EQ(read(), 0);
    write_zupo2_par_file();
    EXPECT_EQ(fileBytes(zupo2Path()), second);
}

TEST_F(Zupo2Par, ShortLineFillsItsFieldsAndEmptiesTheRest)
{
    writeFile("zupo2.par", {"1 Felt 8 N 1 2 9600", "1,\"Total station\",8,N"});
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(numComm, 2);
    // The line has seven fields, and the other seven become empty rather than keep defaults such
    // as GEO.
    EXPECT_EQ(fields(commPar[1]),
              QStringList({"1", "FELT", "8", "N", "1", "2", "9600", "", "", "", "", "", "", ""}));
    EXPECT_EQ(commPar[2].besk, "TOTAL STATION");
    // Channels the file does not have keep the defaults.
    EXPECT_EQ(fields(commPar[3])[1], "Standard");
}

TEST_F(Zupo2Par, DescriptionWithBlanksIsQuotedSoThatItReadsBackWhole)
{
    writeFile("zupo2.par", {"1 \"Felt 1\" 8 N 1 2 9600 J 6 21 PKT N 0 3"});
    EXPECT_EQ(read(), 0);
    const QStringList read1 = fields(commPar[1]);
    EXPECT_EQ(read1[1], "FELT 1");

    write_zupo2_par_file();
    const QString line = QString::fromLatin1(fileBytes(zupo2Path()).split('\r').value(0));
    // The quotes count in the column: FELT 1 takes 6 characters, the quotes 2, and 32 blanks fill
    // it up to 40.
    EXPECT_EQ(line, " 1 \"FELT 1\"" + QString(32, QLatin1Char(' ')) + " 8 N 1 2  9600 J  6 21 PKT N 0  3");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(fields(commPar[1]), read1);
}

TEST_F(Zupo2Par, LongValues)
{
    commPar[1].besk = QString(50, QLatin1Char('B'));
    commPar[1].baud = "1152000";
    const QString line = commLine(commPar[1]);
    EXPECT_EQ(line.mid(2, 41), " " + QString(40, QLatin1Char('B')));  // cut to 40
    EXPECT_TRUE(line.contains(" 1152000 "));                          // longer than its width: whole
}

TEST_F(Zupo2Par, AtMostTenLinesOf255Characters)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("%1 K%1").arg(i);
    // 2 + 252 + 2 characters make 256, so the last letter, c, falls off and the field ends in B.
    lines[0] = "1 " + QString(252, QLatin1Char('a')) + "bc";
    writeFile("zupo2.par", lines);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(numComm, 10);
    EXPECT_EQ(commPar[1].besk, QString(252, QLatin1Char('A')) + "B");
    EXPECT_EQ(commPar[10].besk, "K10");
}

// Lines whose fields the reader takes but whose padded layout would run past
// the 255 characters it reads, and empty fields before filled ones: the save
// writes every field it keeps so that it reads back as it was read, and a
// second save writes the same file.
struct SaveCase {
    const char *what;
    QString line;       // as the file holds it
    QString written;    // the line the save writes for it
    QStringList after;  // the fields read back from the saved file
};

QStringList withRestEmpty(QStringList fields)
{
    while (fields.size() < 14)
        fields << QString();
    return fields;
}

// Empty fields at the end are saved as blanks alone, but an empty field before a filled one is
// written as "" to hold its place.
std::vector<SaveCase> saveCases()
{
    const QString x(110, u'x'), y(110, u'y'), c(229, u'c'), s(200, u'Š');
    // In the first case 246 characters are written, nine of them blanks for the nine empty fields;
    // filling DEMO: up to 40 would add 35 and pass 255. In the third the line read has 255
    // characters, and the leading blank of the save would make 256, so the fourteenth field is
    // dropped: 5 + 229 + 20 + 1 is 255 again.
    return {
        {"long fields that fit only without the padding", "8 Demo: " + x + " " + y + " Skovsø",
         " 8 DEMO: " + x.toUpper() + " " + y.toUpper() + " SKOVSø" + QString(9, u' '),
         withRestEmpty({"8", "DEMO:", x.toUpper(), y.toUpper(), "SKOVSø"})},
        {"a long first field of Windows-1252 letters", s + " 8 Demo: Landsby ved Skovsø",
         " " + s + " 8 DEMO: LANDSBY VED SKOVSø" + QString(8, u' '),
         withRestEmpty({s, "8", "DEMO:", "LANDSBY", "VED", "SKOVSø"})},
        {"a full line with one blank more leaves out its last field", "1 B " + c + QString(" 0").repeated(11),
         " 1 B " + c.toUpper() + QString(" 0").repeated(10) + " ",
         withRestEmpty(QStringList({"1", "B", c.toUpper()}) + QStringList(10, "0"))},
        {"an empty description before filled fields", "1 \"\" 8 N 1 2 9600 J 6 21 PKT N 0 3",
         " 1 \"\"" + QString(38, u' ') + " 8 N 1 2  9600 J  6 21 PKT N 0  3",
         {"1", "", "8", "N", "1", "2", "9600", "J", "6", "21", "PKT", "N", "0", "3"}},
        {"an empty field among filled ones", "1 Felt \"\" N",
         " 1 FELT" + QString(36, u' ') + " \"\" N" + QString(23, u' '),
         withRestEmpty({"1", "FELT", "", "N"})},
    };
}

TEST_F(Zupo2Par, SaveWritesWhatReadsBackAlike)
{
    for (const SaveCase &k : saveCases()) {
        SCOPED_TRACE(k.what);
        ASSERT_LE(k.line.size(), 255);
        writeFile("zupo2.par", {k.line});
        ASSERT_EQ(read(), 0);
        const QByteArray written = platform::encodeWindows1252(k.written);
        write_zupo2_par_file();
        EXPECT_EQ(firstLine(), written);
        EXPECT_LE(written.size(), 255);
        ASSERT_EQ(read(), 0);
        EXPECT_EQ(fields(commPar[1]), k.after);
        write_zupo2_par_file();
        EXPECT_EQ(firstLine(), written);
    }
}

// A file in zupo2ParDir goes before the one in the project folder, but while it is missing both
// reader and writer use the project's file.
TEST_F(Zupo2Par, AlternativeFolder)
{
    const QString alt = path("alt") + "/";
    QDir().mkpath(alt);
    zupo2ParDir = alt;
    writeFile("zupo2.par", {"3 PROJEKT"});
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(commParFile, zupo2Path());
    write_zupo2_par_file();  // the writer falls back alike
    EXPECT_FALSE(QFileInfo::exists(alt + "zupo2.par"));

    writeBytes(alt + "zupo2.par", crlfLines({"4 FAELLES"}));
    EXPECT_EQ(read(), 0);
    // The first field is no index: the line beginning with 4 goes to channel 1 because it is the
    // first line.
    EXPECT_EQ(commPar[1].besk, "FAELLES");
    write_zupo2_par_file();
    EXPECT_EQ(commParFile, alt + "zupo2.par");
    EXPECT_TRUE(fileBytes(alt + "zupo2.par").startsWith(" 4 FAELLES"));
}

TEST_F(Zupo2Par, FailedSaveLeavesTheOldFile)
{
    writeFile("zupo2.par", {"1 GAMMEL"});
    const QByteArray old = fileBytes(zupo2Path());
    {
        // Ten default lines of 78 bytes with their line ends go well past 100, so the save cannot
        // complete. The limit holds while this object lives, hence the inner block.
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        expectMessage("Fejl ved filen: " + zupo2Path(), [] { write_zupo2_par_file(); });
    }
    EXPECT_EQ(fileBytes(zupo2Path()), old);
}

}  // namespace
