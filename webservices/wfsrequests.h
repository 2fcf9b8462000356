#pragma once
// The WFS requests: one GetFeature per active service, or per feature type
// when the service asks for that, for a box of the map; and what the end of
// a batch does with the GML files that arrived.
//
// The objects a fetch imports carry an origin made from the service's own
// identity (its address and service name) and the feature type, never from
// its place in the list: "Slet før opdatering" removes exactly what an
// earlier fetch of the same service and type brought in, however the list
// was reordered and however many types the service has. The GML files go
// to a private folder under names that hold the service's index and name
// and the type, each made one safe file-name component, so two services of
// the same name never share a file.
//
// Values are encoded one by one (webservices/requestaddress.h); the version
// text and the user's extra parameters are added as they stand.

#include "params/servicerecords.h"
#include "webservices/downloadbatches.h"
#include "webservices/resultlists.h"
#include "webservices/wmsrequests.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The origin of a service's objects of a feature type: "wfs" and seven hex
// digits of a digest of the identity (an origin holds ten characters).
QString wfsOrigin(const WFS_Type &s, const QString &typeName);

// The feature types requested: with sepLayers each comma-separated name of
// Layers (trimmed; empty ones dropped), else all of them as one request
// ("polygons,lines,points", the names trimmed), which gets one filter per
// type.
QStringList wfsTypeNames(const WFS_Type &s);

// The projection text of the GML reader: "utm" + zone + hemisphere +
// "Ewgs84" for UTM, else the system name in lower case.
QString wfsProjectionText(const QString &systemName, const QString &zone, const QString &hemisphere);

// Where the batch fetches: a box in east/north values (x1 < x2, y1 < y2).
struct WfsView {
    WmsBox box;
    WmsProjection projection;
    QString hemisphere;
    double mapScale = 0;
    QString folder;  // private folder of the batch's files, with a trailing "/"
};

// The GetFeature address of a type.
QString wfsGetFeatureUrl(const WFS_Type &s, const QString &typeName, const WfsView &view);

struct WfsFeatureRequest {
    HttpRequest request;
    WfsImageFile_Type entry;  // ok false until the download succeeded
    QString what;             // "service name (types)", for the reason of a failure
};
// The requests of service idx; none when the map scale lies outside its range.
QList<WfsFeatureRequest> wfsFeatureRequests(int idx, const WFS_Type &s, const WfsView &view);

// A task that downloads one GML file and records it in WfsImageFiles; a
// failed download gives its reason, after the request's `what`.
BatchTask wfsFeatureTask(const QString &name, const QVariantMap &params, const WfsFeatureRequest &request,
                         bool showRec);

// What the end of a WFS batch does to the document.
struct WfsBatchWindow {
    bool deleteBefore = false;
    // Deletes every object whose origin is this one.
    std::function<void(const QString &origin)> deleteOrigin;
    // Imports the file with the entry's origin on its objects.
    std::function<void(const WfsImageFile_Type &)> import;
    std::function<void()> refresh;
    std::function<void(const QString &)> status;
};
// The end of a WFS batch: for every entry that downloaded, in the order they
// finished, the objects of its origin are deleted first (with deleteBefore;
// each origin once a batch),
// then the file is imported and removed. Files that failed are not imported.
// The status line tells the outcome ("OK..." only when nothing failed);
// the reasons of failures are shown whole (showBatchFailures).
void HandleWFSBatchEnd(const BatchEnd &end, const WfsBatchWindow &window);
