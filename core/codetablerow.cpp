/*
 * Converts between a table row and its line in the fixed-row layout. getKodeLine walks the line
 * with a FieldCursor, which carries the position and a success flag from field to field, and
 * stores undefined values where fields are missing. completeKodeRow is meant to run after it and
 * derives those values from others in the row. putKodeLine goes the other way, and its order of
 * fields must match the order of reads in getKodeLine, since a field is known by its place alone.
 */
#include "core/codetablerow.h"

#include "core/colors.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <QStringList>

namespace {

constexpr double noMaxScale = 1000000000.0;

// Reads the fields of one line in turn and remembers whether a field that
// counts was missing or bad.
class FieldCursor {
public:
    // Keeps a reference to the line, so the line must outlive the cursor; getKodeLine holds its
    // cursor as a local for this reason.
    explicit FieldCursor(const QString &line) : m_line(line) {}

    bool ok() const { return m_ok; }

    QString text(bool keepLetterCase, const QString &missing = QString())
    {
        QString value;
        // err has two roles: it takes the letter-case option into the reader and brings the
        // outcome back.
        int err = keepLetterCase ? keepCase : 0;
        getStr(m_line, value, m_pos, err);
        if (err != 0) {
            m_ok = false;
            return missing;
        }
        return value;
    }
    int integer()
    {
        int value = undefInt;
        int err = 0;
        getInt(m_line, value, m_pos, err);
        // Once false the flag stays false, but reading goes on, so one bad field does not stop the
        // later ones from being stored.
        m_ok = m_ok && err == 0;
        return value;
    }
    double real(bool counts = true)
    {
        double value = undefReal;
        int err = 0;
        getReal(m_line, value, m_pos, err);
        // With counts false a missing value is still returned as undefined but leaves the flag
        // alone; the two scales are read this way.
        m_ok = m_ok && (err == 0 || !counts);
        return value;
    }
    // The description: the characters after the blank that ended the last
    // field, taken by position.
    QString fixed(int length)
    {
        // In a line of normal widths the cursor stands at index 61, the blank after text_width, so
        // the description starts at 62.
        const QString value = m_line.mid(m_pos + 1, length);
        // Moves on to index 81, the blank before "---". On a short line the position stops at the
        // end of the text, and the reads that follow find no field.
        m_pos = qMin(int(m_line.size()), m_pos + 1 + length);
        return value;
    }
    void skip()
    {
        QString dropped;
        int err = 0;
        getStr(m_line, dropped, m_pos, err);
    }

private:
    const QString &m_line;
    int m_pos = 0;
    bool m_ok = true;
};

QString right(int n, int width) { return alignRight(QString::number(n), width); }

// A text column: trimmed, padded (or cut) to the width; an empty text as
// "", the placeholder of a missing name whole.
QString textColumn(const QString &text, int width)
{
    const QString trimmed = trimBlanks(text);
    // A column of blanks would be no field to the reader, and the fields after it would each move
    // up one place. The two quotes hold the place.
    if (trimmed.isEmpty())
        return alignLeft(QStringLiteral("\"\""), width);
    // The width grows to the placeholder's length, because a cut placeholder would read back as an
    // ordinary name.
    if (trimmed == noKodeName)
        return alignLeft(trimmed, qMax(width, int(trimmed.size())));
    return alignLeft(trimmed, width);
}

// The plain colour of a colour number that the line left undefined takes
// the line colour's number.
void completeColor(int &number, int &value, int lineColorNumber)
{
    // The number itself is replaced, not just the drawing colour. With line colour 5 an undefined
    // fill colour becomes number 5, and that number is written at the next save.
    if (isUndefInt(number))
        number = lineColorNumber;
    value = userColor(number);
}

void defaultIfUndef(int &value, int fallback)
{
    if (isUndefInt(value))
        value = fallback;
}

void defaultIfUndef(double &value, double fallback)
{
    if (isUndef(value))
        value = fallback;
}

}  // namespace

int symbTypeOfFont(int symbFontNr)
{
    if (symbFontNr == 0)
        return 0;
    return symbFontNr == 99 ? 2 : 1;
}

// The statements follow the order of the fields in the line; a read that is added, removed or
// moved here needs the same change in putKodeLine.
void getKodeLine(const QString &line, table_type &row, bool &ok)
{
    FieldCursor f(line);
    row.kode = f.text(false);
    row.dsfl_k = f.text(false);
    row.dsfl_u = f.text(false);
    row.accu = f.integer();
    row.level = f.integer();
    row.color_org = f.integer();
    row.lineStyle = f.integer();
    row.lineWidth = f.integer();
    row.fontNr = f.integer();
    row.cell = f.text(true, noKodeName);
    row.text_height = f.real();
    row.text_width = f.real();
    row.beskriv = trimBlanks(f.fixed(beskrivWidth));
    // Steps over the "---" marker; without it the marker would be taken as the minimum scale.
    f.skip();
    row.minScale = f.real(false);
    row.maxScale = f.real(false);
    row.symb = f.text(true, noKodeName);
    row.symbColor_org = f.integer();
    row.symbFontNr = f.integer();
    row.symbSize = f.real();
    row.textColor_org = f.integer();
    row.textFontNr = f.integer();
    row.textboks = f.integer();
    row.shapeFillStyle = f.integer();
    row.shapeLineWidth = f.integer();
    row.shapeLineStyle = f.integer();
    row.shapeLineColor_org = f.integer();
    row.shapeFillColor_org = f.integer();
    row.lineColor1_org = f.integer();
    row.lineWidth1 = f.integer();
    row.lineStyle1 = f.integer();
    row.textOutline = f.integer();
    row.textOutLineColor_org = f.integer();
    row.geomType = f.integer();
    row.feature = f.text(false, noKodeName);
    row.symbType = f.integer();
    row.snapActive = f.integer();
    row.locked = f.integer();
    row.priority = f.integer();
    ok = f.ok();
}

