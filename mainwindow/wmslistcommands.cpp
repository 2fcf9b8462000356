// The WMS list window of the main window: made at start-up with the main
// window's WMS commands behind its buttons, and shown by WMS > "&Admin" and
// the WEB tool window's "WMS administration".

#include "mainwindow/wmscommands.h"

#include "mainwindow/tyxmainform.h"

#include "calc/resultprotocol.h"
#include "commands/wmsinfocommands.h"
#include "webservices/downloadbatches.h"
#include "webservices/wmslistwindow.h"

void WEBMapServer1Click(TTyxMainForm &form)
{
    if (!form.FMessageDispatch->isRunning(BatchKind::WMS))
        form.enableWMSFunctions(true);
    if (!form.WMSListF)
        connectWmsListWindow(form);
    form.WMSListF->UpdateListBox();
    form.WMSListF->show();
    form.WMSListF->raise();
    form.WMSListF->activateWindow();
}

void connectWmsListWindow(TTyxMainForm &form)
{
    auto *window = new TWMSListF(&form);
    form.WMSListF = window;
    WmsListHooks hooks;
    hooks.updateMaps = [&form] { form.WMSUpdate1Click(); };
    hooks.updateArea = [&form] { form.WMSOpdatromrde1Click(); };
    hooks.updateSelectedAreas = [&form] { form.Opdatrvalgteomrder1Click(); };
    hooks.featureInfo = [&form] { startWmsInfo(form.commandContext()); };
    hooks.showCapabilities = [] { showWmsCapabilities(); };
    hooks.resultFileOn = [&form] {
        if (!resultActive)
            form.ToolButton19Click();
    };
    hooks.redraw = [&form] { form.redrawMap(); };
    hooks.fitMap = [&form](int idx) { form.WMSFitMap(idx); };
    window->setHooks(std::move(hooks));
    window->enableUpdateButtons(!form.FMessageDispatch->isRunning(BatchKind::WMS));
}
