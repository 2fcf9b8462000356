#include "gisio/gmlvaluescan.h"

#include "core/importedcoordinates.h"

#include <QFile>
#include <QStringView>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace {

bool isGmlMemberName(QStringView name)
{
    return name == QLatin1String("featureMember") || name == QLatin1String("featureMembers")
           || name == QLatin1String("member");
}

bool isGmlValueName(QStringView name)
{
    return name == QLatin1String("pos") || name == QLatin1String("posList") || name == QLatin1String("coordinates")
           || name == QLatin1String("X") || name == QLatin1String("Y") || name == QLatin1String("Z");
}

// The values of one coordinate text onto the feature's; commas part them
// too in a coordinates element.
void appendGmlValues(const QString &text, bool commas, GmlScannedFeature &feature)
{
    const QByteArray bytes = text.toUtf8();
    const std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    std::size_t i = 0;
    const auto separator = [commas](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || (commas && c == ',');
    };
    while (i < all.size()) {
        while (i < all.size() && separator(all[i]))
            ++i;
        if (i >= all.size())
            break;
        std::size_t end = i;
        while (end < all.size() && !separator(all[end]))
            ++end;
        const std::string_view token = all.substr(i, end - i);
        const OutsideNumber number = readOutsideNumber(token);
        const double value = number.read ? number.value : std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(value))
            feature.texts.emplace_back(feature.values.size(), OutsideCoordinates::shown(token));
        feature.values.push_back(value);
        i = end;
    }
}

}  // namespace

GmlValueScan scanGmlValues(const QString &fileName)
{
    GmlValueScan scan;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return scan;
    QXmlStreamReader xml(&file);
    std::unordered_map<QString, qint64> ordinals;  // not a QHash, as GmlValueScan
    // The local names of the open elements.
    std::vector<QString> open;
    // The depth of the feature element (0: none) and of a boundedBy in it.
    std::size_t featureDepth = 0;
    std::size_t skipDepth = 0;
    GmlScannedFeature feature;
    QString layer;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            break;
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (featureDepth == 0) {
                if (!open.empty() && isGmlMemberName(open.back())) {
                    layer = name;
                    feature = {};
                    feature.ordinal = ordinals[layer]++;
                    const QXmlStreamAttributes attributes = xml.attributes();
                    for (const QXmlStreamAttribute &attribute : attributes)
                        if (attribute.name() == QLatin1String("id") || attribute.name() == QLatin1String("fid"))
                            feature.id = attribute.value().toString();
                    featureDepth = open.size() + 1;
                }
            } else if (skipDepth == 0 && name == QLatin1String("boundedBy")) {
                skipDepth = open.size() + 1;
            } else if (skipDepth == 0 && isGmlValueName(name)
                       && xml.namespaceUri().startsWith(QLatin1String("http://www.opengis.net/gml"))) {
                appendGmlValues(xml.readElementText(QXmlStreamReader::IncludeChildElements),
                                name == QLatin1String("coordinates"), feature);
                continue;  // its end is read
            }
            open.push_back(name);
        } else if (token == QXmlStreamReader::EndElement) {
            if (open.size() == skipDepth)
                skipDepth = 0;
            if (open.size() == featureDepth) {
                featureDepth = 0;
                if (!feature.texts.empty())
                    scan[layer].push_back(std::move(feature));
                feature = {};
            }
            if (!open.empty())
                open.pop_back();
        }
    }
    return scan;
}
