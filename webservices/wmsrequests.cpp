/*
 * Turns a service record and a view or box into finished WMS addresses and download records, and
 * builds the WCS capabilities address as well. For the map window, wmsMapRequests runs pixel
 * corners through mapBox, which rounds them once for both the sent box and the world file, then
 * through getMapUrl and wmsHttpRequest. wmsAreaRequest checks the pixel size and the service's
 * limits first and then joins the same path at getMapUrl. wmsFeatureInfoUrl shares mapBox and
 * requestStart. Apart from constants, the state kept here between calls is the axis-order cache in
 * latitudeFirst, which a mutex guards.
 */
#include "webservices/wmsrequests.h"

#include "core/formatting.h"
#include "core/texthelpers.h"
#include "engine/epsgcodes.h"
#include "render/printpicture.h"
#include "webservices/clearlogin.h"
#include "webservices/requestaddress.h"

#include <QHash>
#include <QUrl>

#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// These are whole parameters, not bare numbers: requestStart appends the version text as it
// stands, and isVersion130 and isVersion100 read the same text. They apply when the service's
// Wmtver is empty.
const QString windowDefaultVersion = QStringLiteral("VERSION=1.1.0");
const QString areaDefaultVersion = QStringLiteral("VERSION=1.1.1");
const QString infoDefaultVersion = QStringLiteral("VERSION=1.1.1");

// A substring test, because the text may read "VERSION=1.3.0" or "WMTVER=1.0.0". A version that
// matches neither test gets the 1.1 forms: SRS, X and Y, GetMap.
bool isVersion130(const QString &versionText) { return versionText.contains(QLatin1String("1.3.0")); }
bool isVersion100(const QString &versionText) { return versionText.contains(QLatin1String("1.0.0")); }

// A whole number in a text, or nothing.
std::optional<long long> wmsWholeNumber(const QString &text)
{
    bool ok = false;
    // toLongLong accepts only a complete whole number that fits, so an empty text, "1000.5" and an
    // overflowing number all clear ok.
    const long long value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

// A size limit: 0 for none (empty, "0" or not a number).
int sizeLimit(const QString &text)
{
    const auto value = wmsWholeNumber(text);
    // Negative values and values above 1000000 also count as no limit, which keeps the cast to int
    // in range: "2048" gives 2048, "2000000" gives 0.
    return value && *value > 0 && *value <= 1000000 ? int(*value) : 0;
}

// name=value with the value encoded; a text without "=" as one encoded part.
void addParameterText(QString &address, const QString &text)
{
    // The split is at the first "=", so "key=a=b" becomes the name "key" with the value "a=b". The
    // name is trimmed, the value keeps its blanks. A text that starts with "=" has no name and
    // goes to the encoded branch below.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0) {
        addQueryParam(address, text.left(eq).trimmed(), text.mid(eq + 1));
        return;
    }
    // The encoding also covers "=" and "&", so this part cannot turn into a parameter of its own.
    // Its result is plain ASCII, so fromLatin1 loses nothing.
    const QString part = QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
    if (!part.isEmpty())
        addRawQuery(address, part);
}

