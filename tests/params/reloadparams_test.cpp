/*
 * Writes small project folders, points QelPrjDir at one of them, calls read_param_files() and
 * checks the globals it leaves behind. The files and QelPrjDir must be in place before the read,
 * since the reader takes no arguments. The fixture counts requests to end the program, so a failed
 * read shows as a count of one together with paramsRead being false.
 */
#include "params/reloadparams.h"

#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "projectfolder.h"
#include "support/testkeyring.h"

#include <QFileInfo>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

class ReloadParams : public qeltest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        platform::setSecretStore(&m_secrets);
        // A failed read asks for the program to end; counting the request instead lets the test
        // run on and check it.
        setProgramEndRequest([this] { ++m_endRequests; });
        QDir().mkpath(folderA());
        QDir().mkpath(folderB());
    }

    QString folderA() const { return path("A"); }
    QString folderB() const { return path("B"); }

    // A project whose files all differ from the defaults and from each other.
    void makeProject(const QString &folder, const QString &tag, int colorNumber)
    {
        writeBytes(folder + "/zupo.par",
                   crlfLines({" 2 " + tag, "127 " + folder + "/farver.tab"}));
        // All ten lines start with the same number, so only their position tells them apart: the
        // sixth becomes opgave, the seventh the journal line and the eighth the initials.
        writeBytes(folder + "/zupo.adm",
                   crlfLines({" 8  tekst " + tag, " 8  ", " 8  ", " 8  ", " 8  ", " 8  Opgave " + tag,
                              " 8  J" + tag, " 8  " + tag, " 8  ", " 8  "}));
        writeBytes(folder + "/tyx.par", crlfLines({" 18 " + tag, "  8 " + QString::number(colorNumber)}));
        writeBytes(folder + "/farver.tab", crlfLines({QString::number(colorNumber) + " $000000FF"}));
        // The list goes through the program's own writer, which takes it from the globals; wmsHigh
        // is the index of the last service, so 0 means one.
        wmsServices[0] = WMS_Type();
        wmsServices[0].Navn = "Kort " + tag;
        wmsHigh = 0;
        bool ok = false;
        write_wms_list(folder + "/tyxwms.par", ok);
        ASSERT_TRUE(ok);
        // Without this the service would still be in memory, and the tests could not tell whether
        // the read had fetched it.
        resetServiceLists();
    }

    qeltest::MemorySecretStore m_secrets;
    int m_endRequests = 0;
};

TEST_F(ReloadParams, ReloadOfAnotherProjectReplacesTheFirstProjectsValues)
{
    makeProject(folderA(), "UTM", 30);
    QelPrjDir = folderA();
    read_param_files();
    EXPECT_TRUE(paramsRead);
    EXPECT_EQ(systemName, "UTM");
    EXPECT_EQ(opgave, "Opgave UTM");
    EXPECT_EQ(admLines[admJournalLine], "JUTM");
    EXPECT_EQ(aktKode, "UTM");
    EXPECT_EQ(bgColorNr, 30);
    EXPECT_TRUE(colorTabOn);
    EXPECT_EQ(colorNr[1], 30);
    EXPECT_EQ(wmsHigh, 0);
    EXPECT_EQ(wmsServices[0].Navn, "Kort UTM");

    // The other project, given with a trailing separator.
    makeProject(folderB(), "DKTM1", 40);
    QelPrjDir = folderB() + "/";
    read_param_files();
    EXPECT_TRUE(paramsRead);
    // The separator must be gone, as parFile is checked with exactly one between folder and name.
    EXPECT_EQ(QelPrjDir, folderB());
    EXPECT_EQ(parFile, folderB() + "/tyx.par");
    EXPECT_EQ(systemName, "DKTM1");
    EXPECT_EQ(axisOrder, getAxisOrder("DKTM1"));
    EXPECT_EQ(opgave, "Opgave DKTM1");
    EXPECT_EQ(admLines[admInitialsLine], "DKTM1");
    EXPECT_EQ(aktKode, "DKTM1");
    EXPECT_EQ(bgColorNr, 40);
    EXPECT_EQ(colorNr[1], 40);
    EXPECT_EQ(wmsServices[0].Navn, "Kort DKTM1");
    EXPECT_EQ(m_endRequests, 0);
}

