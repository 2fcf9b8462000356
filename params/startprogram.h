#pragma once
// Starting the outside programs of a project (the configured text editor,
// the 3D viewer, ...) with the project folder as their working folder. Our
// own current folder is never changed.

#include <QString>
#include <QStringList>

// Set while startProgram waits for the program it started; a further
// startProgram is refused meanwhile.
extern bool moduleOpen;

// A program and the arguments it is started with.
struct ProgramCall {
    QString program;
    QStringList arguments;
    // The call as one line for messages: arguments with blanks in quotes.
    QString commandLine() const;
};

// The program folder with its closing '/' (QelProgramDir, or the folder of
// the running program before start-up has set it).
QString qelProgramFolder();

// How startProgram reads its command. cmd, trimmed of blanks, is split once
// into a program and its first arguments (double quotes group blanks); the
// further arguments follow unchanged, one each. When no part of the whole
// call holds a '/', the program is one of ours: it is taken from the program
// folder and gets the program folder as its last argument. Otherwise the
// call is used as it is (a bare program name is then looked up in PATH).
ProgramCall programCall(const QString &cmd, const QStringList &arguments = {});

// Starts cmd (see programCall) followed by the arguments (file names, each
// one argument whatever blanks it holds) in the project folder QelPrjDir.
// With wait it returns only when the program has ended, handling events
// meanwhile (params/programwait.h); without, right after the start.
// Reports in the error window and returns false when:
// - another started program is still waited for: "Luk åbent Qel-modul
//   først ...";
// - the project folder cannot be the working folder: "Kan ikke skifte til
//   projektmappen: " + folder;
// - the program cannot be started: "Kan ikke starte program: " + the call.
// Top-most windows of ours are ordinary windows during the call, so that
// they do not cover the program.
bool startProgram(const QString &cmd, bool wait, const QStringList &arguments = {});

// For tests: moduleOpen false.
void resetStartProgram();
