#include "gisio/gmlvaluetie.h"

#include "gisio/ogrsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

void ogrVertexRefs(OGRGeometryH geometry, std::vector<OgrVertexRef> &refs)
{
    const int parts = OGR_G_GetGeometryCount(geometry);
    if (parts > 0) {
        for (int i = 0; i < parts; ++i)
            ogrVertexRefs(OGR_G_GetGeometryRef(geometry, i), refs);
        return;
    }
    const int count = OGR_G_GetPointCount(geometry);
    for (int i = 0; i < count; ++i)
        refs.push_back({geometry, i});
}

namespace {

// A digest of a feature's fields and geometries: what a filter sees.
std::uint64_t featureContent(OGRFeatureH feature)
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    const auto add = [&hash](const unsigned char *bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
        const unsigned char end = 0xff;  // parts one from another
        hash ^= end;
        hash *= 1099511628211ull;
    };
    for (int i = 0; i < OGR_F_GetFieldCount(feature); ++i) {
        const bool set = OGR_F_IsFieldSetAndNotNull(feature, i);
        const char *text = set ? OGR_F_GetFieldAsString(feature, i) : "";
        const unsigned char flag = set ? 1 : 0;
        add(&flag, 1);
        add(reinterpret_cast<const unsigned char *>(text), std::strlen(text));
    }
    std::vector<unsigned char> wkb;
    for (int g = 0; g < OGR_F_GetGeomFieldCount(feature); ++g) {
        OGRGeometryH geometry = OGR_F_GetGeomFieldRef(feature, g);
        wkb.assign(geometry ? std::size_t(OGR_G_WkbSize(geometry)) : 0, 0);
        if (geometry)
            OGR_G_ExportToIsoWkb(geometry, wkbNDR, wkb.data());
        add(wkb.data(), wkb.size());
    }
    return hash;
}

}  // namespace

const std::vector<GmlUnreadVertex> *GmlLayerTie::unread(OGRFeatureH feature, qint64 place)
{
    if (m_byPlace.empty())
        return nullptr;
    if (m_filtered) {
        const std::uint64_t content = featureContent(feature);
        while (m_next < m_contents.size() && m_contents[m_next] != content)
            ++m_next;
        if (m_next == m_contents.size())
            return nullptr;
        place = qint64(m_next++);
    }
    const auto found = m_byPlace.find(place);
    return found == m_byPlace.end() ? nullptr : &found->second;
}

namespace {

// Whether a value GDAL read agrees with the file's number.
bool valueAgrees(double file, double read)
{
    return read == file || std::fabs(read - file) <= 1e-9 * std::max(1.0, std::fabs(file));
}

// The number GDAL makes of each value of the group: the file's own, or for
// a text of no number what GDAL reads of it.
std::vector<double> gdalValues(const GmlValueGroup &group)
{
    std::vector<double> values = group.values;
    for (const GmlNoNumber &text : group.texts)
        if (text.index < values.size())
            values[text.index] = text.gdalReads;
    return values;
}

// The unread vertices of the geometry when it is what the group writes;
// nothing when it is not.
std::optional<std::vector<GmlUnreadVertex>> agreeing(OGRGeometryH geometry, const GmlValueGroup &group)
{
    std::vector<OgrVertexRef> refs;
    ogrVertexRefs(geometry, refs);
    const bool read3d = OGR_G_CoordinateDimension(geometry) == 3;
    const std::vector<double> expected = gdalValues(group);
    for (const std::size_t dims : {std::size_t(2), std::size_t(3)}) {
        if (refs.size() * dims != group.values.size() || (dims == 3 && !read3d))
            continue;
        for (const bool swapped : {false, true}) {
            bool all = true;
            for (std::size_t i = 0; all && i < refs.size(); ++i) {
                double read[3] = {0.0, 0.0, 0.0};
                OGR_G_GetPointZM(refs[i].geometry, refs[i].index, &read[0], &read[1], &read[2], nullptr);
                if (swapped)
                    std::swap(read[0], read[1]);
                for (std::size_t d = 0; all && d < dims; ++d)
                    all = valueAgrees(expected[i * dims + d], read[d]);
                // A 2D position in a layer GDAL made 3D has height 0.
                if (all && dims == 2 && read3d)
                    all = read[2] == 0.0;
            }
            if (!all)
                continue;
            std::vector<GmlUnreadVertex> unread;
            for (const GmlNoNumber &text : group.texts) {
                const std::size_t vertex = text.index / dims;
                if (!unread.empty() && unread.back().vertex == vertex)
                    continue;  // its first value of no number tells
                unread.push_back({vertex, text.index % dims < 2, text.text});
            }
            return unread;
        }
    }
    return std::nullopt;
}

bool sameUnread(const std::vector<GmlUnreadVertex> &a, const std::vector<GmlUnreadVertex> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GmlUnreadVertex &x, const GmlUnreadVertex &y) {
        return x.vertex == y.vertex && x.position == y.position;
    });
}

