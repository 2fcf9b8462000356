#pragma once
// Runs one case of this test program in a program of its own: the program
// started again with a filter for that case and an environment variable
// that tells the case it runs there (run in any other way, such a case
// skips). For work under a memory limit (support/memorylimit.h) that a
// fork of the running program cannot do: a fork takes its threads' locks
// along without their threads, and the heaps of threads that ran before.
// The child has one heap for all its threads (MALLOC_ARENA_MAX=1), so
// that the limit counts what the program asks for, not heaps held ready
// for threads.

#include "support/waits.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <string>

namespace qeltest {

struct ChildProgramRun {
    bool finished = false;     // ended within the time
    bool normalExit = false;   // not by a signal
    int exitCode = -1;
    std::string output;        // standard output and error together
    // The case ran in the child and passed.
    bool passed(const char *testCase) const
    {
        return finished && normalExit && exitCode == 0 && output.find("[  FAILED  ]") == std::string::npos &&
               output.find(std::string("[       OK ] ") + testCase) != std::string::npos;
    }
};

inline ChildProgramRun runCaseInChildProgram(const char *testCase, const char *variable, const QString &value,
                                             int hangMs = 10 * generousMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's own runs (a shuffle, shards, a report file) are not the
    // child's.
    for (const QString &name : environment.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            environment.remove(name);
    environment.insert(QLatin1String(variable), value);
    environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(testCase)});
    ChildProgramRun run;
    if (!child.waitForStarted(generousMs)) {
        run.output = child.errorString().toStdString();
        return run;
    }
    run.finished = child.waitForFinished(hangMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished(generousMs);
    }
    run.output = child.readAll().toStdString();
    run.normalExit = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    return run;
}

}  // namespace qeltest
