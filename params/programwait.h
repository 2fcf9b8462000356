#pragma once
// Waiting for an outside program while the user interface stays alive: the
// wait handles events about every 100 ms, so menus, dialogs and redraws keep
// working, and a close of the main window goes through its normal close
// (with its save question) instead of ending the program at once.
//
// Once that close has been accepted, the main window calls
// abortProgramWaits(): every running wait ends at its next poll and the
// program can end. The outside program is not killed; it lives on by itself,
// so nothing the user does in it is lost.

#include <memory>

namespace platform {
class ProcessRunner;
}

enum class ProgramWaitEnd { Finished, Aborted };

// Waits until the runner's program ends or the wait is aborted. An aborted
// runner is kept (never destroyed, so its program outlives ours).
ProgramWaitEnd waitForProgram(std::unique_ptr<platform::ProcessRunner> runner);

// The number of waits running now (a wait started from a command run
// during another wait counts too).
int programWaitsRunning();

// Ends every running wait at its next poll; waits started later are not
// affected.
void abortProgramWaits();

// For tests: kills the programs that aborted waits left running.
void resetProgramWaits();
