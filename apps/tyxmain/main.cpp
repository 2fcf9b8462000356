// Tyxmain, the graphic editor of survey data.

#include "calc/polygonopsgeos.h"
#include "mainwindow/startupwindows.h"
#include "params/startup.h"

#include "platform/application.h"
#include "platform/heappolicy.h"

int main(int argc, char **argv)
{
    platform::keepFreedMemory();
    startPolygonThreads();
    platform::QelApplication app(argc, argv);
    StartupOutcome outcome = beginTyxStartup();
    if (!outcome.end)
        outcome = chooseTyxProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return endStartup(outcome.message);
    return runTyxWindows(outcome.splashPos);
}
