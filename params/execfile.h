#pragma once
// TExecFile: starts one outside program (the plot program of the plot
// dialog) in our current folder, and can wait for it while the user
// interface stays alive (params/programwait.h). Unlike startProgram it does
// not look at moduleOpen and is never refused.

#include <QString>

#include <functional>

enum TProcessPriority { pcNormal, pcIdle, pcHigh, pcRealTime };
enum TWindowStyle { wsNorm, wsMinimize, wsMaximize, wsHide, wsMinNoActivate, wsShowNoActivate };
enum TWaitStyle { wRegular, wSuspend };

class TExecFile {
public:
    // The program and its first arguments, then further arguments; together
    // they are split once into the program and its arguments (double quotes
    // group blanks). Neither is cut at any length.
    QString CommandLine;
    QString Parameters;
    // Kept for the callers. A program here has no first-window show command,
    // and raising a priority needs privileges, so neither has an effect.
    TProcessPriority Priority = pcNormal;
    TWindowStyle WindowStyle = wsNorm;
    // Wait until the program ends. Both wait styles keep the user interface
    // alive: a wait that handles no events would freeze the windows.
    bool Wait = false;
    TWaitStyle WaitStyle = wRegular;
    // Called when the program cannot be started; the caller words the
    // message (LastError() says why).
    std::function<void()> OnFail;

    // True when the program was started (and, with Wait, has ended or the
    // wait was aborted); false when it could not be started.
    bool Execute();
    QString LastError() const { return m_lastError; }

private:
    bool fail(const QString &error);

    QString m_lastError;
};
