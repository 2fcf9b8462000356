/*
 * Converts survey record lines to values and back, one reader and one writer per kind of line. A
 * reader checks the leading record type, then takes the fields one after another through a shared
 * position that each field read moves on, so the reads must stay in the order of the line. The
 * templates hold that order once, and the public overloads pick text or bytes. Writers lean on the
 * same rule: an empty text becomes dashes so that the fields after it keep their place. The axis
 * order is looked up on each call, so a line must be read under the order it was written with.
 */
#include "core/recordlines.h"

#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"

#include <QStringList>

#include <algorithm>
#include <utility>

// Applies to the extras r1 to r4 in both point forms; the coordinates and the height have decimals
// of their own.
int coordDecimals = 3;
// Consulted by putPunktLine alone; the other writers leave their text columns left-aligned.
QString rightJustify = QStringLiteral("NEJ");

namespace {

// Column widths of the fixed forms.
constexpr int pktnrWidth = 12;
constexpr int kodeWidth = 10;
constexpr int oprindWidth = 10;

// Only the exact text "NE" exchanges. A swap undoes itself, so readers and writers can share this
// one test.
bool exchangeXY() { return axisOrder == QLatin1String("NE"); }

// A text field in a fixed column, appended to line: padded to the width,
// never cut; an empty (or all-blank) field becomes dashes as wide as the
// column, so that the readers do not take the next field in its place.
void appendColumn(QString &line, const QString &text, int width, bool right = false)
{
    // all_of is true for an empty range, so an empty text takes this branch too. Only blanks count
    // here: a lone TAB goes on to be quoted.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; })) {
        line.resize(line.size() + width, QLatin1Char('-'));
        return;
    }
    const qsizetype start = line.size();
    appendQuotedField(line, text);
    // Measured after quoting, so the quotes use up column width: A 1 becomes five characters with
    // its quotes and gets seven blanks in a column of 12. Zero or less means that the field fills
    // or exceeds its column and stays whole.
    const qsizetype pad = width - (line.size() - start);
    if (pad <= 0)
        return;
    // Inserting at start puts the blanks in front of this field only; what the line already holds
    // does not move.
    if (right)
        line.insert(start, QString(pad, QLatin1Char(' ')));
    else
        line.resize(line.size() + pad, QLatin1Char(' '));
}

QString column(const QString &text, int width, bool right = false)
{
    QString field;
    appendColumn(field, text, width, right);
    return field;
}

// A text field of the comma form: trimmed, "-" when nothing is left.
QString csvText(const QString &text)
{
    const QString t = trimBlanks(text);
    return t.isEmpty() ? QStringLiteral("-") : quotedField(t);
}

// Reads the record type; type := -1 when the line does not begin with an
// integer. pos is left after the type field.
template <class Line>
int readType(const Line &line, int &pos)
{
    int type = 0;
    int err = 0;
    pos = 0;
    getInt(line, type, pos, err);
    return err == 0 ? type : -1;
}

// Reads a text field. The error is dropped unless errOut is given, because a missing text is a
// failure only for the point number of a station line.
template <class Line, class Str>
void lineStr(const Line &line, Str &dest, int &pos, int *errOut = nullptr)
{
    int err = 0;
    getStr(line, dest, pos, err);
    if (errOut)
        *errOut = err;
}

// Reads a real; false when the field is missing or not a number.
template <class Line>
bool lineReal(const Line &line, double &value, int &pos)
{
    int err = 0;
    getReal(line, value, pos, err);
    return err == 0;
}

// Reads an integer in the same way. Callers that ignore the result rely on what getInt leaves in
// value for a missing field.
template <class Line>
bool lineInt(const Line &line, int &value, int &pos)
{
    int err = 0;
    getInt(line, value, pos, err);
    return err == 0;
}

// The line from index from on (nothing when from is past its end).
QString restOf(const QString &line, int from) { return line.mid(from); }
std::string restOf(ByteLine line, int from)
{
    // substr throws when from lies past the end, while QString::mid returns an empty text. The
    // test keeps both twins alike.
    return from < int(line.bytes.size()) ? std::string(line.bytes.substr(size_t(from))) : std::string();
}

// The characters of a text line or of a byte line.
int lineLengthOf(const QString &line) { return int(line.size()); }
int lineLengthOf(ByteLine line) { return int(line.bytes.size()); }
char16_t lineCharAt(const QString &line, int i) { return line[i].unicode(); }
// Goes through unsigned char because a plain char may be signed: a byte from 0x80 up would
// otherwise turn negative and widen to a wrong character value.
char16_t lineCharAt(ByteLine line, int i) { return static_cast<unsigned char>(line.bytes[size_t(i)]); }

