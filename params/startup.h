#pragma once
// Start-up of Tyxmain, up to the point where its windows are created: the
// application's title and look, the trace log, the project folder and the
// point file to open first (from the command line, the registry or the
// project dialog) and the check that the project folder holds the
// parameter files. Each step says what start-up does next; a fatal one
// carries the message that is shown before the program ends (endStartup).
//
// Command line (arguments as the system splits them):
// - one argument, a point file: the program folder is the project folder;
// - two arguments: the project folder and the point file;
// - none, or more than two: the registry's "Defproj" when it names a usable
//   folder; otherwise "Lastproj" (when usable) is offered in the project
//   dialog, whose cancelling ends the program.
// A relative point-file name is taken from the project folder. The
// process's current folder is never changed: outside programs get the
// project folder as their working folder (params/startprogram.h).

#include <QPoint>
#include <QString>
#include <QStringList>

// The point file to open first; empty when none was named.
extern QString loadFileName;

// The marker file in the temporary folder that switches tracing on.
inline const QString tyxTraceMarker = QStringLiteral("tyx_debug.txt");

// The end of Tyx's messages that end the program.
inline const QString tyxProgramEnds = QStringLiteral("\r\n\r\nTyx afsluttes.");

// What start-up goes on with.
struct StartupOutcome {
    bool end = false;   // the program ends
    QString message;    // shown before it ends (empty: nothing is shown)
    QPoint splashPos;   // top-left corner of the splash window
};

// The first steps: error messages are held until the main window is shown
// (holdErrorsUntilShown), the application title "Qel Grafisk Editor", the Danish
// captions of the message boxes, exceptions reported in the error window,
// the window theme of "WinTheme", the trace log (when the marker exists in
// traceFolder, by default the temporary folder; a marker that another
// running copy holds ends start-up with "Qel kører allerede i
// debug-mode...") and QelProgramDir.
StartupOutcome beginTyxStartup(const QString &traceFolder = QString());

// The project folder and the point file from the command line (the
// arguments after the program name), asking in the project dialog when
// needed, then the check of the parameter files. Sets QelPrjDir and
// loadFileName. The splash position is the middle of the screen, or where
// the project dialog was when it closed.
StartupOutcome chooseTyxProject(const QStringList &arguments);

// The command-line rules alone.
enum class ProjectChoice {
    Ready,    // QelPrjDir and loadFileName are set
    AskUser,  // the project dialog decides (QelPrjDir: "Lastproj" when usable)
    End,      // the program ends with the message
};
struct CommandLineChoice {
    ProjectChoice choice = ProjectChoice::Ready;
    QString message;
};
CommandLineChoice projectFromCommandLine(const QStringList &arguments);

// The project dialog of start-up ("Qel - Åbn Projektmappe", at QelPrjDir,
// with "&Initialisér"). OK sets QelPrjDir and loadFileName and gives true.
// splashPos gets the dialog's position whatever the answer.
bool askProjectFolder(QPoint &splashPos);

// "Parameterfiler findes ikke i mappen " + folder + CR LF CR LF +
// "Tyx afsluttes." (the folder trimmed of blanks).
QString paramFilesMissingText(const QString &folder);

// Ends start-up: the messages held so far are shown, and a message is
// traced and shown in the error window; this returns when the window has
// closed (by itself after 2 s, or by "&OK"). Returns the exit code of the
// program, 0.
int endStartup(const QString &message);

// For tests: loadFileName empty.
void resetStartup();
