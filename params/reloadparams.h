#pragma once
// Reloading the parameter files of the project folder in one step, when the
// text editor opens another project: zupo.par, zupo.adm, tyx.par, the colour
// table and the three web-service lists.

#include <functional>

// Set when read_param_files has read the project's parameter files; cleared
// when it starts. After a failed read it stays false, and then no parameter
// file may be written, not even when the program closes, so that a file that
// could not be read is not replaced by incomplete entries.
extern bool paramsRead;

// Reads the files of QelPrjDir (a trailing "/" is removed from it first):
// zupo.par, zupo.adm, tyx.par, the colour table and the web-service lists.
// - zupo.par or zupo.adm that cannot be read: after the reader's message
//   the program is asked to end (requestProgramEnd) and nothing more is read.
// - tyx.par that cannot be read whole: it is rewritten at once from the
//   settings just derived, which repairs a damaged file and keeps every
//   entry that could be read.
// - A missing tyx.par or colour table is no error: defaults.
// - A web-service list that the project does not have is emptied, so that
//   no service of the previous project is left (or written into this one).
void read_param_files();

// Reads the three web-service lists again from the files that wmsListFile,
// wfsListFile and wcsListFile name now (after a change of their folder);
// a list without a file is emptied.
void reloadServiceLists();

// Asks the program to end: the current event finishes and the program then
// closes through its normal path. By default a quit is posted to the
// application's event loop.
void requestProgramEnd();
// Replaces how requestProgramEnd ends the program (tests count the requests);
// an empty function restores the default.
void setProgramEndRequest(std::function<void()> request);

// paramsRead false and the default end request. For tests.
void resetReloadParams();
