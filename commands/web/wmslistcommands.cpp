// The WMS list window of the main window: made at start-up with the WMS
// commands behind its buttons, and shown by WMS > "&Admin" and the WEB tool
// window's "WMS administration".

#include "commands/web/wmscommands.h"

#include "commands/commandcontext.h"
#include "platform/keyboardhandover.h"
#include "webservices/downloadbatches.h"
#include "webservices/wmslistwindow.h"

#include <QPointer>
#include <QString>

namespace {

QPointer<TWMSListF> &wmsListOfWindow()
{
    static QPointer<TWMSListF> window;
    return window;
}

void makeWmsListWindow(CommandContext &context)
{
    auto *window = new TWMSListF(context, context, context, context.dialogParent());
    wmsListOfWindow() = window;
    window->enableUpdateButtons(!wmsCommandBatches().isRunning(BatchKind::WMS));
}

// WMS > "&Admin": the WMS commands enabled unless a WMS batch runs, and the
// list window shown (made first when it is missing).
void showWmsListWindow(CommandContext &context)
{
    if (!wmsCommandBatches().isRunning(BatchKind::WMS))
        context.enableWebMapCommands(true);
    if (!wmsListWindow())
        makeWmsListWindow(context);
    TWMSListF *window = wmsListWindow();
    window->UpdateListBox();
    platform::showWithKeyboard(*window);
}

}  // namespace

TWMSListF *wmsListWindow() { return wmsListOfWindow(); }

void registerWmsListWindow(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("WEBMapServer1"), [&context] { showWmsListWindow(context); });
    makeWmsListWindow(context);
}
