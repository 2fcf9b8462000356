#include "gisio/gmlreader.h"

#include "core/codetable.h"
#include "core/fieldreaders.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

struct GmlTuple {
    double first = 0.0, second = 0.0, z = undefReal;
};

// Reads the next tuple of text from pos; false when its last value is
// missing or no number.
bool readGmlTuple(const QString &text, int &pos, bool d3, GmlTuple &tuple)
{
    double values[3] = {0.0, 0.0, undefReal};
    const int wanted = d3 ? 3 : 2;
    for (int i = 0; i < wanted; ++i) {
        int err = 0;
        getReal(text, values[i], pos, err);
        if (err != 0)
            return false;
    }
    tuple = {values[0], values[1], d3 ? values[2] : defaultZ};
    return true;
}

// The characters of text with every run of white space made one blank and
// none at either end (as QString::simplified), into out, whose room is kept
// from text to text.
void gmlSimplifiedInto(QStringView text, QString &out)
{
    out.resize(0);
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
}

// The attributes of the element at hand. Namespaces are not processed (the
// importer goes by local names alone), so the reader hands namespace
// declarations on as attributes: they are left out.
QXmlStreamAttributes gmlAttributes(const QXmlStreamReader &xml)
{
    QXmlStreamAttributes attributes = xml.attributes();
    attributes.removeIf([](const QXmlStreamAttribute &a) {
        const QStringView name = a.qualifiedName();
        return name == u"xmlns" || name.startsWith(u"xmlns:");
    });
    return attributes;
}

// What an element's local name means to the importer, worked out once per
// name: a file has few names and very many elements.
struct GmlElement {
    enum Kind {
        Other,
        Polygon,
        Surface,
        FeatureMember,
        LineString,
        Point,
        Boundary,  // outerBoundaryIs, exterior, innerBoundaryIs, interior
        LinearRing,
        Coordinates,  // coordinates, pos, posList
        ImageUri,
        Target,
        ParameterizedTexture,
    };
    QString upper;  // the local name upper-cased
    Kind kind = Other;
    bool typeName = false;  // starts a feature
    QString code;           // a feature's code
};

class GmlImporter {
public:
    GmlImporter(const GmlReadRequest &request, GmlReadResult &result)
        : m_request(request), m_result(result), m_appender(0)
    {
        m_typeName = upperDK(request.typeName);
        if (request.typeName == QLatin1String("-")) {
            m_code = aktKode;
            m_featureActive = true;
        }
    }