// The start of every WMS request: base, version text, the login parameters,
// the reference system and the service key.
QString requestStart(const WMS_Type &s, const QString &base, const QString &versionText, const QString &crs)
{
    QString address = base;
    addRawQuery(address, versionText);
    // The password follows only when the login goes as a parameter. Otherwise neither is put in
    // the address, and the HttpRequest carries them.
    if (wmsLoginAsParameter(s)) {
        addParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            addParameterText(address, s.passwordString);
    }
    // Version 1.3.0 renamed the SRS parameter to CRS. The key must follow the same version text as
    // the axis order in wmsAxisOrdered, or the service would read the box in another order than it
    // was written.
    addQueryParam(address, isVersion130(versionText) ? QStringLiteral("CRS") : QStringLiteral("SRS"), crs);
    // A base address may already carry the service key among its own parameters; it must not be
    // sent twice.
    if (!upperDK(base).contains(QLatin1String("SERVICE=WMS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WMS"));
    return address;
}

void addServiceName(QString &address, const QString &serviceName, const QString &key)
{
    if (!serviceName.isEmpty())
        addQueryParam(address, key, serviceName);
}

// Both wmsBoxText and asSent format through here, which is why the sent box and the world file
// round alike. A change of format has to stay in this one place.
QString numberText(double value, bool geographic)
{
    return (geographic ? fmtCoord(value) : fmtXY(value)).trimmed();
}

// A number of the box as the service reads it from the box text.
double asSent(double value, bool geographic)
{
    return numberText(value, geographic).remove(QLatin1Char(' ')).toDouble();
}

bool isS34(const WmsProjection &projection) { return projection.systemName.toLower().contains(QLatin1String("s34")); }

// Whether the reference system's EPSG axis order puts latitude first.
bool latitudeFirst(const QString &crs)
{
    // Requests may be built on background threads, so the mutex guards the cache. It is held
    // during the lookup too, which means a reference system is resolved once even when two threads
    // ask at the same time.
    static std::mutex lock;
    static QHash<QString, bool> known;
    // Trimmed and upper-cased, so that "epsg:4326" and "EPSG:4326 " share one entry.
    const QString key = crs.trimmed().toUpper();
    if (!key.startsWith(QLatin1String("EPSG:")))
        return false;
    const std::lock_guard guard(lock);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    bool result = false;
    // A code the library cannot resolve leaves result false, and that answer is cached as well, so
    // the lookup is not repeated for it. The handle is released on either outcome.
    if (OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr)) {
        if (OSRSetFromUserInput(srs, key.toLatin1().constData()) == OGRERR_NONE)
            result = OSREPSGTreatsAsLatLong(srs) != 0;
        OSRDestroySpatialReference(srs);
    }
    known.insert(key, result);
    return result;
}

// The map's box from the world corners of its upper-left and lower-right
// pixels, grown by expand about its centre: what is sent and, from the
// numbers as they are sent, the area the world file places the image on.
struct MapBox {
    // In the order for the service, with the S34 exchange done but before wmsAxisOrdered.
    WmsBox box;
    // Plain eastings and northings for every system, since the world file does not follow the
    // service's axis order.
    EastNorthBox world;
};

MapBox mapBox(double cx1, double cy1, double cx2, double cy2, double expand, const WmsProjection &projection)
{
    EastNorthBox area = eastNorthBox(cx1, cy1, cx2, cy2);
    // Half of the extra goes to each side: a box 1000 wide with expand 1.2 grows by 0.2 * 0.5 *
    // 1000 = 100 at both ends and becomes 1200 wide. An expand of 1.0 changes nothing. Growing
    // comes before the rounding below, so the rounded numbers are the final ones.
    const double growX = (expand - 1.0) * 0.5 * (area.east - area.west);
    const double growY = (expand - 1.0) * 0.5 * (area.north - area.south);
    area.west -= growX;
    area.east += growX;
    area.south -= growY;
    area.north += growY;
    // The box text rounds (in a geographic system to the few decimals of
    // its setting); the world file is made from the box as it is sent, so
    // that it places the image on the area the service drew.
    const bool geographic = std::fabs(area.west) < 180.0;
    // The choice of decimals is made once, from the west value, and used for all four numbers, so
    // one box does not mix two formats.
    const double west = asSent(area.west, geographic), south = asSent(area.south, geographic);
    const double east = asSent(area.east, geographic), north = asSent(area.north, geographic);
    MapBox result;
    // Negating the eastings below swaps which is smaller, so -east comes before -west. With west
    // -200000, east -100000, south 50000 and north 80000, the S34 box is 50000, 100000, 80000,
    // 200000, still smaller values first, while world keeps the unexchanged numbers.
    result.world = EastNorthBox{west, south, east, north};
    // An S34 service takes the box with its axes exchanged: northings
    // first, then the west values (the eastings negated).
    result.box = isS34(projection) ? WmsBox{south, -east, north, -west} : WmsBox{west, south, east, north};
    return result;
}

// What differs between a window request and an area request; getMapUrl takes the rest from the
// service record. wmsMapRequests fills it by position, so the order of the fields matters.
struct GetMapParts {
    QString defaultVersion;
    WmsBox box;
    QString layers;  // sent when the service has layers
    QString styles;
    int width = 0, height = 0;
};

