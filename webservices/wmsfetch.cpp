/*
 * Turns a service record into an image on disk with a world file for it. WMSUpdateArea completes
 * the file name, tests the service's scale range and has the request built before it touches the
 * disk, then downloads while events are still served. It works on wmsSelected, whereas
 * getWMSFileName names an image for the first active service. Both depend on the global service
 * list and give up while it is not loaded.
 */
#include "webservices/wmsfetch.h"

#include "core/filenames.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/symbology.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "pictures/worldfiles.h"
#include "platform/progress.h"
#include "webservices/httpdownload.h"
#include "webservices/requestaddress.h"
#include "webservices/wmsstate.h"

#include <QFile>

namespace {

// The download on a thread of its own while this thread goes on serving its
// events, so that the user can cancel it (cancelWebDownloads) meanwhile.
// What the download throws (no memory for its answer) comes out here once
// its thread has ended.
bool downloadServingEvents(const HttpRequest &request, const QString &fname, bool showRec, HttpAnswer &answer)
{
    // The lambda writes ok and answer by reference, so runServingEvents must not return before the
    // download has ended; otherwise the thread would write into locals that are gone.
    bool ok = false;
    platform::runServingEvents([&] { HttpGetData(request, fname, showRec, ok, &answer); });
    return ok;
}

}  // namespace

WMS_Type &wmsServiceForRequest(int index)
{
    WMS_Type &s = wmsServices[std::size_t(index)];
    if (s.imageType.isEmpty())
        s.imageType = QStringLiteral("image/png");
    return s;
}

void prepareWmsImageFile(const WmsMapRequest &request)
{
    // The old image goes first, so that a failed download cannot leave it beside a world file
    // written for another area. A world file that cannot be written is only logged, and the
    // download still goes on.
    QFile::remove(request.entry.fileName);
    QString error;
    if (!writeWorldFile(request.entry.fileName, request.entry.Width, request.entry.Height, request.world, &error))
        traceLog(QStringLiteral("WMS world file: ") + error);
}

WmsProjection currentWmsProjection() { return WmsProjection{systemName, utmZone}; }

int firstActiveWmsService()
{
    if (!wmsListLoaded)
        return -1;
    // wmsHigh is the last index, not a count, hence <=; at -1 the loop does not run.
    for (int i = 0; i <= wmsHigh && i < int(wmsServices.size()); ++i)
        if (wmsServices[std::size_t(i)].Aktiv)
            return i;
    return -1;
}

void getWMSFileName(QString &fname, int &idx, double xmin, double ymin, double xmax, double ymax)
{
    Q_UNUSED(xmin);
    Q_UNUSED(ymax);
    fname = QStringLiteral("-");
    idx = -1;
    const int i = firstActiveWmsService();
    if (i < 0)
        return;
    const WMS_Type &s = wmsServices[std::size_t(i)];
    // The drape is no SVG.
    QString ext = wmsImageExtension(s.imageType);
    if (ext == QLatin1String(".svg"))
        ext.clear();
    const EastNorth corner = toEastNorth(xmax, ymin);
    // Without an extension fname keeps the "-" from above while idx is still set below, which
    // tells an unsuitable media type from no active service.
    if (!ext.isEmpty())
        fname = fullFileName(safeFileNamePart(s.Navn + QLatin1Char('_') + fmtReal(corner.north, 12, 0).trimmed() +
                                              QLatin1Char('_') + fmtReal(corner.east, 12, 0).trimmed()) +
                                 ext,
                             14);
    idx = i;
    traceLog(QStringLiteral("getWMSFileName: ") + fname);
}

bool WMSUpdateArea(QString &fname, double xmin, double ymin, double xmax, double ymax, double pixstr, QString *refusal)
{
    traceLog(QStringLiteral("WMSUpdateArea"));
    if (!wmsListLoaded || wmsSelected < 0 || wmsSelected > wmsHigh)
        return false;
    traceLog(QStringLiteral("WMSUpdateArea ") + QString::number(wmsSelected));
    fname = fullFileName(fname, 14);
    const WMS_Type &s = wmsServiceForRequest(wmsSelected);
    if (!wmsInScaleRange(s, mapScale))
        return false;
    const WmsAreaRequest area =
        wmsAreaRequest(wmsSelected, s, fname, xmin, ymin, xmax, ymax, pixstr, currentWmsProjection());
    if (!area.request) {
        if (refusal)
            *refusal = area.refusal;
        return false;
    }
    // Done only once the request stands, so a refused area leaves the earlier image and world file
    // in place.
    prepareWmsImageFile(*area.request);
    const HttpRequest &request = area.request->request;
    traceLog(fname + QLatin1Char(' ') + shownAddress(request.url, request.loginString, request.passwordString));
    HttpAnswer answer;
    const bool ok = downloadServingEvents(request, fname, wmsLog, answer);
    // Only a refused download gives a reason here; after other failures refusal keeps what the
    // caller had in it.
    if (!ok && answer.refused && refusal)
        *refusal = answer.error;
    return ok;
}