TEST_F(ReloadParams, FilesTheOtherProjectLacksGiveDefaultsNotThePreviousValues)
{
    makeProject(folderA(), "UTM", 30);
    QelPrjDir = folderA();
    read_param_files();
    ASSERT_TRUE(paramsRead);

    // B has only the two files a project must have.
    writeBytes(folderB() + "/zupo.par", QByteArray());
    writeBytes(folderB() + "/zupo.adm", crlfLines({" 8  B"}));
    QelPrjDir = folderB();
    read_param_files();
    EXPECT_TRUE(paramsRead);
    EXPECT_EQ(systemName, "LOK");
    EXPECT_EQ(aktKode, "100");
    EXPECT_EQ(bgColorNr, 0);
    EXPECT_FALSE(colorTabOn);
    EXPECT_EQ(numColor, 0);
    EXPECT_EQ(wmsHigh, -1);
    EXPECT_FALSE(wmsListLoaded);
    // Neither a tyx.par nor anything else is written by the reload.
    EXPECT_EQ(QDir(folderB()).entryList(QDir::Files), QStringList({"zupo.adm", "zupo.par"}));
}

TEST_F(ReloadParams, UnreadableZupoParEndsTheProgramAndNothingIsWritten)
{
    // The line starts with x where an entry number belongs, which makes the whole file count as
    // unreadable.
    writeBytes(folderB() + "/zupo.par", crlfLines({"x 400 GON"}));
    writeBytes(folderB() + "/zupo.adm", crlfLines({" 8  B"}));
    writeBytes(folderB() + "/tyx.par", crlfLines({"x"}));
    const QByteArray tyxBefore = fileBytes(folderB() + "/tyx.par");
    paramsRead = true;  // as after an earlier project
    opgave = "tidligere";
    QelPrjDir = folderB();
    expectMessage("Filen " + folderB() + "/zupo.par kan ikke åbnes !", [] { read_param_files(); });
    EXPECT_EQ(m_endRequests, 1);
    EXPECT_FALSE(paramsRead);
    EXPECT_EQ(opgave, "tidligere");  // zupo.adm was not read
    EXPECT_EQ(fileBytes(folderB() + "/tyx.par"), tyxBefore);
    EXPECT_EQ(fileBytes(folderB() + "/zupo.par"), crlfLines({"x 400 GON"}));
}

TEST_F(ReloadParams, MissingZupoAdmEndsTheProgram)
{
    // An empty zupo.par is accepted, so the missing zupo.adm is the only thing that can stop this
    // read.
    writeBytes(folderB() + "/zupo.par", QByteArray());
    writeBytes(folderB() + "/tyx.par", crlfLines({"18 555"}));
    QelPrjDir = folderB();
    expectMessage("Filen " + folderB() + "/zupo.adm kan ikke åbnes !", [] { read_param_files(); });
    EXPECT_EQ(m_endRequests, 1);
    EXPECT_FALSE(paramsRead);
    EXPECT_EQ(aktKode, "100");  // tyx.par was not read
    EXPECT_FALSE(QFileInfo::exists(folderB() + "/zupo.adm"));
}

TEST_F(ReloadParams, DamagedTyxParIsRewrittenWith67LinesKeepingItsGoodEntries)
{
    writeBytes(folderB() + "/zupo.par", QByteArray());
    writeBytes(folderB() + "/zupo.adm", crlfLines({" 8  B"}));
    // Entries are found by the number they start with, not by their position: 18 stands on the
    // second line here and moves to the eighteenth on rewriting.
    writeBytes(folderB() + "/tyx.par", crlfLines({"x", "18 4711", "5 0"}));
    QelPrjDir = folderB();
    read_param_files();  // silently
    EXPECT_TRUE(paramsRead);
    EXPECT_EQ(aktKode, "4711");
    EXPECT_FALSE(gridShow);
    const QList<QByteArray> lines = fileBytes(folderB() + "/tyx.par").split('\n');
    ASSERT_EQ(lines.size(), 68);  // 67 lines and the end
    // Index n - 1 holds entry n, its number padded to three characters; the \r stays because the
    // split is at \n alone.
    EXPECT_EQ(lines[4], "  5 0\r");
    EXPECT_EQ(lines[17], " 18 4711\r");
    // Entry 1 had no usable line in the damaged file, so it comes out with its default.
    EXPECT_EQ(lines[0], "  1 J\r");
}

}  // namespace
