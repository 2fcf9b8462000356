/*
 * Polls an outside program until it ends or the shared abort count moves. Nested waits share that
 * count, the count of running waits and the list of runners left alive.
 */
#include "params/programwait.h"

#include "platform/process.h"

#include <QScopeGuard>

#include <vector>

namespace {

constexpr int pollIntervalMs = 100;

int runningWaits = 0;
unsigned abortCount = 0;

// Runners of aborted waits. Deliberately never destroyed: destroying a
// runner kills its program, and those programs must outlive ours.
std::vector<std::unique_ptr<platform::ProcessRunner>> &leftRunning()
{
    static auto *runners = new std::vector<std::unique_ptr<platform::ProcessRunner>>;
    return *runners;
}

}  // namespace

ProgramWaitEnd waitForProgram(std::unique_ptr<platform::ProcessRunner> runner)
{
    const unsigned abortsBefore = abortCount;
    ++runningWaits;
    // The guard lowers the count on both ways out.
    const auto done = qScopeGuard([] { --runningWaits; });
    while (!runner->waitForFinished(pollIntervalMs)) {
        // A wait begun at count 2 ends once it reads 3; one begun afterwards notes 3 as its start
        // and goes on.
        if (abortCount != abortsBefore) {
            leftRunning().push_back(std::move(runner));
            return ProgramWaitEnd::Aborted;
        }
    }
    return ProgramWaitEnd::Finished;
}

int programWaitsRunning() { return runningWaits; }

void abortProgramWaits() { ++abortCount; }

void resetProgramWaits()
{
    for (const auto &runner : leftRunning()) {
        runner->kill();
        runner->waitForFinished();
    }
    leftRunning().clear();
}
