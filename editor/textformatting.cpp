/*
 * Tidies editor text along two separate paths, survey records and XML. Survey text goes line by
 * line through formatSurveyLine, which picks a reader and writer pair by record type and carries
 * the fields between them in local variables; the layout matters to point lines alone, through
 * formatPointLine. XML goes token by token from a stream reader to a stream writer, and the output
 * is handed back only if the whole text parses.
 */
#include "editor/textformatting.h"

#include "core/planecoords.h"
#include "core/recordlines.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The padded layouts never reach this switch, because formatPointLine returns before asking for a
// variant; the default therefore serves CsvFull.
QString csvVariant(LineLayout layout)
{
    switch (layout) {
    case LineLayout::Csv2D:
        return QStringLiteral("2D");
    case LineLayout::Csv3D:
        return QStringLiteral("3D");
    case LineLayout::CsvOrigin:
        return QStringLiteral("OPR");
    case LineLayout::CsvExtras:
        return QStringLiteral("RVAL");
    default:
        return QStringLiteral("FULDT");
    }
}

QString formatPointLine(const QString &line, LineLayout layout)
{
    QString pktnr, kode, oprind;
    // A value the reader does not set reaches the writer still marked undefined, not as a stray
    // number.
    double x = undefReal, y = undefReal, z = undefReal, r1 = undefReal, r2 = undefReal, r3 = undefReal,
           r4 = undefReal;
    int i1 = undefInt, i2 = undefInt, i3 = undefInt;
    bool ok = true;
    getPunktLine(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
    if (layout == LineLayout::PaddedExchanged)
        std::swap(x, y);
    if (layout == LineLayout::Padded || layout == LineLayout::PaddedExchanged)
        return putPunktLine(pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4);
    return putPunktLineCsv(pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, csvVariant(layout));
}

}  // namespace

QString formatSurveyLine(const QString &line, LineLayout layout)
{
    bool ok = true;
    QString pktnr, kode;
    switch (getRecType(line)) {
    case 6:
        return formatPointLine(line, layout);
    case 2: {
        double value = undefReal;
        int i1 = undefInt, i2 = undefInt, i3 = undefInt, i4 = undefInt;
        getStaLine(line, pktnr, kode, value, i1, i2, i3, i4, ok);
        return putStaLine(pktnr, kode, value, i1, i2, i3, i4);
    }
    case 3:
    case 4: {
        double v[6] = {undefReal, undefReal, undefReal, undefReal, undefReal, undefReal};
        getPoObsLine(line, pktnr, kode, v[0], v[1], v[2], v[3], v[4], v[5], ok);
        return putPoObsLine(pktnr, kode, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    case 10:
    case 12: {
        double x = undefReal, y = undefReal, z = undefReal, rot = undefReal;
        // These two start with usable values instead of undefined ones and stand when the reader
        // sets neither.
        int size = 100, just = 1;
        QString text;
        getTekstLine(line, kode, x, y, z, rot, size, just, text, ok);
        // The writer exchanges the coordinates for the axis order "NE", the
        // reader does not: exchanged here, the line keeps its columns.
        if (axisOrder == QLatin1String("NE"))
            std::swap(x, y);
        return putTekstLine(kode, x, y, z, rot, size, just, text);
    }
    // Comment lines (type 8) and any other type without a case come back unchanged.
    default:
        return line;
    }
}

QStringList formatSurveyLines(const QStringList &lines, LineLayout layout)
{
    // One result per input line, in the same order, so a line keeps its index.
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines)
        result.append(formatSurveyLine(line, layout));
    return result;
}

std::optional<QString> prettyPrintXml(const QString &text, QString &error)
{
    QXmlStreamReader reader(text);
    QString result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        // Blank text between tags is the old indentation; copied, it would be added to the
        // indentation the writer makes itself.
        if (reader.isCharacters() && reader.isWhitespace())
            continue;
        // A text without an XML declaration does not get one.
        if (reader.isStartDocument() && reader.documentVersion().isEmpty())
            continue;
        writer.writeCurrentToken(reader);
    }
    // A parse error leaves part of the text in result; returning nothing keeps that part from
    // replacing the original.
    if (reader.hasError()) {
        error = QStringLiteral("Fejl i XML (linje %1): %2").arg(reader.lineNumber()).arg(reader.errorString());
        return std::nullopt;
    }
    // The writer opens a line before the first element it writes.
    if (result.startsWith(QLatin1Char('\n')))
        result.remove(0, 1);
    return result;
}

bool formatsAsXml(const QString &fileName)
{
    // The suffix is what follows the last dot: "a.Gml" gives "GML" and counts as XML, "a.gml.bak"
    // gives "BAK" and does not.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return suffix == QLatin1String("XML") || suffix == QLatin1String("XSD") || suffix == QLatin1String("GML");
}
