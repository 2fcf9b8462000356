// Tyxmain, the graphic editor of survey data.

#include "mainwindow/tyxmainform.h"

#include "platform/application.h"

int main(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qel Grafisk Editor"));
    TTyxMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