// The version text and the reference system are worked out once and passed to each step that
// depends on them, so that the operation name, the CRS key and the axis order agree with each
// other.
QString getMapUrl(const WMS_Type &s, const WmsProjection &projection, const GetMapParts &parts)
{
    const QString base = wmsBaseAddress(s);
    const QString version = wmsVersionText(s, parts.defaultVersion);
    const QString crs = wmsCrs(s, projection);
    QString address = requestStart(s, base, version, crs);
    addQueryParam(address, QStringLiteral("REQUEST"), isVersion100(version) ? QStringLiteral("map") : QStringLiteral("GetMap"));
    // The axis order is applied last, to the text only. The world file has its area from elsewhere
    // and is not affected.
    addQueryParam(address, QStringLiteral("BBOX"), wmsBoxText(wmsAxisOrdered(parts.box, version, crs)));
    // The test is on the service's full list, while parts.layers may hold a single layer of it. A
    // service without layers gets neither key.
    if (!s.Layers.isEmpty()) {
        addQueryParam(address, QStringLiteral("Layers"), parts.layers);
        addQueryParam(address, QStringLiteral("Styles"), parts.styles);
    }
    addQueryParam(address, QStringLiteral("WIDTH"), QString::number(parts.width));
    addQueryParam(address, QStringLiteral("HEIGHT"), QString::number(parts.height));
    addQueryParam(address, QStringLiteral("FORMAT"), s.imageType);
    addQueryParam(address, QStringLiteral("TRANSPARENT"), s.Transparent ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // A base address that names EXCEPTIONS itself keeps its own setting.
    if (!upperDK(base).contains(QLatin1String("EXCEPTIONS")))
        addQueryParam(address, QStringLiteral("EXCEPTIONS"),
                      s.Wmtver.contains(QLatin1String("1.1.1")) ? QStringLiteral("application/vnd.ogc.se_xml")
                                                               : QStringLiteral("XML"));
    addServiceName(address, s.ServiceName, QStringLiteral("Servicename"));
    return address;
}

// The image file of a window request: its name made safe, the service's
// index in it.
QString windowFileName(const QString &folder, int midx, const WMS_Type &s, const QString &layer, int column, int row)
{
    // midx keeps two services with the same Navn apart. The folder and the extension are joined
    // outside safeFileNamePart, which would otherwise turn the folder's slashes into "_".
    QString name = QStringLiteral("wms_") + s.Navn + QLatin1Char('_') + QString::number(midx) + QLatin1Char('_');
    // Null means that all layers come in one image. A layer that is merely empty is not null and
    // still adds its separator.
    if (!layer.isNull())
        name += layer + QLatin1Char('_');
    name += QString::number(column) + QString::number(row);
    return folder + safeFileNamePart(name) + wmsImageExtension(s.imageType);
}

}  // namespace

QString wmsCrs(const WMS_Type &s, const WmsProjection &projection)
{
    // getEpsgStr answers "-" when it has no EPSG text for the system, and only then does the
    // service's RefSys count.
    const QString epsg = getEpsgStr(projection.systemName, projection.zone);
    return epsg != QLatin1String("-") ? epsg : s.RefSys;
}

QString wmsBaseAddress(const WMS_Type &s) { return s.GetMapURL.isEmpty() ? s.URL : s.GetMapURL; }

QString wmsVersionText(const WMS_Type &s, const QString &defaultVersion)
{
    return s.Wmtver.isEmpty() ? defaultVersion : s.Wmtver;
}

bool wmsLoginAsParameter(const WMS_Type &s)
{
    // Both texts are compared in upper case, so a login written in other letter case in the base
    // address is still found there and not added again.
    return !s.loginString.isEmpty() && s.loginString.contains(QLatin1Char('=')) &&
           !upperDK(wmsBaseAddress(s)).contains(upperDK(s.loginString));
}

// For a non-empty login exactly one of this and wmsLoginAsParameter holds, and for an empty one
// neither does. The address builders and wmsHttpRequest rely on that to agree on how the login is
// sent.
bool wmsBasicAuth(const WMS_Type &s) { return !s.loginString.isEmpty() && !wmsLoginAsParameter(s); }

