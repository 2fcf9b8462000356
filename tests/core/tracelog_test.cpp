/*
 * Checks a trace log that is turned on by a marker file, which then becomes the log itself. The
 * tests plant something at the marker's path in a temporary folder, open the log, and look at the
 * returned TraceStart, the global traceOn and the bytes on disk. Together they cover the format of
 * a line, the private file mode, the refusal of unsuitable files, the lock against a second copy,
 * and writing from several threads.
 */
#include "core/tracelog.h"

#include "support/baselayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

const QString marker = QStringLiteral("tyx_debug.txt");

// The POSIX calls need the path as bytes in the file system's encoding.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // A failed open gives a text of its own, so it cannot pass for an empty log.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Googletest makes a new fixture object for each test, so each gets a fresh folder that goes away
// with it.
class TraceLog : public qeltest::BaseLayerTest {
protected:
    QString path(const QString &name = marker) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &contents) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    TraceStart open() const { return openTraceLog(marker, dir.path()); }

    QTemporaryDir dir;
};

TEST_F(TraceLog, WithoutMarkerTracingStaysOffAndNoFileIsMade)
{
    EXPECT_EQ(open(), TraceStart::Off);
    EXPECT_FALSE(traceOn);
    // With tracing off the call still reports success, so callers need not ask first.
    EXPECT_TRUE(traceLog(QStringLiteral("ingenting")));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(TraceLog, MarkerIsEmptiedPrivateAndGetsWholeLines)
{
    writeFile(marker, "from the last run\r\n");
    ::chmod(native(path()).constData(), 0644);
    ASSERT_EQ(open(), TraceStart::On);
    EXPECT_TRUE(traceOn);
    EXPECT_TRUE(traceLog(QStringLiteral("Vent... Gemmer data...")));
    EXPECT_TRUE(traceLog(QStringLiteral("æøå")));

    // Read while the log is still open: the lines must have reached the file when traceLog
    // returned, not first at closing.
    const QByteArray written = fileContents(path());
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), 3) << written.toStdString();  // two lines, nothing after the last LF
    EXPECT_TRUE(lines[2].isEmpty());
    // Splitting at LF leaves the CR at the end of each line, so the pattern asks for it.
    const QRegularExpression format(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d \\* (.*)\r$"));
    const QRegularExpressionMatch first = format.match(QString::fromLatin1(lines[0]));
    ASSERT_TRUE(first.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(first.captured(1), QStringLiteral("Vent... Gemmer data..."));
    EXPECT_TRUE(lines[1].endsWith(QByteArray(" * \xE6\xF8\xE5\r")));  // Windows-1252

    struct stat info {};
    ASSERT_EQ(::stat(native(path()).constData(), &info), 0);
    // The file was given mode 0644 above, so opening must have narrowed the rights of an existing
    // file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    closeTraceLog();
    EXPECT_FALSE(traceOn);
    traceLog(QStringLiteral("after closing"));
    EXPECT_EQ(fileContents(path()), written);
}

TEST_F(TraceLog, LineHasTimeWithThreeDigitMilliseconds)
{
    // The milliseconds are padded with zeros: 45 is written as .045, not .45.
    EXPECT_EQ(traceLine(QStringLiteral("Vent..."), QTime(14, 3, 27, 45)),
              QStringLiteral("14:03:27.045 * Vent..."));
    EXPECT_EQ(traceLine(QString(), QTime(9, 5, 0, 450)), QStringLiteral("09:05:00.450 * "));
}

// Anything in the shared temporary folder that is not a plain file of our
// own is refused, and what it points to is left untouched.
TEST_F(TraceLog, RefusesWhatIsNotAPlainFileOfOurOwn)
{
    struct Case {
        const char *what;
        std::function<void()> plant;
    };
    const QString target = path(QStringLiteral("precious.txt"));
    // A second name looks like a plain file and differs only in its link count. A plain blocking
    // open of the pipe for writing would wait for a reader, so that case could hang instead of
    // failing.
    const std::vector<Case> cases = {
        {"symbolic link to a file",
         [&] {
             writeFile(QStringLiteral("precious.txt"), "keep me");
             ASSERT_EQ(::symlink(native(target).constData(), native(path()).constData()), 0);
         }},
        {"dangling symbolic link",
         [&] { ASSERT_EQ(::symlink(native(target).constData(), native(path()).constData()), 0); }},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(native(path()).constData(), 0600), 0); }},
        {"folder", [&] { ASSERT_EQ(::mkdir(native(path()).constData(), 0700), 0); }},
        {"second name of another file",
         [&] {
             writeFile(QStringLiteral("precious.txt"), "keep me");
             ASSERT_EQ(::link(native(target).constData(), native(path()).constData()), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so what the last one left goes first. unlink takes links,
        // the pipe and files, rmdir the folder; the call that does not fit fails without effect.
        QFile::remove(target);
        ::unlink(native(path()).constData());
        ::rmdir(native(path()).constData());
        c.plant();
        // Three cases have no target file. It must not appear either, as it would if the log were
        // created through the dangling link.
        const bool targetExisted = QFile::exists(target);
        EXPECT_EQ(open(), TraceStart::Refused);
        EXPECT_FALSE(traceOn);
        EXPECT_FALSE(traceFile.isOpen());
        if (targetExisted)
            EXPECT_EQ(fileContents(target), QByteArray("keep me"));
        else
            EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(TraceLog, RefusesAFileOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file away";
    writeFile(marker, "theirs");
    ASSERT_EQ(::chown(native(path()).constData(), 65534, 65534), 0);
    // Root may write to the file whatever its mode, so the refusal has to come from looking at the
    // owner.
    EXPECT_EQ(open(), TraceStart::Refused);
    EXPECT_EQ(fileContents(path()), QByteArray("theirs"));
}

TEST_F(TraceLog, SecondCopyFindsTheLogInUse)
{
    writeFile(marker, "");
    const int other = ::open(native(path()).constData(), O_WRONLY);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the opened file, not to the process, so a second descriptor here can
    // play the other copy of the program.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(open(), TraceStart::InUse);
    EXPECT_FALSE(traceOn);
    EXPECT_EQ(traceLogBusyText(), QStringLiteral("Qel kører allerede i debug-mode..."));
    ::close(other);
    EXPECT_EQ(open(), TraceStart::On);
}

TEST_F(TraceLog, LinesOfSeveralThreadsNeverMix)
{
    writeFile(marker, "");
    ASSERT_EQ(open(), TraceStart::On);
    constexpr int threads = 8;
    constexpr int linesPerThread = 400;
    const QString payload(300, QLatin1Char('x'));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is copied because the loop goes on changing it; payload may be a reference because it
        // outlives the joined threads.
        workers.emplace_back([t, &payload] {
            for (int i = 0; i < linesPerThread; ++i)
                traceLog(QStringLiteral("thread %1 line %2 %3").arg(t).arg(i).arg(payload));
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // Closed only after all workers are joined, so no line is lost to a closed log.
    closeTraceLog();

    QList<QByteArray> lines = fileContents(path()).split('\n');
    ASSERT_TRUE(lines.takeLast().isEmpty());
    ASSERT_EQ(lines.size(), threads * linesPerThread);
    const QRegularExpression format(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d \\* thread (\\d) line (\\d+) x{300}\r$"));
    // Lines of different threads may come in any order, but each thread's own numbers must run 0,
    // 1, 2 and so on. With the total of 8 x 400 = 3200 lines this shows that none is missing or
    // doubled.
    std::vector<int> nextLine(threads, 0);
    for (const QByteArray &line : lines) {
        const QRegularExpressionMatch match = format.match(QString::fromLatin1(line));
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(1).toInt();
        EXPECT_EQ(match.captured(2).toInt(), nextLine[t]++);  // each thread's lines in order
    }
}

}  // namespace
