// Tyxmain, the graphic editor of survey data.

#include "calc/polygonopsgeos.h"
#include "mainwindow/startupwindows.h"
#include "params/startup.h"

#include "platform/application.h"
#include "platform/heappolicy.h"
#include "platform/poolthreads.h"

namespace {

constexpr int poolStartMs = 5000;

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();
    startPolygonThreads();
    platform::QelApplication app(argc, argv);
    // Qt's drawing waits for the threads of its pool: they are started now,
    // while there is room for them, and kept.
    platform::keepGlobalPoolThreads(poolStartMs);
    StartupOutcome outcome = beginTyxStartup();
    if (!outcome.end)
        outcome = chooseTyxProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return endStartup(outcome.message);
    return runTyxWindows(outcome.splashPos);
}
