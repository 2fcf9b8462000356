/*
 * Finds out whether a row would come back unchanged from a save, by writing it to a line in memory
 * and reading that line again. kodeSurvivesSave judges the code and lostKodeFields the other
 * fields; both test the texts for fit first and then compare with kodeRowReadBack. The tables of
 * member pointers name the fields to compare, so a field added to the row line is checked once it
 * has an entry there. The fitted functions work beforehand instead, changing a text so that it can
 * be written.
 */
#include "core/codetablesavecheck.h"

#include "core/codetablecolumns.h"
#include "core/codetablerow.h"
#include "core/texthelpers.h"
#include "platform/textfile.h"

#include <cmath>

namespace {

enum class Letters { upperCased, kept };

// One text column of the row line, with what is needed to judge it: its width, whether the reader
// changes its letters, and the name shown to the user.
struct TextField {
    QString table_type::*member;
    int width;
    Letters letters;
    bool oneField;  // read by the field reader: no separator inside
    const char *name;
};

struct IntField {
    int table_type::*member;
    const char *name;
};

struct RealField {
    double table_type::*member;
    int decimals;
    const char *name;
};

// The fields of a row line after the code, in the order of the line.
const TextField textFields[] = {
    {&table_type::dsfl_k, dsflKWidth, Letters::upperCased, true, "DSFL-kode"},
    {&table_type::dsfl_u, dsflUWidth, Letters::upperCased, true, "DSFL-underkode"},
    {&table_type::cell, cellWidth, Letters::kept, true, "celle"},
    {&table_type::beskriv, beskrivWidth, Letters::kept, false, "beskrivelse"},
    {&table_type::symb, symbWidth, Letters::kept, true, "symbol"},
    {&table_type::feature, featureWidth, Letters::upperCased, true, "tema"},
};

// Compared for exact equality. Of the colours just the numbers are listed, because the drawing
// colours are derived from them on reading.
const IntField intFields[] = {
    {&table_type::accu, "nøjagtighed"},
    {&table_type::level, "niveau"},
    {&table_type::color_org, "farve"},
    {&table_type::lineStyle, "linjetype"},
    {&table_type::lineWidth, "linjebredde"},
    {&table_type::fontNr, "font"},
    {&table_type::symbColor_org, "symbolfarve"},
    {&table_type::symbFontNr, "symbolfont"},
    {&table_type::textColor_org, "tekstfarve"},
    {&table_type::textFontNr, "tekstfont"},
    {&table_type::textboks, "tekstramme"},
    {&table_type::shapeFillStyle, "fladefyld"},
    {&table_type::shapeLineWidth, "fladekantbredde"},
    {&table_type::shapeLineStyle, "fladekanttype"},
    {&table_type::shapeLineColor_org, "fladekantfarve"},
    {&table_type::shapeFillColor_org, "fladefarve"},
    {&table_type::lineColor1_org, "pen 1 farve"},
    {&table_type::lineWidth1, "pen 1 bredde"},
    {&table_type::lineStyle1, "pen 1 type"},
    {&table_type::textOutline, "tekstkontur"},
    {&table_type::textOutLineColor_org, "konturfarve"},
    {&table_type::geomType, "geometritype"},
    {&table_type::symbType, "symboltype"},
    {&table_type::snapActive, "snap"},
    {&table_type::locked, "låst"},
    {&table_type::priority, "prioritet"},
};

const RealField realFields[] = {
    {&table_type::text_height, 2, "teksthøjde"}, {&table_type::text_width, 2, "tekstbredde"},
    {&table_type::minScale, 0, "min. skala"},    {&table_type::maxScale, 0, "max. skala"},
    {&table_type::symbSize, 2, "symbolstørrelse"},
};

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Quotes belong here because the field reader drops them, so a text containing one would not read
// back the same.
bool splitsField(QChar c) { return c == u' ' || c == u'\t' || c == u',' || c == u'"' || isLineBreak(c); }

// Whether the file can hold the text: no line break, every character in
// the code page.
bool fitsInFile(const QString &text)
{
    // A line break would split the row into two lines of the file.
    if (std::any_of(text.cbegin(), text.cend(), isLineBreak))
        return false;
    bool lossless = true;
    platform::encodeWindows1252(text, &lossless);
    return lossless;
}

// Whether a text column can carry the text (core/codetablerow.h).
bool textFits(const QString &text, const TextField &field)
{
    const QString trimmed = trimBlanks(text);
    // textColumn has its own way of writing these two, so neither the width nor the characters
    // matter.
    if (trimmed.isEmpty() || trimmed == noKodeName)
        return true;
    if (trimmed.size() > field.width || !fitsInFile(trimmed))
        return false;
    // The description is taken by position, so separators and quotes inside it survive.
    return !field.oneField || std::none_of(trimmed.cbegin(), trimmed.cend(), splitsField);
}

bool sameText(const QString &written, const QString &read, Letters letters)
{
    // The reader upper-cases codes and themes, so "ab" coming back as "AB" is no loss; cells and
    // symbols must match exactly.
    const Qt::CaseSensitivity cs = letters == Letters::upperCased ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return QString::compare(trimBlanks(written), trimBlanks(read), cs) == 0;
}

// The same value, but for the rounding to the written decimals.
bool sameReal(double written, double read, int decimals)
{
    if (isUndef(written) || isUndef(read))
        return isUndef(written) && isUndef(read);
    if (!std::isfinite(written))
        return false;
    // With two decimals the step is 0.005: 1.234 written as 1.23 differs by 0.004 and passes. The
    // small extra terms allow for floating-point error at the limit and in large values such as a
    // scale of 1000000000.
    const double halfStep = 0.5 * std::pow(10.0, -decimals);
    return std::fabs(read - written) <= halfStep * (1.0 + 1e-9) + std::fabs(written) * 1e-15;
}

QString fittedText(const QString &text, int width, bool oneField)
{
    QString fitted;
    fitted.reserve(text.size());
    for (QChar c : text) {
        // Runs before the separator step, so that in a one-field text a line break or tab ends as
        // "_": "vej, nord" becomes "vej__nord".
        if (isLineBreak(c) || c == u'\t')
            c = u' ';
        if (!fitsInFile(QString(c)))
            c = u'?';
        if (oneField && splitsField(c))
            c = u'_';
        fitted += c;
    }
    // Trimmed before the cut so that outer blanks take up no width, and again after it because the
    // cut may fall just behind a blank.
    return trimBlanks(trimBlanks(fitted).left(width));
}

}  // namespace

