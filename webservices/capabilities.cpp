/*
 * Turns a capabilities answer into a Capabilities value. fetchCapabilities downloads the body and
 * hands it to parseCapabilities, which turns away oversized, empty and exception answers before
 * CapabilitiesReader streams through the rest once. The reader keeps the path of enclosing element
 * names and a stack of open layers; start acts on attributes as an element opens, end on its text
 * as it closes, and both write straight into the caller's result. Entries past a limit and
 * unusable boxes leave a message and reading goes on, while an error ends it with ok still false.
 */
#include "webservices/capabilities.h"

#include "core/numberfield.h"
#include "webservices/serviceexception.h"

#include <QXmlStreamReader>

#include <algorithm>

QList<CapabilityLayer> Capabilities::namedLayers() const
{
    QList<CapabilityLayer> named;
    for (const CapabilityLayer &layer : layers)
        if (!layer.name.isEmpty())
            named.append(layer);
    return named;
}

// The pointer goes into boxes, so it holds only until that list changes; nullptr means no box for
// the name. addBox also asks here whether a reference system already has one.
const CapabilityBox *Capabilities::box(const QString &crsName) const
{
    for (const CapabilityBox &b : boxes)
        if (b.crs.compare(crsName, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

namespace {

QString capsLocalName(QStringView qualified)
{
    const qsizetype colon = qualified.indexOf(u':');
    return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
}

// An attribute by its local name, whatever its prefix ("xlink:href", "href").
QString capsAttributeValue(const QXmlStreamAttributes &attributes, const QString &name)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (capsLocalName(a.qualifiedName()).compare(name, Qt::CaseInsensitive) == 0)
            return a.value().toString().trimmed();
    return QString();
}

// One pass over the document; each element's text is handled at its end,
// with the names of the elements that enclose it.
class CapabilitiesReader {
public:
    CapabilitiesReader(CapabilitiesKind kind, Capabilities &result) : kind(kind), caps(result) {}

    // Fills the result as it goes. When it stops on an error, ok stays false but the lists keep
    // what was read before that point, so callers must test ok and not whether the lists are
    // empty.
    void read(const QByteArray &document)
    {
        QXmlStreamReader xml(document);
        xml.setNamespaceProcessing(false);
        bool rootSeen = false;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                // The DTD itself is never fetched; a document that declares
                // entities of its own is not read at all.
                if (!xml.entityDeclarations().isEmpty()) {
                    caps.error = QStringLiteral("Dokumentet erklærer entiteter og læses ikke.");
                    return;
                }
                break;
            case QXmlStreamReader::EntityReference:
                caps.error = QStringLiteral("Dokumentet bruger entiteter og læses ikke.");
                return;
            case QXmlStreamReader::StartElement:
                if (!rootSeen) {
                    rootSeen = true;
                    caps.version = capsAttributeValue(xml.attributes(), QStringLiteral("version"));
                }
                // The name goes on the path before start and comes off after end, so both find the
                // current element as path.last() and its parent as up(1).
                path.append(capsLocalName(xml.qualifiedName()));
                // Clearing at every tag leaves end with just the text after the element's last
                // child: a Title holding "a", a child element, then "b" ends with "b". A
                // container's own end therefore sees no text of its children.
                text.clear();
                start(xml.attributes());
                break;
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::EndElement:
                end(text.simplified());
                text.clear();
                path.removeLast();
                break;
            default:
                break;
            }
        }
        if (xml.hasError()) {
            caps.error = QStringLiteral("Dokumentet kan ikke læses: %1 (linje %2)")
                             .arg(xml.errorString())
                             .arg(xml.lineNumber());
            return;
        }
        if (!rootSeen) {
            caps.error = QStringLiteral("Svaret er tomt.");
            return;
        }
        caps.ok = true;
    }

private:
    // The name of the element n levels above the current one ("" beyond the root).
    QString up(int n) const { return n < path.size() ? path[path.size() - 1 - n] : QString(); }
    bool inside(const QString &name) const { return path.contains(name); }
    // The request an element belongs to: the child of Request (WMS, WCS,
    // WFS 1.0.0) or the name of the enclosing OWS Operation.
    QString requestName() const
    {
        // The path Capability, Request, GetMap, DCPType gives "GetMap". Without a Request on the
        // path, or when Request is itself the last name, the open Operation's name is used, which
        // is empty outside one.
        const qsizetype i = path.indexOf(QStringLiteral("Request"));
        if (i >= 0 && i + 1 < path.size())
            return path[i + 1];
        return operation;
    }

    // Tests a list before an append and reports a full one. The message is the same text each time
    // for the same kind of entry, so thousands of dropped entries leave a single line.
    template <class T>
    bool roomFor(const QList<T> &list, const char *what)
    {
        if (list.size() < maxCapabilitiesEntries)
            return true;
        const QString message = QStringLiteral("Flere end %1 %2: resten springes over.")
                                    .arg(maxCapabilitiesEntries)
                                    .arg(QLatin1String(what));
        if (!caps.messages.contains(message))
            caps.messages.append(message);
        return false;
    }

    // Takes a value that lists several systems: "EPSG:4326 EPSG:25832" adds two. Each goes to the
    // layer's list and to the document's list independently, so a null layer still feeds the
    // latter. The check for a duplicate comes before roomFor, since a repeat in a full list is
    // nothing lost and needs no message.
    void addCrs(const QString &value, CapabilityLayer *layer)
    {
        for (const QString &crs : value.split(u' ', Qt::SkipEmptyParts)) {
            if (layer && !layer->crs.contains(crs, Qt::CaseInsensitive) && roomFor(layer->crs, "referencesystemer"))
                layer->crs.append(crs);
            if (!caps.crs.contains(crs, Qt::CaseInsensitive) && roomFor(caps.crs, "referencesystemer"))
                caps.crs.append(crs);
        }
    }

    void addFormat(const QString &format)
    {
        if (!format.isEmpty() && !caps.formats.contains(format) && roomFor(caps.formats, "formater"))
            caps.formats.append(format);
    }

    void addBox(const QString &crs, const QString &minx, const QString &miny, const QString &maxx,
                const QString &maxy)
    {
        CapabilityBox b;
        b.crs = crs;
        bool ok[4] = {};
        b.minx = minx.toDouble(&ok[0]);
        b.miny = miny.toDouble(&ok[1]);
        b.maxx = maxx.toDouble(&ok[2]);
        b.maxy = maxy.toDouble(&ok[3]);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool v) { return v; })) {
            caps.messages.append(QStringLiteral("Afgrænsningen for \"%1\" springes over: \"%2 %3 %4 %5\" er ikke fire tal.")
                                     .arg(crs, minx, miny, maxx, maxy));
            return;
        }
        if (!isAcceptedCoordinate(b.minx) || !isAcceptedCoordinate(b.miny) || !isAcceptedCoordinate(b.maxx) ||
            !isAcceptedCoordinate(b.maxy)) {
            caps.messages.append(QStringLiteral("Afgrænsningen for \"%1\" springes over: \"%2 %3 %4 %5\" er ikke fire "
                                                "tal fra %6 til %7.")
                                     .arg(crs, minx, miny, maxx, maxy,
                                          QString::number(coordinateRange.minimum, 'f', 0),
                                          QString::number(coordinateRange.maximum, 'f', 0)));
            return;
        }
        if (!caps.box(crs) && roomFor(caps.boxes, "afgrænsninger"))
            caps.boxes.append(b);
    }

    // The open layer, feature type or coverage; none outside one.
    CapabilityLayer *openLayer() { return openLayers.isEmpty() ? nullptr : &caps.layers[openLayers.last()]; }

    // Pushes exactly one entry on openLayers in either branch, because end pops one for each
    // closing element. The entry is an index and not a pointer, since appending to caps.layers may
    // move the layers already there.
    void openNewLayer()
    {
        if (!roomFor(caps.layers, "lag")) {
            // The placeholder makes layerOpen false until the matching end, so the name and styles
            // of a dropped layer don't land on the layer around it.
            openLayers.append(-1);
            return;
        }
        CapabilityLayer layer;
        // Counts how many elements of this name are open, this one included: the path Capability,
        // Layer, Layer gives depth 2.
        layer.depth = int(std::count(path.cbegin(), path.cend(), path.last()));
        caps.layers.append(layer);
        openLayers.append(int(caps.layers.size() - 1));
    }
    // Must hold before openLayer is used: that one tests only for an empty stack and would index
    // caps.layers with -1 for a dropped layer.
    bool layerOpen() const { return !openLayers.isEmpty() && openLayers.last() >= 0; }

    void takeHref(const QXmlStreamAttributes &attributes)
    {
        // Keeps out Post addresses and the service's general OnlineResource. Get itself counts as
        // inside, because read puts the name on the path before start runs.
        if (!inside(QStringLiteral("Get")))
            return;
        QString href = capsAttributeValue(attributes, QStringLiteral("href"));
        if (href.isEmpty())
            href = capsAttributeValue(attributes, QStringLiteral("onlineResource"));
        if (href.isEmpty())
            return;
        const QString request = requestName();
        QString *target = nullptr;
        if (kind == CapabilitiesKind::Wms && request == u"GetMap")
            target = &caps.getMapHref;
        else if (kind == CapabilitiesKind::Wms && request == u"GetFeatureInfo")
            target = &caps.getFeatureInfoHref;
        else if (kind == CapabilitiesKind::Wfs && request == u"GetFeature")
            target = &caps.getFeatureHref;
        else if (kind == CapabilitiesKind::Wfs && request == u"DescribeFeatureType")
            target = &caps.describeFeatureHref;
        else if (kind == CapabilitiesKind::Wcs && request == u"GetCoverage")
            target = &caps.getCoverageHref;
        if (target && target->isEmpty())
            *target = href;
    }

    void start(const QXmlStreamAttributes &attributes)
    {
        const QString name = path.last();
        // Operation and Parameter carry their names as attributes, which the path does not hold,
        // so they are remembered here until end clears them.
        if (name == u"Operation")
            operation = capsAttributeValue(attributes, QStringLiteral("name"));
        if (name == u"Parameter")
            parameter = capsAttributeValue(attributes, QStringLiteral("name"));
        if (name == u"Get" || name == u"OnlineResource")
            takeHref(attributes);

        switch (kind) {
        case CapabilitiesKind::Wms:
            if (name == u"Layer") {
                openNewLayer();
            } else if (name == u"Style" && up(1) == u"Layer" && layerOpen()) {
                // A style beyond the limit is not appended, so styles.last() would still be the
                // one before it; skipStyle keeps the dropped style's name, title and legend from
                // overwriting that one.
                if (roomFor(openLayer()->styles, "typografier"))
                    openLayer()->styles.append(CapabilityStyle{});
                else
                    skipStyle = true;
            } else if (name == u"OnlineResource" && up(1) == u"LegendURL" && up(2) == u"Style" && layerOpen() &&
                       !skipStyle && !openLayer()->styles.isEmpty()) {
                CapabilityStyle &style = openLayer()->styles.last();
                if (style.legendUrl.isEmpty())
                    style.legendUrl = capsAttributeValue(attributes, QStringLiteral("href"));
            } else if (name == u"BoundingBox" && up(1) == u"Layer") {
                QString crs = capsAttributeValue(attributes, QStringLiteral("SRS"));
                if (crs.isEmpty())
                    crs = capsAttributeValue(attributes, QStringLiteral("CRS"));
                addBox(crs, capsAttributeValue(attributes, QStringLiteral("minx")),
                       capsAttributeValue(attributes, QStringLiteral("miny")),
                       capsAttributeValue(attributes, QStringLiteral("maxx")),
                       capsAttributeValue(attributes, QStringLiteral("maxy")));
            }
            break;
        case CapabilitiesKind::Wfs:
            if (name == u"FeatureType" && up(1) == u"FeatureTypeList")
                openNewLayer();
            else if (up(1) == u"ResultFormat" && requestName() == u"GetFeature")
                addFormat(name);
            break;
        case CapabilitiesKind::Wcs:
            if (name == u"CoverageOfferingBrief" || name == u"CoverageOffering" || name == u"CoverageSummary")
                openNewLayer();
            else if (name == u"Envelope" && up(1) == u"spatialDomain") {
                envelopeCrs = capsAttributeValue(attributes, QStringLiteral("srsName"));
                envelopePos.clear();
            }
            break;
        }
    }

    void end(const QString &value)
    {
        const QString name = path.last();
        const QString parent = up(1);
        if (name == u"Operation")
            operation.clear();
        if (name == u"Parameter")
            parameter.clear();

        // Null for text outside a layer and inside one dropped over the limit. After a nested
        // layer closes, the stack top is its parent again, so a Title that follows still reaches
        // the parent.
        CapabilityLayer *layer = layerOpen() ? openLayer() : nullptr;
        switch (kind) {
        case CapabilitiesKind::Wms:
            if (name == u"Layer") {
                // The conditions for popping here must match those for openNewLayer in start, for
                // each kind; otherwise the stack drifts and later text reaches the wrong layer, or
                // removeLast meets an empty list.
                openLayers.removeLast();
            } else if (name == u"Style") {
                skipStyle = false;
            } else if (layer && parent == u"Layer" && name == u"Name") {
                layer->name = value;
            } else if (layer && parent == u"Layer" && name == u"Title") {
                layer->title = value;
            } else if (layer && parent == u"Style" && up(2) == u"Layer" && !skipStyle && !layer->styles.isEmpty()) {
                if (name == u"Name")
                    layer->styles.last().name = value;
                else if (name == u"Title")
                    layer->styles.last().title = value;
            } else if (parent == u"Layer" && (name == u"SRS" || name == u"CRS")) {
                addCrs(value, layer);
            } else if (name == u"Format" && parent == u"GetMap" && up(2) == u"Request") {
                addFormat(value);
            }
            break;
        case CapabilitiesKind::Wfs:
            if (name == u"FeatureType" && parent == u"FeatureTypeList") {
                openLayers.removeLast();
            } else if (layer && parent == u"FeatureType") {
                if (name == u"Name")
                    layer->name = value;
                else if (name == u"Title")
                    layer->title = value;
                else if (name == u"SRS" || name == u"DefaultSRS" || name == u"OtherSRS" || name == u"DefaultCRS" ||
                         name == u"OtherCRS")
                    addCrs(value, layer);
            } else if (name == u"Value" && operation == u"GetFeature" &&
                       parameter.compare(QStringLiteral("outputFormat"), Qt::CaseInsensitive) == 0) {
                addFormat(value);
            }
            break;
        case CapabilitiesKind::Wcs:
            if (name == u"CoverageOfferingBrief" || name == u"CoverageOffering" || name == u"CoverageSummary") {
                openLayers.removeLast();
            } else if (layer && (parent == u"CoverageOfferingBrief" || parent == u"CoverageOffering" ||
                                 parent == u"CoverageSummary")) {
                if (name == u"name" || name == u"Identifier")
                    layer->name = value;
                else if (name == u"label" || name == u"Title")
                    layer->title = value;
            } else if (parent == u"supportedCRSs") {
                addCrs(value, layer);
            } else if (name == u"formats" && parent == u"supportedFormats") {
                addFormat(value);
            } else if (name == u"pos" && parent == u"Envelope") {
                envelopePos += value.split(u' ', Qt::SkipEmptyParts);
            } else if (name == u"Envelope" && parent == u"spatialDomain") {
                // Two pos elements of "10 54" and "12 56" give four strings in the order minx,
                // miny, maxx, maxy. Corners with three coordinates give six, and the box is
                // skipped.
                if (envelopePos.size() == 4)
                    addBox(envelopeCrs, envelopePos[0], envelopePos[1], envelopePos[2], envelopePos[3]);
                else
                    caps.messages.append(
                        QStringLiteral("Afgrænsningen for \"%1\" springes over: den har ikke to hjørner.")
                            .arg(envelopeCrs));
                if (!envelopeCrs.isEmpty())
                    addCrs(envelopeCrs, layer);
            }
            break;
        }
    }

    CapabilitiesKind kind;
    Capabilities &caps;
    QStringList path;
    QString text;
    QList<int> openLayers;  // indices into caps.layers; -1 for one beyond the limit
    QString operation;      // the enclosing OWS Operation's name
    QString parameter;      // the enclosing OWS Parameter's name
    bool skipStyle = false;
    QString envelopeCrs;
    QStringList envelopePos;
};

}  // namespace