// A number as the refusal shows what GDAL reads: -0 as 0.
QString gdalShown(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("uendelig") : QStringLiteral("-uendelig");
    return QString::number(value, 'g', 17);
}

// The texts that cannot be tied, for the refusal: each once, however often
// it is found untied.
class Untied {
public:
    void add(const std::vector<GmlNoNumber> &texts)
    {
        for (const GmlNoNumber &text : texts)
            m_texts.push_back(&text);
    }
    void add(const GmlScannedFeature &feature)
    {
        for (const GmlValueGroup &group : feature.groups)
            add(group.texts);
    }
    bool any() const { return !m_texts.empty(); }

    QString refusal(const QString &file)
    {
        std::sort(m_texts.begin(), m_texts.end());
        m_texts.erase(std::unique(m_texts.begin(), m_texts.end()), m_texts.end());
        std::stable_sort(m_texts.begin(), m_texts.end(),
                         [](const GmlNoNumber *a, const GmlNoNumber *b) { return a->line < b->line; });
        QStringList named;
        const std::size_t shown = std::min<std::size_t>(m_texts.size(), namedTexts);
        for (std::size_t i = 0; i < shown; ++i)
            named << QStringLiteral("linie %1: %2 som %3")
                         .arg(m_texts[i]->line)
                         .arg(m_texts[i]->text, gdalShown(m_texts[i]->gdalReads));
        QString list = named.join(QStringLiteral(", "));
        if (m_texts.size() > shown)
            list += QStringLiteral(" og %1 flere").arg(m_texts.size() - shown);
        return QStringLiteral("%1 er ikke indlæst: %2 %3, der ikke er tal, kan ikke knyttes sikkert til deres objekt "
                              "og punkt, og GDAL ville læse dem som tal (%4).")
            .arg(file)
            .arg(m_texts.size())
            .arg(m_texts.size() == 1 ? QStringLiteral("koordinat") : QStringLiteral("koordinater"))
            .arg(list);
    }

private:
    static constexpr std::size_t namedTexts = 10;
    std::vector<const GmlNoNumber *> m_texts;
};

QString layerNameOf(OGRLayerH layer) { return fromGdal(OGR_L_GetName(layer)); }

// GDAL's rule for the names of feature classes and layers: equal without
// regard to the case of ASCII letters.
bool gdalNamesEqual(const QString &a, const QString &b)
{
    return a.toUtf8().compare(b.toUtf8(), Qt::CaseInsensitive) == 0;
}

// The feature classes of a .gfs beside the file, in its order, which GDAL's
// layers follow where it is there: one layer per class, of its name. A
// feature element belongs to the first class whose element path is its
// name, as written; a layer reads the features of the first class whose
// name is its own, case aside, so that of two classes "A" and "a" both
// layers give the features of the first, and the elements of the second
// come in no layer.
struct GfsClass {
    QString name;
    QString path;  // the element path, the name where it has none
};
struct GfsClasses {
    bool present = false;
    bool readable = true;
    std::vector<GfsClass> classes;
};

GfsClasses gfsBeside(const QString &gmlFile)
{
    GfsClasses gfs;
    const QFileInfo info(gmlFile);
    QFile file(info.dir().filePath(info.completeBaseName() + QStringLiteral(".gfs")));
    if (!file.exists())
        return gfs;
    gfs.present = true;
    if (!file.open(QIODevice::ReadOnly)) {
        gfs.readable = false;
        return gfs;
    }
    QXmlStreamReader xml(&file);
    QString name, path, field;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("GMLFeatureClass")) {
                name.clear();
                path.clear();
            }
            field = depth == 3 ? xml.name().toString() : QString();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("GMLFeatureClass")) {
                gfs.readable = gfs.readable && !name.isEmpty();
                gfs.classes.push_back({name, path.isEmpty() ? name : path});
            }
            --depth;
            field.clear();
        } else if (xml.isCharacters() && !field.isEmpty()) {
            if (field == QLatin1String("Name"))
                name += xml.text().trimmed();
            else if (field == QLatin1String("ElementPath"))
                path += xml.text().trimmed();
        }
    }
    gfs.readable = gfs.readable && !xml.hasError();
    return gfs;
}