    void start(const QXmlStreamReader &xml)
    {
        const GmlElement &element = elementOf(xml.name());
        const QString &name = element.upper;
        m_lastName = name;
        // Only the first child element of a feature member names it.
        const bool firstInMember = m_inMember;
        m_inMember = false;
        if (element.typeName) {
            m_featureActive = true;
            m_featureName = name;
            m_featureStack.append(name);
            m_code = element.code;
            for (const QXmlStreamAttribute &a : gmlAttributes(xml))
                info({a.qualifiedName(), u": ", a.value()});
        } else if (element.kind == GmlElement::Polygon) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
            for (const QXmlStreamAttribute &a : gmlAttributes(xml)) {
                info({u"POLYGON, ", a.qualifiedName(), u": ", a.value()});
                if (upperDK(a.qualifiedName().toString()).contains(QLatin1String("ID")))
                    m_polygonId = a.value().toString();
            }
            if (m_request.make3DCodeTable) {
                ++m_polygonCounter;
                m_code = QString::number(m_polygonCounter);
                matchTextures();
            }
        } else if (element.kind == GmlElement::Surface) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
        } else if (element.kind == GmlElement::FeatureMember) {
            m_inMember = true;
        } else if (element.kind == GmlElement::LineString) {
            m_inLine = true;
        } else if (element.kind == GmlElement::Point) {
            m_inPoint = true;
        } else if (element.kind == GmlElement::Boundary || element.kind == GmlElement::LinearRing) {
        } else if (element.kind == GmlElement::Coordinates) {
            m_inCoords = true;
        } else if (element.kind == GmlElement::ImageUri) {
            m_inImageUri = true;
        } else if (element.kind == GmlElement::Target) {
            for (const QXmlStreamAttribute &a : gmlAttributes(xml)) {
                info({u"TARGET, ", a.qualifiedName(), u": ", a.value()});
                if (m_request.make3DCodeTable && upperDK(a.qualifiedName().toString()).contains(QLatin1String("URI")))
                    m_textureTargets.append({a.value().toString(), m_imageFile});
            }
        } else if (element.kind == GmlElement::ParameterizedTexture) {
            for (const QXmlStreamAttribute &a : gmlAttributes(xml))
                info({u"PARAMETERIZEDTEXTURE, ", a.qualifiedName(), u": ", a.value()});
        } else if (firstInMember) {
            info({name});
            m_featureName = name;
        }
    }

    void end(const QXmlStreamReader &xml)
    {
        const GmlElement &element = elementOf(xml.name());
        const QString &name = element.upper;
        m_lastName = name;
        if (element.typeName) {
            flush(gkClosedEnd);
            if (!m_featureStack.isEmpty())
                m_featureStack.removeLast();
            if (m_featureStack.isEmpty()) {
                m_featureActive = m_request.typeName == QLatin1String("-");
                m_featureName.clear();
            } else {
                m_featureName = m_featureStack.last();
                m_code = nameCode(m_featureName);
            }
        } else if (element.kind == GmlElement::Polygon || element.kind == GmlElement::Surface) {
            flushRing();
            m_inPolygon = false;
        } else if (element.kind == GmlElement::LineString) {
            flush(gkOpenEnd);
            m_inLine = false;
        } else if (element.kind == GmlElement::Point) {
            m_inPoint = false;
        } else if (element.kind == GmlElement::Boundary) {
            flushRing();
        } else if (element.kind == GmlElement::Coordinates) {
            m_inCoords = false;
        } else if (element.kind == GmlElement::ImageUri) {
            m_inImageUri = false;
        }
    }

    void text(QStringView raw)
    {
        gmlSimplifiedInto(raw, m_text);
        const QString &text = m_text;
        if (text.isEmpty())
            return;
        if (m_inPoint && m_featureActive && m_inCoords) {
            int pos = 0;
            GmlTuple tuple;
            if (readGmlTuple(text, pos, m_request.d3, tuple))
                append(tuple, gkLonePoint);
            else
                ++m_result.skippedPoints;
        } else if ((m_inLine || m_inPolygon) && m_featureActive && m_inCoords) {
            int pos = 0;
            GmlTuple tuple;
            while (readGmlTuple(text, pos, m_request.d3, tuple))
                m_pending.push_back(tuple);
        } else if (m_featureActive && !m_inCoords) {
            info({m_lastName, u": ", text});
        }
        if (m_inImageUri)
            m_imageFile = QFileInfo(text).fileName();
    }

    void finish() { flush(gkClosedEnd); }

