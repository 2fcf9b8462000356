// The commands on the map picture as a whole: "&Kopiér" puts it on the
// clipboard; "&Opdatér" and the tool button "Opdatér vindue" (and the
// pop-up items "Opdatér") draw it again, the button also anchoring the
// rubber band on the last point again.

#include "commands/view/refreshcommands.h"

#include "commands/commandcontext.h"
#include "commands/view/viewcommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

void registerRefreshCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Copy1"),
                            [&context] { QGuiApplication::clipboard()->setImage(context.mapPicture()); });
    context.connectMenuItem(QStringLiteral("Opdatr1"), [&context] { context.redrawMap(); });
    context.connectToolButton(QStringLiteral("OpdaterButton"), [&context] {
        refreshView(context);
        return true;
    });
    for (const char *name : {"Opdatr2", "Opdatr3"})
        context.connectMenuItem(QLatin1String(name), [&context] { refreshView(context); });
}
