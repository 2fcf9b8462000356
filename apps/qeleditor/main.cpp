// Qeleditor, the text editor of survey files.

#include "editor/qeleditorstartup.h"

#include "platform/application.h"
#include "platform/poolthreads.h"
#include "platform/threadroom.h"

namespace {

constexpr int poolStartMs = 5000;

}  // namespace

int main(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    // Qt's threads are started now, while there is room for them: those it
    // needs to show a window, then those of the pool its drawing waits for,
    // kept.
    if (!platform::startWindowThreads())
        return platform::endWithoutWindows(qeleditorProgramEnds);
    const bool drawing = platform::keepGlobalPoolThreads(poolStartMs) > 0;
    StartupOutcome outcome = beginQeleditorStartup();
    if (!outcome.end && !drawing)
        outcome = {true, platform::tooFewThreadsText(QStringLiteral("at tegne")) + qeleditorProgramEnds, {}};
    if (!outcome.end)
        outcome = chooseQeleditorProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return app.endsWith(endStartup(outcome.message));
    return app.endsWith(runQeleditorWindow());
}