private:
    // A geometry's own elements never start a feature, also when a type
    // name holds their name ("points" holds "POINT").
    static bool isGeometryName(const QString &name)
    {
        static const QStringList names = {
            QStringLiteral("POINT"), QStringLiteral("LINESTRING"), QStringLiteral("POLYGON"),
            QStringLiteral("SURFACE"), QStringLiteral("LINEARRING"), QStringLiteral("EXTERIOR"),
            QStringLiteral("INTERIOR"), QStringLiteral("OUTERBOUNDARYIS"), QStringLiteral("INNERBOUNDARYIS"),
            QStringLiteral("COORDINATES"), QStringLiteral("POS"), QStringLiteral("POSLIST")};
        return names.contains(name);
    }

    bool isTypeName(const QString &name) const
    {
        return m_request.typeName != QLatin1String("-") && !name.isEmpty() && !isGeometryName(name) &&
               m_typeName.contains(name);
    }

    const GmlElement &elementOf(QStringView localName)
    {
        m_key.resize(0);
        m_key += localName.mid(localName.lastIndexOf(u':') + 1);
        if (const auto known = m_elementIndex.constFind(m_key); known != m_elementIndex.cend())
            return m_elements[std::size_t(*known)];
        GmlElement e;
        e.upper = upperDK(m_key);
        const QString &n = e.upper;
        using K = GmlElement;
        e.kind = n == QLatin1String("POLYGON")                 ? K::Polygon
                 : n == QLatin1String("SURFACE")               ? K::Surface
                 : n == QLatin1String("FEATUREMEMBER")         ? K::FeatureMember
                 : n == QLatin1String("LINESTRING")            ? K::LineString
                 : n == QLatin1String("POINT")                 ? K::Point
                 : n == QLatin1String("OUTERBOUNDARYIS") || n == QLatin1String("EXTERIOR") ||
                         n == QLatin1String("INNERBOUNDARYIS") || n == QLatin1String("INTERIOR")
                     ? K::Boundary
                 : n == QLatin1String("LINEARRING") ? K::LinearRing
                 : n == QLatin1String("COORDINATES") || n == QLatin1String("POS") || n == QLatin1String("POSLIST")
                     ? K::Coordinates
                 : n == QLatin1String("IMAGEURI")             ? K::ImageUri
                 : n == QLatin1String("TARGET")               ? K::Target
                 : n == QLatin1String("PARAMETERIZEDTEXTURE") ? K::ParameterizedTexture
                                                              : K::Other;
        e.typeName = isTypeName(n);
        if (e.typeName) {
            int idx = 0;
            bool found = false;
            findFeatureKode(n, idx, found);
            e.code = found ? trimBlanks(kodeTab[std::size_t(idx)].kode) : nameCode(n);
        }
        m_elementIndex.insert(m_key, int(m_elements.size()));
        m_elements.push_back(std::move(e));
        return m_elements.back();
    }

    QString nameCode(const QString &name) const
    {
        if (m_request.featureNameToCode)
            return trimBlanks(name.left(kodeLength > 0 ? kodeLength : 3));
        return m_request.kode;
    }

    // An info line of type 80 of the pieces, made at its exact size.
    void info(std::initializer_list<QStringView> pieces)
    {
        qsizetype size = 3;
        for (const QStringView piece : pieces)
            size += piece.size();
        QString line;
        line.reserve(size);
        line += u"80 ";
        for (const QStringView piece : pieces)
            line += piece;
        addInfoLine(80, line);
    }

    // Appends a point as the GIS import does (first value east, second
    // north), with the code of the geometry code made once while it repeats.
    void append(const GmlTuple &tuple, int gkod)
    {
        if (gkod != m_madeGkod || m_code != m_madeCode) {
            makeKode(m_madeKode, m_code, QString::number(gkod), QStringLiteral("0"));
            m_madeGkod = gkod;
            m_madeCode = m_code;
        }
        NewPoint point = activeNewPoint();
        point.x = -tuple.first;
        point.y = tuple.second;
        point.z = tuple.z;
        point.oprind = m_request.fromWfs ? m_request.wfsOrigin : m_featureName;
        point.kode = m_madeKode;
        if (numPkt <= 0 || !pktLast)
            point.pktnr = QStringLiteral("1");
        else
            nextPktnr(point.pktnr, pktLast->pktnr, false);
        m_appender.append(point);
        insAfter = pktLast;
        ++m_result.count;
    }

    void flushRing()
    {
        if (m_pending.empty())
            return;
        if (m_pending.size() > 1 && m_pending.front().first == m_pending.back().first &&
            m_pending.front().second == m_pending.back().second)
            m_pending.pop_back();
        if (++m_ringsInPolygon > 1)
            ++m_result.holes;
        flush(gkClosedEnd);
    }

    void flush(int endCode)
    {
        for (std::size_t i = 0; i < m_pending.size(); ++i)
            append(m_pending[i], i + 1 == m_pending.size() ? endCode : gkVertex);
        m_pending.clear();
    }

    void matchTextures()
    {
        if (m_polygonId.isEmpty())
            return;
        for (const auto &[uri, picture] : m_textureTargets) {
            QString target = uri.trimmed();
            if (target.startsWith(QLatin1Char('#')))
                target.remove(0, 1);
            if (target != m_polygonId)
                continue;
            if (m_result.materials.size() >= gmlMaterialRows) {
                ++m_result.refusedTextures;
                continue;
            }
            m_result.materials.append({m_code, picture});
        }
    }

    const GmlReadRequest &m_request;
    GmlReadResult &m_result;
    PktAppender m_appender;
    std::vector<GmlElement> m_elements;
    QHash<QString, int> m_elementIndex;
    QString m_key;   // the name looked up, its room kept
    QString m_text;  // the text at hand, simplified, its room kept
    QString m_madeCode, m_madeKode;
    int m_madeGkod = -1;
    QString m_typeName;
    QString m_code;
    QString m_featureName;
    QStringList m_featureStack;
    QString m_lastName;
    QString m_polygonId;
    QString m_imageFile = QStringLiteral("-");
    QList<std::pair<QString, QString>> m_textureTargets;
    std::vector<GmlTuple> m_pending;
    int m_polygonCounter = 99;
    int m_ringsInPolygon = 0;
    bool m_featureActive = false;
    bool m_inPoint = false, m_inLine = false, m_inPolygon = false, m_inCoords = false;
    bool m_inMember = false, m_inImageUri = false;
};

