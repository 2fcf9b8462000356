#include "params/tyxpar.h"

#include "core/formatting.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/parfileio.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

std::array<qelpar_type, numTyxPar + 1> tyxPar;

// Defined without a value here; the defaults are given at start-up below.
QString showLines;
QString fillAreas;
QString labelType;
QString gridSnap;
bool gridShow;
double gridDist;
QString colorsOn;
int textSize;
double textRot;
quint16 textJust;
bool snapPkts;
bool snapLines;
QString showSplines;
bool showSymbols;
bool showTexts;
bool showPointMarks;
QString aktKode;
double defaultZ;
int pickTolPix;
bool snapOnMove;
int labelColor;
int textBgColor;
int crossColor;
bool gridAsLines;
bool spareFlag27;
bool tyxFontOn;
QString symbolFontName;
QString labelFontName;
QString defaultFont;
double labelRot;
int labelSize;
int lineWidthScale;
int pointSize;
int fillMode;
bool showLineTypes;
int highlightColor;
bool showLineWidths;
bool scaleCheck;
bool saveViewExtents;
int printScale;
bool standardFrame;
bool printNorthArrow;
bool optimizeBitmapPrint;
bool printBackground;
bool printScaleBar;
int printPenBase;
QString logoFile;
bool showPictures;
QString pictSymbListFile;
bool pictSymbTransparent;
double arrowLength;
double arrowWidth;
bool arrowFilled;
bool snapZ;
int pointColor;
bool pointFilled;
int selColor;
bool selFilled;
QString svgSymbListFile;
bool arrowDouble;
bool dimLengthLabel;
bool dimParallel;
double dimParallelDist;
bool dimHelpLines;
QString spareText67;

