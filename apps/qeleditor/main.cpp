// Qeleditor, the text editor of survey files.

#include "editor/qeleditorstartup.h"

#include "platform/application.h"

int main(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    StartupOutcome outcome = beginQeleditorStartup();
    if (!outcome.end)
        outcome = chooseQeleditorProject(QApplication::arguments().mid(1));
    if (outcome.end)
        return endStartup(outcome.message);
    return runQeleditorWindow();
}
