/*
 * Starts an outside program from a command text. startProgram refuses while moduleOpen is set,
 * takes our windows off the top and checks the project folder; programCall then splits the text
 * and decides whether the program is one of ours, and startCall launches the result. A true result
 * means that the program was started, not that it ended well.
 */
#include "params/startprogram.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/programwait.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <vector>

bool moduleOpen = false;

namespace {

// Our top-most windows become ordinary windows while this lives, and get
// their top-most state back afterwards (a window closed meanwhile stays
// closed).
class OrdinaryWindowsWhileStarting {
public:
    // Only visible windows that have the flag are changed and remembered, so the destructor makes
    // no other window top-most.
    OrdinaryWindowsWhileStarting()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                setOnTop(window, false);
                m_windows.emplace_back(window);
            }
        }
    }
    ~OrdinaryWindowsWhileStarting()
    {
        for (const QPointer<QWidget> &window : m_windows)
            if (window)
                setOnTop(window, true);
    }
    OrdinaryWindowsWhileStarting(const OrdinaryWindowsWhileStarting &) = delete;
    OrdinaryWindowsWhileStarting &operator=(const OrdinaryWindowsWhileStarting &) = delete;

private:
    // Changing the flags hides a window; show it again when it was shown.
    static void setOnTop(QWidget *window, bool onTop)
    {
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            window->show();
    }

    // A window deleted while the program runs turns null here, and the destructor passes it over.
    std::vector<QPointer<QWidget>> m_windows;
};

bool holdsFolder(const QString &text) { return text.contains(QLatin1Char('/')); }

QString shownArgument(const QString &argument)
{
    // An empty argument shows as a pair of quotes instead of vanishing from the line. The quotes
    // are for messages only; the process gets the plain list.
    const bool quote = argument.isEmpty() || argument.contains(QLatin1Char(' '));
    return quote ? QLatin1Char('"') + argument + QLatin1Char('"') : argument;
}

bool startCall(const ProgramCall &call, bool wait)
{
    traceLog(QStringLiteral("startProgram: ") + call.commandLine());
    const QString cannotStart = QStringLiteral("Kan ikke starte program: ") + call.commandLine();
    if (call.program.isEmpty()) {
        err_win(cannotStart);
        return false;
    }
    if (!wait) {
        QString error;
        if (platform::startDetached(call.program, call.arguments, QelPrjDir, &error))
            return true;
        traceLog(error);
        err_win(cannotStart);
        return false;
    }
    auto runner = std::make_unique<platform::ProcessRunner>();
    if (!runner->start(call.program, call.arguments, QelPrjDir)) {
        traceLog(runner->errorText());
        err_win(cannotStart);
        return false;
    }
    // Set only once the program runs, so a failed start leaves nothing to clear. Waiting handles
    // events, so startProgram can be called again meanwhile; the flag turns that call away.
    moduleOpen = true;
    // Clears the flag on every way out, exceptions included; left set, it would block later
    // starts.
    const auto done = qScopeGuard([] { moduleOpen = false; });
    if (waitForProgram(std::move(runner)) == ProgramWaitEnd::Aborted)
        traceLog(QStringLiteral("startProgram: venter ikke længere på ") + call.program);
    return true;
}

}  // namespace

QString ProgramCall::commandLine() const
{
    if (program.isEmpty())
        return QString();
    QStringList parts{shownArgument(program)};
    for (const QString &argument : arguments)
        parts << shownArgument(argument);
    return parts.join(QLatin1Char(' '));
}

QString qelProgramFolder()
{
    return platform::withSlash(QelProgramDir.isEmpty() ? platform::programDir() : QelProgramDir);
}

ProgramCall programCall(const QString &cmd, const QStringList &arguments)
{
    const QString trimmed = trimBlanks(cmd);
    QStringList parts = platform::splitCommandLine(trimmed);
    if (parts.isEmpty())
        return {};
    ProgramCall call{parts.takeFirst(), parts + arguments};
    // With the program folder /opt/q/, "edit a.txt" becomes /opt/q/edit with the arguments a.txt
    // and /opt/q/. With "edit /data/a.txt" the slash keeps edit as it is, and no folder is added.
    if (holdsFolder(trimmed) || std::any_of(arguments.begin(), arguments.end(), holdsFolder))
        return call;
    const QString folder = qelProgramFolder();
    call.program.prepend(folder);
    call.arguments << folder;
    return call;
}

bool startProgram(const QString &cmd, bool wait, const QStringList &arguments)
{
    if (moduleOpen) {
        err_win(QStringLiteral("Luk åbent Qel-modul først ..."));
        return false;
    }
    // Lives until the function returns: with wait, until the waiting is over; without, only during
    // the start.
    const OrdinaryWindowsWhileStarting ordinaryWindows;
    if (!dirCanBeEntered(QelPrjDir)) {
        err_win(QStringLiteral("Kan ikke skifte til projektmappen: ") + QelPrjDir);
        return false;
    }
    return startCall(programCall(cmd, arguments), wait);
}

void resetStartProgram() { moduleOpen = false; }