// What GDAL gives a layer: the features of one element (by its local
// name), none, or what is not known.
struct LayerHolding {
    bool known = false;
    QString element;  // empty where it is known to hold nothing
};

// The features GDAL gives the layer of that name, by the .gfs GDAL read.
LayerHolding gfsHolding(const GfsClasses &gfs, const QString &layerName)
{
    const auto named = std::find_if(gfs.classes.begin(), gfs.classes.end(),
                                    [&](const GfsClass &c) { return gdalNamesEqual(c.name, layerName); });
    if (named == gfs.classes.end())
        return {};
    const auto owner = std::find_if(gfs.classes.begin(), gfs.classes.end(),
                                    [&](const GfsClass &c) { return c.path == named->path; });
    return {true, owner == named ? named->path : QString()};
}

// What each layer of the source holds, by layer name; nothing known where
// GDAL's layers do not follow the .gfs beside the file (one layer per
// class, in its order, of its name) or it names nested classes, or,
// without one, where GDAL put elements whose names differ only in case
// into one layer.
struct LayerHoldings {
    std::map<QString, LayerHolding> byLayer;
    // GDAL's layers follow the .gfs: the features of an element that no
    // layer holds come in none.
    bool gfsFollowed = false;
};

LayerHoldings layerHoldings(const GmlValueScan &scan, GDALDatasetH source)
{
    LayerHoldings holdings;
    const int layers = GDALDatasetGetLayerCount(source);
    const GfsClasses gfs = gfsBeside(fromGdal(GDALGetDescription(source)));
    // A class of features nested in others (an element path of several
    // elements, "a|b") is found by more than the element's name.
    const bool plain = std::none_of(gfs.classes.begin(), gfs.classes.end(),
                                    [](const GfsClass &c) { return c.path.contains(QLatin1Char('|')); });
    bool sure = !gfs.present || (gfs.readable && plain && int(gfs.classes.size()) == layers);
    for (int i = 0; i < layers; ++i) {
        const QString name = layerNameOf(GDALDatasetGetLayer(source, i));
        LayerHolding holding;
        if (gfs.present) {
            sure = sure && std::size_t(i) < gfs.classes.size() && gfs.classes[std::size_t(i)].name == name;
            holding = gfsHolding(gfs, name);
        } else if (scan.counts.count(name)) {
            holding = {true, name};
            for (const auto &[element, count] : scan.counts)
                if (element != name && gdalNamesEqual(element, name))
                    holding = {};
        } else if (layers == 1 && scan.counts.size() == 1) {
            holding = {true, scan.counts.begin()->first};
        }
        holdings.byLayer[name] = holding;
    }
    holdings.gfsFollowed = gfs.present && sure;
    if (!sure)
        for (auto &[name, holding] : holdings.byLayer)
            holding = {};
    return holdings;
}

}  // namespace

