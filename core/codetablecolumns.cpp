/*
 * Decodes code-table lines whose fields stand at set character positions, and classifies line
 * heads for both file layouts. The positions live in the shared array kodeCols, which
 * applyKodeColumnMarker changes and textAt, intAt and realAt consult, so a row must be decoded
 * after the markers above it have been applied. A caller makes a head with kodeLineHead, passes it
 * to the marker and comment tests, and gives the lines that remain to getKodeColumnsLine. That
 * function reads the raw values first and then stores them with defaults for what is absent.
 */
#include "core/codetablecolumns.h"

#include "core/codetablerow.h"
#include "core/colors.h"
#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/texthelpers.h"

std::array<int, numKodeColumns> kodeCols = defaultKodeCols();

namespace {

struct ColumnMarker {
    const char *name;
    KodeColumn column;
};

// The two scale columns have no entry here, so no marker line can move them from their defaults.
constexpr ColumnMarker columnMarkers[] = {
    {"!TYP", kcKode},      {"!COL", kcColor},     {"!CEL", kcSymbol},
    {"!BEM", kcBeskriv},   {"!STY", kcLineStyle}, {"!WGT", kcLineWidth},
    {"!TXT", kcTextSize},  {"!FON", kcFontNr},    {"!DSF", kcDsfl},
};

constexpr int descriptionLength = 19;
constexpr double smallestValue = 0.000001;
constexpr double noColumnMaxScale = 1000000000.0;

// The column number of a marker head: characters 6 to 8, leading blanks
// skipped, up to the first non-digit; 0 when there is none.
int markerColumnNumber(const QString &head)
{
    // For the head "!BEM=50" this is "50 ", which gives 50, and kodeCols then gets 49. Three
    // characters bound the number at 999, so the sum below cannot overflow.
    const QString digits = head.mid(5, 3);
    int i = 0;
    while (i < digits.size() && digits[i] == u' ')
        ++i;
    int number = 0;
    for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i)
        number = number * 10 + (digits[i].unicode() - u'0');
    return number;
}

QString textAt(const QString &line, KodeColumn column, bool keepLetterCase = false)
{
    QString value;
    // A local copy, because the reader advances the position it is given; kodeCols must stay as it
    // is for the next row.
    int pos = kodeCols[column];
    if (pos < 0)
        return value;
    int err = keepLetterCase ? keepCase : 0;
    getStr(line, value, pos, err);
    return value;
}

int intAt(const QString &line, KodeColumn column)
{
    int value = undefInt;
    int pos = kodeCols[column];
    if (pos < 0)
        return value;
    int err = 0;
    getInt(line, value, pos, err);
    return value;
}

double realAt(const QString &line, KodeColumn column)
{
    double value = undefReal;
    int pos = kodeCols[column];
    if (pos < 0)
        return value;
    int err = 0;
    getReal(line, value, pos, err);
    return value;
}

QString orNone(const QString &code) { return code.isEmpty() ? QStringLiteral("-") : code; }

}  // namespace

std::array<int, numKodeColumns> defaultKodeCols()
{
    // 1-based in the files: 1, 24, 37, 60, 28, 30, 44, 33, 84, 94.
    return {0, 23, 36, 59, 27, 29, 43, 32, 83, 93, -1};
}

QString kodeLineHead(const QString &line)
{
    QString field;
    int pos = 0;
    int err = 0;
    getStr(line, field, pos, err);
    // Pads without cutting, so a longer first field keeps its full length and a head has at least
    // the characters markerColumnNumber looks at.
    return field.leftJustified(10, u' ');
}

bool isKodeCommentHead(const QString &head, bool columnLayout)
{
    return head.startsWith(QLatin1String("999")) || head.startsWith(u'-') || trimBlanks(head).isEmpty()
           || (columnLayout && head.startsWith(u'!'));
}

bool isColumnLayoutHead(const QString &head) { return head.startsWith(QLatin1String("!TYP")); }