// Whether the characters of the line from from up to to are separators and
// dashes only: what the writers put in the field of an undefined number.
template <class Line>
bool onlyDashes(const Line &line, int from, int to)
{
    // Both ends are clamped to the line. An empty range gives true, so a height that is simply
    // missing is not reported as unreadable.
    to = std::min(to, lineLengthOf(line));
    for (int i = std::max(from, 0); i < to; ++i) {
        const char16_t c = lineCharAt(line, i);
        if (c != u'-' && c != u' ' && c != u'\t' && c != u',')
            return false;
    }
    return true;
}

// The readers below are written once for texts and for the bytes of a
// file line (core/fieldreaders.h).

template <class Line, class Str>
void punktFields(const Line &line, Str &pktnr, Str &kode, double &x, double &y, double &z, Str &oprind,
                 double &r1, double &r2, double &r3, int &i1, int &i2, int &i3, double &r4, bool &ok,
                 bool *heightUnreadable)
{
    ok = true;
    if (heightUnreadable != nullptr)
        *heightUnreadable = false;
    int pos = 0;
    if (readType(line, pos) != 6)
        return;
    lineStr(line, pktnr, pos);
    lineStr(line, kode, pos);
    // A failed coordinate is only noted in ok; reading goes on, so that the later fields are still
    // filled.
    if (!lineReal(line, x, pos))
        ok = false;
    if (!lineReal(line, y, pos))
        ok = false;
    // Kept because getReal moves pos past the field. When no number can be read, the span from
    // here to pos tells dashes, an undefined height, from something like 12.5m. Neither case
    // touches ok.
    const int heightFrom = pos;
    int heightErr = 0;
    getReal(line, z, pos, heightErr);
    if (heightErr == 1 && heightUnreadable != nullptr && !onlyDashes(line, heightFrom, pos))
        *heightUnreadable = true;
    lineStr(line, oprind, pos);
    // Results are ignored from here on: a short line that ends after r3 still reads with ok true,
    // its integers and r4 undefined.
    lineReal(line, r1, pos);
    lineReal(line, r2, pos);
    lineReal(line, r3, pos);
    lineInt(line, i1, pos);
    lineInt(line, i2, pos);
    lineInt(line, i3, pos);
    lineReal(line, r4, pos);
    // Exchanged last, and also after a failed read: under "NE" an unreadable first value ends up
    // in y.
    if (exchangeXY())
        std::swap(x, y);
}

template <class Line, class Str>
void tekstFields(const Line &line, Str &kode, double &x, double &y, double &z, double &rot, int &size, int &just,
                 Str &text, bool &ok)
{
    ok = true;
    int pos = 0;
    const int type = readType(line, pos);
    if (type != 10 && type != 12)
        return;
    lineStr(line, kode, pos);
    if (!lineReal(line, x, pos))
        ok = false;
    if (!lineReal(line, y, pos))
        ok = false;
    if (type == 10) {
        // A type 10 line has no height field, so nothing is read here and the next field is the
        // rotation.
        z = undefReal;
    } else if (!lineReal(line, z, pos)) {
        ok = false;
    }
    if (!lineReal(line, rot, pos))
        ok = false;
    if (!lineInt(line, size, pos))
        ok = false;
    // Also catches a size that could not be read, since undefInt is negative; ok stays false in
    // that case, although size becomes usable.
    if (size <= 0)
        size = 100;
    if (!lineInt(line, just, pos))
        ok = false;
    // pos is at the separator that ended the justification: skip just it.
    text = restOf(line, pos + 1);
}

template <class Line, class Str>
void ortoFields(const Line &line, Str &pktnr, Str &kode, double &station, double &offset, bool &ok)
{
    ok = true;
    int pos = 0;
    if (readType(line, pos) != 5)
        return;
    lineStr(line, pktnr, pos);
    lineStr(line, kode, pos);
    if (!lineReal(line, station, pos))
        ok = false;
    if (!lineReal(line, offset, pos))
        ok = false;
}

// ok is never set false here: a line of another type and a base line without a number both give
// true. A caller that needs the difference must look at the type and at pnr.
template <class Line, class Str>
void baseFields(const Line &line, Str &pnr, bool &ok)
{
    ok = true;
    int pos = 0;
    const int type = readType(line, pos);
    if (type != 51 && type != 52)
        return;
    lineStr(line, pnr, pos);
}

