/*
 * Checks how qelinit.par is read into initLines and numInitLines. The first line is a header,
 * templates are numbered from 1 and at most 100 are kept. Each case writes the file, or leaves it
 * out, and then calls read(), which returns 0 for a file that was read and 1 for one that cannot
 * be opened.
 */
#include "params/qelinitpar.h"

#include "projectfolder.h"

namespace {

using qeltest::writeBytes;

class QelInitPar : public qeltest::ProjectFolderTest {
protected:
    QString initPath() const { return path(QStringLiteral("qelinit.par")); }
    int read()
    {
        // Starts at a value that no case expects, so a reader that never sets it is noticed.
        int err = -1;
        read_qelinit_par_file(err);
        return err;
    }
};

TEST_F(QelInitPar, TemplatesAfterTheHeader)
{
    // Blanks and commas both separate fields.
    writeFile("qelinit.par", {"Kort Lang Sti", "vej \"Vejprojekter i kommunen\" /opt/qel/Skabeloner/Vej/",
                              "skel,Skelsager,/opt/qel/skel/"});
    EXPECT_EQ(read(), 0);
    ASSERT_EQ(numInitLines, 2);
    EXPECT_EQ(initLines[1].kort, "VEJ");
    EXPECT_EQ(initLines[1].lang, "VEJPROJEKTER I KOMMUNEN");
    EXPECT_EQ(initLines[1].sti, "/opt/qel/Skabeloner/Vej/");  // folder names keep their case
    EXPECT_EQ(initLines[2].kort, "SKEL");
    EXPECT_EQ(initLines[2].sti, "/opt/qel/skel/");
    EXPECT_EQ(initParFile, initPath());
}

TEST_F(QelInitPar, HowManyTemplates)
{
    const struct {
        int templateLines;
        int expected;
    } cases[] = {{0, 1}, {1, 1}, {100, 100}, {150, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateLines);
        QStringList lines = {"Header"};
        for (int i = 1; i <= c.templateLines; ++i)
            lines << QStringLiteral("k%1 l%1 /s%1").arg(i);
        writeFile("qelinit.par", lines);
        EXPECT_EQ(read(), 0);
        EXPECT_EQ(numInitLines, c.expected);
        if (c.templateLines == 0) {
            // Only the header: one template with empty fields.
            EXPECT_EQ(initLines[1].kort, "");
            EXPECT_EQ(initLines[1].lang, "");
            EXPECT_EQ(initLines[1].sti, "");
        } else {
            // For 150 lines this is "/s100": the first hundred are kept and the rest dropped.
            EXPECT_EQ(initLines[c.expected].sti, QStringLiteral("/s%1").arg(c.expected));
        }
    }
}

TEST_F(QelInitPar, MissingFileReports)
{
    expectMessage("Filen " + initPath() + " kan ikke åbnes !", [this] { EXPECT_EQ(read(), 1); });
    EXPECT_EQ(numInitLines, 0);
}

}  // namespace
