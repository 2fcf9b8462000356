#pragma once
// OGC services report errors with HTTP status 200 and an XML document in
// place of the map, features or coverage asked for: a WMS
// ServiceExceptionReport, an OWS ExceptionReport (WFS 1.1 and later, WCS
// 1.1 and later) or a bare ServiceException. The status alone does not tell
// them from an answer.

#include <QByteArray>
#include <QString>

#include <optional>

// When the body is such a report: its message (the text of the first
// exception, blanks and line breaks squeezed; the root element's name when
// that is empty). Otherwise nothing. Only the root element is looked at, so
// a large image or GML answer costs next to nothing.
std::optional<QString> serviceExceptionText(const QByteArray &body);
