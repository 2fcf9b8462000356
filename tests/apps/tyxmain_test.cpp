// The tyxmain program itself: start-up paths that end the program, and a
// start on a point file larger than the memory it may take.

#include "core/recordlines.h"
#include "params/startup.h"
#include "platform/textfile.h"
#include "programfixture.h"
#include "support/memorylimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

namespace {

class TyxmainProgram : public qeltest::ProgramTest {
protected:
    TyxmainProgram() : ProgramTest(QStringLiteral("tyxmain"), tyxTraceMarker) {}
};

TEST_F(TyxmainProgram, FatalStartUpShowsItsMessageUntilTheUserClosesIt)
{
    struct Case {
        QString folder;
        QString message;
    };
    const QString missing = m_dir.filePath(QStringLiteral("findes-ikke"));
    const QString bare = m_dir.filePath(QStringLiteral("bare"));
    const Case cases[] = {
        {missing, QStringLiteral("Mappe ") + missing + QStringLiteral(" findes ikke !\r\n\r\nTyx afsluttes.")},
        {bare, QStringLiteral("Parameterfiler findes ikke i mappen ") + bare + QStringLiteral("\r\n\r\nTyx afsluttes.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_TRUE(waitsWithMessage({c.folder, QStringLiteral("data.pkt")}, QStringLiteral(" * ") + c.message))
            << trace().toStdString();
    }
}

// Started on a point file larger than the memory it may take, the program
// comes up, says in Danish that it cannot load the file, and keeps running
// (on an empty document): the reader's threads hand their failure to the
// program instead of ending it. The limit is what the program holds up on
// a small file and some room, far less than the file's records need.
TEST_F(TyxmainProgram, StartedOnAFileLargerThanItsMemoryRefusesTheFile)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
    // The records of these points take some 350 MB more than the program
    // holds up on a small file; the program's own threads make what it
    // holds vary by some 60 MB from start to start.
    constexpr int points = 3'000'000;
    constexpr qint64 room = qint64(120) << 20;
    const QString project = m_dir.filePath(QStringLiteral("projekt"));
    ASSERT_TRUE(qeltest::copySampleProject(project));
    const QString large = project + QStringLiteral("/stor.pkt");
    {
        platform::TextFileWriter writer(large);
        ASSERT_TRUE(writer.open());
        for (int i = 0; i < points; ++i)
            writer.writeLine(putPunktLine(QStringLiteral("P%1").arg(i + 1), QStringLiteral("K1.1"), double(i / 1000),
                                          double(i % 1000), 10.0, QStringLiteral("opr%1").arg(i), undefReal,
                                          undefReal, undefReal, undefInt, undefInt, undefInt, undefReal));
        ASSERT_TRUE(writer.commit());
    }
    const auto upWithin = [this](QProcess &process, const QString &wanted) {
        process.waitForStarted();
        for (int tries = 0; tries < 600 && process.state() == QProcess::Running && !trace().contains(wanted); ++tries)
            process.waitForFinished(100);
        return trace().contains(wanted);
    };
    const QString up = QStringLiteral(" * Info");
    // One malloc arena: otherwise each thread that happened to allocate
    // before the measure holds a reserve of its own, and what the program
    // holds when up varies by hundreds of megabytes from start to start.
    QProcessEnvironment oneArena = environment();
    oneArena.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    // What the program holds once up on the sample's small file, without a
    // limit; then room for far less than the large file's records take.
    qint64 held = 0;
    {
        QProcess process;
        process.setProcessEnvironment(oneArena);
        process.start(m_program, {project, QStringLiteral("demo.pkt")});
        ASSERT_TRUE(upWithin(process, up)) << trace().toStdString();
        held = qeltest::addressSpaceOf(process.processId());
        process.kill();
        process.waitForFinished();
    }
    ASSERT_GT(held, 0);
    const rlim_t limit = rlim_t(held + room);
    QFile(traceFile()).resize(0);
    QProcess process;
    process.setProcessEnvironment(oneArena);
    process.setChildProcessModifier([limit] {
        rlimit l{};
        ::getrlimit(RLIMIT_AS, &l);
        l.rlim_cur = limit;
        ::setrlimit(RLIMIT_AS, &l);
    });
    process.start(m_program, {project, QStringLiteral("stor.pkt")});
    const QString refusal = QStringLiteral(" * err_win: Der er ikke hukommelse nok til at indlæse filen ");
    const bool refused = upWithin(process, refusal);
    // Still running a moment later, its window up.
    process.waitForFinished(1000);
    const bool running = process.state() == QProcess::Running;
    const QString traced = trace();
    const std::string ended = running ? std::string()
                                      : (process.exitStatus() == QProcess::CrashExit ? "ended by a signal, "
                                                                                     : "ended with code ") +
                                            std::to_string(process.exitCode());
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(refused) << ended << "\n" << traced.right(3000).toStdString();
    EXPECT_TRUE(running) << ended << "\n" << traced.right(3000).toStdString();
    EXPECT_TRUE(traced.contains(QStringLiteral("stor.pkt; intet af filen er indlæst."))) << traced.right(3000).toStdString();
}

}  // namespace
