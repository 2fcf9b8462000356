#pragma once
// The threads of Qt's thread pools ("Thread (pooled)"), ours and the one
// Qt keeps for the whole program. A pool lets its threads go once their
// work is done (QThreadPool::waitForDone, the pool's end), while each
// thread is still ending; one still ending as the process exits is read
// by what runs at exit (the sanitizers' leak check stops every thread and
// reads its stack) as it goes away.

namespace platform {

// The pool threads of this process that have not ended (Linux; 0
// elsewhere).
int poolThreadCount();

// Waits until every pool thread has ended, or timeoutMs has passed; true
// when none is left. A pool that is still open keeps its idle threads:
// close it first.
bool waitForPoolThreadsToEnd(int timeoutMs);

// Starts every thread of the pool Qt keeps for the whole program and has
// the pool keep them until it ends. Qt's drawing (the fills of the raster
// painter) and its image conversions hand pieces to that pool and wait for
// them; where the pool cannot start a thread for a piece (memory short:
// no room left for the thread's stack) the piece is lost and the drawing
// waits for it for ever. Called at start-up, while there is room, the
// pool never needs a new thread again. Where the user's threads are
// limited (platform/threadroom.h) it starts fewer, leaving room for the
// threads Qt starts later on its own, and never more: none where that
// leaves no room (then Qt's drawing may wait for ever, and the program
// cannot go on). Waits at most timeoutMs for the threads to start;
// returns how many run. A thread that could not be started even then is
// counted busy by the pool for good and handed no piece: those that run
// serve every piece. Its work is never done, so the pool can no longer be
// ended (poolThreadsNeverStarted).
int keepGlobalPoolThreads(int timeoutMs);

// The threads keepGlobalPoolThreads asked the pool for that have not
// started (the system gave none: the user's last threads taken by another
// process between the count and the start, or no room left for a stack).
// Qt waits for them without a time limit as the application ends.
int poolThreadsNeverStarted();

// Ends the pool Qt keeps for the whole program and waits until its
// threads have ended; called as the application ends. False, at once,
// where a thread of it never started: the pool cannot be ended, and the
// process must end without Qt's own end of it, which would wait for ever.
bool endGlobalThreadPool(int timeoutMs);

}  // namespace platform
