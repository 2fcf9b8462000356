// The main window's commands on the result protocol: the menu "Resultat&fil"
// of the file menu ("&Aktiv", "&Gem som", "&Redigér-Vis"), the tool button
// ToolButton16 and the question at closing. The protocol itself is
// calc/resultprotocol.h's.

#include "mainwindow/tyxmainform.h"

#include "calc/resultprotocol.h"
#include "windows/resultviewer.h"
#include "core/confirmwindows.h"

#include <QAction>
#include <QToolButton>

void TTyxMainForm::connectResultCommands()
{
    menus.connect(QStringLiteral("bn1"), this, [this] { bn1Click(); });
    menus.connect(QStringLiteral("Luk1"), this, [this] { Luk1Click(); });
    menus.connect(QStringLiteral("Redigr3"), this, [this] { Redigr3Click(); });
    connectToolBarButton(QStringLiteral("ToolButton16"), [this] { ToolButton19Click(); });
    // Saving and viewing wait for a protocol; the button keeps the long
    // hint it was built with until it is first used.
    for (const char *name : {"Luk1", "Redigr3"})
        menus.item(QLatin1String(name))->setEnabled(resultOpen);
}

void TTyxMainForm::updateResultControls()
{
    menus.setChecked(QStringLiteral("bn1"), resultActive);
    // A protocol whose save failed stays open, and so does the way to try
    // saving it again.
    for (const char *name : {"Luk1", "Redigr3"})
        menus.item(QLatin1String(name))->setEnabled(resultOpen);
    QToolButton *button = toolButtons.value(QStringLiteral("ToolButton16"));
    button->setChecked(resultActive);
    const QString hint = resultActive ? QStringLiteral("Resultatfil aktiv") : QStringLiteral("Resultatfil IKKE aktiv");
    button->setToolTip(hint);
    button->setStatusTip(hint);
}

void TTyxMainForm::bn1Click()
{
    if (resultOpen)
        resultActive = !resultActive;
    else
        result_open();
    updateResultControls();
}

void TTyxMainForm::Luk1Click()
{
    result_close();
    updateResultControls();
}

void TTyxMainForm::Redigr3Click() { showResultFile(); }

void TTyxMainForm::ToolButton19Click() { bn1Click(); }

void TTyxMainForm::askSaveResultFile()
{
    while (resultOpen && TacceptForm::accept_win(QStringLiteral("Skal resultatfil gemmes")))
        result_close();
}