QString wmsImageExtension(const QString &imageType)
{
    // The type is searched, not compared, so "image/svg+xml" and "image/png; mode=8bit" are
    // recognised. A type such as "image/tiff" gives an empty text, and the file name then ends
    // without an extension.
    const QString type = upperDK(imageType);
    if (type.contains(QLatin1String("PNG")))
        return QStringLiteral(".png");
    if (type.contains(QLatin1String("GIF")))
        return QStringLiteral(".gif");
    if (type.contains(QLatin1String("SVG")))
        return QStringLiteral(".svg");
    if (type.contains(QLatin1String("JPEG")))
        return QStringLiteral(".jpg");
    return QString();
}

QString safeFileNamePart(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // Letters and digits are meant in the Unicode sense, so "ø" is kept while "/", "\", ":"
        // and blanks become "_".
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    // A name must not be empty, nor hidden or a directory reference: ".." becomes "_..".
    if (result.isEmpty() || result.startsWith(QLatin1Char('.')))
        result.prepend(QLatin1Char('_'));
    return result;
}

bool wmsInScaleRange(const WMS_Type &s, double mapScale)
{
    const auto minScale = wmsWholeNumber(s.minScale);
    const auto maxScale = wmsWholeNumber(s.maxScale);
    // Either limit missing switches off the whole check, not just its own side. A minScale of 0
    // needs no case here, because as a lower bound it excludes no positive scale.
    if (!minScale || !maxScale || *maxScale == 0)
        return true;
    // Both limits are inclusive: with 1000 and 25000, a scale of 25000 is fetched and 25001 is
    // not.
    return !(double(*minScale) > mapScale || mapScale > double(*maxScale));
}

QString wmsBoxText(const WmsBox &box)
{
    // x1 is the first value written, so after wmsAxisOrdered it can be a latitude; that is below
    // 180 too, and the geographic format still applies.
    const bool geographic = std::fabs(box.x1) < 180.0;
    return QStringList{numberText(box.x1, geographic), numberText(box.y1, geographic), numberText(box.x2, geographic),
                       numberText(box.y2, geographic)}
        .join(QLatin1Char(','));
}

WmsBox wmsAxisOrdered(const WmsBox &box, const QString &versionText, const QString &crs)
{
    // The box 8, 54, 13, 58 (west, south, east, north) in EPSG:4326 becomes 54, 8, 58, 13. The
    // version is tested first, so the reference system is looked up only for 1.3.0.
    if (isVersion130(versionText) && latitudeFirst(crs))
        return WmsBox{box.y1, box.x1, box.y2, box.x2};
    return box;
}

QList<WmsMapRequest> wmsMapRequests(int midx, const WMS_Type &s, const WmsMapView &view)
{
    QList<WmsMapRequest> requests;
    // Calling an empty toWorld would throw, so a view without one yields no requests, just as a
    // scale out of range does.
    if (!wmsInScaleRange(s, view.mapScale) || !view.toWorld)
        return requests;
    const int maxW = sizeLimit(s.maxWidth), maxH = sizeLimit(s.maxHeight);
    // Splitting an empty text gives one empty entry, so the list is never empty and a service
    // without layers still gets its request.
    const QStringList layers = s.sepLayers ? s.Layers.split(QLatin1Char(',')) : QStringList{s.Layers};
    // Tiles need both limits, since these are the tile's width and height. With one of them
    // missing, the service gets a single image per layer.
    const bool tiles = s.useTiles && maxW != 0 && maxH != 0;
    // An image 1000 pixels wide with tiles of 256 needs 1000 / 256 + 1 = 4 columns, which cover
    // 1024 pixels.
    const int nx = tiles ? view.imageWidth / maxW + 1 : 1;
    const int ny = tiles ? view.imageHeight / maxH + 1 : 1;
    for (const QString &layer : layers) {
        for (int k = 1; k <= nx; ++k) {
            for (int l = 1; l <= ny; ++l) {
                int w = 0, h = 0;
                double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
                if (tiles) {
                    // Tiles keep their full size at the right and lower edges and reach past the
                    // image there, so that all have the same scale. With a width of 256, column 2
                    // spans pixels 256 to 512; it starts at the position where column 1 ends,
                    // which leaves no gap.
                    w = maxW;
                    h = maxH;
                    view.toWorld((k - 1) * w, (l - 1) * h, cx1, cy1);
                    view.toWorld(k * w, l * h, cx2, cy2);
                } else {
                    w = int(std::nearbyint(view.imageWidth * view.expand));
                    h = int(std::nearbyint(view.imageHeight * view.expand));
                    if (maxW != 0 && w > maxW) {
                        // The other side shrinks by the same factor, so the image is not
                        // stretched: 1200 by 900 with a maximum width of 800 becomes 800 by 600.
                        // The product is formed as a double, so it cannot overflow an int.
                        h = int(std::nearbyint(double(h) * maxW / w));
                        w = maxW;
                    } else if (maxH != 0 && h > maxH) {
                        w = int(std::nearbyint(double(w) * maxH / h));
                        h = maxH;
                    }
                    view.toWorld(0, 0, cx1, cy1);
                    view.toWorld(view.surfaceRight, view.surfaceBottom, cx2, cy2);
                }
                // The single image has expand in its pixel size already, so its box must grow by
                // the same factor. Tiles pass 1.0, because growing each one would make neighbours
                // overlap.
                const MapBox box = mapBox(cx1, cy1, cx2, cy2, tiles ? 1.0 : view.expand, view.projection);
                GetMapParts parts{windowDefaultVersion, box.box, layer, s.Styles, w, h};
                WmsMapRequest request;
                request.request = wmsHttpRequest(s, getMapUrl(s, view.projection, parts));
                request.entry.fileName =
                    windowFileName(view.folder, midx, s, s.sepLayers ? layer : QString(), k, l);
                request.entry.Transparent = s.Transparent;
                request.entry.Width = w;
                request.entry.Height = h;
                request.entry.idx = midx;
                request.world = box.world;
                requests << request;
            }
        }
    }
    return requests;
}

