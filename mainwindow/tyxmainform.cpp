#include "mainwindow/tyxmainform.h"

TTyxMainForm::TTyxMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("TyxMainForm");
    setWindowTitle(QStringLiteral("Qel Grafisk Editor"));
    resize(1024, 720);
}
