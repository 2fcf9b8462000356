#include "webservices/serviceexception.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace {

bool isReportRoot(QStringView name)
{
    return name == u"ServiceExceptionReport" || name == u"ExceptionReport" || name == u"ServiceException";
}

bool isMessageElement(QStringView name) { return name == u"ServiceException" || name == u"ExceptionText"; }

bool looksLikeXml(const QByteArray &body)
{
    for (const char c : body) {
        if (c == '<')
            return true;
        // A byte-order mark or white space may come first.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 0x80)
            return false;
        if (static_cast<unsigned char>(c) >= 0x80 && c != '\xEF' && c != '\xBB' && c != '\xBF')
            return false;
    }
    return false;
}

}  // namespace

std::optional<QString> serviceExceptionText(const QByteArray &body)
{
    if (!looksLikeXml(body))
        return std::nullopt;
    QXmlStreamReader xml(body);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() != QXmlStreamReader::StartElement || !isReportRoot(xml.name()))
        return std::nullopt;
    const QString root = xml.name().toString();
    if (root == u"ServiceException") {
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        return text.isEmpty() ? root : text;
    }
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && isMessageElement(xml.name())) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (!text.isEmpty())
                return text;
        }
    }
    return root;
}