std::optional<NumberRange> wmsPixelSizeRange(double xmin, double ymin, double xmax, double ymax)
{
    const double width = xmax - xmin, height = ymax - ymin;
    // Written as negated comparisons so that NaN is refused along with zero and negative sides.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    // The least size, rounded up to three digits so that the message names
    // a size that is whole in what it shows.
    const double exact = std::max(width, height) / maxPictureSide;
    // The unit is the third significant digit of exact. For 0.12345 the logarithm rounds down to
    // -1, the unit is 0.001, and 123.45 units round up to 124, which gives 0.124.
    const double unit = std::pow(10.0, std::floor(std::log10(exact)) - 2.0);
    // The small subtraction keeps a size that is already whole in three digits from being pushed
    // up one unit by floating-point error.
    const double least = std::ceil(exact / unit - 1e-9) * unit;
    const double most = std::min(width, height);
    // A box 1 wide and more than maxPictureSide long would need a least size above 1, while its
    // width allows at most 1.
    if (!(least <= most))
        return std::nullopt;
    return NumberRange::from(least, most);
}

QString wmsPixelSizeRefusal(const NumberRange &range)
{
    // arg() applies to the second text alone, so a percent sign in the field message is not taken
    // for a place marker.
    return numberFieldMessage(QStringLiteral("Pixelstørrelse"), range) +
           QStringLiteral(" (billedet må højst have %1 pixels på hver led)").arg(maxPictureSide);
}