Capabilities parseCapabilities(const QByteArray &document, CapabilitiesKind kind)
{
    Capabilities caps;
    // The size is tested first, so that the later checks never scan an oversized body. The shift
    // turns bytes back to megabytes: 16 << 20 shows as 16.
    if (document.size() > maxCapabilitiesBytes) {
        caps.error = QStringLiteral("Svaret er for stort (over %1 MB).").arg(maxCapabilitiesBytes >> 20);
        return caps;
    }
    if (document.trimmed().isEmpty()) {
        caps.error = QStringLiteral("Svaret er tomt.");
        return caps;
    }
    // An exception report can itself be well-formed XML, which the reader would accept with ok
    // true and empty lists, so it has to be recognised before.
    if (const auto report = serviceExceptionText(document)) {
        caps.error = QStringLiteral("Tjenesten svarede med en fejl: ") + *report;
        return caps;
    }
    CapabilitiesReader(kind, caps).read(document);
    return caps;
}

Capabilities fetchCapabilities(HttpRequest request, CapabilitiesKind kind)
{
    // Lowers the caller's limit but never raises it. The request is taken by value, so the
    // caller's own copy keeps its limit.
    request.limits.maxMemoryBytes = std::min(request.limits.maxMemoryBytes, maxCapabilitiesBytes);
    const HttpAnswer answer = httpGet(request);
    if (!answer.ok) {
        Capabilities caps;
        caps.error = answer.error.isEmpty() ? QStringLiteral("Hentningen mislykkedes.") : answer.error;
        return caps;
    }
    return parseCapabilities(answer.body, kind);
}
