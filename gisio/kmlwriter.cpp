#include "gisio/kmlwriter.h"

#include "calc/simplerings.h"
#include "core/codetable.h"
#include "core/colors.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/geoconversion.h"
#include "core/safesave.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/selectedpoints.h"
#include "pictures/picturetable.h"
#include "platform/atomicfile.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One position written: a point or vertex of the list, or a position
// stroked along an arc or circle (point is then the arc's end vertex, whose
// name, code and info the object takes anyway).
struct KmlItem {
    const punkttype *point = nullptr;
    double x = 0.0, y = 0.0, z = 0.0;
    double longitude = 0.0, latitude = 0.0;
};

KmlItem kmlItemOf(const punkttype *p) { return {p, p->xp, p->yp, p->zp, 0.0, 0.0}; }

// What the item loop makes of the selection, in writing order.
struct KmlObject {
    enum Kind { Point, Line, Area } kind = Point;
    int folderRow = 0;
    const punkttype *first = nullptr;  // name of lines and areas
    const punkttype *last = nullptr;   // style and description
    // A point: one ring of one item; a line: one ring; an area: its rings in
    // the order of the vertices, and how they make polygons (by
    // containment, ringAreas of calc/simplerings.h).
    std::vector<std::vector<KmlItem>> rings;
    std::vector<RingArea> polygons;
};

// Arcs and circles are written as chords that lie at most this far inside
// the curve (metres; engine/objectstroking.h bounds the chords to a turn).
constexpr double kmlArcTolerance = 0.01;

bool kmlSamePosition(const KmlItem &a, const KmlItem &b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

void kmlAppend(std::vector<KmlItem> &out, const KmlItem &item)
{
    if (out.empty() || !kmlSamePosition(out.back(), item))
        out.push_back(item);
}

// The positions of a chain of vertices with its arcs and circles stroked
// along the object's outline (engine/outlinepieces.h; closed: a ring that
// returns to its first vertex). Straight and spline vertices are kept as
// they are; a position stroked on an arc takes the height of the arc's end.
std::vector<KmlItem> kmlStrokedChain(const std::vector<KmlItem> &vertices, bool closed)
{
    std::vector<KmlItem> out;
    if (vertices.empty())
        return out;
    std::vector<CurveVertex> curve;
    curve.reserve(vertices.size());
    for (const KmlItem &v : vertices)
        curve.push_back({v.x, v.y, v.point->gkod});
    for (const StrokedOutlinePoint &p : strokeOutlinePoints(curve, closed, kmlArcTolerance)) {
        const KmlItem &vertex = vertices[p.vertex];
        kmlAppend(out, p.onVertex ? vertex : KmlItem{vertex.point, p.at.x(), p.at.y(), vertex.z, 0.0, 0.0});
    }
    return out;
}

std::vector<PlaneRing> kmlPlaneRings(const std::vector<std::vector<KmlItem>> &rings)
{
    std::vector<PlaneRing> plane;
    plane.reserve(rings.size());
    for (const std::vector<KmlItem> &ring : rings) {
        PlaneRing positions;
        positions.reserve(ring.size());
        for (const KmlItem &item : ring)
            positions.push_back({item.x, item.y});
        plane.push_back(std::move(positions));
    }
    return plane;
}

// A vertex of one ring of an area that lies on an edge of another (a hole
// touching its outer ring at a vertex, an island its hole) becomes a vertex
// of that edge too. Converted to degrees each position on its own, the
// edge would pass the vertex a rounding away on one side or the other, and
// the rings would cross there; as a position of both rings it is the same
// pair of degrees in both, and they touch as they did.
void kmlNodeTouchingRings(std::vector<std::vector<KmlItem>> &rings)
{
    if (rings.size() < 2)
        return;
    const std::vector<PlaneRing> plane = kmlPlaneRings(rings);
    std::vector<RingBox> boxes;
    boxes.reserve(plane.size());
    for (const PlaneRing &ring : plane)
        boxes.push_back(RingBox::of(ring));
    const RingBoxTree tree(boxes);
    struct Insertion {
        std::size_t edge;
        double along;
        KmlItem item;
    };
    std::vector<std::vector<Insertion>> insertions(rings.size());
    constexpr double onEdge = 1e-6;  // metres, as kmlSamePosition
    for (std::size_t a = 0; a < rings.size(); ++a) {
        for (const KmlItem &v : rings[a]) {
            tree.stab(PlanePoint{v.x, v.y}, [&](std::size_t b) {
                if (b == a)
                    return;
                const std::vector<KmlItem> &ring = rings[b];
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const KmlItem &p = ring[i], &q = ring[(i + 1) % ring.size()];
                    if (kmlSamePosition(v, p) || kmlSamePosition(v, q))
                        return;
                    const double dx = q.x - p.x, dy = q.y - p.y, length2 = dx * dx + dy * dy;
                    if (!(length2 > 0))
                        continue;
                    const double t = ((v.x - p.x) * dx + (v.y - p.y) * dy) / length2;
                    if (t > 0 && t < 1 && std::hypot(p.x + t * dx - v.x, p.y + t * dy - v.y) < onEdge) {
                        insertions[b].push_back({i, t, KmlItem{p.point, v.x, v.y, v.z, 0.0, 0.0}});
                        return;
                    }
                }
            });
        }
    }
    for (std::size_t b = 0; b < rings.size(); ++b) {
        std::vector<Insertion> &in = insertions[b];
        if (in.empty())
            continue;
        std::sort(in.begin(), in.end(), [](const Insertion &l, const Insertion &r) {
            return l.edge != r.edge ? l.edge < r.edge : l.along < r.along;
        });
        std::vector<KmlItem> noded;
        noded.reserve(rings[b].size() + in.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < rings[b].size(); ++i) {
            noded.push_back(rings[b][i]);
            for (; next < in.size() && in[next].edge == i; ++next)
                kmlAppend(noded, in[next].item);
        }
        rings[b] = std::move(noded);
    }
}