QString gmlFixed2(double value) { return QString::number(value, 'f', 2); }

}  // namespace

GmlReadResult getGMLFile(const GmlReadRequest &request)
{
    GmlReadResult result;
    QFile file(request.fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Kan ikke åbne: ") + request.fileName;
        return result;
    }
    if (file.size() > gmlMaxFileBytes) {
        result.error = QStringLiteral("Filen er for stor: ") + request.fileName;
        return result;
    }
    GmlImporter importer(request, result);
    QXmlStreamReader xml(&file);
    // Elements go by their local names: the prefix is cut off here, which
    // spares the reader its namespace bookkeeping.
    xml.setNamespaceProcessing(false);
    // A text may come in several pieces (CDATA, character references); it is
    // taken whole at the next tag.
    QString pendingText;
    const auto takeText = [&] {
        if (!pendingText.isEmpty())
            importer.text(pendingText);
        pendingText.resize(0);  // its room is kept for the next text
    };
    // Tokens between two reports of the bytes read; the first comes before
    // anything is read.
    constexpr int tokensPerReport = 4096;
    int tokens = 0;
    while (!xml.atEnd()) {
        if (request.progress && tokens++ % tokensPerReport == 0 && !request.progress(file.pos(), file.size())) {
            result.stopped = true;
            result.error = QStringLiteral("Indlæsningen blev afbrudt: ") + request.fileName;
            return result;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
            takeText();
        switch (token) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            importer.finish();
            result.error = QStringLiteral("Filen indeholder en DTD og læses ikke: ") + request.fileName;
            return result;
        case QXmlStreamReader::StartElement:
            importer.start(xml);
            break;
        case QXmlStreamReader::EndElement:
            importer.end(xml);
            break;
        case QXmlStreamReader::Characters:
            pendingText += xml.text();
            break;
        default:
            break;
        }
    }
    importer.finish();
    if (xml.hasError()) {
        result.error = QStringLiteral("Fejl i GML-filen, linie %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

QStringList material3dLines(const QList<Material3dRow> &rows)
{
    QStringList lines;
    for (const Material3dRow &row : rows) {
        QStringList fields;
        fields << QStringLiteral("%1").arg(QStringLiteral("PLANE"), 8) << QStringLiteral("%1").arg(row.code, 8)
               << QStringLiteral("$00000000") << row.file.toLower().replace(QLatin1Char(' '), QLatin1Char('#'))
               << gmlFixed2(1.0) << gmlFixed2(1.0) << gmlFixed2(0.0) << gmlFixed2(0.0);
        for (double t : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0})
            fields << gmlFixed2(t);
        lines << fields.join(QLatin1Char(' '));
    }
    return lines;
}

bool write3DCodeTable(const QString &fileName, const QList<Material3dRow> &rows, QString &error)
{
    QString why;
    if (platform::writeTextLines(fileName, material3dLines(rows), &why))
        return true;
    error = QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke gemmes !");
    return false;
}

QString gmlImportSummary(const GmlReadResult &result)
{
    QStringList parts;
    parts << QStringLiteral("%1 punkter indlæst.").arg(result.count);
    if (result.skippedPoints > 0)
        parts << QStringLiteral("%1 punkter uden læsbare koordinater er sprunget over.").arg(result.skippedPoints);
    if (result.holes > 0)
        parts << QStringLiteral("%1 huller i flader er indlæst som selvstændige flader.").arg(result.holes);
    if (result.refusedTextures > 0)
        parts << QStringLiteral("3D kodetabellen har kun plads til %1 teksturer: %2 er ikke medtaget.")
                     .arg(gmlMaterialRows)
                     .arg(result.refusedTextures);
    if (!result.error.isEmpty())
        parts << result.error + QStringLiteral(" (det indlæste til fejlen er bevaret)");
    return parts.join(QLatin1Char('\n'));
}