GmlLayerTie tieGmlValues(const GmlValueScan &scan, GDALDatasetH source, OGRLayerH layer, const QString &fileShown,
                         bool filtered)
{
    GmlLayerTie tie;
    tie.m_filtered = filtered;
    if (!scan.anyNoNumber() && scan.stoppedAt == 0)
        return tie;
    Untied untied;
    untied.add(scan.loose);
    const LayerHoldings holdings = layerHoldings(scan, source);
    const auto held = holdings.byLayer.find(layerNameOf(layer));
    const LayerHolding holding = held != holdings.byLayer.end() ? held->second : LayerHolding{};
    // Another element's features are another layer's, or none's: for sure
    // where GDAL follows the .gfs, else where every layer's features are
    // known and a layer holds them.
    const auto elsewhere = [&holdings](const QString &element) {
        if (holdings.gfsFollowed)
            return true;
        bool allKnown = true, heldByOne = false;
        for (const auto &[layerName, other] : holdings.byLayer) {
            allKnown = allKnown && other.known;
            heldByOne = heldByOne || other.element == element;
        }
        return allKnown && heldByOne;
    };
    // A layer whose features are not known may hold any.
    for (const auto &[name, features] : scan.features)
        if (!holding.known || (name != holding.element && !elsewhere(name)))
            for (const GmlScannedFeature &feature : features)
                untied.add(feature);

    const auto own = scan.features.find(holding.element);
    const std::vector<GmlScannedFeature> none;
    const std::vector<GmlScannedFeature> &scanned =
        holding.known && own != scan.features.end() ? own->second : none;
    const auto count = holding.known ? scan.counts.find(holding.element) : scan.counts.end();
    const qint64 counted = count != scan.counts.end() ? count->second : 0;
    std::size_t next = 0;
    qint64 place = 0;
    // Through a filter: the file feature of each place with unread vertices.
    std::map<qint64, const GmlScannedFeature *> unreadPlaces;
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        const std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, void (*)(OGRFeatureH)> held(feature,
                                                                                              &OGR_F_Destroy);
        if (filtered)
            tie.m_contents.push_back(featureContent(feature));
        if (next < scanned.size() && scanned[next].ordinal == place) {
            const GmlScannedFeature &file = scanned[next++];
            const int idField = OGR_F_GetFieldIndex(feature, "gml_id");
            const QString id = idField >= 0 ? fromGdal(OGR_F_GetFieldAsString(feature, idField)) : QString();
            bool tied = id.isEmpty() || file.id.isEmpty() || id == file.id;
            for (int g = 0; tied && g < OGR_F_GetGeomFieldCount(feature); ++g) {
                OGRGeometryH geometry = OGR_F_GetGeomFieldRef(feature, g);
                if (!geometry)
                    continue;
                std::optional<std::vector<GmlUnreadVertex>> found;
                for (const GmlValueGroup &group : file.groups) {
                    std::optional<std::vector<GmlUnreadVertex>> unread = agreeing(geometry, group);
                    if (!unread)
                        continue;
                    if (found && !sameUnread(*found, *unread)) {
                        tied = false;  // two properties agree, and say otherwise
                        break;
                    }
                    found = std::move(unread);
                }
                tied = tied && found.has_value();
                if (tied && g == 0 && !found->empty()) {
                    tie.m_byPlace[place] = std::move(*found);
                    if (filtered)
                        unreadPlaces[place] = &file;
                }
            }
            if (!tied)
                untied.add(file);
        }
        ++place;
    }
    OGR_L_ResetReading(layer);
    for (; next < scanned.size(); ++next)
        untied.add(scanned[next]);
    // Another count of features than the file's puts the places out of
    // step: a feature agreeing by chance would be no tie.
    if (scan.stoppedAt == 0 && place != counted) {
        for (const GmlScannedFeature &file : scanned)
            untied.add(file);
        // A layer known to hold nothing that GDAL gives features may hold
        // any.
        if (holding.known && holding.element.isEmpty())
            for (const auto &[name, features] : scan.features)
                for (const GmlScannedFeature &feature : features)
                    untied.add(feature);
    }
    // Through a filter a feature is known by its fields and geometry: one
    // that another feature is alike in these cannot be told from it.
    if (!unreadPlaces.empty()) {
        std::map<std::uint64_t, int> alike;
        for (const auto &[at, file] : unreadPlaces)
            alike[tie.m_contents[std::size_t(at)]] = 0;
        for (const std::uint64_t content : tie.m_contents)
            if (const auto same = alike.find(content); same != alike.end())
                ++same->second;
        for (const auto &[at, file] : unreadPlaces)
            if (alike[tie.m_contents[std::size_t(at)]] > 1)
                untied.add(*file);
    }
    if (untied.any()) {
        tie.m_refusal = untied.refusal(fileShown);
        tie.m_byPlace.clear();
        return tie;
    }
    if (scan.stoppedAt != 0 && place > counted) {
        tie.m_refusal = QStringLiteral("%1 er ikke indlæst: filen kan kun efterses til linie %2 (%3), og GDAL læser "
                                       "objekter efter den, hvor en koordinat, der ikke er tal, ikke kan skelnes fra 0.")
                            .arg(fileShown)
                            .arg(scan.stoppedAt)
                            .arg(scan.stopReason);
        tie.m_byPlace.clear();
        return tie;
    }
    if (tie.m_byPlace.empty())
        tie.m_contents.clear();
    return tie;
}
