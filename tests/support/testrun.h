#pragma once
// The run of a test program's cases: a QApplication (on the platform
// QT_QPA_PLATFORM names, else offscreen), the registry in a temporary
// folder, no dialog that a test did not ask for, and the cases in a
// shuffled order whose seed is printed first. Returns the program's exit
// status.

namespace qeltest {

int runTests(int argc, char **argv);

}  // namespace qeltest