QString putKodeLine(const table_type &row)
{
    // Numbers in this part are written whole even when too long for their column. Later columns
    // then shift, but the reader still finds the description, as it counts from the end of
    // text_width and not from a set column.
    const QStringList head = {
        textColumn(row.kode, kodeWidth),
        textColumn(row.dsfl_k, dsflKWidth),
        textColumn(row.dsfl_u, dsflUWidth),
        right(row.accu, 3),
        right(row.level, 2),
        right(row.color_org, 3),
        right(row.lineStyle, 1),
        right(row.lineWidth, 2),
        right(row.fontNr, 3),
        textColumn(row.cell, cellWidth),
        fmtReal(row.text_height, 7, 2),
        fmtReal(row.text_width, 7, 2),
        alignLeft(trimBlanks(row.beskriv), beskrivWidth),
    };
    const QStringList tail = {
        fmtReal(row.minScale, 10, 0),
        fmtReal(row.maxScale, 10, 0),
        textColumn(row.symb, symbWidth),
        fmtInt(row.symbColor_org, 3),
        fmtInt(row.symbFontNr, 3),
        fmtReal(row.symbSize, 7, 2),
        fmtInt(row.textColor_org, 3),
        fmtInt(row.textFontNr, 3),
        fmtInt(row.textboks, 1),
        fmtInt(row.shapeFillStyle, 1),
        fmtInt(row.shapeLineWidth, 2),
        fmtInt(row.shapeLineStyle, 2),
        fmtInt(row.shapeLineColor_org, 3),
        fmtInt(row.shapeFillColor_org, 3),
        fmtInt(row.lineColor1_org, 3),
        fmtInt(row.lineWidth1, 2),
        fmtInt(row.lineStyle1, 1),
        fmtInt(row.textOutline, 1),
        fmtInt(row.textOutLineColor_org, 3),
        fmtInt(row.geomType, 1),
        textColumn(row.feature, featureWidth),
        fmtInt(row.symbType, 1),
        fmtInt(row.snapActive, 1),
        fmtInt(row.locked, 1),
        fmtInt(row.priority, 4),
    };
    // The description is padded to its full width before the marker, so the reader's step of 19
    // characters ends just in front of it.
    return head.join(u' ') + QStringLiteral(" --- ") + tail.join(u' ');
}

// The order matters: line style, line width, text height and font get their final values before
// the fields that copy them. color_org is the source for the other colours and is not filled
// itself.
void completeKodeRow(table_type &row)
{
    row.vis = true;
    row.color = userColor(row.color_org);

    completeColor(row.shapeLineColor_org, row.shapeLineColor, row.color_org);
    completeColor(row.shapeFillColor_org, row.shapeFillColor, row.color_org);
    completeColor(row.symbColor_org, row.symbColor, row.color_org);
    completeColor(row.textColor_org, row.textColor, row.color_org);
    completeColor(row.lineColor1_org, row.lineColor1, row.color_org);
    completeColor(row.textOutLineColor_org, row.textOutLineColor, row.color_org);

    // Catches undefined as well as other negative styles, while style 0 is kept. Widths below 1,
    // zero included, become 1.
    if (row.lineStyle < 0)
        row.lineStyle = 1;
    if (row.lineWidth < 1)
        row.lineWidth = 1;

    defaultIfUndef(row.text_height, 1.0);
    defaultIfUndef(row.text_width, 1.0);
    // Uses the text height as completed above: if both were undefined, the symbol size is 1.0.
    defaultIfUndef(row.symbSize, row.text_height);

    if (row.fontNr < 0)
        row.fontNr = 0;
    if (row.level < 0)
        row.level = 0;

    defaultIfUndef(row.minScale, 0.0);
    defaultIfUndef(row.maxScale, noMaxScale);

    defaultIfUndef(row.lineStyle1, row.lineStyle);
    defaultIfUndef(row.lineWidth1, row.lineWidth);
    defaultIfUndef(row.shapeFillStyle, 0);
    defaultIfUndef(row.shapeLineWidth, row.lineWidth);
    defaultIfUndef(row.shapeLineStyle, row.lineStyle);
    defaultIfUndef(row.textFontNr, row.fontNr);
    defaultIfUndef(row.symbFontNr, row.fontNr);
    defaultIfUndef(row.textboks, 0);

    // A row without a symbol name uses its cell name; if that is missing too, the placeholder
    // stays.
    if (row.symb == noKodeName)
        row.symb = row.cell;

    defaultIfUndef(row.geomType, 0);
    // Needs symbFontNr as completed above: an undefined symbol font with fontNr 99 first becomes
    // 99 and then gives kind 2.
    defaultIfUndef(row.symbType, symbTypeOfFont(row.symbFontNr));
    defaultIfUndef(row.snapActive, 1);
    defaultIfUndef(row.locked, 0);
    defaultIfUndef(row.priority, 0);
}