QString fittedDescription(const QString &text) { return fittedText(text, beskrivWidth, false); }

QString fittedFeature(const QString &text) { return fittedText(text, featureWidth, true); }

// Takes the same steps as read_code_table does for a fixed-row line, from default row to
// completion; the two must stay alike for the comparison to mean anything.
table_type kodeRowReadBack(const table_type &row)
{
    table_type back;
    setDefaultKodeRow(back);
    bool ok = false;
    getKodeLine(putKodeLine(row), back, ok);
    completeKodeRow(back);
    return back;
}

QString shownKode(const QString &kode)
{
    const QString trimmed = trimBlanks(kode);
    // An empty code is shown as two quotes, so that it remains visible in a list of codes.
    return trimmed.isEmpty() ? QStringLiteral("\"\"") : trimmed;
}

bool kodeSurvivesSave(const table_type &row)
{
    const QString kode = trimBlanks(row.kode);
    if (kode.isEmpty() || kode.size() > kodeWidth || !fitsInFile(kode)
        || std::any_of(kode.cbegin(), kode.cend(), splitsField))
        return false;
    // A code such as "999A" or "-X" would turn the row into a comment, and one beginning with
    // "!TYP" would switch the whole file to the column layout. Other codes beginning with "!"
    // pass, since the fixed-row layout does not treat them as comments.
    const QString head = kodeLineHead(putKodeLine(row));
    if (isKodeCommentHead(head, false) || isColumnLayoutHead(head))
        return false;
    return sameText(kode, kodeRowReadBack(row).kode, Letters::upperCased);
}

QStringList lostKodeFields(const table_type &row)
{
    QStringList lost;
    for (const TextField &field : textFields) {
        if (!textFits(row.*field.member, field))
            lost << QString::fromUtf8(field.name);
    }
    // A text that does not fit moves the fields after it: nothing more to
    // compare.
    if (!lost.isEmpty())
        return lost;

    // Reading fills undefined fields, so the row is completed in the same way before comparing.
    // Otherwise an undefined text colour, which comes back as the line colour, would be reported
    // as lost.
    table_type expected = row;
    completeKodeRow(expected);
    const table_type back = kodeRowReadBack(row);
    for (const TextField &field : textFields) {
        if (!sameText(expected.*field.member, back.*field.member, field.letters))
            lost << QString::fromUtf8(field.name);
    }
    for (const IntField &field : intFields) {
        if (expected.*field.member != back.*field.member)
            lost << QString::fromUtf8(field.name);
    }
    for (const RealField &field : realFields) {
        if (!sameReal(expected.*field.member, back.*field.member, field.decimals))
            lost << QString::fromUtf8(field.name);
    }
    return lost;
}
