// The WMS requests whose answers the info window shows: the feature
// information at a clicked pixel of the map ("&Info", state 1002) and the
// capabilities documents of the services chosen in the WMS and WCS lists.
// The info window fetches the answer itself, in the background, through the
// same download routine as the maps, and shows it without running anything
// in it.

#include "commands/web/wmsinfocommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "webservices/requestaddress.h"
#include "webservices/txtform.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QSize>
#include <QString>

#include <cstddef>

namespace {


// The feature information of the last active queryable service at the pixel.
void askWmsFeatureInfo(CommandContext &context, int x, int y)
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
        context.showStatus(QStringLiteral("Ingen aktiv WMS-tjeneste giver info"));
        return;
    }
    context.enableWebMapCommands(false);
    traceLog(QStringLiteral("WMSInfo ") + QString::number(found));
    const WMS_Type &s = wmsServices[std::size_t(found)];
    WmsInfoPoint point;
    const WorldRect view = visibleWorldRect();
    point.corner1X = view.x1;
    point.corner1Y = view.y1;
    point.corner2X = view.x2;
    point.corner2Y = view.y2;
    const QSize map = context.mapSize();
    point.width = map.width();
    point.height = map.height();
    point.x = x;
    point.y = y;
    point.projection = WmsProjection{systemName, utmZone};
    HttpRequest request = wmsHttpRequest(s, wmsFeatureInfoUrl(s, point));
    request.imageType = wmsInfoFormat(s.infoFormat);
    traceLog(QStringLiteral("WMSInfo ") + shownAddress(wmsBaseAddress(s), s.loginString, s.passwordString));
    TxtForm().showAddress(QStringLiteral("WMS FeatureInfo"), request);
    context.enableWebMapCommands(true);
}

}  // namespace

void registerWmsInfoCommand(CommandContext &context)
{
    CommandRow row;
    row.state = wmsInfoState;
    row.subState = noSubState;
    row.name = QStringLiteral("WMS Info");
    row.prompt = QStringLiteral("Udpeg objekt");
    row.leftClick = [&context](const MapEvent &click) { askWmsFeatureInfo(context, click.x, click.y); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("WMSInfo1"), [&context] { startWmsInfo(context); });
}

void startWmsInfo(CommandContext &context) { context.startCommand(wmsInfoState, noSubState); }
