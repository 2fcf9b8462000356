#include "gisio/gmlreader.h"

#include "core/codetable.h"
#include "core/counttext.h"
#include "core/fieldreaders.h"
#include "core/importedcoordinates.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/safesave.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "engine/infoblocks.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "gisio/ogrreader.h"
#include "gisio/xmltokenizer.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct GmlTuple {
    double first = 0.0, second = 0.0, z = undefReal;
};

// How the next tuple of a coordinate text came out.
enum class GmlTupleRead {
    Taken,       // a position the document can hold (its height perhaps left out)
    Outside,     // a value of the position is no coordinate the document can hold
    Missing,     // the text ended before its last value
    Unreadable,  // a value is no number
};

struct GmlTupleValue {
    GmlTupleRead read = GmlTupleRead::Taken;
    bool heightLeftOut = false;
    int start = 0;          // where the tuple starts in the text
    std::string_view bad;   // the first value left out, as written
};

bool isGmlSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Reads the next tuple of text from pos. Every value of the tuple is read
// whatever the one before was, so that the tuples after a value left out
// are read as they were written.
GmlTupleValue readGmlTuple(ByteLine text, int &pos, bool d3, GmlTuple &tuple)
{
    GmlTupleValue got;
    const std::string_view bytes = text.bytes;
    got.start = pos;
    while (got.start < int(bytes.size()) && isGmlSeparator(bytes[std::size_t(got.start)]))
        ++got.start;
    double values[3] = {0.0, 0.0, undefReal};
    const int wanted = d3 ? 3 : 2;
    for (int i = 0; i < wanted; ++i) {
        int start = pos;
        while (start < int(bytes.size()) && isGmlSeparator(bytes[std::size_t(start)]))
            ++start;
        int err = 0;
        getReal(text, values[i], pos, err);
        if (err < 0) {
            got.read = GmlTupleRead::Missing;
            return got;
        }
        const std::string_view field = bytes.substr(std::size_t(start), std::size_t(pos - start));
        if (err != 0) {
            // Exponents, infinity and nan, which the digit-by-digit reader
            // takes for no number.
            const OutsideNumber number = readOutsideNumber(field);
            if (!number.read) {
                if (got.read != GmlTupleRead::Outside)
                    got.read = GmlTupleRead::Unreadable;
                continue;
            }
            values[i] = number.value;
        }
        if (!isAcceptedCoordinate(values[i])) {
            if (i == 2) {
                got.heightLeftOut = got.read == GmlTupleRead::Taken;
                if (got.heightLeftOut)
                    got.bad = field;
                values[i] = undefReal;
            } else if (got.read == GmlTupleRead::Taken) {
                got.read = GmlTupleRead::Outside;
                got.bad = field;
            }
        }
    }
    tuple = {values[0], values[1], d3 ? values[2] : defaultZ};
    return got;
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

// The text (UTF-8) as gmlSimplifiedInto makes it, into out (UTF-8). A text
// of ASCII alone, as coordinates and most values are, is simplified byte by
// byte (its white space is TAB, LF, VT, FF, CR and blank); any other goes
// through QString, whose white space takes in the Unicode spaces too.
void gmlSimplifiedUtf8(std::string_view text, std::string &out, QString &wide)
{
    out.resize(text.size());
    char *const first = out.data();
    char *w = first;
    bool blank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            gmlSimplifiedInto(QString::fromUtf8(text.data(), qsizetype(text.size())), wide);
            const QByteArray utf8 = wide.toUtf8();
            out.assign(utf8.constData(), std::size_t(utf8.size()));
            return;
        }
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            blank = w != first;
            continue;
        }
        if (blank)
            *w++ = ' ';
        blank = false;
        *w++ = c;
    }
    out.resize(std::size_t(w - first));
}