WmsAreaRequest wmsAreaRequest(int idx, const WMS_Type &s, const QString &fileName, double xmin, double ymin,
                              double xmax, double ymax, double pixstr, const WmsProjection &projection)
{
    // Exactly one of the two members is filled on return: refusal on the early returns, request at
    // the end. The caller can tell success by whether request holds a value.
    WmsAreaRequest result;
    const std::optional<NumberRange> sizes = wmsPixelSizeRange(xmin, ymin, xmax, ymax);
    if (!sizes) {
        result.refusal = QStringLiteral("Området eller pixelstørrelsen er ikke gyldig.");
        return result;
    }
    if (!numberWithin(pixstr, *sizes)) {
        result.refusal = wmsPixelSizeRefusal(*sizes);
        return result;
    }
    // Within the range both sides hold from 1 to maxPictureSide pixels.
    const double wReal = std::clamp(std::nearbyint((xmax - xmin) / pixstr), 1.0, double(maxPictureSide));
    const double hReal = std::clamp(std::nearbyint((ymax - ymin) / pixstr), 1.0, double(maxPictureSide));
    // The clamping is done on doubles, so these casts cannot leave the range of int. A box of 1000
    // by 500 at 0.4 per pixel gives 2500 by 1250.
    const int w = int(wReal), h = int(hReal);
    // The window request shrinks its image to the limit; here that would change the pixel size
    // asked for, so the request is refused instead. The message quotes the limit as it is written
    // in the record.
    if (const int maxW = sizeLimit(s.maxWidth); maxW != 0 && maxW < w) {
        result.refusal = QStringLiteral("Kortvinduets bredde er for stor.\n\rMax. er: ") + s.maxWidth;
        return result;
    }
    if (const int maxH = sizeLimit(s.maxHeight); maxH != 0 && maxH < h) {
        result.refusal = QStringLiteral("Kortvinduets højde er for stor.\n\rMax. er: ") + s.maxHeight;
        return result;
    }
    // The world file is made from the box as it is sent (see mapBox).
    const EastNorthBox area = eastNorthBox(xmin, ymin, xmax, ymax);
    // This box does not come from mapBox: nothing is grown, and an S34 system gets no exchange of
    // axes here. One choice of decimals again serves all four numbers.
    const bool geographic = std::fabs(area.west) < 180.0;
    const WmsBox box{asSent(area.west, geographic), asSent(area.south, geographic), asSent(area.east, geographic),
                     asSent(area.north, geographic)};
    GetMapParts parts;
    parts.defaultVersion = areaDefaultVersion;
    parts.box = box;
    parts.layers = s.Layers;
    // One comma for each comma in the layer list: "a,b,c" gives ",,", three empty names, which ask
    // for the default style of each layer. The service's own Styles is not used here.
    parts.styles = QString(s.Layers.count(QLatin1Char(',')), QLatin1Char(','));
    parts.width = w;
    parts.height = h;
    WmsMapRequest request;
    request.request = wmsHttpRequest(s, getMapUrl(s, projection, parts));
    request.entry.fileName = fileName;
    request.entry.Transparent = s.Transparent;
    request.entry.Width = w;
    request.entry.Height = h;
    request.entry.idx = idx;
    // A straight copy is right only because box was filled as west, south, east, north above.
    request.world = EastNorthBox{box.x1, box.y1, box.x2, box.y2};
    result.request = request;
    return result;
}

QString wmsAreaFileName(const WMS_Type &s, double minX, double minY)
{
    const EastNorth corner = toEastNorth(minX, minY);
    // With min x -725040 and min y 6175030 the name ends in "_61750_7250" before the extension.
    // Each number is trimmed first, as padding blanks would otherwise turn into "_".
    return safeFileNamePart(s.Navn + QLatin1Char('_') + fmtReal(corner.north / 100.0, 12, 0).trimmed() +
                            QLatin1Char('_') + fmtReal(corner.east / 100.0, 12, 0).trimmed()) +
           wmsImageExtension(s.imageType);
}

QString wmsInfoFormat(int infoFormat)
{
    // The numbers are positions in the choices of the "Info format" row in
    // webservices/wmssettingsdialog.cpp. A format added or moved there must be changed here as
    // well.
    switch (infoFormat) {
    case 1: return QStringLiteral("text/xml");
    case 2: return QStringLiteral("text/html");
    case 3: return QStringLiteral("application/vnd.ogc.gml");
    default: return QStringLiteral("text/plain");
    }
}