// The rings of an area as polygons (calc/simplerings.h). An area without
// a ring of three positions is written as its first ring alone, as keyed.
std::vector<RingArea> kmlPolygons(const std::vector<std::vector<KmlItem>> &rings)
{
    std::vector<RingArea> polygons = ringAreas(kmlPlaneRings(rings));
    if (polygons.empty() && !rings.empty() && !rings.front().empty())
        polygons.push_back({0, {}});
    return polygons;
}

// The document's text, handed to the file a piece at a time as it is made:
// lines gather in a buffer of about kmlChunkBytes, which goes to the writer
// whenever it is full, so the whole text is never held at once.
constexpr qsizetype kmlChunkBytes = qsizetype(1) << 20;

class KmlText {
public:
    explicit KmlText(platform::AtomicFileWriter &file) : m_file(file) { m_buffer.reserve(kmlChunkBytes + 4096); }
    void line(QStringView text)
    {
        m_buffer += text.toUtf8();
        m_buffer += "\r\n";
        if (m_buffer.size() >= kmlChunkBytes)
            flush();
    }
    // Hands the buffer to the writer; false once any write has failed.
    bool flush()
    {
        if (!m_buffer.isEmpty() && !m_file.failed())
            m_file.write(m_buffer);
        m_buffer.clear();
        return !m_file.failed();
    }

private:
    platform::AtomicFileWriter &m_file;
    QByteArray m_buffer;
};

QString kmlElement(const char *name, const QString &escapedValue)
{
    const QString tag = QString::fromLatin1(name);
    return QLatin1Char('<') + tag + QLatin1Char('>') + escapedValue + QStringLiteral("</") + tag + QLatin1Char('>');
}

const table_type &kmlCodeRow(const punkttype &point)
{
    const int row = (point.codeTableIdx >= 0 && point.codeTableIdx <= numKode) ? point.codeTableIdx : 0;
    return kodeTab[std::size_t(row)];
}

// The info lines of a point: its first line and the following ones up to
// the next block start.
QStringList kmlInfoTexts(const punkttype &point)
{
    QStringList texts;
    for (const infotype *info = point.info; info; info = info->next) {
        if (info != point.info && info->seqStart)
            break;
        texts << info->info.mid(2);
    }
    return texts;
}

QString kmlHeightText(double z) { return trimBlanks(fmtZ0(z)); }

