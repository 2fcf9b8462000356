#pragma once
// Room for threads where the system limits the processes of a user
// (RLIMIT_NPROC, ulimit -u). The limit counts every thread of every
// process the user runs, and a thread beyond it does not start. Qt waits
// for ever for some threads of its own that do not start: the thread of
// its D-Bus connection, which its accessibility opens for the session bus
// as the first window is shown, holds that showing until it runs. So the
// program starts Qt's threads first, while there is room, and leaves
// room beside the threads it keeps.

#include <QString>

namespace platform {

// The threads this process may still start: the limit less the threads
// the user runs now, in all of the user's processes (where the limit is
// thousands above every thread of the system, at least the limit less
// those). -1 where no limit binds: none is set, or the process is exempt
// from it (root, or the capabilities CAP_SYS_RESOURCE or
// CAP_SYS_ADMIN).
int threadsLeftToStart();

// Starts the threads Qt needs to show a window (the D-Bus connection's),
// so that its first window does not wait for them. False, with nothing
// started, where the limit leaves no room for them: no window can be
// shown then.
bool startWindowThreads();

// The message that the system gives the program too few threads for
// `work` ("at vise sine vinduer"), naming the limit and how many of it
// the user's threads take.
QString tooFewThreadsText(const QString &work);

// Where no window can be shown: the message that the system gives the
// program too few threads to show its windows, on its error output (the
// only place left), followed by `programEnds`. The program's exit code.
int endWithoutWindows(const QString &programEnds);

}  // namespace platform
