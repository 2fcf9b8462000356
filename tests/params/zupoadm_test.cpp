#include "params/zupoadm.h"

#include "projectfolder.h"

#include <cerrno>
#include <cstring>
#include <QFileInfo>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

class ZupoAdm : public qeltest::ProjectFolderTest {
protected:
    QString admPath() const { return path(QStringLiteral("zupo.adm")); }
    int read()
    {
        int err = -1;
        read_zupo_adm_file(err);
        return err;
    }
};

// Element 0 is admLines[1], so the sixth text, Opmåling Nord, is the one opgave takes over.
const QStringList tenLines = {
    " 8  Vejprojekt Nord", " 8  Etape 2", " 8  ", " 8  Bemærk: kote i DVR90", " 8  Linje fem",
    " 8  Opmåling Nord",   " 8  J.nr. 2025-117", " 8  ABC", " 8  ni", " 8  ti",
};

TEST_F(ZupoAdm, TenLinesAreReadAndWrittenBackUnchanged)
{
    writeFile("zupo.adm", tenLines);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(admLines[1], "Vejprojekt Nord");
    EXPECT_EQ(admLines[3], "");
    EXPECT_EQ(admLines[4], "Bemærk: kote i DVR90");
    EXPECT_EQ(admLines[admTaskLine], "Opmåling Nord");
    EXPECT_EQ(admLines[admJournalLine], "J.nr. 2025-117");
    EXPECT_EQ(admLines[admInitialsLine], "ABC");
    EXPECT_EQ(admLines[10], "ti");
    EXPECT_EQ(opgave, "Opmåling Nord");
    EXPECT_EQ(admFile, admPath());

    write_zupo_adm_file();
    EXPECT_EQ(fileBytes(admPath()), crlfLines(tenLines));
    EXPECT_TRUE(fileBytes(admPath()).contains("Opm\xe5ling"));  // Windows-1252
}

TEST_F(ZupoAdm, MissingFileReportsAndEmptyLinesRoundTrip)
{
    expectMessage("Filen " + admPath() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    write_zupo_adm_file();
    EXPECT_EQ(fileBytes(admPath()), crlfLines(QStringList(numAdmLines, " 8  ")));
    EXPECT_EQ(read(), 0);
    for (int i = 1; i <= numAdmLines; ++i)
        EXPECT_EQ(admLines[i], "");
}

TEST_F(ZupoAdm, ValuesAreTrimmedAndTheRecordTypeIsSkippedWhateverItIs)
{
    // Blanks are trimmed but a TAB is not, so the last text keeps its TAB. The blank line uses up
    // no entry, which makes "to" the second text.
    writeFile("zupo.adm", {"8    Projekt   ", "", "12 to", "\t-3\tmed tab"});
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(admLines[1], "Projekt");
    EXPECT_EQ(admLines[2], "to");  // the blank line is skipped
    EXPECT_EQ(admLines[3], "\tmed tab");
    admLines[1] = "  mellemrum  ";
    write_zupo_adm_file();
    EXPECT_TRUE(fileBytes(admPath()).startsWith(" 8  mellemrum\r\n"));
}

TEST_F(ZupoAdm, ShortFileChangesOnlyItsLines)
{
    for (int i = 1; i <= numAdmLines; ++i)
        admLines[i] = QStringLiteral("gammel %1").arg(i);
    writeFile("zupo.adm", {" 8  a", " 8  b", " 8  c"});
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(admLines[1], "a");
    EXPECT_EQ(admLines[3], "c");
    EXPECT_EQ(admLines[4], "gammel 4");
    EXPECT_EQ(opgave, "gammel 6");  // the current line 6
}

TEST_F(ZupoAdm, AtMostTenLinesAreRead)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral(" 8  linje %1").arg(i);
    writeFile("zupo.adm", lines);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(admLines[10], "linje 10");
    write_zupo_adm_file();
    EXPECT_EQ(fileBytes(admPath()), crlfLines(lines.mid(0, 10)));
}

TEST_F(ZupoAdm, LineWithoutANumberStopsTheReading)
{
    // The file has six lines, enough to reach the one opgave comes from; since the second stops
    // the reading, opgave keeps its old value.
    opgave = "før";
    writeFile("zupo.adm", {" 8  a", "tekst uden type", " 8  c", " 8  d", " 8  e", " 8  f"});
    expectMessage("Filen " + admPath() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    EXPECT_EQ(admLines[1], "a");
    EXPECT_EQ(admLines[2], "");
    EXPECT_EQ(opgave, "før");
}

TEST_F(ZupoAdm, FailedSaveLeavesTheOldFile)
{
    writeFile("zupo.adm", tenLines);
    EXPECT_EQ(read(), 0);
    // Longer than the limit of 100 bytes by itself, so the save cannot succeed and the file must
    // keep its ten lines.
    admLines[1] = QString(200, QLatin1Char('x'));
    {
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        expectMessage("Filen " + admPath() + " kan ikke gemmes: " +
                          QString::fromLocal8Bit(std::strerror(EFBIG)), [] { write_zupo_adm_file(); });
    }
    EXPECT_EQ(fileBytes(admPath()), crlfLines(tenLines));
}

}  // namespace