QString kmlVertexText(const KmlItem &item, const KmlExportOptions &options, const QString &groundHeight)
{
    QString h = groundHeight;
    if (options.altitudeMode == 1)
        h = kmlHeightText(item.z);
    else if (options.altitudeMode == 2)
        h = kmlNumber(options.objectHeight);
    return kmlNumber(item.longitude) + QLatin1Char(',') + kmlNumber(item.latitude) + QLatin1Char(',') + h +
           QLatin1Char(' ');
}

void kmlAltitudeLines(KmlText &out, int altitudeMode, bool tessellate)
{
    if (altitudeMode == 2) {
        out.line(QStringLiteral("<extrude>1</extrude>"));
        out.line(QStringLiteral("<altitudeMode>relativeToGround</altitudeMode>"));
        return;
    }
    out.line(QStringLiteral("<extrude>0</extrude>"));
    out.line(altitudeMode == 1 ? QStringLiteral("<altitudeMode>absolute</altitudeMode>")
                               : QStringLiteral("<altitudeMode>clampToGround</altitudeMode>"));
    if (altitudeMode == 0 && tessellate)
        out.line(QStringLiteral("<tessellate>1</tessellate>"));
}

void kmlDescription(KmlText &out, const punkttype &point, int kind, bool forPoint)
{
    switch (kind) {
    case 0:
        out.line(kmlElement("description", xmlEscaped(QStringLiteral("Punktnr.: ") + point.pktnr)));
        return;
    case 1:
        out.line(kmlElement("description", xmlEscaped(QStringLiteral("Punktkode: ") + point.pkode)));
        return;
    case 2:
        out.line(QStringLiteral("<description>"));
        for (const QString &text : kmlInfoTexts(point))
            out.line(xmlEscaped(text));
        out.line(QStringLiteral("</description>"));
        return;
    case 3:
        if (!forPoint)
            return;
        // The HTML goes in as escaped text, so no CDATA section is needed.
        out.line(QStringLiteral("<description>"));
        for (const QString &text : kmlInfoTexts(point)) {
            const QString source = safeImageSource(trimBlanks(text));
            if (!source.isEmpty())
                out.line(xmlEscaped(QStringLiteral("<img src=\"") + source + QStringLiteral("\">")));
        }
        out.line(QStringLiteral("</description>"));
        return;
    default:
        return;
    }
}

void kmlPointPlacemark(KmlText &out, const KmlItem &item, const KmlExportOptions &options)
{
    const punkttype &p = *item.point;
    out.line(QStringLiteral("  <Placemark>"));
    switch (options.nameKind) {
    case 1: out.line(kmlElement("name", xmlEscaped(p.pktnr))); break;
    case 2: out.line(kmlElement("name", xmlEscaped(p.pkode))); break;
    case 3: out.line(kmlElement("name", xmlEscaped(p.oprind))); break;
    case 4: out.line(kmlElement("name", xmlEscaped(fmtZ(p.zp)))); break;
    default: break;
    }
    out.line(QStringLiteral("  <styleUrl>#default</styleUrl>"));
    kmlDescription(out, p, options.descriptionKind, true);
    out.line(QStringLiteral("  <Point>"));
    kmlAltitudeLines(out, options.altitudeMode, false);
    const QString h = options.altitudeMode == 0 ? QStringLiteral("0.0") : kmlHeightText(p.zp);
    out.line(QStringLiteral("    <coordinates>") + kmlNumber(item.longitude) + QLatin1Char(',') +
             kmlNumber(item.latitude) + QLatin1Char(',') + h + QStringLiteral("</coordinates>"));
    out.line(QStringLiteral("  </Point>"));
    out.line(QStringLiteral("  </Placemark>"));
}

int kmlLineWidth(int width) { return width < 0 ? 1 : width; }

void kmlLinePlacemark(KmlText &out, const KmlObject &object, const KmlExportOptions &options)
{
    const punkttype &last = *object.last;
    const table_type &row = kmlCodeRow(last);
    out.line(QStringLiteral("<Placemark>"));
    out.line(kmlElement("name", xmlEscaped(object.first->oprind)));
    out.line(QStringLiteral("<styleUrl>#default</styleUrl>"));
    out.line(QStringLiteral("<Style>"));
    out.line(QStringLiteral("<LineStyle>"));
    out.line(kmlElement("width", QString::number(kmlLineWidth(row.lineWidth1))));
    out.line(kmlElement("color", kmlColor(row.lineColor1)) + QStringLiteral("</LineStyle>"));
    out.line(QStringLiteral("</Style>"));
    kmlDescription(out, last, options.descriptionKind, false);
    out.line(QStringLiteral("<LineString>"));
    kmlAltitudeLines(out, options.altitudeMode, true);
    out.line(QStringLiteral("<coordinates>"));
    for (const KmlItem &v : object.rings.front())
        out.line(kmlVertexText(v, options, QStringLiteral("0.0")));
    out.line(QStringLiteral("</coordinates></LineString></Placemark>"));
}

