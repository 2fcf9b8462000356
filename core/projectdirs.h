#pragma once
// The project folder and the program folder. Start-up sets them; they are
// declared here, apart from start-up, so that the parameter-file readers of
// params/ and every other subsystem can use them without depending on it.

#include <QString>

// The project folder. Readers of the project's files put "/" and the file
// name behind it; a trailing "/" is tolerated (reloading a project strips it).
extern QString QelPrjDir;
// The folder of the program file (platform::programDir() at start-up).
extern QString QelProgramDir;

// Both folders empty, as before start-up (tests call it between cases).
void resetProjectDirs();

// The full name of a file named relative to the project folder:
// QelPrjDir + "/" + name (no doubled "/"; with an empty QelPrjDir the bare
// name, which is then relative to the current folder). A name that is a
// full path already (a file the user typed or chose) is kept as it is.
QString projectFile(const QString &name);

// A file named by the parameters (tyx.par, zupo.par): a bare name gets the
// folder of its file kind; a name still without a folder lies in the
// project folder. The letter case need not match the file's. Empty for an
// empty name.
QString parameterFile(const QString &name);