QString gmlText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Namespaces are not looked up (the importer goes by local names alone):
// their declarations are no attributes to it.
template <class Each>
void forGmlAttributes(const XmlTokenizer &xml, Each each)
{
    for (const XmlTokenizer::Attribute &a : xml.attributes())
        if (!a.isNamespaceDeclaration())
            each(a.qualifiedName, a.value);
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
    std::string upperUtf8;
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

    void start(const XmlTokenizer &xml)
    {
        m_lastElement = elementOf(xml.localName());
        const GmlElement &element = m_elements[std::size_t(m_lastElement)];
        const QString &name = element.upper;
        // Only the first child element of a feature member names it.
        const bool firstInMember = m_inMember;
        m_inMember = false;
        if (element.typeName) {
            openFeature();
            m_featureActive = true;
            m_featureName = name;
            m_featureStack.append(name);
            m_code = element.code;
            forGmlAttributes(xml, [&](std::string_view key, std::string_view value) { info({key, ": ", value}); });
        } else if (element.kind == GmlElement::Polygon) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
            forGmlAttributes(xml, [&](std::string_view key, std::string_view value) {
                info({"POLYGON, ", key, ": ", value});
                if (upperDK(gmlText(key)).contains(QLatin1String("ID")))
                    m_polygonId = gmlText(value);
            });
            if (m_request.make3DCodeTable) {
                ++m_polygonCounter;
                m_code = QString::number(m_polygonCounter);
                matchTextures();
            }
        } else if (element.kind == GmlElement::Surface) {
            m_inPolygon = true;
            m_ringsInPolygon = 0;
        } else if (element.kind == GmlElement::FeatureMember) {
            openFeature();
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
            forGmlAttributes(xml, [&](std::string_view key, std::string_view value) {
                info({"TARGET, ", key, ": ", value});
                if (m_request.make3DCodeTable && upperDK(gmlText(key)).contains(QLatin1String("URI")))
                    m_textureTargets.append({gmlText(value), m_imageFile});
            });
        } else if (element.kind == GmlElement::ParameterizedTexture) {
            forGmlAttributes(xml, [&](std::string_view key, std::string_view value) {
                info({"PARAMETERIZEDTEXTURE, ", key, ": ", value});
            });
        } else if (firstInMember) {
            info({element.upperUtf8});
            m_featureName = name;
        }
    }

    void end(const XmlTokenizer &xml)
    {
        m_lastElement = elementOf(xml.localName());
        const GmlElement &element = m_elements[std::size_t(m_lastElement)];
        if (element.typeName) {
            flush(gkClosedEnd, 1);
            closeFeature();
            if (!m_featureStack.isEmpty())
                m_featureStack.removeLast();
            if (m_featureStack.isEmpty()) {
                m_featureActive = m_request.typeName == QLatin1String("-");
                m_featureName.clear();
            } else {
                m_featureName = m_featureStack.last();
                m_code = nameCode(m_featureName);
            }
        } else if (element.kind == GmlElement::FeatureMember) {
            closeFeature();
        } else if (element.kind == GmlElement::Polygon || element.kind == GmlElement::Surface) {
            flushRing();
            m_inPolygon = false;
        } else if (element.kind == GmlElement::LineString) {
            flush(gkOpenEnd, 2);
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

    // The characters between two tags, UTF-8, that began on line firstLine.
    void text(std::string_view raw, qint64 firstLine)
    {
        const bool coordinates = m_featureActive && m_inCoords && (m_inPoint || m_inLine || m_inPolygon);
        if (coordinates) {
            coordinateText(raw, firstLine);
        } else {
            gmlSimplifiedUtf8(raw, m_text, m_wide);
            const std::string_view text = m_text;
            if (text.empty())
                return;
            if (m_featureActive && !m_inCoords) {
                const std::string_view last =
                    m_lastElement < 0 ? std::string_view() : m_elements[std::size_t(m_lastElement)].upperUtf8;
                info({last, ": ", text});
            }
        }
        if (m_inImageUri) {
            gmlSimplifiedUtf8(raw, m_text, m_wide);
            if (!m_text.empty())
                m_imageFile = QFileInfo(gmlText(m_text)).fileName();
        }
    }

    void finish() { flush(gkClosedEnd, 1); }

    const OutsideCoordinates &outside() const { return m_outside; }
    bool inCoordinates() const { return m_inCoords; }

private:
    // The tuples of a text of coordinates: a point's one, or the vertices
    // of a line or ring. A text of ASCII alone (as coordinates are) is read
    // as it stands, its white space made blanks, so that a tuple's place
    // tells its line; any other is simplified first.
    void coordinateText(std::string_view raw, qint64 firstLine)
    {
        bool ascii = true;
        for (const char c : raw)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            m_text.assign(raw);
            for (char &c : m_text)
                if (c >= '\t' && c <= '\r')
                    c = ' ';
        } else {
            gmlSimplifiedUtf8(raw, m_text, m_wide);
        }
        const std::string_view text = m_text;
        if (text.find_first_not_of(' ') == std::string_view::npos)
            return;
        // The line of a tuple: the line ends of the raw text before it.
        qint64 line = firstLine;
        std::size_t counted = 0;
        const auto lineAt = [&](int at) {
            if (!ascii)
                return firstLine;
            for (; counted < std::size_t(at) && counted < raw.size(); ++counted)
                if (raw[counted] == '\n')
                    ++line;
            return line;
        };
        int pos = 0;
        GmlTuple tuple;
        if (m_inPoint) {
            const GmlTupleValue got = readGmlTuple(ByteLine(text), pos, m_request.d3, tuple);
            if (got.read == GmlTupleRead::Taken) {
                if (got.heightLeftOut)
                    m_outside.height(OutsideCoordinates::line(lineAt(got.start)), OutsideCoordinates::shown(got.bad));
                append(tuple, gkLonePoint);
            } else if (got.read == GmlTupleRead::Outside) {
                m_outside.position(OutsideCoordinates::line(lineAt(got.start)), OutsideCoordinates::shown(got.bad));
            } else {
                ++m_result.skippedPoints;
            }
            return;
        }
        for (;;) {
            const GmlTupleValue got = readGmlTuple(ByteLine(text), pos, m_request.d3, tuple);
            if (got.read == GmlTupleRead::Missing || got.read == GmlTupleRead::Unreadable)
                break;
            if (got.read == GmlTupleRead::Outside) {
                m_outside.position(OutsideCoordinates::line(lineAt(got.start)), OutsideCoordinates::shown(got.bad));
                m_pendingLeftOut = true;
                continue;
            }
            if (got.heightLeftOut)
                m_outside.height(OutsideCoordinates::line(lineAt(got.start)), OutsideCoordinates::shown(got.bad));
            m_pending.push_back(tuple);
        }
    }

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

    // The index of the element of this local name in m_elements.
    int elementOf(std::string_view localName)
    {
        // A file has few names: most are found in a small table by their
        // length and end bytes, without hashing the whole name.
        const std::size_t n = localName.size();
        const std::size_t key = n == 0 ? 0
                                       : (n * 131 + static_cast<unsigned char>(localName[0]) * 31 +
                                          static_cast<unsigned char>(localName[n - 1]) * 7 +
                                          static_cast<unsigned char>(localName[n / 2])) %
                                             m_recent.size();
        NameSlot &slot = m_recent[key];
        if (slot.index >= 0 && slot.name == localName)
            return slot.index;
        slot.index = elementIndexOf(localName);
        slot.name.assign(localName);
        return slot.index;
    }

    int elementIndexOf(std::string_view localName)
    {
        if (const auto known = m_elementIndex.find(localName); known != m_elementIndex.end())
            return known->second;
        GmlElement e;
        e.upper = upperDK(gmlText(localName));
        e.upperUtf8 = e.upper.toStdString();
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
        const int index = int(m_elements.size());
        m_elementIndex.emplace(std::string(localName), index);
        m_elements.push_back(std::move(e));
        return index;
    }

    // A feature (or feature member) begins: its info lines go again when it
    // ends without an object of its own, so that they neither stand alone
    // nor join the block of the next object.
    void openFeature() { m_openFeatures.push_back({markInfoLines(), m_result.count}); }

    void closeFeature()
    {
        if (m_openFeatures.empty())
            return;
        const FeatureLines opened = m_openFeatures.back();
        m_openFeatures.pop_back();
        if (m_result.count == opened.count)
            dropInfoLinesSince(opened.lines);
    }

    QString nameCode(const QString &name) const
    {
        if (m_request.featureNameToCode)
            return trimBlanks(name.left(kodeLength > 0 ? kodeLength : 3));
        return m_request.kode;
    }

    // An info line of type 80 of the pieces (UTF-8). A line of ASCII alone
    // has its characters packed with those of the lines before it.
    void info(std::initializer_list<std::string_view> pieces)
    {
        m_line.assign("80 ");
        for (const std::string_view piece : pieces)
            m_line += piece;
        addInfoLine(80, ownText(m_line));
    }

    QString ownText(std::string_view utf8)
    {
        unsigned char high = 0;
        for (const char c : utf8)
            high |= static_cast<unsigned char>(c);
        if (high >= 0x80)
            return gmlText(utf8);
        return m_arena.text(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
    }

    QString ownDecimal(qint64 n)
    {
        char digits[24];
        char *const end = digits + sizeof digits;
        char *p = end;
        std::uint64_t u = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
        do {
            *--p = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0)
            *--p = '-';
        return m_arena.text(QLatin1StringView(p, end - p));
    }

    // A point number packed with the others when it is Latin-1, as nearly
    // every one is.
    QString ownNumber(const QString &number)
    {
        const qsizetype n = number.size();
        m_numberBytes.resize(std::size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = number[i].unicode();
            if (c > 0xFF)
                return number;
            m_numberBytes[std::size_t(i)] = char(c);
        }
        return m_arena.text(QLatin1StringView(m_numberBytes.data(), n));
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
        fromEastNorth(tuple.first, tuple.second, point.x, point.y);
        point.z = tuple.z;
        point.oprind = m_request.fromWfs ? m_request.wfsOrigin : m_featureName;
        point.kode = m_madeKode;
        // After a whole number m that this import gave, the next is m + 1
        // (as nextPktnr makes it), written without parsing m again.
        const bool counting = numPkt > 0 && pktLast != nullptr && pktLast == m_countedPoint &&
                              pktLast->pktnr.constData() == m_countedText &&
                              m_counted < std::numeric_limits<qint64>::max();
        if (counting) {
            ++m_counted;
            point.pktnr = ownDecimal(m_counted);
        } else {
            if (numPkt <= 0 || !pktLast)
                m_number = QStringLiteral("1");
            else
                nextPktnr(m_number, pktLast->pktnr, false);
            point.pktnr = ownNumber(m_number);
        }
        m_appender.append(point);
        bool whole = counting;
        if (!counting) {
            m_counted = m_number.toLongLong(&whole);
            whole = whole && QString::number(m_counted) == m_number;
        }
        m_countedPoint = whole ? pktLast : nullptr;
        m_countedText = point.pktnr.constData();
        insAfter = pktLast;
        ++m_result.count;
    }

    void flushRing()
    {
        if (m_pending.empty()) {
            if (m_pendingLeftOut)
                m_outside.object();
            m_pendingLeftOut = false;
            return;
        }
        if (m_pending.size() > 1 && m_pending.front().first == m_pending.back().first &&
            m_pending.front().second == m_pending.back().second)
            m_pending.pop_back();
        if (m_pendingLeftOut && m_pending.size() < 3) {
            flush(gkClosedEnd, 3);
            return;
        }
        if (++m_ringsInPolygon > 1)
            ++m_result.holes;
        flush(gkClosedEnd, 3);
    }

    // Appends the pending vertices as one object, the last with endCode.
    // When vertices of it were left out and fewer than least are left, it
    // is left out whole.
    void flush(int endCode, std::size_t least)
    {
        if (m_pendingLeftOut && m_pending.size() < least) {
            m_outside.object();
            m_pending.clear();
        }
        m_pendingLeftOut = false;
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
    struct FeatureLines {
        InfoLinesMark lines;
        int count = 0;  // points appended before it
    };
    std::vector<FeatureLines> m_openFeatures;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<GmlElement> m_elements;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_elementIndex;
    struct NameSlot {
        std::string name;
        int index = -1;
    };
    std::array<NameSlot, 61> m_recent;
    int m_lastElement = -1;  // the element of the last tag
    // Room kept from use to use.
    std::string m_text;  // the text at hand, simplified
    QString m_wide;
    std::string m_line;
    std::string m_numberBytes;
    QString m_number;
    // The point this import appended last when its number is the whole number m_counted.
    const punkttype *m_countedPoint = nullptr;
    const QChar *m_countedText = nullptr;  // the characters of its number
    qint64 m_counted = 0;
    // The characters of info lines and point numbers.
    TextArena m_arena{TextArena::bulkBlockCharacters};
    QString m_madeCode, m_madeKode;
    int m_madeGkod = -1;
    QString m_typeName;
    QString m_code;
    QString m_featureName;
    QStringList m_featureStack;
    QString m_polygonId;
    QString m_imageFile = QStringLiteral("-");
    QList<std::pair<QString, QString>> m_textureTargets;
    std::vector<GmlTuple> m_pending;
    bool m_pendingLeftOut = false;  // a vertex of the pending object was left out
    OutsideCoordinates m_outside;
    int m_polygonCounter = 99;
    int m_ringsInPolygon = 0;
    bool m_featureActive = false;
    bool m_inPoint = false, m_inLine = false, m_inPolygon = false, m_inCoords = false;
    bool m_inMember = false, m_inImageUri = false;
};

QString gmlFixed2(double value) { return QString::number(value, 'f', 2); }

QString gmlTooLargeMessage(const QString &fileName, std::string_view element)
{
    return QStringLiteral("Elementet <%1> i filen %2 er større end %3 MB og kan ikke indlæses; intet af filen er "
                          "indlæst.")
        .arg(gmlText(element), fileName)
        .arg(gmlMaxTextBytes / (1024 * 1024));
}

GmlReadResult readGmlFile(const GmlReadRequest &request)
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
    XmlTokenizer xml(&file);
    xml.setMaxTokenBytes(gmlMaxTextBytes);
    // A text may come in several pieces (CDATA, a comment within it); it is
    // taken whole at the next tag.
    std::string pendingText;
    qint64 pendingLine = 1;  // where it began
    const auto takeText = [&] {
        if (!pendingText.empty())
            importer.text(pendingText, pendingLine);
        pendingText.clear();  // its room is kept for the next text
    };
    // Tokens between two reports of the bytes read; the first comes before
    // anything is read.
    constexpr int tokensPerReport = 4096;
    int tokens = 0;
    for (XmlTokenizer::Token token = XmlTokenizer::None;
         token != XmlTokenizer::EndDocument && token != XmlTokenizer::Invalid;) {
        if (request.progress && tokens++ % tokensPerReport == 0 && !request.progress(file.pos(), file.size())) {
            result.stopped = true;
            result.error = QStringLiteral("Indlæsningen blev afbrudt: ") + request.fileName;
            return result;
        }
        token = xml.next();
        switch (token) {
        case XmlTokenizer::DocType:
            importer.finish();
            result.outside = importer.outside().message();
            result.error = QStringLiteral("Filen indeholder en DTD og læses ikke: ") + request.fileName;
            return result;
        case XmlTokenizer::StartElement:
            takeText();
            importer.start(xml);
            break;
        case XmlTokenizer::EndElement:
            takeText();
            importer.end(xml);
            break;
        case XmlTokenizer::Characters:
            if (pendingText.size() + xml.text().size() > std::size_t(gmlMaxTextBytes)) {
                result.refused = true;
                result.error = gmlTooLargeMessage(request.fileName, xml.openElement());
                return result;
            }
            if (pendingText.empty() && importer.inCoordinates())
                pendingLine = xml.lineNumber();
            pendingText += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.tokenTooLarge()) {
        result.refused = true;
        result.error = gmlTooLargeMessage(request.fileName, xml.tooLargeElement());
        return result;
    }
    importer.finish();
    result.outside = importer.outside().message();
    if (xml.hasError()) {
        result.error = QStringLiteral("Fejl i GML-filen, linie %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

GmlReadResult getGMLFile(const GmlReadRequest &request)
{
    // A file refused whole leaves nothing behind: its records are taken
    // back unless kept.
    std::optional<DocumentBuild> build(std::in_place, DocumentBuild::Kind::Append);
    GmlReadResult result;
    try {
        result = readGmlFile(request);
    } catch (const std::bad_alloc &) {
        result = GmlReadResult{};
        result.refused = true;
        result.noMemory = true;
        result.error = noMemoryToLoadMessage(request.fileName);
    }
    if (!result.refused)
        build->commit();
    build.reset();
    if (result.refused) {
        result.count = 0;
        result.outside.clear();
        result.materials.clear();
    }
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
    error = cannotSaveMessage(fileName, why);
    return false;
}

QString gmlNothingReason(const GmlReadResult &result, const QString &typeName)
{
    if (!result.error.isEmpty())
        return result.error;
    if (!result.outside.isEmpty())
        return result.outside;
    if (result.skippedPoints > 0)
        return countText(result.skippedPoints, QStringLiteral("punkt"), QStringLiteral("punkter")) +
               QStringLiteral(" uden læsbare koordinater er sprunget over.");
    if (typeName.isEmpty() || typeName == QLatin1String("-"))
        return QStringLiteral("filen har ingen geometri.");
    return QStringLiteral("filen har ingen geometri af temaet ") + typeName + QLatin1Char('.');
}

QString gmlImportSummary(const GmlReadResult &result)
{
    if (result.refused)
        return result.error;
    QStringList parts;
    parts << countText(result.count, QStringLiteral("punkt"), QStringLiteral("punkter")) + QStringLiteral(" indlæst.");
    if (result.skippedPoints > 0)
        parts << countText(result.skippedPoints, QStringLiteral("punkt"), QStringLiteral("punkter")) +
                 QStringLiteral(" uden læsbare koordinater er sprunget over.");
    if (!result.outside.isEmpty())
        parts << result.outside;
    if (result.holes > 0)
        parts << countText(result.holes, QStringLiteral("hul"), QStringLiteral("huller")) +
                 QStringLiteral(" i flader er indlæst som selvstændige flader.");
    if (result.refusedTextures > 0)
        parts << QStringLiteral("3D kodetabellen har kun plads til %1 teksturer: %2 er ikke medtaget.")
                     .arg(gmlMaterialRows)
                     .arg(result.refusedTextures);
    if (!result.error.isEmpty())
        parts << result.error + QStringLiteral(" (det indlæste til fejlen er bevaret)");
    return parts.join(QLatin1Char('\n'));
}
