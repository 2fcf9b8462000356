// Qeleditor, the text editor of survey files.

#include "editor/qeleditorstartup.h"

#include "platform/application.h"
#include "platform/poolthreads.h"

namespace {

constexpr int poolStartMs = 5000;

}  // namespace

int main(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    // Qt's drawing waits for the threads of its pool: they are started now,
    // while there is room for them, and kept.
    platform::keepGlobalPoolThreads(poolStartMs);
    StartupOutcome outcome = beginQeleditorStartup();
    if (!outcome.end)
        outcome = chooseQeleditorProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return endStartup(outcome.message);
    return runQeleditorWindow();
}
