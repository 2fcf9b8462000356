// The image map and texture lines of a picture (pictures/pictureoutput.h).

#include "pictures/pictureoutput.h"

#include "platform/textfile.h"

#include <QFileInfo>

#include <cmath>

namespace {

constexpr char quote = '"';

// The fractions of (x, y) across and down the placement rectangle.
void pictureFractions(const PictureFrame &frame, double x, double y, double &across, double &down)
{
    const view_type &r = frame.rect;
    // The subtraction starts at xmax because x grows towards the left of the picture, so xmax is
    // its left edge, just as ymax is its top. With xmin 100 and xmax 300, an x of 250 lies (300 -
    // 250) / 200 = 0.25 across. The rectangle must have both width and height, since each is a
    // divisor. A point outside the rectangle gives a fraction below 0 or above 1, which is passed
    // on unclamped.
    across = (r.xmax - x) / (r.xmax - r.xmin);
    down = (r.ymax - y) / (r.ymax - r.ymin);
}

QString pixelPair(const PictureFrame &frame, const punkttype &p)
{
    double across = 0.0, down = 0.0;
    pictureFractions(frame, p.xp, p.yp, across, down);
    // Rounded to the nearest whole pixel: 0.25 across a picture 800 wide is column 200. A vertex
    // on the right edge gives 800, the width itself, not 799.
    const auto column = std::llround(across * frame.pixels.width());
    const auto row = std::llround(down * frame.pixels.height());
    return QString::number(column) + QLatin1Char(',') + QString::number(row);
}

// Two decimals with a point whatever the user's locale: 0.256 gives "0.26".
QString textureNumber(double value)
{
    // "-0.00" of a value just below zero reads as 0.
    const QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

}  // namespace

QString htmlAttributeText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // One pass over the input, so the "&" of an escape just added is not escaped again, as it
    // would be with successive replacements over the whole text.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        case '\'': result += QLatin1String("&#39;"); break;
        default:
            // Characters below a blank become references too: a tab is written as &#9; and U+0142
            // as &#322;.
            if (c.unicode() > 0xFF || c.unicode() < 0x20)
                result += QStringLiteral("&#%1;").arg(c.unicode());
            else
                result += c;
        }
    }
    return result;
}

bool acceptableWebAddress(const QString &address)
{
    // Browsers drop blanks and control characters inside a scheme, so they
    // cannot hide one.
    QString compact;
    // The stripped, lower-case copy serves the test alone; the caller keeps the address as typed.
    // "Java Script:x" is compared as "javascript:x" and refused.
    for (const QChar c : address) {
        if (c.unicode() > 0x20)
            compact += c.toLower();
    }
    // Without a colon there can be no scheme, so a relative address passes, and so does an empty
    // one.
    const int colon = compact.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return true;
    const QString beforeColon = compact.left(colon);
    // A colon after a path, query or fragment sign is no scheme.
    for (const QChar sign : {QChar('/'), QChar('?'), QChar('#')}) {
        // In "page.html?t=10:30" the question mark comes before the first colon, so the colon
        // belongs to the query and the address passes.
        if (beforeColon.contains(sign))
            return true;
    }
    // A list of what is allowed, so an unknown scheme is refused by default. A host with a port
    // but no scheme, such as "localhost:8080", is refused as well, because "localhost" stands
    // where a scheme would.
    for (const char *allowed : {"http", "https", "ftp", "mailto"}) {
        if (beforeColon == QLatin1String(allowed))
            return true;
    }
    return false;
}

