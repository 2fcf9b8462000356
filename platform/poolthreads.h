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

// Ends the pool Qt keeps for the whole program and waits until its
// threads have ended; called as the application ends.
void endGlobalThreadPool(int timeoutMs);

}  // namespace platform