// No padding and no dashes for an undefined value: undefInt is written as its own number and so
// reads back as undefInt.
QString plainInt(int n) { return QString::number(n); }

}  // namespace

// The position after the type is thrown away, so a reader that goes on to the fields calls
// readType itself.
int getRecType(const QString &line)
{
    int pos = 0;
    return readType(line, pos);
}

int getRecType(ByteLine line)
{
    int pos = 0;
    return readType(line, pos);
}

// --- Type 6 --------------------------------------------------------------------

void getPunktLine(const QString &line, QString &pktnr, QString &kode, double &x, double &y, double &z,
                  QString &oprind, double &r1, double &r2, double &r3, int &i1, int &i2, int &i3, double &r4,
                  bool &ok, bool *heightUnreadable)
{
    punktFields(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok, heightUnreadable);
}

void getPunktLine(ByteLine line, std::string &pktnr, std::string &kode, double &x, double &y, double &z,
                  std::string &oprind, double &r1, double &r2, double &r3, int &i1, int &i2, int &i3, double &r4,
                  bool &ok, bool *heightUnreadable)
{
    punktFields(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok, heightUnreadable);
}

QString putPunktLine(const QString &pktnr, const QString &kode, double x, double y, double z,
                     const QString &oprind, double r1, double r2, double r3, int i1, int i2, int i3, double r4)
{
    // x and y are copies, so the exchange does not reach the caller's values.
    if (exchangeXY())
        std::swap(x, y);
    const bool right = isJa(rightJustify);
    const int xy = xyDecimals();
    // Built in place: a save writes a million of these.
    QString line;
    // Room for the long form of 155 characters, so the line grows without a new allocation unless
    // a field overflows its column.
    line.reserve(160);
    line += QLatin1String(" 6 ");
    appendColumn(line, pktnr, pktnrWidth, right);
    line += u' ';
    appendColumn(line, kode, kodeWidth, right);
    line += u' ';
    appendFixedField(line, x, 12, xy);
    line += QLatin1String("  ");
    appendFixedField(line, y, 12, xy);
    line += QLatin1String("  ");
    appendFixedField(line, z, 12, zDecimals());
    line += u' ';
    appendColumn(line, oprind, oprindWidth);
    for (double r : {r1, r2, r3}) {
        line += u' ';
        appendFixedField(line, r, 10, coordDecimals);
    }
    // One defined value brings out all four, because the reader knows fields by their order alone:
    // with only r4 set, the three integers are still written, as undefined, to hold their places.
    const bool longForm = !isUndef(r4) || !isUndefInt(i1) || !isUndefInt(i2) || !isUndefInt(i3);
    if (longForm) {
        for (int i : {i1, i2, i3}) {
            line += u' ';
            line += fmtInt(i, 10);
        }
        line += u' ';
        appendFixedField(line, r4, 10, coordDecimals);
    }
    return line;
}

QString putPunktLineCsv(const QString &pktnr, const QString &kode, double x, double y, double z,
                        const QString &oprind, double r1, double r2, double r3, int i1, int i2, int i3,
                        double r4, const QString &variant)
{
    if (exchangeXY())
        std::swap(x, y);
    const QString form = trimBlanks(variant).toUpper();
    // The levels build on each other, each adding its fields after those of the level below. " opr
    // " is trimmed and upper-cased to OPR, level 2, and so gives height and origin but no extras.
    int level = 4;  // FULDT and any other name
    if (form == QLatin1String("2D"))
        level = 0;
    else if (form == QLatin1String("3D"))
        level = 1;
    else if (form == QLatin1String("OPR"))
        level = 2;
    else if (form == QLatin1String("RVAL"))
        level = 3;

    // The fixed-width numbers are trimmed here, since in this form the commas alone part the
    // fields.
    QStringList fields{QStringLiteral("6"), csvText(pktnr), csvText(kode), trimBlanks(fmtXY(x)),
                       trimBlanks(fmtXY(y))};
    if (level >= 1)
        fields << trimBlanks(fmtZ(z));
    if (level >= 2)
        fields << csvText(oprind);
    if (level >= 3) {
        for (double r : {r1, r2, r3})
            fields << fmtRealCompact(r, 10, coordDecimals);
    }
    if (level >= 4) {
        for (int i : {i1, i2, i3})
            fields << fmtIntCompact(i, 10);
        fields << fmtRealCompact(r4, 10, coordDecimals);
    }
    return fields.join(QLatin1Char(','));
}

