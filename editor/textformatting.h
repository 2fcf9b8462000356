#pragma once
// Rewriting the survey lines of a text in one uniform layout: every point,
// station, observation and text line is read with its record reader and
// written again with its writer (core/recordlines.h); other lines stay as
// they are. A line a reader rejects is written from what the reader
// delivered: formatting never stops on a bad line and never drops one.
//
// Layouts: padded columns; padded columns with the two coordinates of
// every point line exchanged (applied twice it gives the columns back);
// and the comma forms of point lines "FULDT", "2D", "3D", "OPR" and "RVAL"
// (the extras they leave out are lost, as the user asked). Observation
// lines are always written as type 4. Text lines keep their coordinate
// columns under every axis order.
//
// XML, XSD and GML texts are pretty-printed instead: one element per line,
// indented, through QXmlStreamReader/QXmlStreamWriter (no entity is
// resolved); a text that is not well-formed XML is not changed.

#include <QString>
#include <QStringList>

#include <optional>

enum class LineLayout { Padded, PaddedExchanged, CsvFull, Csv2D, Csv3D, CsvOrigin, CsvExtras };

QStringList formatSurveyLines(const QStringList &lines, LineLayout layout);
QString formatSurveyLine(const QString &line, LineLayout layout);

// The pretty-printed XML, or nothing with error set to a Danish message
// that names the line of the first fault.
std::optional<QString> prettyPrintXml(const QString &text, QString &error);

// True for the file names whose text is XML (.xml, .xsd, .gml, any case).
bool formatsAsXml(const QString &fileName);
