/*
 * Turns a WFS service and a map view into GetFeature downloads and carries their results into the
 * document. wfsFeatureRequests drops a service outside its scale range, splits the rest by
 * wfsTypeNames and gives each request its address, login, file name and origin. wfsFeatureTask
 * wraps one request as a batch task that downloads the file and records the outcome in the shared
 * list WfsImageFiles. When the batch is over, HandleWFSBatchEnd reads that list, replaces older
 * objects by origin, imports the files and reports the status.
 */
#include "webservices/wfsrequests.h"

#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "engine/epsgcodes.h"
#include "webservices/clearlogin.h"
#include "webservices/requestaddress.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

// The newlines keep the parts apart: "ab" with "c" and "a" with "bc" would otherwise give the same
// text. Objects imported earlier carry the origin made by this recipe, so a change to it means
// that "Slet før opdatering" no longer finds them. Without sepLayers the type name is the whole
// joined list, so another list or another order is another origin.
QString wfsOrigin(const WFS_Type &s, const QString &typeName)
{
    const QString identity = s.URL.trimmed() + QLatin1Char('\n') + s.ServiceName.trimmed() + QLatin1Char('\n') +
                             typeName.trimmed();
    const QByteArray digest = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("wfs") + QString::fromLatin1(digest.left(7));
}