QStringList imageMapHeader(const QString &pictureFile)
{
    // The page names the picture without its folder, so it finds the picture when both lie in the
    // same folder. The base name drops the last extension alone: "map.v2.png" gives "map.v2".
    // USEMAP and MAP NAME must carry the same text, or the picture has no map.
    const QFileInfo info(pictureFile);
    const QString name = htmlAttributeText(info.fileName());
    const QString base = htmlAttributeText(info.completeBaseName());
    return {QStringLiteral("<HTML>"),
            QStringLiteral("<HEAD>"),
            QStringLiteral("<TITLE>  Qel2000 - Tyx Image Map"),
            QStringLiteral("</TITLE>"),
            QStringLiteral("<META NAME=\"GENERATOR\" CONTENT=\"Image Map\">"),
            QStringLiteral("</HEAD>"),
            QStringLiteral("<BODY>"),
            QStringLiteral("<P>"),
            QStringLiteral("<!-- CSIM starter -->"),
            QStringLiteral("<IMG SRC=\"") + name + QStringLiteral("\" USEMAP=\"#") + base
                + QStringLiteral("\" BORDER=0>"),
            QStringLiteral("<MAP NAME=\"") + base + QStringLiteral("\">")};
}

QStringList imageMapFooter()
{
    return {QStringLiteral("</MAP>"), QStringLiteral("<!-- CSIM slutter -->"), QStringLiteral("</BODY>"),
            QStringLiteral("</HTML>")};
}

std::optional<QString> imageMapArea(const punkttype *start, const PictureFrame &frame, const QString &address,
                                    const QString &help)
{
    // Tested before anything is built, so a refused address yields no line at all rather than an
    // area without a link.
    if (!acceptableWebAddress(address))
        return std::nullopt;
    QString line = QStringLiteral("<AREA SHAPE=POLY COORDS=") + QLatin1Char(quote);
    for (const punkttype *p = start; p; p = p->next) {
        const QString pair = pixelPair(frame, *p);
        line += pair + QLatin1Char(',');
        // The pair has already been added with a comma, and is now added again without one to end
        // the list. Vertices 10,10 then 20,10 then 20,20 give "10,10,20,10,20,20,20,20". Vertices
        // linked after the closing one are not visited.
        if (p->gkod == gkClosedEnd) {
            line += pair + QLatin1Char(quote) + QStringLiteral(" HREF=") + QLatin1Char(quote)
                    + htmlAttributeText(address) + QLatin1Char(quote) + QStringLiteral("  ALT=") + QLatin1Char(quote)
                    + htmlAttributeText(help) + QLatin1Char(quote) + QLatin1Char('>');
            return line;
        }
    }
    // The chain ran out, or start was null, before a closing vertex, so the half-built line is
    // dropped.
    return std::nullopt;
}

std::optional<QString> textureMeshLine(const punkttype *start, const PictureFrame &frame, const QString &code,
                                       const QString &textureFile)
{
    QString source = textureFile;
    // Blanks separate the fields of the line, so a blank inside the file name would split it into
    // two fields.
    source.replace(QLatin1Char(' '), QLatin1Char('#'));
    // A code shorter than eight characters is padded on the left; a longer one is kept whole and
    // pushes the rest of the line to the right.
    QString line = QStringLiteral("    MESH ") + code.rightJustified(8, QLatin1Char(' ')) + QLatin1Char(' ')
                   + QStringLiteral("$00000000 ") + source + QLatin1Char(' ')
                   + QStringLiteral("0.00 0.00 0.00 0.00 ");
    for (const punkttype *p = start; p; p = p->next) {
        double across = 0.0, down = 0.0;
        pictureFractions(frame, p->xp, p->yp, across, down);
        // The second coordinate is turned to count from the bottom: a vertex on the top edge has
        // down 0 and is written as 1.00. Unlike the image map, the closing vertex is written once.
        line += textureNumber(across) + QLatin1Char(' ') + textureNumber(1.0 - down) + QLatin1Char(' ');
        if (p->gkod == gkClosedEnd)
            return line;
    }
    return std::nullopt;
}

bool writePictureOutput(const QString &fileName, const QStringList &lines, QString &error)
{
    platform::TextFileWriter writer(fileName);
    if (!writer.open()) {
        error = writer.errorString();
        return false;
    }
    // Success is judged at open and at commit, not line by line, so the commit must follow the
    // last line and its result must be tested. On success error keeps whatever it held before.
    for (const QString &line : lines)
        writer.writeLine(line);
    if (!writer.commit()) {
        error = writer.errorString();
        return false;
    }
    return true;
}