// --- Types 3 and 4 ------------------------------------------------------------------

void getPoObsLine(const QString &line, QString &pktnr, QString &kode, double &v1, double &v2, double &v3,
                  double &v4, double &v5, double &v6, bool &ok)
{
    ok = true;
    int pos = 0;
    const int type = readType(line, pos);
    if (type != 3 && type != 4)
        return;
    lineStr(line, pktnr, pos);
    lineStr(line, kode, pos);
    // The pointers let one loop fill the caller's variables in line order. It does not stop at a
    // failure, so a bad second value still leaves the other four after it read.
    for (double *v : {&v1, &v2, &v3, &v4, &v5, &v6}) {
        if (!lineReal(line, *v, pos))
            ok = false;
    }
}

QString putPoObsLine(const QString &pktnr, const QString &kode, double angle1, double angle2, double height,
                     double distance, double v5, double v6)
{
    const QString space(QLatin1Char(' '));
    // A separator stands between all columns, so a number that fills its width cannot run into its
    // neighbour.
    return QStringLiteral(" 4 ") + column(pktnr, pktnrWidth) + space + column(kode, kodeWidth) + space
           + fmtReal8(angle1) + QStringLiteral("  ") + fmtReal8(angle2) + space + fmtReal6(height) + space
           + fmtReal9(distance) + space + fmtReal(v5, 6, 3) + space + fmtReal(v6, 6, 3);
}

// --- Type 2 ------------------------------------------------------------------------

namespace {

// Serves both getStaLine overloads: ints is null when the caller does not want the four integers,
// and otherwise points to the caller's variables.
void readStaLine(const QString &line, QString &pktnr, QString &kode, double &value, int *const ints[4], bool &ok)
{
    ok = true;
    int pos = 0;
    if (readType(line, pos) != 2)
        return;
    int err = 0;
    // The only field whose error counts; a missing code, value or integer leaves ok true.
    lineStr(line, pktnr, pos, &err);
    if (err != 0)
        ok = false;
    lineStr(line, kode, pos);
    lineReal(line, value, pos);
    if (ints) {
        for (int k = 0; k < 4; ++k)
            lineInt(line, *ints[k], pos);
    }
}

}  // namespace

void getStaLine(const QString &line, QString &pktnr, QString &kode, double &value, bool &ok)
{
    readStaLine(line, pktnr, kode, value, nullptr, ok);
}

void getStaLine(const QString &line, QString &pktnr, QString &kode, double &value, int &i1, int &i2, int &i3,
                int &i4, bool &ok)
{
    int *const ints[4] = {&i1, &i2, &i3, &i4};
    readStaLine(line, pktnr, kode, value, ints, ok);
}

QString putStaLine(const QString &pktnr, const QString &kode, double value, int i1, int i2, int i3, int i4)
{
    const QString space(QLatin1Char(' '));
    QString line = QStringLiteral(" 2 ") + column(pktnr, pktnrWidth) + space + column(kode, kodeWidth) + space
                   + fmtReal6(value);
    for (int i : {i1, i2, i3, i4})
        line += space + plainInt(i);
    return line;
}

// --- Type 8 ------------------------------------------------------------------------

void getKomLine(const QString &line, QString &text, bool &ok)
{
    ok = true;
    int pos = 0;
    // Unlike the other field readers here, this one reports a wrong type through ok.
    if (readType(line, pos) != 8) {
        ok = false;
        return;
    }
    // Taken raw from the end of the type field: " 8 Hello, you " gives "Hello, you", with comma
    // and case kept.
    text = trimBlanks(line.mid(pos));
}

int viewLineNr(const QString &line)
{
    // The arrow and the V with its digit are looked for separately and need not touch. The loop
    // runs upwards, so a line holding both V3 and V1 counts as view 1.
    if (getRecType(line) != 8 || !line.contains(QLatin1String("==>")))
        return 0;
    for (int n = 1; n <= 4; ++n) {
        if (line.contains(QLatin1Char('V') + QString::number(n)))
            return n;
    }
    return 0;
}

QString putViewLine(int viewNr, double v1, double v2, double v3, double v4)
{
    // With a one-digit view number the prefix " 8 V1==> " is nine characters long. Index 8 is then
    // the blank before the first value, which is where getViewLine starts, so a change to the
    // prefix must be matched there.
    const QString space(QLatin1Char(' '));
    return QStringLiteral(" 8 V") + QString::number(viewNr) + QStringLiteral("==> ") + fmtXY(v1) + space
           + fmtXY(v2) + space + fmtXY(v3) + space + fmtXY(v4);
}

