/*
 * Streams a GML file through Qt's XML reader and keeps the features in which some coordinate text
 * is no finite number. scanGmlValues reads through GdalFileDevice, holds the open elements as a
 * stack of local names, and marks by depth which feature, boundedBy and coordinate element it is
 * inside. When a coordinate element opens, coordinateSyntax tells how its text is parted; when it
 * closes, appendValues splits the gathered text into the current property's group, with
 * gdalCoordinateValue giving GDAL's reading of each text that is no finite number. The marks are
 * compared with the stack's size, so an ending element must be handled before it is popped.
 */
#include "gisio/gmlvaluescan.h"

#include "core/importedcoordinates.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <cpl_vsi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// GDAL's XML parser reads a file whatever version its XML declaration
// names ("1.1", "2.0"), where Qt's reads only 1.0: so that the scan reads
// what GDAL reads, a declaration of another version is read as 1.0.
void readAsVersionOne(QByteArray &head)
{
    // Matched on the head as Latin-1, one character per byte, so that the offsets of the match are
    // byte offsets too. Group 1 is the quote, which must close as it opened; group 2 is the
    // version.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:\xEF\xBB\xBF)?<\?xml\s+version\s*=\s*(["'])([A-Za-z0-9_.:-]+)\1)"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(head));
    if (match.hasMatch() && match.captured(2) != QLatin1String("1.0"))
        head.replace(match.capturedStart(2), match.capturedLength(2), "1.0");
}

// A file as GDAL opens it (a plain file, one inside a zip, a gzipped one),
// read in order.
class GdalFileDevice : public QIODevice {
public:
    // Reads the head at once, so that the declaration is changed before the parser gets a byte. A
    // file that cannot be opened leaves the device closed, which is what scanGmlValues tests.
    explicit GdalFileDevice(const QString &name)
    {
        QByteArray path = name.toUtf8();
        if (name.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive) && !path.startsWith("/vsigzip/"))
            path.prepend("/vsigzip/");
        m_file = VSIFOpenL(path.constData(), "rb");
        if (!m_file)
            return;
        m_head.resize(headSize);
        // Cut to the bytes really read: a file shorter than the head would otherwise end in filler
        // bytes.
        m_head.resize(qsizetype(VSIFReadL(m_head.data(), 1, std::size_t(headSize), m_file)));
        readAsVersionOne(m_head);
        open(QIODevice::ReadOnly);
    }
    ~GdalFileDevice() override
    {
        if (m_file)
            VSIFCloseL(m_file);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file || maxSize <= 0)
            return 0;
        // The head goes out first, in as many pieces as the caller's buffer needs. The file
        // already stands after it, so the reads below go on without a gap or an overlap.
        if (m_headAt < m_head.size()) {
            const qint64 n = std::min<qint64>(maxSize, m_head.size() - m_headAt);
            std::memcpy(data, m_head.constData() + m_headAt, std::size_t(n));
            m_headAt += n;
            return n;
        }
        const std::size_t n = VSIFReadL(data, 1, std::size_t(maxSize), m_file);
        // -1 tells QIODevice that the data has ended, 0 only that this read gave nothing.
        if (n == 0)
            return VSIFEofL(m_file) ? -1 : 0;
        return qint64(n);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // The XML declaration comes at the start, in the first bytes.
    static constexpr qint64 headSize = 4096;
    VSILFILE *m_file = nullptr;
    QByteArray m_head;
    qint64 m_headAt = 0;
};

QString localName(QStringView qualified)
{
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    return (colon < 0 ? qualified : qualified.mid(colon + 1)).toString();
}

bool isMemberName(QStringView name)
{
    return name == QLatin1String("featureMember") || name == QLatin1String("featureMembers")
           || name == QLatin1String("member") || name == QLatin1String("cityObjectMember");
}

// How a coordinate element's text parts its values.
struct ValueSyntax {
    QString separators;  // beside white space
    QChar decimal = QLatin1Char('.');
};