void kmlAreaPlacemark(KmlText &out, const KmlObject &object, const KmlExportOptions &options)
{
    const punkttype &last = *object.last;
    const table_type &row = kmlCodeRow(last);
    out.line(QStringLiteral("<Placemark>"));
    out.line(kmlElement("name", xmlEscaped(object.first->oprind)));
    out.line(QStringLiteral("<styleUrl>#default</styleUrl>"));
    out.line(QStringLiteral("<Style>"));
    out.line(QStringLiteral("<LineStyle><width>") + QString::number(kmlLineWidth(row.shapeLineWidth)) +
             QStringLiteral("</width>"));
    out.line(kmlElement("color", kmlColor(row.shapeLineColor)) + QStringLiteral("</LineStyle>"));
    out.line(QStringLiteral("<PolyStyle>"));
    if (row.shapeFillStyle == 9) {
        out.line(QStringLiteral("<fill>0</fill>"));
    } else {
        out.line(QStringLiteral("<fill>1</fill>"));
        out.line(kmlElement("color", kmlColor(row.shapeFillColor)));
    }
    const bool sameColours = (getColorPlain(userColor(row.shapeFillColor)) & 0xFFFFFFu) ==
                             (getColorPlain(userColor(row.shapeLineColor)) & 0xFFFFFFu);
    out.line(sameColours ? QStringLiteral("<outline>0</outline>") : QStringLiteral("<outline>1</outline>"));
    out.line(QStringLiteral("</PolyStyle>"));
    out.line(QStringLiteral("</Style>"));
    kmlDescription(out, last, options.descriptionKind, false);
    // Each ring closed by its first position again.
    const auto boundary = [&](const QString &name, const std::vector<KmlItem> &ring) {
        out.line(QLatin1Char('<') + name + QStringLiteral("><LinearRing><coordinates>"));
        for (const KmlItem &v : ring)
            out.line(kmlVertexText(v, options, QStringLiteral("1.0")));
        if (ring.size() < 2 || !kmlSamePosition(ring.front(), ring.back()))
            out.line(kmlVertexText(ring.front(), options, QStringLiteral("1.0")));
        out.line(QStringLiteral("</coordinates></LinearRing></") + name + QLatin1Char('>'));
    };
    // Several outer rings: a polygon each, together one MultiGeometry.
    const bool several = object.polygons.size() > 1;
    if (several)
        out.line(QStringLiteral("<MultiGeometry>"));
    for (const RingArea &polygon : object.polygons) {
        out.line(QStringLiteral("<Polygon>"));
        kmlAltitudeLines(out, options.altitudeMode, true);
        boundary(QStringLiteral("outerBoundaryIs"), object.rings[polygon.outer]);
        for (const std::size_t hole : polygon.holes)
            boundary(QStringLiteral("innerBoundaryIs"), object.rings[hole]);
        out.line(QStringLiteral("</Polygon>"));
    }
    if (several)
        out.line(QStringLiteral("</MultiGeometry>"));
    out.line(QStringLiteral("</Placemark>"));
}

