/*
 * Runs outside programs through QProcess, either as a watched child or detached, and hands
 * documents and addresses to the desktop. Both ways of starting share one setup and one wording of
 * errors. A watched child goes through start, then waitForFinished, then exitCode; its state is
 * read from QProcess, and m_started only tells whether the last attempt got a child running.
 * Opening goes through a replaceable handler kept for the whole process.
 */
#include "process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr int pollIntervalMs = 100;

void prepare(QProcess &process, const QString &program, const QStringList &arguments,
             const QString &workingDir)
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    process.setStandardInputFile(QProcess::nullDevice());
}

QString startErrorText(const QString &program, const QString &workingDir, const QString &reason)
{
    // Each text fills its own literal, so a "%1" inside the program's path is not replaced by the
    // folder.
    QString text = QStringLiteral("Cannot start \"%1\"").arg(program);
    if (!workingDir.isEmpty())
        text += QStringLiteral(" in \"%1\"").arg(workingDir);
    return text + QStringLiteral(": ") + reason;
}

OpenUrlHandler &openUrlHandler()
{
    static OpenUrlHandler handler;
    return handler;
}

}  // namespace

QStringList splitCommandLine(const QString &commandLine) { return QProcess::splitCommand(commandLine); }

ProcessRunner::ProcessRunner() { m_process.setProcessChannelMode(QProcess::ForwardedChannels); }

ProcessRunner::~ProcessRunner()
{
    // The child must have ended before m_process is destroyed, as QProcess does not let a running
    // child outlive it.
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ProcessRunner::start(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    // Refusing here leaves m_started and the running child as they were.
    if (isRunning()) {
        m_error = startErrorText(program, workingDir, QStringLiteral("another program is still running"));
        return false;
    }
    m_error.clear();
    prepare(m_process, program, arguments, workingDir);
    m_process.start();
    m_started = m_process.waitForStarted();
    if (m_started)
        return true;
    m_error = startErrorText(program, workingDir, m_process.errorString());
    return false;
}

bool ProcessRunner::waitForFinished(int timeoutMs)
{
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                  : QDeadlineTimer(timeoutMs);
    while (isRunning()) {
        if (deadline.hasExpired())
            return false;
        const qint64 left = deadline.remainingTime();
        // An endless deadline reports -1 left and gets full slices; a timeout of 250 ms gives
        // slices of about 100, 100 and 50.
        const int slice = left < 0 ? pollIntervalMs : int(std::min<qint64>(left, pollIntervalMs));
        m_process.waitForFinished(slice);
        // Handlers run here may call back into this runner: start refuses while the child runs,
        // and kill lets the loop end.
        QCoreApplication::processEvents();
    }
    return true;
}

bool ProcessRunner::isRunning() const { return m_process.state() != QProcess::NotRunning; }

void ProcessRunner::kill()
{
    if (isRunning())
        m_process.kill();
}

int ProcessRunner::exitCode() const
{
    // On Unix a child ended by a signal, kill included, counts as crashed, so its code means
    // nothing.
    if (!m_started || isRunning() || crashed())
        return -1;
    return m_process.exitCode();
}

bool ProcessRunner::crashed() const
{
    return m_started && !isRunning() && m_process.exitStatus() == QProcess::CrashExit;
}

bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDir,
                   QString *error, qint64 *pid)
{
    QProcess process;
    prepare(process, program, arguments, workingDir);
    if (process.startDetached(pid))
        return true;
    if (error)
        *error = startErrorText(program, workingDir, process.errorString());
    return false;
}

QUrl systemOpenUrl(const QString &fileOrUrl)
{
    if (fileOrUrl.isEmpty())
        return {};
    const QFileInfo file(fileOrUrl);
    const QUrl url(fileOrUrl, QUrl::StrictMode);
    // An existing file wins over a scheme: "notes:1.txt" opens as a file if there is one, though
    // it parses as a URL with scheme "notes".
    if (file.exists() || !url.isValid() || url.scheme().isEmpty())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    return url;
}

bool openWithSystem(const QString &fileOrUrl)
{
    const QUrl url = systemOpenUrl(fileOrUrl);
    if (url.isEmpty())
        return false;
    const OpenUrlHandler &handler = openUrlHandler();
    return handler ? handler(url) : QDesktopServices::openUrl(url);
}

OpenUrlHandler setOpenUrlHandler(OpenUrlHandler handler)
{
    // The returned handler lets the caller put the earlier one back.
    return std::exchange(openUrlHandler(), std::move(handler));
}

}  // namespace platform
