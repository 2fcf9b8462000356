/*
 * Starts real child programs through platform::ProcessRunner and platform::startDetached and
 * checks what comes back: exit codes, error texts, working folders and arguments. What a child saw
 * is learnt from files it writes into a temporary folder, read back once it has ended or, when
 * detached, once the file appears. Most script cases go through runScript, which starts, waits and
 * gives the exit code. Command line splitting is checked as a plain text function, and the opening
 * of files and links through a handler that records the URLs it is given.
 */
#include "platform/process.h"

#include "support/platformlayer.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Long enough that a healthy run never reaches it.

const QString shell = QStringLiteral("/bin/sh");

// Gives a marker text with the path when the file can't be opened, so that a comparison fails with
// the reason in its message instead of looking like an empty file.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

// Runs a shell script given as one argument (the script itself is ours and
// fixed; what it works on comes as further arguments).
int runScript(const QString &script, const QStringList &arguments = {}, const QString &workingDir = {})
{
    platform::ProcessRunner runner;
    // With "-c" the shell takes the word after the script as $0, so the extra "sh" fills that
    // place and the caller's arguments begin at $1.
    if (!runner.start(shell, QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + arguments,
                      workingDir)) {
        ADD_FAILURE() << runner.errorText().toStdString();
        // -2 differs from the exit codes 0 to 255 and from the runner's own -1, so a caller's
        // comparison fails as well and shows that nothing was started.
        return -2;
    }
    EXPECT_TRUE(runner.waitForFinished(qeltest::generousMs));
    return runner.exitCode();
}

TEST(SplitCommandLine, RespectsQuotes)
{
    // Quotes inside a word only protect its blanks: pre"fix suf"fix stays one argument, "prefix
    // suffix". Three quotes in a row within a quoted part yield one quote mark, and of the four
    // that end the last line one is kept, giving say "hi". Runs of blanks make no empty arguments,
    // and an empty line gives an empty list.
    const struct {
        QString line;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"edit", {"edit"}},
        {"  edit   -n  file.txt ", {"edit", "-n", "file.txt"}},
        {"\"/opt/my editor/edit\" \"a b.txt\"", {"/opt/my editor/edit", "a b.txt"}},
        {"edit pre\"fix suf\"fix", {"edit", "prefix suffix"}},
        {"edit \"say \"\"\"hi\"\"\"\"", {"edit", "say \"hi\""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::splitCommandLine(c.line), c.expected) << c.line.toStdString();
}

TEST(ProcessRunner, ReportsExitCode)
{
    // 255 is the largest code a Unix child can return. It must arrive as 255 and not as -1, which
    // the runner gives where there is no exit code.
    const struct {
        QString program;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"/bin/true", {}, 0},
        {"/bin/false", {}, 1},
        {shell, {"-c", "exit 7"}, 7},
        {shell, {"-c", "exit 255"}, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.program + ' ' + c.arguments.join(' ')).toStdString());
        platform::ProcessRunner runner;
        ASSERT_TRUE(runner.start(c.program, c.arguments)) << runner.errorText().toStdString();
        EXPECT_TRUE(runner.waitForFinished(qeltest::generousMs));
        EXPECT_FALSE(runner.isRunning());
        EXPECT_FALSE(runner.crashed());
        EXPECT_EQ(runner.exitCode(), c.exitCode);
    }
}

