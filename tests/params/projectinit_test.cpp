/*
 * Runs initialiseFolder and initialiseProjectFolder on temporary folders and compares the copied
 * parameter files with their source byte for byte. The fixture fills the program folder with files
 * tagged P and makes a third folder the project folder, so a case can see whether a call moved
 * QelPrjDir to the target or left it alone. Answers to the windows are queued in ScriptedDialogs
 * before the call that opens them. The parameter tables and QelPrjDir are globals shared with the
 * code under test, so a helper that changes them for its own use has to put them back.
 */
#include "params/projectinit.h"

#include "core/confirmwindows.h"
#include "params/qelinitparform.h"
#include "startupfolders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::resetParameterFiles;
using qeltest::ScriptedDialogs;
using qeltest::writeBytes;

// A full copy must bring all of these and a refusal must leave none of them in the target.
const QStringList paramFiles = {"zupo.par", "zupo.adm", "tyx.par", "zupo2.par", "zupo3.par"};

// Answers the confirmation window; checks its question.
void answerAccept(ScriptedDialogs &dialogs, const QString &question, bool yes)
{
    // Captured by value, because the handler runs after this function has returned. The cast to a
    // reference throws if some other window opens, so a wrong window cannot pass as the
    // confirmation.
    dialogs.onModal([question, yes](QDialog &dialog) {
        auto &window = dynamic_cast<TacceptForm &>(dialog);
        EXPECT_EQ(window.Edit2->text(), question);
        (yes ? window.JaButton : window.NejButton)->click();
        // The result comes from the click on the button, so the button's own wiring is tested as
        // well.
        return window.result();
    });
}

class FolderInit : public qeltest::StartupFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the folders used below come from the base class.
        StartupFolderTest::SetUp();
        writeParams(programFolder(), QStringLiteral("P"));
        m_target = folder(QStringLiteral("ny opgave"));
        m_previous = folder(QStringLiteral("forrige"));
        // Neither the source nor the target, so "moved to the target" and "left unchanged" give
        // different values.
        QelPrjDir = m_previous;
    }

    // A folder's parameter files with values of their own, as the program
    // writes them (a read and a write give the same bytes again).
    void writeParams(const QString &dir, const QString &tag, const QString &tyxParFolder = QString())
    {
        // The read and write functions take no folder; they work on QelPrjDir, which is therefore
        // switched here and restored at the end.
        const QString saved = QelPrjDir;
        QelPrjDir = dir;
        resetParameterFiles();
        // tyx.par is kept in another folder only when it is there.
        if (!tyxParFolder.isEmpty())
            writeBytes(tyxParFolder + "tyx.par", "");
        // With the tag "B" entry 2 becomes "SYSB" and aktKode "KODEB"; the cases look for such
        // values to tell which folder was copied.
        zupoPar[2].value = QStringLiteral("SYS") + tag;
        zupoPar[230].value = tyxParFolder;
        paramsToGlobals();
        admLines[admTaskLine] = QStringLiteral("Opgave ") + tag;
        aktKode = QStringLiteral("KODE") + tag;
        commPar[1].besk = QStringLiteral("Kanal ") + tag;
        supMenu[1] = {QStringLiteral("Menu ") + tag, QStringLiteral("prog") + tag};
        writeAll();
        // Empty entries get their defaults at the first reading, and those
        // lose their blanks at the next.
        for (int round = 0; round < 2; ++round) {
            // Two rounds bring the files to the point where reading and writing no longer change
            // them. Without that the byte comparison in expectCopied would fail on defaults and
            // blanks.
            resetParameterFiles();
            int err = 0;
            // zupo.par is read before tyx.par because its entry 230 names the folder where tyx.par
            // may be kept.
            read_zupo_par_file(err);
            read_tyx_par_file(err);
            read_zupo2_par_file(err);
            read_zupo3_par_file(err);
            read_zupo_adm_file(err);
            writeAll();
        }
        // Clears the tagged values from memory, so that a case finding them later knows they were
        // read from files.
        resetParameterFiles();
        QelPrjDir = saved;
    }
    // The caller must have set QelPrjDir. With entry 230 filled in, tyx.par goes to that folder
    // instead.
    static void writeAll()
    {
        write_zupo_par_file();
        write_tyx_par_file();
        write_zupo2_par_file();
        write_zupo3_par_file();
        write_zupo_adm_file();
    }

    // The target holds the source's files, but for entry 51 of zupo.par,
    // which names the target itself.
    void expectCopied(const QString &source, const QString &target, const QStringList &names = paramFiles)
    {
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            const QByteArray expected = fileBytes(source + QLatin1Char('/') + name);
            // Without this, two empty results would compare as equal and a file missing on both
            // sides would pass.
            ASSERT_FALSE(expected.isEmpty());
            const QByteArray written = fileBytes(target + QLatin1Char('/') + name);
            if (name != QStringLiteral("zupo.par")) {
                EXPECT_EQ(written, expected);
                continue;
            }
            // Splitting at the line feed leaves the carriage return on each line, so the replaced
            // line needs one too. For the target /tmp/x/ny opgave the line becomes "51 /tmp/x/ny
            // opgave/" and a carriage return.
            QList<QByteArray> lines = expected.split('\n');
            for (QByteArray &line : lines)
                if (line.startsWith("51 "))
                    line = "51 " + QFile::encodeName(target) + "/\r";
            EXPECT_EQ(written, lines.join('\n'));
        }
    }
    void expectNothingWritten(const QString &dir)
    {
        for (const QString &name : paramFiles)
            EXPECT_FALSE(QFile::exists(dir + QLatin1Char('/') + name)) << name.toStdString();
    }
    // The template list belongs to the program folder, not to the folder being initialised.
    void writeQelInit(const QStringList &lines) { writeBytes(programFolder() + "/qelinit.par", crlfLines(lines)); }

    QString m_target;
    QString m_previous;
};

