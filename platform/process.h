#pragma once
// Starting outside programs. A program always gets its arguments as a list,
// never as one command text for a shell, so blanks, quotes and shell signs
// in an argument reach the program unchanged.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// Splits a command line typed by the user (for example an editor setting
// "/opt/my editor/edit" -n) into program and arguments. Double quotes group
// blanks; three double quotes in a row stand for one literal quote; an empty
// pair of quotes gives no argument.
QStringList splitCommandLine(const QString &commandLine);

// Runs one child program at a time. The child inherits our environment,
// standard output and standard error; its standard input is empty.
class ProcessRunner {
public:
    ProcessRunner();
    ~ProcessRunner();  // kills a child that is still running
    ProcessRunner(const ProcessRunner &) = delete;
    ProcessRunner &operator=(const ProcessRunner &) = delete;

    // Starts the program in the given working folder (empty: ours). Our own
    // current folder is never changed. Returns false when the program could
    // not be started; errorText() then says why.
    bool start(const QString &program, const QStringList &arguments, const QString &workingDir = {});

    // Waits until the child ends, keeping the GUI alive: events are processed
    // about every 100 ms. A negative timeout waits for ever. Returns true when
    // the child has ended (or none is running), false on timeout.
    bool waitForFinished(int timeoutMs = -1);

    bool isRunning() const;
    void kill();

    // The exit code of a child that ended by itself; -1 when it was killed,
    // crashed, is still running or never started.
    int exitCode() const;
    bool crashed() const;
    QString errorText() const { return m_error; }

private:
    QProcess m_process;
    QString m_error;
    bool m_started = false;
};

// Starts a program that lives on by itself (we never wait for it). Returns
// false and fills error when it could not be started.
bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDir = {},
                   QString *error = nullptr, qint64 *pid = nullptr);

// Opens a document, folder or web address with the program the desktop
// associates with it. A text without a URL scheme (or naming an existing
// file) is a local path, relative ones taken from our current folder.
bool openWithSystem(const QString &fileOrUrl);

// What openWithSystem turns its text into; an empty URL for an empty text.
QUrl systemOpenUrl(const QString &fileOrUrl);

// Replaces QDesktopServices::openUrl (tests install one so that nothing is
// really opened). An empty function restores the default. Returns the
// handler that was installed before.
using OpenUrlHandler = std::function<bool(const QUrl &)>;
OpenUrlHandler setOpenUrlHandler(OpenUrlHandler handler);

}  // namespace platform
