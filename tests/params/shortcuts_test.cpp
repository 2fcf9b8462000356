/*
 * Checks how a project's desktop shortcut is built, from single strings up to the saved file.
 * Table tests cover the quoting of Exec arguments, the escaping of string values and the forming
 * of paths and file names. The ProjectShortcut tests then save real entries below a temporary
 * folder. They depend on globals: SetUp sets the program and desktop folders, and a test must set
 * QelPrjDir before it calls saveProjectShortcut(). Failures are read back from
 * errWinShownMessages().
 */
#include "params/shortcuts.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "support/baselayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An empty argument becomes "" so that it is not lost. Inside quotes a double quote, dollar sign,
// backquote or backslash gets a backslash; a percent sign is doubled with or without quotes, as it
// otherwise starts a field code.
TEST(DesktopEntry, ExecArgumentsAreQuotedWhereNeeded)
{
    const struct {
        QString argument;
        QString quoted;
    } cases[] = {
        {"/data/proj/a.pkt", "/data/proj/a.pkt"},
        {"", "\"\""},
        {"/data/mit projekt", "\"/data/mit projekt\""},
        {"Mit \"Projekt\"", "\"Mit \\\"Projekt\\\"\""},
        {"a$b`c`", "\"a\\$b\\`c\\`\""},
        {"C:\\data", "\"C:\\\\data\""},
        {"it's", "\"it's\""},
        {"a;b|c&d", "\"a;b|c&d\""},
        {"100%", "100%%"},
        {"100 %", "\"100 %%\""},
        {"æblegård", "æblegård"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktopExecArgument(c.argument), c.quoted) << c.argument.toStdString();
}

// Only a blank at the start becomes \s, as a reader would drop it there; the blank inside "Qel
// Projekt" stays.
TEST(DesktopEntry, StringValuesAreEscaped)
{
    const struct {
        QString value;
        QString escaped;
    } cases[] = {
        {"Qel Projekt", "Qel Projekt"},
        {"a\\b", "a\\\\b"},
        {"line\nbreak\ttab\rcr", "line\\nbreak\\ttab\\rcr"},
        {" leading", "\\sleading"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktopStringValue(c.value), c.escaped) << c.value.toStdString();
}

TEST(DesktopEntry, ShortcutPathAndFileName)
{
    // One object serves all cases, so each setter must replace the earlier value. The slash is
    // added only where it is lacking. The suffix is compared without regard to case, and ".LNK" is
    // not taken for one.
    TWinShortcut shortcut;
    shortcut.setShortcutPath(QStringLiteral("/home/k/Skrivebord"));
    EXPECT_EQ(shortcut.ShortcutPath(), QStringLiteral("/home/k/Skrivebord/"));
    shortcut.setShortcutPath(QStringLiteral("/home/k/Desktop/"));
    EXPECT_EQ(shortcut.ShortcutPath(), QStringLiteral("/home/k/Desktop/"));

    const struct {
        QString name;
        QString stored;
    } names[] = {
        {"PROJ", "PROJ.desktop"},
        {"PROJ.desktop", "PROJ.desktop"},
        {"PROJ.DESKTOP", "PROJ.DESKTOP"},
        {"PROJ.LNK", "PROJ.LNK.desktop"},
    };
    for (const auto &n : names) {
        shortcut.setShortcutFileName(n.name);
        EXPECT_EQ(shortcut.ShortcutFileName(), n.stored);
    }
}

// The name is the last folder in capitals, Danish letters included, however many slashes follow
// it. The root has no name, which leaves only the suffix.
TEST(DesktopEntry, ProjectShortcutFileName)
{
    const struct {
        QString folder;
        QString name;
    } cases[] = {
        {"/data/Proj", "PROJ.desktop"},
        {"/data/æblegård/", "ÆBLEGÅRD.desktop"},
        {"/data/mit \"projekt\" 2//", "MIT \"PROJEKT\" 2.desktop"},
        {"/", ".desktop"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(projectShortcutFileName(c.folder), c.name) << c.folder.toStdString();
}

class ProjectShortcut : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QelProgramDir = QStringLiteral("/opt/qel/");
        // This folder is not created here, so saving has to make it.
        setDesktopFolder(m_dir.filePath(QStringLiteral("Skrivebord")));
        // Ten minutes, far longer than a test runs, so no error window closes by itself meanwhile.
        errWinCloseDelayMs = 600000;
    }
    static QString contents(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
        // one.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(ProjectShortcut, FolderWithBlanksAndQuotesStartsTyxmainWithTwoArguments)
{
    QelPrjDir = QStringLiteral("/data/Mit \"Projekt\" $1");
    ASSERT_TRUE(saveProjectShortcut(QStringLiteral("/data/Mit \"Projekt\" $1/skel 1.pkt")));

    const QString file = m_dir.filePath(QStringLiteral("Skrivebord/MIT \"PROJEKT\" $1.desktop"));
    // Exec is escaped twice, first as an argument and then as a string value: $1 becomes \$1 and
    // then \\$1. Name and Path get only the second step, so their quotes stay bare.
    EXPECT_EQ(contents(file), QStringLiteral("[Desktop Entry]\n"
                                             "Version=1.0\n"
                                             "Type=Application\n"
                                             "Name=MIT \"PROJEKT\" $1\n"
                                             "Comment=Qel Projekt\n"
                                             "Exec=/opt/qel/tyxmain \"/data/Mit \\\\\"Projekt\\\\\" \\\\$1\" "
                                             "\"/data/Mit \\\\\"Projekt\\\\\" \\\\$1/skel 1.pkt\"\n"
                                             "Path=/data/Mit \"Projekt\" $1\n"
                                             "Terminal=false\n"));
    // Many desktops start an entry only when its file is executable.
    EXPECT_TRUE(QFile::permissions(file).testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(ProjectShortcut, ReplacesAnEarlierShortcutOfTheProject)
{
    QelPrjDir = QStringLiteral("/data/proj");
    ASSERT_TRUE(saveProjectShortcut(QStringLiteral("/data/proj/a.pkt")));
    ASSERT_TRUE(saveProjectShortcut(QStringLiteral("/data/proj/b.pkt")));
    const QString text = contents(m_dir.filePath(QStringLiteral("Skrivebord/PROJ.desktop")));
    // The line end belongs to the text looked for, so nothing may follow the second argument.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=/opt/qel/tyxmain /data/proj /data/proj/b.pkt\n")))
        << text.toStdString();
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("Skrivebord"))).entryList(QDir::Files), QStringList{"PROJ.desktop"});
}

TEST_F(ProjectShortcut, ShortcutThatCannotBeWrittenIsReported)
{
    // An ordinary file in the folder's place makes saving fail even for root, whom missing write
    // permission would not stop.
    const QString blocked = m_dir.filePath(QStringLiteral("file"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDesktopFolder(blocked);  // a file where the folder should be
    QelPrjDir = QStringLiteral("/data/proj");

    EXPECT_FALSE(saveProjectShortcut(QStringLiteral("/data/proj/a.pkt")));
    // The file and the system's reason.
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages()[0].startsWith("Filen " + blocked + "/PROJ.desktop kan ikke gemmes: "))
        << errWinShownMessages()[0].toStdString();
    // The reason's wording depends on the system and its language, so only its presence is
    // checked.
    EXPECT_GT(errWinShownMessages()[0].size(), ("Filen " + blocked + "/PROJ.desktop kan ikke gemmes: ").size());
}

}  // namespace
