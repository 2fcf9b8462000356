// The WMS requests whose answers the info window shows: the feature
// information at a clicked pixel of the map ("&Info", state 1002) and the
// capabilities documents of the services chosen in the WMS and WCS lists.
// The info window fetches the answer itself, in the background, through the
// same download routine as the maps, and shows it without running anything
// in it.

#include "mainwindow/wmscommands.h"

#include "mainwindow/tyxmainform.h"

#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "webservices/requestaddress.h"
#include "webservices/txtform.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

namespace {

constexpr int infoState = 1002;

}  // namespace

CommandRow wmsInfoRow(TTyxMainForm &form)
{
    CommandRow row;
    row.state = infoState;
    row.subState = 0;
    row.name = QStringLiteral("WMS Info");
    row.prompt = QStringLiteral("Udpeg objekt");
    row.leftClick = [&form](const MapClick &click) { form.WMSInfo(click.x, click.y); };
    return row;
}

void TTyxMainForm::WMSInfo1Click() { startCommand(infoState, 0); }

void TTyxMainForm::WMSInfo(int x, int y)
{
    traceLog(QStringLiteral("WMSInfo"));
    if (!wmsListLoaded)
        return;
    int found = -1;
    for (int i = 0; i <= wmsHigh; ++i) {
        if (wmsServices[std::size_t(i)].Aktiv && wmsServices[std::size_t(i)].queryable)
            found = i;
    }
    if (found < 0) {
        wr_status(QStringLiteral("Ingen aktiv WMS-tjeneste giver info"));
        return;
    }
    enableWMSFunctions(false);
    traceLog(QStringLiteral("WMSInfo ") + QString::number(found));
    const WMS_Type &s = wmsServices[std::size_t(found)];
    WmsInfoPoint point;
    screenToWorld(0, 0, point.corner1X, point.corner1Y);
    screenToWorld(drawXMax, drawYMax, point.corner2X, point.corner2Y);
    point.width = Image1->width();
    point.height = Image1->height();
    point.x = x;
    point.y = y;
    point.projection = WmsProjection{systemName, utmZone};
    HttpRequest request = wmsHttpRequest(s, wmsFeatureInfoUrl(s, point));
    request.imageType = wmsInfoFormat(s.infoFormat);
    traceLog(QStringLiteral("WMSInfo ") + shownAddress(wmsBaseAddress(s), s.loginString, s.passwordString));
    TxtForm().showAddress(QStringLiteral("WMS FeatureInfo"), request);
    enableWMSFunctions(true);
}

void TTyxMainForm::WMSIndhold1Click()
{
    if (!wmsListLoaded)
        return;
    HttpRequest request = wmsHttpRequest(wmsCurrent, wmsCapabilitiesUrl(wmsCurrent));
    request.imageType.clear();
    TxtForm().showAddress(QStringLiteral("WMS Info"), request);
}

void TTyxMainForm::WCSIndhold1Click()
{
    if (!wcsListLoaded)
        return;
    const QString address = wcsCapabilitiesUrl(wcsCurrent);
    traceLog(QStringLiteral("WCSIndhold1Click url: ") +
             shownAddress(address, wcsCurrent.loginString, wcsCurrent.passwordString));
    HttpRequest request = wcsHttpRequest(wcsCurrent, address);
    request.imageType.clear();
    TxtForm().showAddress(QStringLiteral("WCS Info"), request);
}
