// Tyxmain, the graphic editor of survey data.

#include "mainwindow/tyxmainform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qel Grafisk Editor"));
    TTyxMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