namespace {

enum class Kind {
    JaNej,      // "J"/"N" text; "N" when isNej holds
    JaOnly,     // "J"/"N" text; "J" only when isJa holds
    Flag,       // "1"/"0"; off only for "0"
    Int,        // decimal integer
    BgInt,      // decimal integer whose default is the background colour
    Word,       // decimal integer 0 to 65535
    Real,       // 3 decimals in 12 columns
    Real4,      // 4 decimals in 12 columns
    RealWhole,  // read as a real, written rounded to a whole number
    Text,       // text, its default when empty
    Alias,      // written from another entry's setting, not read
};

using Setting = std::variant<QString *, bool *, int *, quint16 *, double *>;

// How the settings dialog's OK takes a number typed into a field.
enum class Typed {
    AsRead,   // as the reader takes the entry: the whole text, else the default
    Leading,  // the number the text begins with after leading blanks, else 0
};

struct EntryDef {
    Kind kind;
    Setting setting;
    double number = 0;              // default of the numeric kinds
    const char *text = "";          // default of Text
    Typed typed = Typed::AsRead;
};

// Entries 1 to 67 in order (entry 8 comes before 24 and 25, whose default it
// is). The reader, the writer and the settings dialog all go by this table.
const std::array<EntryDef, numTyxPar + 1> &entryDefs()
{
    static const std::array<EntryDef, numTyxPar + 1> defs = {{
        {Kind::Alias, &highlightColor},  // 0: not used
        {Kind::JaNej, &showLines},
        {Kind::JaNej, &fillAreas},
        {Kind::Text, &labelType, 0, "I"},
        {Kind::JaOnly, &gridSnap},
        {Kind::Flag, &gridShow},
        {Kind::Real, &gridDist, 10.0},
        {Kind::JaNej, &colorsOn},
        {Kind::Int, &bgColorNr, 0, "", Typed::Leading},
        {Kind::Int, &textSize, 1000, "", Typed::Leading},
        {Kind::Real, &textRot, 180.0, "", Typed::Leading},
        {Kind::Word, &textJust, 2, "", Typed::Leading},
        {Kind::Flag, &snapPkts},
        {Kind::Flag, &snapLines},
        {Kind::JaNej, &showSplines},
        {Kind::Flag, &showSymbols},
        {Kind::Flag, &showTexts},
        {Kind::Flag, &showPointMarks},
        {Kind::Text, &aktKode, 0, "100"},
        {Kind::Real4, &defaultZ, undefReal},
        {Kind::Alias, &highlightColor, 0, "", Typed::Leading},  // 20: the highlight colour of entry 38
        {Kind::Int, &pickTolPix, 4, "", Typed::Leading},
        {Kind::Flag, &snapOnMove},
        {Kind::Int, &labelColor, 3},
        {Kind::BgInt, &textBgColor},
        {Kind::BgInt, &crossColor},
        {Kind::Flag, &gridAsLines},
        {Kind::Flag, &spareFlag27},
        {Kind::Flag, &tyxFontOn},
        {Kind::Text, &symbolFontName, 0, "Wingdings"},
        {Kind::Text, &labelFontName, 0, "ARIAL"},
        {Kind::Text, &defaultFont, 0, "ARIAL"},
        {Kind::RealWhole, &labelRot, 180.0},
        {Kind::Int, &labelSize, 1},
        {Kind::Int, &lineWidthScale, 1},
        {Kind::Int, &pointSize, 2},
        {Kind::Int, &fillMode, 1},
        {Kind::Flag, &showLineTypes},
        {Kind::Int, &highlightColor, 255},
        {Kind::Flag, &showLineWidths},
        {Kind::Flag, &scaleCheck},
        {Kind::Flag, &saveViewExtents},
        {Kind::Int, &printScale, 1000},
        {Kind::Flag, &standardFrame},
        {Kind::Flag, &printNorthArrow},
        {Kind::Flag, &optimizeBitmapPrint},
        {Kind::Flag, &printBackground},
        {Kind::Flag, &printScaleBar},
        {Kind::Int, &printPenBase, 1},
        {Kind::Text, &logoFile},
        {Kind::Flag, &showPictures},
        {Kind::Text, &pictSymbListFile},
        {Kind::Flag, &pictSymbTransparent},
        {Kind::Real, &arrowLength, 3.0, "", Typed::Leading},
        {Kind::Real, &arrowWidth, 1.0, "", Typed::Leading},
        {Kind::Flag, &arrowFilled},
        {Kind::Flag, &snapZ},
        {Kind::Int, &pointColor, 0, "", Typed::Leading},
        {Kind::Flag, &pointFilled},
        {Kind::Int, &selColor, 255, "", Typed::Leading},
        {Kind::Flag, &selFilled},
        {Kind::Text, &svgSymbListFile},
        {Kind::Flag, &arrowDouble},
        {Kind::Flag, &dimLengthLabel},
        {Kind::Flag, &dimParallel},
        {Kind::Real, &dimParallelDist, 1.0},
        {Kind::Flag, &dimHelpLines},
        {Kind::Text, &spareText67},
    }};
    return defs;
}

void entryToSetting(const EntryDef &def, const QString &value)
{
    int n = 0;
    double x = 0;
    switch (def.kind) {
    case Kind::JaNej:
        *std::get<QString *>(def.setting) = isNej(value) ? QStringLiteral("N") : QStringLiteral("J");
        break;
    case Kind::JaOnly:
        *std::get<QString *>(def.setting) = isJa(value) ? QStringLiteral("J") : QStringLiteral("N");
        break;
    case Kind::Flag:
        *std::get<bool *>(def.setting) = value != u"0";
        break;
    case Kind::Int:
        *std::get<int *>(def.setting) = parseParInt(value, n) ? n : int(def.number);
        break;
    case Kind::BgInt:
        *std::get<int *>(def.setting) = parseParInt(value, n) ? n : bgColorNr;
        break;
    case Kind::Word: {
        const bool ok = parseParInt(value, n) && n >= 0 && n <= std::numeric_limits<quint16>::max();
        *std::get<quint16 *>(def.setting) = quint16(ok ? n : int(def.number));
        break;
    }
    case Kind::Real:
    case Kind::Real4:
    case Kind::RealWhole:
        *std::get<double *>(def.setting) = parseParReal(value, x) ? x : def.number;
        break;
    case Kind::Text:
        *std::get<QString *>(def.setting) = value.isEmpty() ? QString::fromLatin1(def.text) : value;
        break;
    case Kind::Alias:
        break;
    }
}

// The number a typed text begins with after leading blanks; 0 when it
// begins with none ("12.5" gives 12.5, "3 m" 3, "abc" 0).
double tyxTypedLeadingReal(const QString &text)
{
    const QString s = trimLeft(text);
    int end = 0;
    if (end < s.size() && (s[end] == u'+' || s[end] == u'-'))
        ++end;
    const int digitsFrom = end;
    while (end < s.size() && s[end].isDigit())
        ++end;
    if (end < s.size() && s[end] == u'.') {
        ++end;
        while (end < s.size() && s[end].isDigit())
            ++end;
    }
    if (end == digitsFrom || (end == digitsFrom + 1 && s[digitsFrom] == u'.'))
        return 0;
    return s.left(end).toDouble();
}

// The same for a whole number: "12.5" gives 12.
int tyxTypedLeadingInt(const QString &text) { return parInt(trimLeft(text)); }

// A text typed into the settings dialog: a text setting takes it as typed,
// a number of an entry marked Leading the number it begins with, anything
// else is taken as the reader takes it.
void typedToSetting(const EntryDef &def, const QString &typed)
{
    if (QString *const *text = std::get_if<QString *>(&def.setting))
        **text = typed;
    else if (def.typed == Typed::AsRead)
        entryToSetting(def, typed);
    else if (int *const *n = std::get_if<int *>(&def.setting))
        **n = tyxTypedLeadingInt(typed);
    else if (quint16 *const *w = std::get_if<quint16 *>(&def.setting))
        **w = quint16(std::clamp(tyxTypedLeadingInt(typed), 0, int(std::numeric_limits<quint16>::max())));
    else
        *std::get<double *>(def.setting) = tyxTypedLeadingReal(typed);
}

QString settingToEntry(const EntryDef &def)
{
    switch (def.kind) {
    case Kind::JaNej:
    case Kind::JaOnly:
    case Kind::Text:
        return *std::get<QString *>(def.setting);
    case Kind::Flag:
        return *std::get<bool *>(def.setting) ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Int:
    case Kind::BgInt:
    case Kind::Alias:
        return QString::number(*std::get<int *>(def.setting));
    case Kind::Word:
        return QString::number(*std::get<quint16 *>(def.setting));
    case Kind::Real:
        return fmtReal(*std::get<double *>(def.setting), 12, 3);
    case Kind::Real4:
        return fmtReal(*std::get<double *>(def.setting), 12, 4);
    case Kind::RealWhole:
        // Halves to the even neighbour; + 0.0 turns a rounded -0 into 0.
        return QString::number(std::nearbyint(*std::get<double *>(def.setting)) + 0.0, 'f', 0);
    }
    return QString();
}

// The line "nnn value" of an entry.
QString entryLine(int n) { return QStringLiteral("%1 ").arg(n, 3) + tyxPar[n].value; }

// Before the first read the settings are those of a missing file.
const bool tyxDefaultsGiven = [] {
    tyxParToSettings();
    return true;
}();

}  // namespace