// The syntax of an element whose text GDAL reads as coordinates; false for
// any other.
bool coordinateSyntax(QStringView name, QStringView parent, const QXmlStreamAttributes &attributes,
                      ValueSyntax &syntax)
{
    // The caller uses one object for the whole file: without the reset the cs, ts or decimal of an
    // earlier element would part the values of a later one.
    syntax = {};
    if (name == QLatin1String("coordinates")) {
        const QStringView cs = attributes.value(QLatin1String("cs"));
        const QStringView ts = attributes.value(QLatin1String("ts"));
        const QStringView decimal = attributes.value(QLatin1String("decimal"));
        // Only the first character of cs and ts counts, and both merely part values; tuples are
        // not told apart here. With cs=" " and decimal="," the text "1,5 2,5" gives 1.5 and 2.5.
        syntax.separators = cs.isEmpty() ? QStringLiteral(",") : cs.left(1).toString();
        if (!ts.isEmpty())
            syntax.separators += ts.left(1);
        if (!decimal.isEmpty())
            syntax.decimal = decimal.front();
        return true;
    }
    if (name == QLatin1String("pos")) {
        syntax.separators = QStringLiteral(",");
        return true;
    }
    // White space alone parts these: a comma stays inside its token, unlike in pos.
    if (name == QLatin1String("posList") || name == QLatin1String("lowerCorner")
        || name == QLatin1String("upperCorner"))
        return true;
    return parent == QLatin1String("coord")
           && (name == QLatin1String("X") || name == QLatin1String("Y") || name == QLatin1String("Z"));
}

// The values of one coordinate text onto group, its texts of no number
// with their lines (the text starting on line).
void appendValues(const QString &text, const ValueSyntax &syntax, qint64 line, GmlValueGroup &group)
{
    const auto separator = [&syntax](QChar c) { return c.isSpace() || syntax.separators.contains(c); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Line breaks are white space and so never part of a token: counting them here is enough
        // to have the right line for the token that follows.
        while (i < n && separator(text[i])) {
            if (text[i] == QLatin1Char('\n'))
                ++line;
            ++i;
        }
        if (i >= n)
            break;
        qsizetype end = i;
        while (end < n && !separator(text[end]))
            ++end;
        QString token = text.mid(i, end - i);
        const QString written = token;
        // Only the token to be read gets the decimal point; the message shows the text as written.
        if (syntax.decimal != QLatin1Char('.'))
            token.replace(syntax.decimal, QLatin1Char('.'));
        const QByteArray bytes = token.toUtf8();
        const OutsideNumber number = readOutsideNumber(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        const double value = number.read ? number.value : std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(value)) {
            const QByteArray shown = written.toUtf8();
            // The index is taken before the value is pushed, so it is the place the value is about
            // to get: in "10 nan 5" the text "nan" has index 1.
            group.texts.push_back({group.values.size(),
                                   OutsideCoordinates::shown(std::string_view(shown.constData(), std::size_t(shown.size()))),
                                   line, gdalCoordinateValue(std::string_view(bytes.constData(), std::size_t(bytes.size())))});
        }
        group.values.push_back(value);
        i = end;
    }
}

}  // namespace

double gdalCoordinateValue(std::string_view text)
{
    std::size_t end = 0;
    // Moves end past a run of digits and returns how many there were.
    const auto digits = [&text, &end] {
        const std::size_t from = end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        return end - from;
    };
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++end;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers and "." is
    // none.
    std::size_t mantissa = digits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        mantissa += digits();
    }
    // Past this point text has at least one digit, so text[0] below exists.
    if (mantissa == 0)
        return negative ? -0.0 : 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t mark = end;
        ++end;
        if (end < text.size() && (text[end] == '-' || text[end] == '+'))
            ++end;
        // An exponent mark without digits is no part of the number: for "2e+" end goes back to 1
        // and 2 is read.
        if (digits() == 0)
            end = mark;
    }
    // Read whatever the locale (strtod would take a decimal comma).
    double value = 0.0;
    const std::size_t from = text[0] == '+' ? 1 : 0;  // from_chars takes no "+"
    const std::string_view number = text.substr(from, end - from);
    const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched when out of range, so the sign of the exponent decides:
    // "1e-400" becomes 0, "-1e400" minus infinity.
    if (read.ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    return value;
}

