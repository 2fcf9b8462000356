/*
 * Splits the joined command line once, then either starts the program detached or hands a running
 * ProcessRunner to waitForProgram. The failed starts end in fail, which stores the error before
 * calling OnFail, so the handler can already read LastError().
 */
#include "params/execfile.h"

#include "core/tracelog.h"
#include "params/programwait.h"
#include "platform/process.h"

#include <memory>

bool TExecFile::fail(const QString &error)
{
    m_lastError = error;
    traceLog(QStringLiteral("TExecFile: ") + error);
    if (OnFail)
        OnFail();
    return false;
}

bool TExecFile::Execute()
{
    m_lastError.clear();
    QStringList arguments = platform::splitCommandLine(CommandLine + QLatin1Char(' ') + Parameters);
    if (arguments.isEmpty())
        return fail(QStringLiteral("no program given"));
    // "plot -a" with Parameters "x" gives program plot and arguments -a, x.
    const QString program = arguments.takeFirst();
    if (!Wait) {
        QString error;
        return platform::startDetached(program, arguments, QString(), &error) || fail(error);
    }
    auto runner = std::make_unique<platform::ProcessRunner>();
    if (!runner->start(program, arguments))
        return fail(runner->errorText());
    waitForProgram(std::move(runner));
    return true;
}
