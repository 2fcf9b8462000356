#include "gisio/gmlreader.h"

#include "core/codetable.h"
#include "core/fieldreaders.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>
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

class GmlImporter {
public:
    GmlImporter(const GmlReadRequest &request, GmlReadResult &result) : m_request(request), m_result(result)
    {
        m_typeName = upperDK(request.typeName);
        if (request.typeName == QLatin1String("-")) {
            m_code = aktKode;
            m_featureActive = true;
        }
    }

    void start(const QXmlStreamReader &xml)
    {
        const QString name = upperDK(xml.name().toString());
        m_lastName = name;
        // Only the first child element of a feature member names it.
        const bool firstInMember = m_inMember;
        m_inMember = false;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (isTypeName(name)) {
            m_featureActive = true;
            m_featureName = name;
            m_featureStack.append(name);
            int idx = 0;
            bool found = false;
            findFeatureKode(name, idx, found);
            m_code = found ? trimBlanks(kodeTab[std::size_t(idx)].kode) : nameCode(name);
            for (const QXmlStreamAttribute &a : attributes)
                info(a.qualifiedName().toString() + QStringLiteral(": ") + a.value().toString());
        } else if (name == QLatin1String("POLYGON")) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
            for (const QXmlStreamAttribute &a : attributes) {
                info(QStringLiteral("POLYGON, ") + a.qualifiedName().toString() + QStringLiteral(": ") +
                     a.value().toString());
                if (upperDK(a.qualifiedName().toString()).contains(QLatin1String("ID")))
                    m_polygonId = a.value().toString();
            }
            if (m_request.make3DCodeTable) {
                ++m_polygonCounter;
                m_code = QString::number(m_polygonCounter);
                matchTextures();
            }
        } else if (name == QLatin1String("SURFACE")) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
        } else if (name == QLatin1String("FEATUREMEMBER")) {
            m_inMember = true;
        } else if (name == QLatin1String("LINESTRING")) {
            m_inLine = true;
        } else if (name == QLatin1String("POINT")) {
            m_inPoint = true;
        } else if (name == QLatin1String("OUTERBOUNDARYIS") || name == QLatin1String("EXTERIOR") ||
                   name == QLatin1String("INNERBOUNDARYIS") || name == QLatin1String("INTERIOR") ||
                   name == QLatin1String("LINEARRING")) {
        } else if (name == QLatin1String("COORDINATES") || name == QLatin1String("POS") ||
                   name == QLatin1String("POSLIST")) {
            m_inCoords = true;
        } else if (name == QLatin1String("IMAGEURI")) {
            m_inImageUri = true;
        } else if (name == QLatin1String("TARGET")) {
            for (const QXmlStreamAttribute &a : attributes) {
                info(QStringLiteral("TARGET, ") + a.qualifiedName().toString() + QStringLiteral(": ") +
                     a.value().toString());
                if (m_request.make3DCodeTable && upperDK(a.qualifiedName().toString()).contains(QLatin1String("URI")))
                    m_textureTargets.append({a.value().toString(), m_imageFile});
            }
        } else if (name == QLatin1String("PARAMETERIZEDTEXTURE")) {
            for (const QXmlStreamAttribute &a : attributes)
                info(QStringLiteral("PARAMETERIZEDTEXTURE, ") + a.qualifiedName().toString() + QStringLiteral(": ") +
                     a.value().toString());
        } else if (firstInMember) {
            info(name);
            m_featureName = name;
        }
    }

    void end(const QXmlStreamReader &xml)
    {
        const QString name = upperDK(xml.name().toString());
        m_lastName = name;
        if (isTypeName(name)) {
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
        } else if (name == QLatin1String("POLYGON") || name == QLatin1String("SURFACE")) {
            flushRing();
            m_inPolygon = false;
        } else if (name == QLatin1String("LINESTRING")) {
            flush(gkOpenEnd);
            m_inLine = false;
        } else if (name == QLatin1String("POINT")) {
            m_inPoint = false;
        } else if (name == QLatin1String("OUTERBOUNDARYIS") || name == QLatin1String("EXTERIOR") ||
                   name == QLatin1String("INNERBOUNDARYIS") || name == QLatin1String("INTERIOR")) {
            flushRing();
        } else if (name == QLatin1String("COORDINATES") || name == QLatin1String("POS") ||
                   name == QLatin1String("POSLIST")) {
            m_inCoords = false;
        } else if (name == QLatin1String("IMAGEURI")) {
            m_inImageUri = false;
        }
    }

    void text(const QString &raw)
    {
        const QString text = raw.simplified();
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
            info(m_lastName + QStringLiteral(": ") + text);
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

    QString nameCode(const QString &name) const
    {
        if (m_request.featureNameToCode)
            return trimBlanks(name.left(kodeLength > 0 ? kodeLength : 3));
        return m_request.kode;
    }

    void info(const QString &line) { addInfoLine(80, QStringLiteral("80 ") + line); }

    void append(const GmlTuple &tuple, int gkod)
    {
        QString code = m_code;
        const QString oprind = m_request.fromWfs ? m_request.wfsOrigin : m_featureName;
        addShapePoint(code, gkod, tuple.first, tuple.second, tuple.z, oprind, true, false, false);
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
    // A text may come in several pieces (CDATA, character references); it is
    // taken whole at the next tag.
    QString pendingText;
    const auto takeText = [&] {
        if (!pendingText.isEmpty())
            importer.text(pendingText);
        pendingText.clear();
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
