// The WMS list window of the main window: made at start-up with the WMS
// commands behind its buttons, and shown by WMS > "&Admin" and the WEB tool
// window's "WMS administration".

#include "commands/web/wmscommands.h"

#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/web/wmsinfocommands.h"
#include "webservices/downloadbatches.h"
#include "webservices/wmslistwindow.h"

#include <QPointer>
#include <QString>

#include <utility>

namespace {

QPointer<TWMSListF> &wmsListOfWindow()
{
    static QPointer<TWMSListF> window;
    return window;
}

void makeWmsListWindow(CommandContext &context, const WmsMainWindow &main)
{
    auto *window = new TWMSListF(context.dialogParent());
    wmsListOfWindow() = window;
    WmsListHooks hooks;
    hooks.updateMaps = [&context] { wmsUpdateMaps(context); };
    hooks.updateArea = [&context] { startWmsArea(context); };
    hooks.updateSelectedAreas = [&context] { wmsUpdateSelectedAreas(context); };
    hooks.featureInfo = [&context] { startWmsInfo(context); };
    hooks.showCapabilities = [] { showWmsCapabilities(); };
    hooks.resultFileOn = [main] {
        if (!resultActive)
            main.resultFileOn();
    };
    hooks.redraw = [&context] { context.redrawMap(); };
    hooks.fitMap = [&context](int idx) { wmsFitMap(context, idx); };
    window->setHooks(std::move(hooks));
    window->enableUpdateButtons(!wmsCommandBatches().isRunning(BatchKind::WMS));
}

// WMS > "&Admin": the WMS commands enabled unless a WMS batch runs, and the
// list window shown (made first when it is missing).
void showWmsListWindow(CommandContext &context, const WmsMainWindow &main)
{
    if (!wmsCommandBatches().isRunning(BatchKind::WMS))
        context.enableWebMapCommands(true);
    if (!wmsListWindow())
        makeWmsListWindow(context, main);
    TWMSListF *window = wmsListWindow();
    window->UpdateListBox();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

TWMSListF *wmsListWindow() { return wmsListOfWindow(); }

void registerWmsListWindow(CommandContext &context, WmsMainWindow main)
{
    context.connectMenuItem(QStringLiteral("WEBMapServer1"), [&context, main] { showWmsListWindow(context, main); });
    makeWmsListWindow(context, main);
}