TEST(ProcessRunner, ChildRunsInWorkingFolderAndOursStays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ourFolder = QDir::currentPath();

    EXPECT_EQ(runScript(QStringLiteral("pwd > pwd.txt"), {}, folder.path()), 0);

    EXPECT_EQ(QDir::currentPath(), ourFolder);
    // pwd ends its line with a newline, which trimmed() takes off before the text is used as a
    // path.
    const QString childFolder = readFile(folder.filePath(QStringLiteral("pwd.txt"))).trimmed();
    // Canonical paths are compared because the shell may name the folder with symbolic links
    // resolved, where the temporary folder's path still holds them.
    EXPECT_EQ(QFileInfo(childFolder).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
}

TEST(ProcessRunner, ArgumentArrivesUnchangedAndUninterpreted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This file comes into being only if a shell runs the text of an argument as a command. One
    // check after the loop covers all the arguments.
    const QString marker = folder.filePath(QStringLiteral("injected"));
    const QString arguments[] = {
        QStringLiteral("with blanks  and \"double\" and 'single' quotes"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("x; touch %1").arg(marker),
        QStringLiteral("$(touch %1)`touch %1`").arg(marker),
        QStringLiteral("tab\there * ? [a] ~ $HOME \\ back"),
        QStringLiteral("æøå ÆØÅ"),
        QString(),
    };
    const QString out = folder.filePath(QStringLiteral("args.txt"));
    for (const QString &argument : arguments) {
        SCOPED_TRACE(argument.toStdString());
        // Writes the number of arguments, then the one argument, unquoted.
        EXPECT_EQ(runScript(QStringLiteral("printf '%s|%s' \"$#\" \"$2\" > \"$1\""), {out, argument}), 0);
        // The 2 counts the output path and the argument under test. A dropped empty argument would
        // give "1|", and one split at its blanks a higher number.
        EXPECT_EQ(readFile(out), QStringLiteral("2|") + argument);
    }
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ProcessRunner, StartFailureGivesErrorText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file made by QFile has no execute permission, so it exists and yet can't be started.
    const QString notExecutable = folder.filePath(QStringLiteral("plain.txt"));
    {
        QFile file(notExecutable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a program\n");
    }
    const struct {
        const char *what;
        QString program;
        QString workingDir;
    } cases[] = {
        {"missing program", folder.filePath(QStringLiteral("no-such-program")), {}},
        {"missing program on the path", QStringLiteral("qel-no-such-program-anywhere"), {}},
        {"not executable", notExecutable, {}},
        {"missing working folder", QStringLiteral("/bin/true"), folder.filePath(QStringLiteral("gone"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::ProcessRunner runner;
        EXPECT_FALSE(runner.start(c.program, {}, c.workingDir));
        EXPECT_FALSE(runner.isRunning());
        // The text names the program even where the working folder is what is missing.
        EXPECT_TRUE(runner.errorText().contains(c.program)) << runner.errorText().toStdString();
        // A failed start and a killed child both leave -1; only crashed() tells them apart, and
        // here it stays false.
        EXPECT_EQ(runner.exitCode(), -1);
        EXPECT_FALSE(runner.crashed());
        // With no child there is nothing to wait for, and the wait counts as finished.
        EXPECT_TRUE(runner.waitForFinished(qeltest::generousMs));

        QString error;
        // The detached start must report the same failures to its caller directly, since no runner
        // is left to ask afterwards.
        EXPECT_FALSE(platform::startDetached(c.program, {}, c.workingDir, &error));
        EXPECT_TRUE(error.contains(c.program)) << error.toStdString();
    }
}

TEST(ProcessRunner, WaitKeepsEventsFlowing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString flag = folder.filePath(QStringLiteral("flag"));
    // The child ends well only once the timer below has fired; without
    // events during the wait it gives up after about ten seconds.
    QTimer::singleShot(0, [&flag] {
        QFile file(flag);
        (void)file.open(QIODevice::WriteOnly);
    });
    // The counter is raised before it is tested, so the script gives up at 201, after 200 sleeps
    // of 0.05 s. Its code 3 then sets a wait without events apart from the 0 of a loop that saw
    // the file.
    EXPECT_EQ(runScript(QStringLiteral("i=0; while [ ! -e \"$1\" ]; do "
                                       "i=$((i+1)); [ $i -gt 200 ] && exit 3; sleep 0.05; done"),
                        {flag}),
              0);
}

TEST(ProcessRunner, KillEndsRunningChild)
{
    platform::ProcessRunner runner;
    ASSERT_TRUE(runner.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}));
    EXPECT_TRUE(runner.isRunning());
    // A wait that runs out of time returns false and leaves the child alone; it neither kills it
    // nor sets an exit code.
    EXPECT_FALSE(runner.waitForFinished(200));
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(runner.exitCode(), -1);

    runner.kill();
    EXPECT_TRUE(runner.waitForFinished(qeltest::generousMs));
    EXPECT_FALSE(runner.isRunning());
    // A child ended by a signal has no exit code of its own, so crashed() turns true while
    // exitCode() stays at -1.
    EXPECT_TRUE(runner.crashed());
    EXPECT_EQ(runner.exitCode(), -1);

    // The runner can be used again.
    ASSERT_TRUE(runner.start(QStringLiteral("/bin/true"), {}));
    // The second run must clear what the first left behind, both the crash and the -1.
    EXPECT_TRUE(runner.waitForFinished(qeltest::generousMs));
    EXPECT_FALSE(runner.crashed());
    EXPECT_EQ(runner.exitCode(), 0);
}

TEST(ProcessRunner, RefusesSecondChildWhileOneRuns)
{
    platform::ProcessRunner runner;
    ASSERT_TRUE(runner.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}));
    // The refusal sets an error text but must not disturb the first child, which is still the one
    // isRunning() tells of.
    EXPECT_FALSE(runner.start(QStringLiteral("/bin/true"), {}));
    EXPECT_FALSE(runner.errorText().isEmpty());
    EXPECT_TRUE(runner.isRunning());
    // The destructor kills the sleeping child.
}

TEST(StartDetached, ChildRunsOnInWorkingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    qint64 pid = 0;
    // The script writes under another name and then renames, so that pwd.txt appears with its
    // whole content. Waiting for a file written in place could find it still empty.
    ASSERT_TRUE(platform::startDetached(shell, {QStringLiteral("-c"), QStringLiteral("pwd > pwd.tmp && mv pwd.tmp pwd.txt")},
                                        folder.path(), &error, &pid))
        << error.toStdString();
    EXPECT_GT(pid, 0);
    const QString out = folder.filePath(QStringLiteral("pwd.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(out); }, qeltest::generousMs));
    EXPECT_EQ(QFileInfo(readFile(out).trimmed()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
}

// Installs a handler that notes each URL it is asked to open, in order, and answers with m_answer.
// The answer is read at each call, so a case can change it after SetUp.
class OpenWithSystem : public qeltest::PlatformLayerTest {
protected:
    void SetUp() override
    {
        platform::setOpenUrlHandler([this](const QUrl &url) {
            m_opened.push_back(url);
            return m_answer;
        });
    }

    std::vector<QUrl> m_opened;
    bool m_answer = true;
};

TEST_F(OpenWithSystem, TurnsTextIntoUrl)
{
    // A relative name of an existing file that also reads as a URL.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = QStringLiteral("odd:name.pdf");
    {
        QFile file(folder.filePath(existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString ourFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The current folder belongs to the whole process. Declared after the temporary folder, the
    // guard goes back before that folder is deleted, also when an ASSERT leaves the test early.
    const auto restoreFolder = qScopeGuard([&] { QDir::setCurrent(ourFolder); });

    // The expected URLs use QDir::current(), so the table must be built after the change of
    // folder. In the first path the # belongs to the file name and must not begin a URL fragment.
    const struct {
        QString text;
        QUrl expected;
    } cases[] = {
        {"/data/survey/a b#1.pdf", QUrl::fromLocalFile("/data/survey/a b#1.pdf")},
        {"notes/read me.txt", QUrl::fromLocalFile(QDir::current().absoluteFilePath("notes/read me.txt"))},
        {existing, QUrl::fromLocalFile(QDir::current().absoluteFilePath(existing))},
        {"https://example.org/map?x=1&y=2", QUrl("https://example.org/map?x=1&y=2")},
        {"mailto:someone@example.org", QUrl("mailto:someone@example.org")},
        {"file:///data/x.pdf", QUrl("file:///data/x.pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Emptied for each case, so that the size of 1 and front() speak of this text alone.
        m_opened.clear();
        EXPECT_TRUE(platform::openWithSystem(c.text));
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened.front(), c.expected) << m_opened.front().toString().toStdString();
    }
}

TEST_F(OpenWithSystem, PassesOnFailureAndIgnoresEmptyText)
{
    m_answer = false;
    EXPECT_FALSE(platform::openWithSystem(QStringLiteral("/data/x.pdf")));
    EXPECT_EQ(m_opened.size(), 1u);

    // The handler would now say yes, so the false below has to come from openWithSystem itself;
    // the count still at 1 shows the handler was not asked.
    m_answer = true;
    EXPECT_FALSE(platform::openWithSystem(QString()));
    EXPECT_EQ(m_opened.size(), 1u);
}

}  // namespace