bool applyKodeColumnMarker(const QString &head)
{
    for (const ColumnMarker &marker : columnMarkers) {
        if (!head.startsWith(QLatin1String(marker.name)))
            continue;
        const int number = markerColumnNumber(head);
        // Columns count from 1 in the file and from 0 in kodeCols. A marker without a number is
        // still recognised, so the result is true although nothing moved.
        if (number >= 1)
            kodeCols[marker.column] = number - 1;
        return true;
    }
    return false;
}

void dsflFromField(const QString &field, QString &dsfl_k, QString &dsfl_u)
{
    // Tested before "%K", so a field holding both is taken as "D". "%D12" gives "D" and "12".
    if (field.contains(QLatin1String("%D"))) {
        dsfl_k = QStringLiteral("D");
        dsfl_u = orNone(field.mid(2));
        return;
    }
    if (field.contains(QLatin1String("%K"))) {
        const qsizetype first = field.indexOf(u'%');
        const qsizetype next = field.indexOf(u'%', first + 1);
        if (next < 0) {
            dsfl_k = orNone(field.mid(first + 2));
            dsfl_u = QStringLiteral("-");
        } else {
            // "%KAB%12" has its signs at 0 and 4, so the length is 2 and the codes are "AB" and
            // "12". With two adjacent signs the length would be -1, which mid reads as "to the
            // end"; the lower bound of 0 prevents that.
            dsfl_k = orNone(field.mid(first + 2, qMax<qsizetype>(0, next - first - 2)));
            dsfl_u = orNone(field.mid(next + 1));
        }
        return;
    }
    dsfl_k = QStringLiteral("-");
    dsfl_u = QStringLiteral("-");
}

bool getKodeColumnsLine(const QString &line, table_type &row)
{
    const QString kode = textAt(line, kcKode);
    // Leaves before the first assignment, so row is unchanged when the result is false.
    if (kode.isEmpty() || kode == QLatin1String("0"))
        return false;
    const int colorNumber = intAt(line, kcColor);
    const QString symbol = textAt(line, kcSymbol, true);
    const int beskrivAt = kodeCols[kcBeskriv];
    // Cut by position rather than read as a field, since a description may contain blanks. A line
    // that ends before the column gives an empty text.
    const QString beskriv = beskrivAt < 0 ? QString() : line.mid(beskrivAt, descriptionLength);
    const int lineStyle = intAt(line, kcLineStyle);
    const int lineWidth = intAt(line, kcLineWidth);
    double textSize = realAt(line, kcTextSize);
    const int fontNr = intAt(line, kcFontNr);
    const double minScale = realAt(line, kcMinScale);
    const double maxScale = realAt(line, kcMaxScale);
    const QString dsfl = textAt(line, kcDsfl);

    row.kode = trimBlanks(kode);
    row.beskriv = beskriv;
    row.symb = trimBlanks(symbol);
    row.vis = true;
    row.color_org = colorNumber;
    row.color = userColor(colorNumber);
    row.lineStyle = isUndefInt(lineStyle) ? 1 : lineStyle;
    row.lineWidth = isUndefInt(lineWidth) ? 1 : lineWidth;
    row.fontNr = isUndefInt(fontNr) ? 0 : fontNr;
    // Zero and negative sizes also end up as 1.0, and the one size serves symbol and text alike.
    if (textSize < smallestValue)
        textSize = 1.0;
    row.symbSize = textSize;
    row.text_width = textSize;
    row.text_height = textSize;
    row.minScale = minScale < smallestValue ? 0.0 : minScale;
    row.maxScale = maxScale < smallestValue ? noColumnMaxScale : maxScale;
    dsflFromField(dsfl, row.dsfl_k, row.dsfl_u);
    // These copies must follow the defaults set above: a line without a style or width gives 1
    // here too.
    row.lineStyle1 = row.lineStyle;
    row.lineWidth1 = row.lineWidth;
    row.shapeFillStyle = 0;
    row.shapeLineWidth = row.lineWidth;
    row.shapeLineStyle = row.lineStyle;
    row.textFontNr = row.fontNr;
    row.symbFontNr = row.fontNr;
    row.textboks = 0;
    row.symbType = symbTypeOfFont(row.symbFontNr);
    return true;
}