QString tyxParFileName() { return parFileIn(tyxParDir, QStringLiteral("tyx.par")); }

void tyxParToSettings()
{
    const auto &defs = entryDefs();
    for (int n = 1; n <= numTyxPar; ++n)
        entryToSetting(defs[n], tyxPar[n].value);
    lineWidthScale = std::clamp(lineWidthScale, 1, 6);
}

void settingsToTyxPar()
{
    const auto &defs = entryDefs();
    for (int n = 1; n <= numTyxPar; ++n)
        tyxPar[n].value = settingToEntry(defs[n]);
}

QString tyxYesNo(int n, bool on)
{
    switch (entryDefs()[n].kind) {
    case Kind::JaNej:
    case Kind::JaOnly:
        return on ? QStringLiteral("J") : QStringLiteral("N");
    default:
        Q_ASSERT(entryDefs()[n].kind == Kind::Flag);
        return on ? QStringLiteral("1") : QStringLiteral("0");
    }
}

void setTyxEntryFromField(int n, const QString &text)
{
    tyxPar[n].value = text;
    typedToSetting(entryDefs()[n], text);
}

void read_tyx_par_file(int &err)
{
    err = 0;
    traceLog(QStringLiteral(" >> read_tyx_par_file"));
    for (int n = 1; n <= numTyxPar; ++n) {
        tyxPar[n].txt.clear();
        tyxPar[n].value.clear();
    }
    parFile = tyxParFileName();

    // A missing file is no error: every setting takes its default. A bad
    // line costs only itself; the caller repairs the file.
    if (QFileInfo::exists(parFile)) {
        const NumberedRead result = readNumberedLines(parFile, BadLines::Skip, [](int number, const QString &rest) {
            if (number >= 1 && number <= numTyxPar)
                tyxPar[number].value = trimBlanks(rest);
            return true;
        });
        if (result != NumberedRead::Complete)
            err = 1;
    }
    tyxParToSettings();
    traceLog(QStringLiteral(" << read_tyx_par_file"));
}

void write_tyx_par_file()
{
    settingsToTyxPar();
    parFile = tyxParFileName();
    QStringList lines;
    for (int n = 1; n <= numTyxPar; ++n)
        lines << entryLine(n);
    QString why;
    if (!platform::writeTextLines(parFile, lines, &why))
        cannotSaveParFile(parFile, why);
}

void resetTyxPar()
{
    for (int n = 1; n <= numTyxPar; ++n) {
        tyxPar[n].txt.clear();
        tyxPar[n].value.clear();
    }
    tyxParToSettings();
}
