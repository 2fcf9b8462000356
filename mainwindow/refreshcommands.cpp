// The commands on the map picture as a whole: "&Kopiér" puts it on the
// clipboard; "&Opdatér" and the tool button "Opdatér vindue" (and the
// pop-up items "Opdatér") draw it again, the button also anchoring the
// rubber band on the last point again.

#include "mainwindow/tyxmainform.h"

#include "commands/viewcommands.h"
#include "mainwindow/mapimage.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

void TTyxMainForm::registerRefreshCommands()
{
    menus.connect(QStringLiteral("Copy1"), this, [this] { QGuiApplication::clipboard()->setImage(Image1->picture()); });
    menus.connect(QStringLiteral("Opdatr1"), this, [this] { redrawMap(); });
    if (QToolButton *button = toolButtons.value(QStringLiteral("OpdaterButton"))) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this] { refreshView(commandContext()); });
    }
    for (const char *name : {"Opdatr2", "Opdatr3"}) {
        QAction *item = popupItems.value(QLatin1String(name));
        if (!item)
            continue;
        const std::function<void()> command = [this] { refreshView(commandContext()); };
        item->setEnabled(true);
        popupCommands.insert(item->objectName(), command);
        connect(item, &QAction::triggered, this, command);
    }
}