void writeKmlGroundOverlays(KmlText &out)
{
    for (int i = 1; i <= numPict && i < int(pictures.size()); ++i) {
        const Picture_type &picture = pictures[std::size_t(i)];
        if (!picture.Used || !picture.Vis)
            continue;
        const view_type &r = picture.Rect;
        double lon[4], lat[4];
        // D, A, B, C: lower-left, lower-right, upper-right, upper-left.
        const double corners[4][2] = {{r.xmax, r.ymin}, {r.xmin, r.ymin}, {r.xmin, r.ymax}, {r.xmax, r.ymax}};
        bool converted = true;
        for (int k = 0; k < 4; ++k)
            converted = converted && toGeographic(corners[k][0], corners[k][1], lon[k], lat[k]);
        if (!converted)
            continue;
        const QString href = xmlEscaped(QUrl::fromLocalFile(picture.FileName).toString(QUrl::FullyEncoded));
        out.line(QStringLiteral("<GroundOverlay>"));
        out.line(kmlElement("name", xmlEscaped(picture.FileName)));
        out.line(QStringLiteral("<color>ffffffff</color>"));
        out.line(QStringLiteral("<drawOrder>1</drawOrder>"));
        out.line(QStringLiteral("<Icon>"));
        out.line(kmlElement("href", href));
        out.line(QStringLiteral("<refreshMode>onInterval</refreshMode>"));
        out.line(QStringLiteral("<refreshInterval>86400</refreshInterval>"));
        out.line(QStringLiteral("<viewBoundScale>0.75</viewBoundScale>"));
        out.line(QStringLiteral("</Icon>"));
        out.line(QStringLiteral("<gx:LatLonQuad>"));
        out.line(QStringLiteral("<coordinates>"));
        QStringList quad;
        for (int k = 0; k < 4; ++k)
            quad << kmlNumber(lon[k]) + QLatin1Char(',') + kmlNumber(lat[k]);
        out.line(quad.join(QLatin1Char(' ')));
        out.line(QStringLiteral("</coordinates>"));
        out.line(QStringLiteral("</gx:LatLonQuad>"));
        out.line(QStringLiteral("</GroundOverlay>"));
    }
}

// The objects of the sorted items, one at a time: a lone point on its own;
// the vertices of a line or area gathered up to its end vertex (a lone point
// met first ends it unfinished and is taken on its own afterwards), arcs
// and circles stroked, an area split into its rings (each ends at 6 or at
// its last vertex) and its rings sorted into polygons by containment, as
// the GIS export sorts them: which rings are holes their positions tell,
// not their codes or order. Unfinished objects are counted, not handed
// out. Only the object at hand is held, never all of them.
class KmlObjectStream {
public:
    KmlObjectStream(const std::vector<const punkttype *> &items, int &unfinished)
        : m_items(items), m_unfinished(unfinished)
    {
    }

    // The next object; false after the last.
    bool next(KmlObject &object)
    {
        const std::vector<const punkttype *> &items = m_items;
        std::size_t &i = m_next;
        while (i < items.size()) {
            const punkttype &p = *items[i];
            object = KmlObject();
            object.folderRow = (p.codeTableIdx >= 0 && p.codeTableIdx <= numKode) ? p.codeTableIdx : 0;
            if (p.gkod == gkLonePoint) {
                object.first = object.last = &p;
                object.rings.push_back({kmlItemOf(&p)});
                ++i;
                return true;
            }
            if (p.gkod != gkVertex && p.gkod != gkSplineVertex && p.gkod != gkArcVertex) {
                ++i;
                continue;
            }
            std::vector<KmlItem> vertices;
            int end = 0;
            while (i < items.size()) {
                const int g = items[i]->gkod;
                if (g == gkLonePoint)
                    break;
                vertices.push_back(kmlItemOf(items[i++]));
                if (g == gkClosedEnd || g == gkOpenEnd) {
                    end = g;
                    break;
                }
            }
            if (end != gkOpenEnd && end != gkClosedEnd) {
                ++m_unfinished;
                continue;
            }
            object.first = vertices.front().point;
            object.last = vertices.back().point;
            if (end == gkOpenEnd) {
                object.kind = KmlObject::Line;
                object.rings.push_back(kmlStrokedChain(vertices, false));
            } else {
                object.kind = KmlObject::Area;
                std::size_t start = 0;
                for (std::size_t k = 0; k < vertices.size(); ++k) {
                    const int g = vertices[k].point->gkod;
                    if (g != gkRingEnd && g != gkClosedEnd && k + 1 != vertices.size())
                        continue;
                    object.rings.push_back(kmlStrokedChain({vertices.begin() + std::ptrdiff_t(start),
                                                            vertices.begin() + std::ptrdiff_t(k + 1)},
                                                           true));
                    start = k + 1;
                }
                kmlNodeTouchingRings(object.rings);
                object.polygons = kmlPolygons(object.rings);
            }
            return true;
        }
        return false;
    }

private:
    const std::vector<const punkttype *> &m_items;
    int &m_unfinished;
    std::size_t m_next = 0;
};