TEST_F(FolderInit, WithoutTemplatesTheProgramFolderIsCopied)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);  // qelinit.par is missing
    answerAccept(dialogs, "Kopiér parametre fra: " + programFolder() + "?", true);
    EXPECT_TRUE(initialiseFolder(m_target));
    // Fails if a queued answer was not used, which proves that both the message and the question
    // appeared.
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + programFolder() + "/qelinit.par kan ikke åbnes !");
    expectCopied(programFolder(), m_target);
    EXPECT_EQ(QelPrjDir, m_target);
    // Set-up left the tables reset, so these globals show that the copied files were also read in.
    // Entry 51 supplies the folder with its closing slash.
    EXPECT_EQ(fileDirs[0], m_target + "/");
    EXPECT_EQ(systemName, "SYSP");
    EXPECT_EQ(opgave, "Opgave P");
}

TEST_F(FolderInit, ChosenTemplateIsCopied)
{
    const QString templateA = folder("maler/a");
    const QString templateB = folder("maler/b");
    writeParams(templateB, "B");
    // The first line is a header and gives no template. Quotes hold a field with blanks together.
    writeQelInit({"Kort Lang Sti", "skel \"Skel og matr\" \"" + templateA + "\"",
                  "land \"Landinspektør opgave\" \"" + templateB + "\""});
    ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog &dialog) {
        auto &form = dynamic_cast<TqelInitParF &>(dialog);
        EXPECT_EQ(form.windowTitle(), "Initialisér Qel-mappe");
        EXPECT_EQ(form.TargetEdit->text(), m_target + "/");
        EXPECT_EQ(form.TypeCombo->count(), 2);
        EXPECT_EQ(form.TypeCombo->itemText(0), "SKEL");
        EXPECT_EQ(form.LangEdit->text(), "SKEL OG MATR");
        EXPECT_EQ(form.SourceEdit->text(), templateA);
        // A new choice must refresh both the long name and the source folder. The long name is
        // raised to capitals except for the ø, while the folder keeps its case.
        form.TypeCombo->setCurrentIndex(1);
        EXPECT_EQ(form.LangEdit->text(), "LANDINSPEKTøR OPGAVE");
        EXPECT_EQ(form.SourceEdit->text(), templateB);
        form.OKBtn->click();
        return form.result();
    });
    answerAccept(dialogs, "Kopiér parametre fra: " + templateB + "?", true);
    // Passed with a closing slash here and without one in the case above; QelPrjDir ends up
    // without it both times.
    EXPECT_TRUE(initialiseFolder(m_target + "/"));
    EXPECT_TRUE(dialogs.allAnswered());
    expectCopied(templateB, m_target);
    EXPECT_EQ(QelPrjDir, m_target);
    EXPECT_EQ(aktKode, "KODEB");
}

// One way of ending without a copy. An empty errorMessage means that the error window must have
// shown nothing.
struct Refusal {
    const char *name;
    QStringList qelinit;  // empty: no qelinit.par
    bool targetIsProgram;
    int templateAnswer;   // -1 no chooser, 0 cancel, 1 OK
    int acceptAnswer;     // -1 no question, 0 Nej
    QString errorMessage; // "$" the temporary folder
};