QString putViewLine(int viewNr, const view_type &view)
{
    // Each corner is converted as a pair, since the axis order may exchange and negate its values:
    // under "EN" a corner with xmin 10 and ymin 20 is written as -10 and 20.
    double v1 = 0.0, v2 = 0.0, v3 = 0.0, v4 = 0.0;
    internalToFile(axisOrder, view.xmin, view.ymin, v1, v2);
    internalToFile(axisOrder, view.xmax, view.ymax, v3, v4);
    return putViewLine(viewNr, v1, v2, v3, v4);
}

void getViewLine(const QString &line, int &nr, view_type &view, bool &ok)
{
    nr = viewLineNr(line);
    ok = nr != 0;
    if (!ok)
        return;
    // Collected here first, so that a line with an unreadable value leaves view as it was. nr is
    // already set by then and keeps the view number even when ok ends up false.
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    int pos = 8;  // the values begin at the ninth character
    for (double &value : v) {
        if (!lineReal(line, value, pos))
            ok = false;
    }
    if (!ok)
        return;
    fileToInternal(axisOrder, v[0], v[1], view.xmin, view.ymin);
    fileToInternal(axisOrder, v[2], v[3], view.xmax, view.ymax);
}

// --- Types 10 and 12 ------------------------------------------------------------------

void getTekstLine(const QString &line, QString &kode, double &x, double &y, double &z, double &rot, int &size,
                  int &just, QString &text, bool &ok)
{
    tekstFields(line, kode, x, y, z, rot, size, just, text, ok);
}

void getTekstLine(ByteLine line, std::string &kode, double &x, double &y, double &z, double &rot,
                  int &size, int &just, std::string &text, bool &ok)
{
    tekstFields(line, kode, x, y, z, rot, size, just, text, ok);
}

QString putTekstLine(const QString &kode, double x, double y, double z, double rot, double size, int just,
                     const QString &text)
{
    if (exchangeXY())
        std::swap(x, y);
    // Decides the record type as well as the extra field: the reader learns from 10 or 12 whether
    // a height follows the coordinates.
    const bool withHeight = !isUndef(z);
    const QString space(QLatin1Char(' '));
    QString line = (withHeight ? QStringLiteral("12 ") : QStringLiteral("10 ")) + column(kode, kodeWidth) + space
                   + fmtXY(x) + space + fmtXY(y);
    if (withHeight)
        line += space + fmtZ(z);
    // Rotation and size go out without decimals, which the size needs because it is read back as
    // an integer. Exactly one blank stands before the text, matching the one separator the reader
    // skips, so a text that begins with two blanks gets both back.
    line += space + fmtReal(rot, 3, 0) + space + fmtReal(size, 5, 0) + QStringLiteral("  ") + plainInt(just) + space
            + text;
    return line;
}

// --- Types 5, 51 and 52 ----------------------------------------------------------------

void getOrtoLine(const QString &line, QString &pktnr, QString &kode, double &station, double &offset, bool &ok)
{
    ortoFields(line, pktnr, kode, station, offset, ok);
}

void getOrtoLine(ByteLine line, std::string &pktnr, std::string &kode, double &station, double &offset,
                 bool &ok)
{
    ortoFields(line, pktnr, kode, station, offset, ok);
}

QString putOrtoLine(const QString &pktnr, const QString &kode, double station, double offset)
{
    // An empty code still takes its place as ten dashes; without them the station would be read as
    // the code and the offset as the station.
    const QString space(QLatin1Char(' '));
    return QStringLiteral(" 5 ") + column(pktnr, pktnrWidth) + space + column(kode, kodeWidth) + space
           + fmtXY(station) + QStringLiteral("  ") + fmtXY(offset);
}

void getBaseLine(const QString &line, QString &pnr, bool &ok) { baseFields(line, pnr, ok); }

void getBaseLine(ByteLine line, std::string &pnr, bool &ok) { baseFields(line, pnr, ok); }

QString putBaseLine(int baseNr, const QString &pnr)
{
    // Any baseNr other than 2 gives type 51.
    return (baseNr == 2 ? QStringLiteral("52 ") : QStringLiteral("51 ")) + column(pnr, pktnrWidth);
}
