// Tyxmain, the graphic editor of survey data.

#include "calc/polygonopsgeos.h"
#include "mainwindow/startupwindows.h"
#include "params/startup.h"

#include "platform/application.h"
#include "platform/heappolicy.h"
#include "platform/poolthreads.h"
#include "platform/threadroom.h"

namespace {

constexpr int poolStartMs = 5000;

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();
    startPolygonThreads();
    platform::QelApplication app(argc, argv);
    // Qt's threads are started now, while there is room for them: those it
    // needs to show a window, then those of the pool its drawing waits for,
    // kept.
    if (!platform::startWindowThreads())
        return platform::endWithoutWindows(tyxProgramEnds);
    const bool drawing = platform::keepGlobalPoolThreads(poolStartMs) > 0;
    StartupOutcome outcome = beginTyxStartup();
    if (!outcome.end && !drawing)
        outcome = {true, platform::tooFewThreadsText(QStringLiteral("at tegne")) + tyxProgramEnds, {}};
    if (!outcome.end)
        outcome = chooseTyxProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return app.endsWith(endStartup(outcome.message));
    return app.endsWith(runTyxWindows(outcome.splashPos));
}