QString wmsFeatureInfoUrl(const WMS_Type &s, const WmsInfoPoint &point)
{
    const QString base = wmsBaseAddress(s);
    const QString version = wmsVersionText(s, infoDefaultVersion);
    const QString crs = wmsCrs(s, point.projection);
    const bool v130 = isVersion130(version);
    // Expand is 1.0, so the box spans exactly the corners given. Pixel, width and height are sent
    // unchanged, so they must belong to that same image, or the service looks up another place.
    const MapBox box = mapBox(point.corner1X, point.corner1Y, point.corner2X, point.corner2Y, 1.0, point.projection);
    QString address = requestStart(s, base, version, crs);
    addQueryParam(address, QStringLiteral("REQUEST"),
                  isVersion100(version) ? QStringLiteral("feature_info") : QStringLiteral("GetFeatureInfo"));
    addQueryParam(address, QStringLiteral("BBOX"), wmsBoxText(wmsAxisOrdered(box.box, version, crs)));
    addQueryParam(address, QStringLiteral("WIDTH"), QString::number(point.width));
    addQueryParam(address, QStringLiteral("HEIGHT"), QString::number(point.height));
    addQueryParam(address, v130 ? QStringLiteral("I") : QStringLiteral("X"), QString::number(point.x));
    addQueryParam(address, v130 ? QStringLiteral("J") : QStringLiteral("Y"), QString::number(point.y));
    addQueryParam(address, QStringLiteral("LAYERS"), s.Layers);
    // An empty Styles asks for the default styles.
    if (!s.Layers.isEmpty())
        addQueryParam(address, QStringLiteral("Styles"), QString());
    // The same list as LAYERS, so every requested layer is queried.
    addQueryParam(address, QStringLiteral("QUERY_LAYERS"), s.Layers);
    addQueryParam(address, QStringLiteral("INFO_FORMAT"), wmsInfoFormat(s.infoFormat));
    addQueryParam(address, QStringLiteral("FORMAT"), s.imageType);
    // Without this parameter the WMS standard lets a service answer with a single feature.
    addQueryParam(address, QStringLiteral("FEATURE_COUNT"), QStringLiteral("10"));
    addServiceName(address, s.ServiceName, QStringLiteral("Servicename"));
    return address;
}

QString wmsCapabilitiesUrl(const WMS_Type &s)
{
    const QString version = wmsVersionText(s, QStringLiteral("VERSION=1.1.1"));
    // Starts from URL and not from GetMapURL, because the GetMap address can itself be picked from
    // the document this request fetches.
    QString address = s.URL;
    addRawQuery(address, version);
    if (!upperDK(s.URL).contains(QLatin1String("SERVICE=WMS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WMS"));
    // Version 1.0.0 has its own operation names, as in getMapUrl and wmsFeatureInfoUrl.
    addQueryParam(address, QStringLiteral("REQUEST"),
                  isVersion100(version) ? QStringLiteral("capabilities") : QStringLiteral("GetCapabilities"));
    if (wmsLoginAsParameter(s)) {
        addParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            addParameterText(address, s.passwordString);
    }
    addServiceName(address, s.ServiceName, QStringLiteral("servicename"));
    return address;
}

QString wcsCapabilitiesUrl(const WCS_Type &s)
{
    QString address = s.URL;
    addRawQuery(address, s.Wmtver.isEmpty() ? QStringLiteral("VERSION=1.0.0") : s.Wmtver);
    if (!upperDK(s.URL).contains(QLatin1String("SERVICE=WCS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WCS"));
    addQueryParam(address, QStringLiteral("REQUEST"), QStringLiteral("GetCapabilities"));
    // The test for "=" is the counterpart of the one in wcsHttpRequest, which uses Basic
    // authentication when it fails. Change both together, or a login could go out both ways or not
    // at all.
    if (s.loginString.contains(QLatin1Char('='))) {
        addParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            addParameterText(address, s.passwordString);
    }
    addServiceName(address, s.ServiceName, QStringLiteral("servicename"));
    return address;
}

namespace {

// Login and password are copied into the record even when they went into the address as
// parameters; basicAuth is what tells the two cases apart.
HttpRequest serviceRequest(const QString &url, const QString &loginString, const QString &passwordString,
                           bool basicAuth, const QString &imageType)
{
    HttpRequest request;
    request.url = url;
    request.loginString = loginString;
    request.passwordString = passwordString;
    request.BasicAuth = basicAuth;
    // Decided from the address itself, so url must be the finished one that will be fetched.
    request.loginInClear = loginInClearAllowed(url);
    request.imageType = imageType;
    request.limits = webRequestLimits();
    return request;
}

}  // namespace

HttpRequest wmsHttpRequest(const WMS_Type &s, const QString &url)
{
    return serviceRequest(url, s.loginString, s.passwordString, wmsBasicAuth(s), s.imageType);
}

HttpRequest wcsHttpRequest(const WCS_Type &s, const QString &url)
{
    return serviceRequest(url, s.loginString, s.passwordString,
                          !s.loginString.isEmpty() && !s.loginString.contains(QLatin1Char('=')), s.imageType);
}