// Gives every position of the object its geographic coordinates and widens
// the bounds by them; false when one cannot be converted.
bool kmlGeographic(KmlObject &object, KmlBounds &bounds)
{
    for (std::vector<KmlItem> &ring : object.rings) {
        for (KmlItem &item : ring) {
            if (!toGeographic(item.x, item.y, item.longitude, item.latitude))
                return false;
            if (!bounds.any) {
                bounds = {item.latitude, item.latitude, item.longitude, item.longitude, true};
                continue;
            }
            bounds.north = std::max(bounds.north, item.latitude);
            bounds.south = std::min(bounds.south, item.latitude);
            bounds.east = std::max(bounds.east, item.longitude);
            bounds.west = std::min(bounds.west, item.longitude);
        }
    }
    return true;
}

}  // namespace

QString defaultKmlIconHref()
{
    return QStringLiteral("https://maps.google.com/mapfiles/kml/shapes/placemark_circle.png");
}

QString xmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default:
            // Control characters other than TAB, LF and CR are not allowed in XML 1.0.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QString safeImageSource(const QString &text)
{
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme.size() <= 1)  // none, or a drive letter
        url = QUrl::fromLocalFile(text);
    else if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file"))
        return {};
    if (!url.isValid())
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QString kmlColor(int colorNumber)
{
    const QRgb rgb = getColorPlain(userColor(colorNumber));
    const int alpha = isNoColor(rgb) ? 0 : 255;
    return QStringLiteral("%1%2%3%4")
        .arg(alpha, 2, 16, QLatin1Char('0'))
        .arg(qBlue(rgb), 2, 16, QLatin1Char('0'))
        .arg(qGreen(rgb), 2, 16, QLatin1Char('0'))
        .arg(qRed(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString kmlNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return QStringLiteral("0");
    if (magnitude >= 0.00001 && magnitude < 1e15) {
        QString text = QString::number(value, 'f', std::max(0, 14 - int(std::floor(std::log10(magnitude)))));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        return text;
    }
    QString text = QString::number(value, 'e', 14);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    int exponent = text.mid(e + 1).toInt();
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

bool toGeographic(double x, double y, double &longitude, double &latitude)
{
    double h = 0.0;
    const EastNorth position = toEastNorth(x, y);
    return sysToGeo(position.north, position.east, 0.0, latitude, longitude, h);
}

KmlExportResult writeKml(const KmlExportOptions &options)
{
    KmlExportResult result;
    std::vector<const punkttype *> items;
    for (const punkttype *p : selectedPoints())
        if (p->vis)
            items.push_back(p);
    std::stable_sort(items.begin(), items.end(), [](const punkttype *a, const punkttype *b) {
        return a->codeTableIdx < b->codeTableIdx;
    });
    const QString unconvertible = QStringLiteral("Koordinaterne kan ikke omregnes til geografiske koordinater (") +
                                  projectSystemKey() + QStringLiteral(").");

    // The region at the top needs the bounds of every object first: a pass
    // of its own over the objects, made again for writing.
    KmlBounds &bounds = result.bounds;
    const bool boundsFirst = options.region;
    if (boundsFirst) {
        int unfinished = 0;
        KmlObjectStream objects(items, unfinished);
        KmlObject object;
        while (objects.next(object)) {
            if (!kmlGeographic(object, bounds)) {
                result.error = unconvertible;
                return result;
            }
        }
    }

    // Written beside the file as it is made and moved over it when whole: a
    // full disk or any other failure leaves the old file as it was and names
    // the reason.
    platform::AtomicFileWriter file(options.fileName);
    if (!file.open()) {
        result.error = cannotSaveMessage(options.fileName, file.errorString());
        return result;
    }
    KmlText out(file);
    out.line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    out.line(QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">"));
    out.line(QStringLiteral("<Document>"));
    out.line(QStringLiteral("  ") + kmlElement("name", xmlEscaped(options.docName)));
    out.line(QStringLiteral("  <open>0</open>"));
    out.line(QStringLiteral("  <Style id=\"default\">"));
    out.line(QStringLiteral("    <BalloonStyle><text>$[description]</text></BalloonStyle>"));
    out.line(QStringLiteral("    <IconStyle>"));
    out.line(QStringLiteral("      <Icon>"));
    out.line(QStringLiteral("        ") + kmlElement("href", xmlEscaped(options.iconHref)));
    out.line(QStringLiteral("      </Icon>"));
    out.line(QStringLiteral("    </IconStyle>"));
    out.line(QStringLiteral("  </Style>"));

    if (options.screenOverlay) {
        out.line(QStringLiteral("  <ScreenOverlay>"));
        out.line(QStringLiteral("  <name>ScreenOverlay</name>"));
        out.line(QStringLiteral("  <Icon>") + kmlElement("href", xmlEscaped(options.screenOverlayHref)) +
                 QStringLiteral("</Icon>"));
        out.line(QStringLiteral("   <overlayXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>"));
        out.line(QStringLiteral("   <screenXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>"));
        out.line(QStringLiteral("  </ScreenOverlay>"));
    }
    if (options.region) {
        out.line(QStringLiteral("  <Region>"));
        out.line(QStringLiteral("  <LatLonAltBox>"));
        out.line(QStringLiteral("    ") + kmlElement("north", kmlNumber(bounds.north)));
        out.line(QStringLiteral("    ") + kmlElement("south", kmlNumber(bounds.south)));
        out.line(QStringLiteral("    ") + kmlElement("east", kmlNumber(bounds.east)));
        out.line(QStringLiteral("    ") + kmlElement("west", kmlNumber(bounds.west)));
        out.line(QStringLiteral("  </LatLonAltBox>"));
        out.line(QStringLiteral("    <Lod>"));
        out.line(QStringLiteral("    ") + kmlElement("minLodPixels", xmlEscaped(options.minLodPixels)));
        out.line(QStringLiteral("    <maxLodPixels>-1</maxLodPixels>"));
        out.line(QStringLiteral("    </Lod>"));
        out.line(QStringLiteral("  </Region>"));
    }
    if (options.lookAt) {
        double longitude = 0.0, latitude = 0.0;
        if (toGeographic(options.camX, options.camY, longitude, latitude)) {
            out.line(QStringLiteral("  <LookAt>"));
            out.line(QStringLiteral("    ") + kmlElement("longitude", kmlNumber(longitude)));
            out.line(QStringLiteral("    ") + kmlElement("latitude", kmlNumber(latitude)));
            out.line(QStringLiteral("    ") + kmlElement("altitude", kmlNumber(options.camAltitude)));
            out.line(QStringLiteral("    ") + kmlElement("range", kmlNumber(options.camRange)));
            out.line(QStringLiteral("    ") + kmlElement("tilt", QString::number(options.camTilt)));
            out.line(QStringLiteral("    ") + kmlElement("heading", QString::number(options.camHeading)));
            out.line(QStringLiteral("    <altitudeMode>absolute</altitudeMode>"));
            out.line(QStringLiteral("  </LookAt>"));
        }
    }

    bool folderOpen = false;
    int folderRow = 0;
    KmlObjectStream objects(items, result.unfinished);
    KmlObject object;
    while (objects.next(object)) {
        KmlBounds seen;
        if (!kmlGeographic(object, boundsFirst ? seen : bounds)) {
            file.cancel();
            result.error = unconvertible;
            return result;
        }
        if (options.codeFolders && object.folderRow != folderRow) {
            if (folderOpen)
                out.line(QStringLiteral("  </Folder>"));
            folderRow = object.folderRow;
            out.line(QStringLiteral("  <Folder>") + kmlElement("name", xmlEscaped(kodeTab[std::size_t(folderRow)].beskriv)));
            folderOpen = true;
        }
        switch (object.kind) {
        case KmlObject::Point: kmlPointPlacemark(out, object.rings.front().front(), options); break;
        case KmlObject::Line: kmlLinePlacemark(out, object, options); break;
        case KmlObject::Area: kmlAreaPlacemark(out, object, options); break;
        }
        ++result.placemarks;
        if (file.failed())
            break;
    }
    if (folderOpen)
        out.line(QStringLiteral("  </Folder>"));
    if (options.groundOverlays)
        writeKmlGroundOverlays(out);
    out.line(QStringLiteral("</Document>"));
    out.line(QStringLiteral("</kml>"));

    if (!out.flush() || !file.commit()) {
        file.cancel();
        result.error = cannotSaveMessage(options.fileName, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}
