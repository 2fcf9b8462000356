#pragma once
// Start-up of Qeleditor, the text editor run on its own: the trace log
// (marker "qeleditor_debug.txt" in the temporary folder), the project folder
// and the file to edit from the command line, the registry or the project
// dialog, the check of the project's parameter files, and the editor window
// as the program's main window.
//
// Command line: one argument, the file (the program folder is the project
// folder); two, the project folder and the file; none or more than two, the
// registry's "Defproj", or else the project dialog. A relative file name is
// taken from the project folder; without a file the editor opens
// "uden_navn.pkt" there.

#include "params/startup.h"

#include <QString>
#include <QStringList>

inline const QString qeleditorTraceMarker = QStringLiteral("qeleditor_debug.txt");

// The end of the editor's messages that end the program.
inline const QString qeleditorProgramEnds = QStringLiteral("\r\n\r\nQel Editor afsluttes ...");

// Error messages held until the editor window is shown
// (holdErrorsUntilShown), title, Danish captions, error reporting, window
// theme, the trace log
// ("Qel kører allerede i debug-mode..." ends the program when another copy
// holds it) and QelProgramDir.
StartupOutcome beginQeleditorStartup(const QString &traceFolder = QString());

// The project folder and the file (loadFileName, made absolute), asking in
// the project dialog when needed, then the parameter-file check.
StartupOutcome chooseQeleditorProject(const QStringList &arguments);

// The project dialog of start-up ("Qel Editor - Åbn Projektmappe"). OK sets
// QelPrjDir and loadFileName and gives true.
bool askQeleditorProject();

// The information text shown when the project dialog is cancelled.
QString qeleditorUsageText();
// "Parameterfiler findes ikke i " + folder + LF CR LF CR + "QEL EDITOR afsluttes ...".
QString qeleditorParamFilesMissingText(const QString &folder);

// The editor window: reads the project's parameter files, opens
// loadFileName, shows itself fitted to the screen with the messages held
// since start-up above it, and runs until it is closed. Returns the exit
// code.
int runQeleditorWindow();