GmlValueScan scanGmlValues(const QString &fileName)
{
    GmlValueScan scan;
    GdalFileDevice file(fileName);
    if (!file.isOpen()) {
        // 0 would mean that the whole file was read.
        scan.stoppedAt = 1;
        scan.stopReason = QStringLiteral("filen kan ikke læses");
        return scan;
    }
    QXmlStreamReader xml(&file);
    // GDAL reads a prefix that no namespace declares as any other: so does
    // the scan, by local names.
    xml.setNamespaceProcessing(false);
    // The local names of the open elements.
    std::vector<QString> open;
    // The depth of the feature element (0: none), of the boundedBy outside
    // every feature (0: none) and of the coordinate element being read.
    std::size_t featureDepth = 0;
    std::size_t boundsDepth = 0;
    std::size_t valueDepth = 0;
    GmlScannedFeature feature;
    bool featureHasTexts = false;
    QString featureName;
    ValueSyntax syntax;
    QString valueText;
    qint64 valueLine = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = localName(xml.qualifiedName());
            const QString parent = open.empty() ? QString() : open.back();
            open.push_back(name);
            // Skipped only after the push, so that the pop at its end tag stays in step.
            if (valueDepth != 0)
                continue;  // an element inside a coordinate text: its text counts with it
            if (featureDepth == 0 && isMemberName(parent)) {
                featureName = name;
                feature = {};
                featureHasTexts = false;
                // Every feature is counted, also those not kept, so the ordinal is the place among
                // all of its name: the first gets 0 and leaves the count at 1.
                feature.ordinal = scan.counts[featureName]++;
                const QXmlStreamAttributes attributes = xml.attributes();
                for (const QXmlStreamAttribute &attribute : attributes)
                    if (localName(attribute.qualifiedName()) == QLatin1String("id")
                        || attribute.qualifiedName() == QLatin1String("fid"))
                        feature.id = attribute.value().toString();
                // Taken after the push: under a root and a featureMember the feature has depth 3
                // and its properties depth 4.
                featureDepth = open.size();
                continue;
            }
            // Every property opens a group, even one without coordinates. This comes before the
            // coordinate test, so that a coordinate element right inside the feature gets a group
            // of its own.
            if (featureDepth != 0 && open.size() == featureDepth + 1)
                feature.groups.emplace_back();
            if (featureDepth == 0 && boundsDepth == 0 && name == QLatin1String("boundedBy"))
                boundsDepth = open.size();
            if (coordinateSyntax(name, parent, xml.attributes(), syntax)) {
                valueDepth = open.size();
                valueText.clear();
                valueLine = xml.lineNumber();
            }
        } else if (token == QXmlStreamReader::Characters) {
            // The text may come in several tokens, split by comments or child elements, so a value
            // is read only when the element ends.
            if (valueDepth != 0)
                valueText += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // The ending element is still on the stack, so the size is at least 1 and a mark of 0
            // matches nothing.
            if (open.size() == valueDepth) {
                valueDepth = 0;
                GmlValueGroup loose;
                GmlValueGroup &group =
                    featureDepth != 0 ? (feature.groups.empty() ? feature.groups.emplace_back() : feature.groups.back())
                                      : loose;
                appendValues(valueText, syntax, valueLine, group);
                if (featureDepth != 0)
                    featureHasTexts = featureHasTexts || !group.texts.empty();
                else if (boundsDepth == 0)
                    scan.loose.insert(scan.loose.end(), loose.texts.begin(), loose.texts.end());
            }
            if (open.size() == boundsDepth)
                boundsDepth = 0;
            if (open.size() == featureDepth) {
                featureDepth = 0;
                // Other features are let go here, so what the scan holds does not grow with their
                // number, apart from the counts.
                if (featureHasTexts)
                    scan.features[featureName].push_back(std::move(feature));
                feature = {};
            }
            if (!open.empty())
                open.pop_back();
        }
    }
    if (xml.hasError()) {
        // A feature cut off by the error never reaches its end tag; the texts already found in it
        // are kept here.
        if (featureDepth != 0 && featureHasTexts)
            scan.features[featureName].push_back(std::move(feature));
        // At least 1, since 0 stands for a scan that reached the end.
        scan.stoppedAt = std::max<qint64>(1, xml.lineNumber());
        scan.stopReason = xml.errorString();
    }
    return scan;
}