namespace {

// How many features one request asks for: the service's number when it is
// a whole number above 0, else 1000 (a list written by hand may hold
// anything there).
QString wfsMaxFeaturesOf(const WFS_Type &s)
{
    // Rounded to an integer before it is printed, because QString::number on a double would write
    // 1000000 as "1e+06".
    const std::optional<double> count = numberInRange(s.maxFeatures, NumberRange::wholeFrom(1, 100000000));
    return count ? QString::number(std::llround(*count)) : QStringLiteral("1000");
}

// The names of a comma-separated list, trimmed, empty ones dropped.
QStringList wfsListedTypes(const QString &list)
{
    QStringList names;
    for (const QString &name : list.split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    return names;
}

}  // namespace

QStringList wfsTypeNames(const WFS_Type &s)
{
    // The result has one element even when Layers is empty, while the split form below gives an
    // empty list and thus no requests.
    if (!s.sepLayers)
        return {wfsListedTypes(s.Layers).join(QLatin1Char(','))};
    return wfsListedTypes(s.Layers);
}

// For example "UTM", "32" and "N" give "utm32NEwgs84". The test for "UTM" is case-sensitive; other
// spellings take the lower-case path.
QString wfsProjectionText(const QString &systemName, const QString &zone, const QString &hemisphere)
{
    if (systemName == QLatin1String("UTM"))
        return QStringLiteral("utm") + zone.trimmed() + hemisphere.trimmed() + QStringLiteral("Ewgs84");
    return lowerDK(systemName);
}

namespace {

bool wfsIsVersion200(const QString &version) { return version == QLatin1String("VERSION=2.0.0"); }

// Splits at the first "=" only, so "key=a=b" becomes the name "key" with the value "a=b". The name
// is trimmed, the value is not. A text without "=", or with nothing before it, adds nothing.
void addWfsParameterText(QString &address, const QString &text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0)
        addQueryParam(address, text.left(eq).trimmed(), text.mid(eq + 1));
}

// A login containing "=" is a parameter of the address. The comparison ignores case, so a base
// that already holds the login does not get it a second time.
bool wfsLoginAsParameter(const WFS_Type &s, const QString &base)
{
    return s.loginString.contains(QLatin1Char('=')) && !upperDK(base).contains(upperDK(s.loginString));
}

// Both bounds are inclusive: with 1000 and 25000 a map scale of 25000 is fetched, 500 and 50000
// are not. A bound that is not a whole number, or a maximum of 0, switches the whole test off, the
// minimum included.
bool wfsInScaleRange(const WFS_Type &s, double mapScale)
{
    bool minOk = false, maxOk = false;
    const qint64 minScale = s.minScale.trimmed().toLongLong(&minOk);
    const qint64 maxScale = s.maxScale.trimmed().toLongLong(&maxOk);
    if (!minOk || !maxOk || maxScale == 0)
        return true;
    return !(double(minScale) > mapScale || mapScale > double(maxScale));
}

// Expects four numbers, lower corner first, and indexes them without a check. Geometry name and
// reference system are escaped because they land inside XML. The arg call with several texts
// replaces all places in one pass, so a "%1" inside a name is not taken for a placeholder. Version
// 2.0.0 separates the coordinates by a space and names the reference system; the older form uses
// commas and leaves it out.
QString wfsFilter(const WFS_Type &s, const QString &version, const QStringList &numbers, const QString &crs)
{
    const QString geometry = s.GeomFields.trimmed().toHtmlEscaped();
    if (wfsIsVersion200(version))
        return QStringLiteral("<fes:Filter xmlns:fes=\"http://www.opengis.net/fes/2.0\" "
                              "xmlns:gml=\"http://www.opengis.net/gml/3.2\"><fes:BBOX><fes:ValueReference>%1"
                              "</fes:ValueReference><gml:Envelope srsName=\"%2\"><gml:lowerCorner>%3 %4"
                              "</gml:lowerCorner><gml:upperCorner>%5 %6</gml:upperCorner></gml:Envelope></fes:BBOX>"
                              "</fes:Filter>")
            .arg(geometry, crs.toHtmlEscaped(), numbers[0], numbers[1], numbers[2], numbers[3]);
    return QStringLiteral("<Filter xmlns=\"http://www.opengis.net/ogc\"><BBOX><PropertyName>%1</PropertyName>"
                          "<gml:Box xmlns:gml=\"http://www.opengis.net/gml\"><gml:coordinates>%2,%3 %4,%5"
                          "</gml:coordinates></gml:Box></BBOX></Filter>")
        .arg(geometry, numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace

// Grows the address from the base one parameter at a time. The version is stored as a whole
// "VERSION=..." text, which is why it is added raw and compared in that form.
QString wfsGetFeatureUrl(const WFS_Type &s, const QString &typeName, const WfsView &view)
{
    const QString base = s.GetFeatureURL.isEmpty() ? s.URL : s.GetFeatureURL;
    const QString version = s.Wmtver.isEmpty() ? QStringLiteral("VERSION=1.0.0") : s.Wmtver;
    const QString epsg = getEpsgStr(view.projection.systemName, view.projection.zone);
    // The map's own EPSG code comes first; the service's reference system steps in only when the
    // lookup answers "-".
    const QString crs = epsg != QLatin1String("-") ? epsg : s.RefSys;
    const QStringList numbers = wmsBoxText(view.box).split(QLatin1Char(','));
    const bool v200 = wfsIsVersion200(version);

    QString address = base;
    addRawQuery(address, version);
    if (wfsLoginAsParameter(s, base)) {
        addWfsParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            addWfsParameterText(address, s.passwordString);
    }
    // The base may be an address that already names the service; the parameter is then not
    // repeated.
    if (!upperDK(base).contains(QLatin1String("SERVICE=WFS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WFS"));
    addQueryParam(address, QStringLiteral("REQUEST"), QStringLiteral("GetFeature"));
    if (!s.ServiceName.isEmpty())
        addQueryParam(address, QStringLiteral("servicename"), s.ServiceName);
    addQueryParam(address, v200 ? QStringLiteral("TYPENAMES") : QStringLiteral("TYPENAME"), typeName);
    if (!s.noFilter) {
        if (s.simpleFilter) {
            QString bbox = numbers.join(QLatin1Char(','));
            // Version 1.0.0 gets the four numbers alone; later versions get the reference system
            // as a fifth value after them.
            if (version != QLatin1String("VERSION=1.0.0"))
                bbox += QLatin1Char(',') + crs;
            addQueryParam(address, QStringLiteral("BBOX"), bbox);
        } else {
            // Several types in one request take one filter each, every one
            // in parentheses, in the order of the type names (the same in
            // WFS 1.0.0, 1.1.0 and 2.0.0).
            const QString filter = wfsFilter(s, version, numbers, crs);
            // At least one, so an empty type name still gets a filter. For "roads,lakes" the count
            // is 2 and the same filter is sent twice, as "(F)(F)".
            const qsizetype types = std::max<qsizetype>(1, wfsListedTypes(typeName).size());
            addQueryParam(address, QStringLiteral("Filter"),
                          types == 1 ? filter : (QLatin1Char('(') + filter + QLatin1Char(')')).repeated(types));
        }
    }
    addQueryParam(address, QStringLiteral("srsName"), crs);
    // Added raw because this text is already a piece of query; encoding it would turn its "&" and
    // "=" into part of a value.
    addRawQuery(address, s.extraParams.trimmed());
    addQueryParam(address, v200 ? QStringLiteral("Count") : QStringLiteral("MAXFEATURES"),
                  wfsMaxFeaturesOf(s));
    return address;
}

// The service's values are copied into each request, so a later edit of the list does not reach
// requests already made.
QList<WfsFeatureRequest> wfsFeatureRequests(int idx, const WFS_Type &s, const WfsView &view)
{
    QList<WfsFeatureRequest> requests;
    if (!wfsInScaleRange(s, view.mapScale))
        return requests;
    const QStringList types = wfsTypeNames(s);
    for (int j = 0; j < types.size(); ++j) {
        const QString &type = types[j];
        WfsFeatureRequest r;
        r.request.url = wfsGetFeatureUrl(s, type, view);
        r.request.loginString = s.loginString;
        r.request.passwordString = s.passwordString;
        r.request.BasicAuth = !s.loginString.isEmpty() && !wfsLoginAsParameter(s, s.GetFeatureURL.isEmpty() ? s.URL : s.GetFeatureURL);
        // Asked with the finished address, since the answer belongs to the address the login is
        // sent to.
        r.request.loginInClear = loginInClearAllowed(r.request.url);
        r.request.imageType = QStringLiteral("text/xml");
        r.request.limits = webRequestLimits();
        r.entry.fileName = view.folder + QStringLiteral("wfs_%1_").arg(idx) + safeFileNamePart(s.Navn) +
                           QLatin1Char('_') + safeFileNamePart(type) + QStringLiteral(".gml");
        r.entry.idx = idx * 10 + j;
        r.entry.kode = s.kode;
        r.entry.typename_ = type;
        r.entry.iproj = wfsProjectionText(view.projection.systemName, view.projection.zone, view.hemisphere);
        r.entry.d3 = s.d3;
        r.entry.FnameToCode = s.FnameToCode;
        r.entry.origin = wfsOrigin(s, type);
        r.what = s.Navn.trimmed() + QStringLiteral(" (") + type + QLatin1Char(')');
        requests.append(r);
    }
    return requests;
}

BatchTask wfsFeatureTask(const QString &name, const QVariantMap &params, const WfsFeatureRequest &request,
                         bool showRec)
{
    // The request is captured by value because the task runs after this function has returned and
    // the caller's request may be gone.
    return BatchTask{name, params, [request, showRec](platform::TaskContext &context) {
                         HttpRequest r = request.request;
                         // The reference to context is good here, as r lives no longer than this
                         // run of the task.
                         r.cancelled = [&context] { return context.isCancelled(); };
                         WfsImageFile_Type result = request.entry;
                         HttpAnswer answer;
                         HttpGetData(r, result.fileName, showRec, result.ok, &answer);
                         // Recorded before the outcome is looked at, so failed downloads also
                         // reach HandleWFSBatchEnd, marked by ok. When the list takes no more
                         // entries, the task answers with a text instead of true.
                         if (!WfsImageFiles.add(result))
                             return QVariant(QStringLiteral("Der kan højst hentes 100 WFS-filer ad gangen"));
                         if (!result.ok)
                             return QVariant(request.what + QStringLiteral(": ") + answer.error);
                         return QVariant(true);
                     }};
}

void HandleWFSBatchEnd(const BatchEnd &end, const WfsBatchWindow &window)
{
    int recorded = 0;
    int failed = end.failedTasks;
    // An origin is cleared once a batch, so that two entries of the same
    // service and type do not delete each other's objects.
    QStringList cleared;
    for (const WfsImageFile_Type &entry : WfsImageFiles.entries()) {
        ++recorded;
        // Skipped before the deletion below, so when nothing of an origin arrived, its older
        // objects stay in the document.
        if (!entry.ok)
            continue;
        // With two entries of one origin the first deletes and imports, the second only imports;
        // deleting again would remove what the first brought in.
        if (window.deleteBefore && window.deleteOrigin && !cleared.contains(entry.origin)) {
            window.deleteOrigin(entry.origin);
            cleared.append(entry.origin);
        }
        if (window.import)
            window.import(entry);
        QFile::remove(entry.fileName);
    }
    // Once, after all imports, not per file.
    if (window.refresh)
        window.refresh();
    // The larger number counts: with 5 tasks of which 3 were recorded, the status speaks of 5. The
    // failures are the batch's own count, not one made in the loop.
    const QString status =
        showBatchFailures(batchEndStatus(BatchKind::WFS, std::max(recorded, end.numTask), failed), end.taskErrors);
    if (window.status)
        window.status(status);
}
