#pragma once
// The WMS requests: GetMap for the map window (one request per layer and
// tile when the service asks for that) and for an area at a pixel size,
// GetFeatureInfo at a pixel of the map, and GetCapabilities. The builders
// are plain functions of a service record and what they are told of the
// view, so that the background tasks get finished requests and touch no
// global state.
//
// Every address is assembled from the service's base address (GetMapURL,
// else URL, which may carry parameters of its own): the version text
// ("VERSION=1.1.1", kept whole) and nothing else as it stands; every other
// value is encoded on its own (webservices/requestaddress.h), so that a
// layer, style or login value cannot change the structure of the query.
//
// Coordinates: the map engine's x is the negated easting. The requests
// send eastings (x negated back), except for the "s34" systems, whose
// window requests keep the engine's x and send the box with its axes
// exchanged. Version 1.3.0 with a geographic reference system whose EPSG
// axis order is latitude first (EPSG:4326) sends the box latitude first.
//
// The map images and their world files go to a folder of their own
// (wmsImageFolder()); their names hold the service's name made into one
// safe file-name component, and its index, so that two services never
// share a file.

#include "core/numberfield.h"
#include "core/planecoords.h"
#include "params/servicerecords.h"
#include "webservices/httpdownload.h"
#include "webservices/resultlists.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The project's coordinate system as the requests need it.
struct WmsProjection {
    QString systemName;  // "UTM", "GEO", "S34J", "EPSG:25832", ...
    QString zone;        // the UTM zone
};

// The reference system sent: the project's EPSG text, else the service's RefSys.
QString wmsCrs(const WMS_Type &s, const WmsProjection &projection);

// The GetMap and GetFeatureInfo base: GetMapURL when set, else URL.
QString wmsBaseAddress(const WMS_Type &s);
// The service's version text, else the request's default.
QString wmsVersionText(const WMS_Type &s, const QString &defaultVersion);
// A loginString of the form name=value that the base address does not
// already carry is sent as a query parameter (with passwordString after it);
// any other login is the user name of HTTP Basic authentication.
bool wmsLoginAsParameter(const WMS_Type &s);
bool wmsBasicAuth(const WMS_Type &s);
// The image file's extension by the media type: ".png", ".gif", ".svg",
// ".jpg", or none.
QString wmsImageExtension(const QString &imageType);
// A text made into one safe file-name component: letters, digits, "-" and
// "." kept, every other character "_".
QString safeFileNamePart(const QString &text);

// Whether the service is fetched at the map-scale denominator: always when
// minScale or maxScale is blank or not a whole number, or maxScale is 0.
bool wmsInScaleRange(const WMS_Type &s, double mapScale);

// A box as it is sent: x1, y1 the smaller, x2, y2 the larger values of the
// two axes in the order they are written.
struct WmsBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// "x1,y1,x2,y2", each number trimmed of blanks: with the geographic
// decimals when |x1| is below 180, else with the coordinate decimals.
QString wmsBoxText(const WmsBox &box);
// The box (east, north values) as the version and reference system want it
// written: latitude first for 1.3.0 and a latitude-first system.
WmsBox wmsAxisOrdered(const WmsBox &box, const QString &versionText, const QString &crs);

// Where the map window lies, for the window requests.
struct WmsMapView {
    int imageWidth = 0;         // the map image in pixels
    int imageHeight = 0;
    int surfaceRight = 0;       // the drawing surface's right and bottom pixel limits
    int surfaceBottom = 0;
    double expand = 1.0;        // the factor by which the request reaches beyond the view
    double mapScale = 0.0;
    WmsProjection projection;
    QString folder;             // where the images go, with a trailing "/"
    // World position of a pixel of the map.
    std::function<void(int px, int py, double &x, double &y)> toWorld;
};

// One GetMap: the download, the result it records, and the area (eastings
// and northings, core/planecoords.h) its world file places the image on.
struct WmsMapRequest {
    HttpRequest request;
    WmsImageFile_Type entry;
    EastNorthBox world;
};

// The window requests of service midx (the record as it is to be sent: an
// empty imageType already set to "image/png"); none when the map scale is
// outside the service's range. Layers (with sepLayers) outermost, then
// columns, then rows.
QList<WmsMapRequest> wmsMapRequests(int midx, const WMS_Type &s, const WmsMapView &view);

// The pixel sizes an area image of the box (xmin, ymin)-(xmax, ymax) may be
// fetched at: from the least that keeps both sides within maxPictureSide
// pixels (rounded up to three digits) to the box's shorter side (one
// pixel). None when the box has no area or is so long beside its width
// that no size gives both.
std::optional<NumberRange> wmsPixelSizeRange(double xmin, double ymin, double xmax, double ymax);
// The refusal of a pixel size outside the range: the field "Pixelstørrelse"
// named with what it accepts, and why.
QString wmsPixelSizeRefusal(const NumberRange &range);

// The area request of service idx: the box (xmin, ymin)-(xmax, ymax) in
// world coordinates at pixstr map units per pixel into fileName. A pixel
// size outside wmsPixelSizeRange, or a size beyond the service's maxWidth or
// maxHeight, gives the message of the refusal instead
// ("Kortvinduets bredde er for stor." ...).
struct WmsAreaRequest {
    std::optional<WmsMapRequest> request;
    QString refusal;
};
WmsAreaRequest wmsAreaRequest(int idx, const WMS_Type &s, const QString &fileName, double xmin, double ymin,
                              double xmax, double ymax, double pixstr, const WmsProjection &projection);
// The proposed name of an area image: Navn + "_" + min y / 100 + "_" +
// -(min x) / 100 (both rounded) + the extension of the media type.
QString wmsAreaFileName(const WMS_Type &s, double minX, double minY);

// GetFeatureInfo at pixel (x, y) of a map image of width by height pixels
// whose corners lie at the world positions corner1 (pixel 0, 0) and
// corner2 (the surface's right and bottom limits).
struct WmsInfoPoint {
    double corner1X = 0, corner1Y = 0, corner2X = 0, corner2Y = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
    WmsProjection projection;
};
QString wmsFeatureInfoUrl(const WMS_Type &s, const WmsInfoPoint &point);
// The answer format asked for: 0 "text/plain", 1 "text/xml", 2 "text/html",
// 3 "application/vnd.ogc.gml", anything else "text/plain".
QString wmsInfoFormat(int infoFormat);

// The capabilities documents.
QString wmsCapabilitiesUrl(const WMS_Type &s);
QString wcsCapabilitiesUrl(const WCS_Type &s);

// The download of an address of the service: its media type, and its login
// as Basic authentication when it is not sent as a parameter.
HttpRequest wmsHttpRequest(const WMS_Type &s, const QString &url);
HttpRequest wcsHttpRequest(const WCS_Type &s, const QString &url);