TEST_F(FolderInit, RefusalsCopyNothingAndKeepTheProjectFolder)
{
    // A file with only a header counts as one template with empty fields, which is why that case
    // expects a message with an empty folder name between the line breaks.
    const std::vector<Refusal> cases = {
        {"the program folder itself", {}, true, -1, -1, "Qel Program-mappen kan ikke initialiseres"},
        {"template folder missing", {"hdr", "a b \"$/findes-ikke\""}, false, 1, -1, "Mappen \r\n$/findes-ikke\r\n findes ikke."},
        {"only the header: one empty template", {"hdr"}, false, 1, -1, "Mappen \r\n\r\n findes ikke."},
        {"template chooser cancelled", {"hdr", "a b \"$/maler\""}, false, 0, -1, ""},
        {"copy not confirmed", {"hdr", "a b \"$/maler\""}, false, 1, 0, ""},
    };
    const QString root = QDir::cleanPath(m_dir.path());
    folder("maler");
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages would otherwise add up, and a case would be compared with those of the case
        // before it.
        resetErrorWindow();
        QFile::remove(programFolder() + "/qelinit.par");
        // replaceInStrings changes the list it is called on, so it works on a copy and the case
        // keeps its "$".
        if (!c.qelinit.isEmpty())
            writeQelInit(QStringList(c.qelinit).replaceInStrings("$", root));
        ScriptedDialogs dialogs;
        if (c.qelinit.isEmpty() && !c.targetIsProgram)
            dialogs.answerMessage(QMessageBox::Ok);
        // Returns the dialog code without touching the form, so the choice stays on the template
        // selected at the start.
        if (c.templateAnswer >= 0)
            dialogs.onModal([&c](QDialog &) { return c.templateAnswer == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected); });
        if (c.acceptAnswer >= 0)
            answerAccept(dialogs, "Kopiér parametre fra: " + root + "/maler?", false);
        const QString target = c.targetIsProgram ? QelProgramDir : m_target;
        EXPECT_FALSE(initialiseFolder(target));
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(QelPrjDir, m_previous);
        EXPECT_EQ(errWinShownMessages(), c.errorMessage.isEmpty() ? QStringList() : QStringList{QString(c.errorMessage).replace("$", root)});
        expectNothingWritten(m_target);
    }
    // The program folder's files are as they were.
    QelPrjDir = programFolder();
    // Reads the source back into the tables; entry 2 would differ if one of the refused calls had
    // written to the program folder.
    int err = 0;
    read_zupo_par_file(err);
    EXPECT_EQ(zupoPar[2].value, "SYSP");
}

// initialiseProjectFolder takes no argument and works on QelPrjDir, so here the target is the
// project folder from the start.
class ProjectFolderInit : public FolderInit {
protected:
    void SetUp() override
    {
        FolderInit::SetUp();
        QelPrjDir = m_target;
    }
};

TEST_F(ProjectFolderInit, EmptyFolderIsInitialisedWithoutAQuestion)
{
    // No answers are queued, because an empty folder has nothing to overwrite.
    EXPECT_TRUE(initialiseProjectFolder());
    expectCopied(programFolder(), m_target);
    EXPECT_EQ(QelPrjDir, m_target);
    EXPECT_EQ(zupoPar[51].value, m_target + "/");
}

TEST_F(ProjectFolderInit, ExistingParameterFilesAreOverwrittenOnlyAfterTheQuestion)
{
    // Any one of the files counts, not only the pair zupo.par and zupo.adm.
    for (const QString &present : {QStringLiteral("zupo.par"), QStringLiteral("tyx.par")}) {
        SCOPED_TRACE(present.toStdString());
        // The first round ends with a full copy in the target. Clearing it leaves the second round
        // with just the one file it is about.
        for (const QString &name : paramFiles)
            QFile::remove(m_target + "/" + name);
        writeBytes(m_target + "/" + present, "mine\r\n");
        {
            // A scope of its own, so that these scripted answers are gone before the next set is
            // made.
            ScriptedDialogs dialogs;
            answerAccept(dialogs, "Skal eksisterende parameterfiler overskrives ?", false);
            EXPECT_FALSE(initialiseProjectFolder());
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(fileBytes(m_target + "/" + present), QByteArray("mine\r\n"));
        EXPECT_EQ(QelPrjDir, m_target);
        ScriptedDialogs dialogs;
        answerAccept(dialogs, "Skal eksisterende parameterfiler overskrives ?", true);
        EXPECT_TRUE(initialiseProjectFolder());
        expectCopied(programFolder(), m_target);
    }
}

TEST_F(ProjectFolderInit, FileWithAnAlternativeFolderIsLeftThere)
{
    const QString shared = folder("fælles");
    writeParams(programFolder(), "P", shared + "/");
    // Confirms that the preparation followed entry 230; otherwise the checks below would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(shared + "/tyx.par"));
    const QByteArray sharedTyx = fileBytes(shared + "/tyx.par");
    EXPECT_TRUE(initialiseProjectFolder());
    EXPECT_FALSE(QFile::exists(m_target + "/tyx.par"));
    EXPECT_EQ(fileBytes(shared + "/tyx.par"), sharedTyx);
    // Only entry 51 may differ in zupo.par, so the copy still carries entry 230 and points to the
    // shared folder.
    expectCopied(programFolder(), m_target, {"zupo.par", "zupo.adm", "zupo2.par", "zupo3.par"});
    EXPECT_EQ(aktKode, "KODEP");
}

}  // namespace
