#include "core/pictureloadsvg.h"

#include "core/svgdepth.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace {

bool cleanSvgAtDepth(const QByteArray &document, QByteArray &cleaned, int depth, QString *why);

bool refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

const QString tooDeep = QStringLiteral("the drawing is deeper than %1 elements and links").arg(maxSvgDepth);
const QString noDrawing = QStringLiteral("the file holds no SVG drawing");

// Qt's SVG module reads names without their namespaces: an element named
// image with any prefix is an image, and "xlink:href" is its link.
bool isImageElement(const QXmlStreamReader &xml) { return xml.name() == QLatin1String("image"); }

bool isLinkAttribute(const QXmlStreamAttribute &attribute) { return attribute.name() == QLatin1String("href"); }

// An image given in place, as Qt's module reads it: a link that starts
// with "data", decoded from after its last "base64,". An SVG drawing in it
// is cleaned (and written anew); a picture of another kind is kept as it
// is. Nothing when it gives no picture, or holds drawings too deep.
std::optional<QString> cleanedImageData(const QString &link, int depth)
{
    const QString text = link.trimmed();
    const qsizetype start = text.lastIndexOf(QLatin1String("base64,"));
    if (!text.startsWith(QLatin1String("data")) || start < 0)
        return std::nullopt;
    QByteArray payload = QByteArray::fromBase64(text.mid(start + 7).toLatin1());
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadOnly);
    // The format Qt's module will read the picture as: it guesses it from
    // the content, as here.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        return std::nullopt;
    if (!format.startsWith("svg"))
        return text;
    QByteArray drawing;
    if (depth + 1 >= maxSvgNesting || !cleanSvgAtDepth(payload, drawing, depth + 1, nullptr))
        return std::nullopt;
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(drawing.toBase64());
}

// The attributes of the element as they are written: a link to anything
// but an element of the drawing goes, and so does an image's link to
// anything but an image given in place. Nothing when the element is an
// image that keeps no link it had.
std::optional<QXmlStreamAttributes> cleanedAttributes(const QXmlStreamReader &xml, int depth)
{
    const bool image = isImageElement(xml);
    QXmlStreamAttributes kept;
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (!isLinkAttribute(attribute)) {
            kept.append(attribute.qualifiedName().toString(), attribute.value().toString());
            continue;
        }
        if (!image) {
            if (attribute.value().trimmed().startsWith(QLatin1Char('#')))
                kept.append(attribute.qualifiedName().toString(), attribute.value().toString());
            continue;
        }
        const std::optional<QString> data = cleanedImageData(attribute.value().toString(), depth);
        if (!data)
            return std::nullopt;
        kept.append(attribute.qualifiedName().toString(), *data);
    }
    return kept;
}

bool cleanSvgAtDepth(const QByteArray &document, QByteArray &cleaned, int depth, QString *why)
{
    cleaned.clear();
    // As Qt's module reads it: prefixes are kept as they are written, and
    // one that is not declared is no error.
    QXmlStreamReader xml(document);
    xml.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    int open = 0;
    bool rootSeen = false;
    SvgDepthCount depthCount;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (!rootSeen && xml.name() != QLatin1String("svg"))
                return refuse(why, noDrawing);
            rootSeen = true;
            const std::optional<QXmlStreamAttributes> attributes = cleanedAttributes(xml, depth);
            if (!attributes) {
                xml.skipCurrentElement();
                break;
            }
            writer.writeStartElement(xml.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : *attributes)
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (!depthCount.begin(*attributes))
                return refuse(why, tooDeep);
            ++open;
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            depthCount.end();
            if (--open == 0) {
                if (!depthCount.withinLimit())
                    return refuse(why, tooDeep);
                writer.writeEndDocument();
                cleaned = std::move(out);
                return true;
            }
            break;
        case QXmlStreamReader::Characters:
            if (open > 0)
                writer.writeCharacters(xml.text().toString());
            break;
        default:
            // The document type, comments, processing instructions and
            // references to entities that are not declared are left out.
            break;
        }
    }
    // An XML error, or the end came before the root element was closed.
    return refuse(why, noDrawing);
}

}  // namespace

bool cleanSvgDrawing(const QByteArray &document, QByteArray &cleaned, QString *why)
{
    return cleanSvgAtDepth(document, cleaned, 0, why);
}
