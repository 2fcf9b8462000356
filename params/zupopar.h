#pragma once
// The maker-wide parameter file zupo.par of a project folder:
// 260 numbered entries, the table zupoPar that holds them, the reader, the
// writer, the built-in defaults and the working settings derived from them.
//
// File format: one entry per line, the entry number right-aligned in 2
// columns (1 to 99) or 3 columns (100 to 260), one blank, the value;
// Windows-1252, CR LF. The reader takes the lines in any order (a later line
// for the same number wins), skips blank lines and numbers outside 1 to 260.
// Entries 37 to 41 and 222 to 226 (column headings) keep everything after
// the separator blank; every other entry is trimmed of blanks.
//
// Also derived from zupo.par, but declared by their owners: axisOrder
// (core/planecoords.h, from systemName through getAxisOrder), kodeSystem
// (entry 70) and kodeLength (entry 11) (core/pointcodes.h), the decimals of
// the fixed formatters, fixedDecimals (core/formatting.h, through
// zupoDecimals), and of the record lines, coordDecimals (entry 7) and
// rightJustify (entry 42) (core/recordlines.h).

#include "core/codetablefile.h"
#include "core/filenames.h"

#include <QString>

#include <array>

// One parameter entry.
struct qelpar_type {
    QString txt;    // a short text; emptied by the reader, not in the file
    QString value;  // the entry's value as text
};

inline constexpr int numZupoPar = 260;

// The entries, indexed 1 to 260 by entry number (element 0 is not used).
extern std::array<qelpar_type, numZupoPar + 1> zupoPar;

// Full names of the parameter file last read or written (this Part, tyx.par,
// zupo2.par, zupo3.par) and of zupo.adm (set by paramFilesExist).
extern QString parFile;
extern QString admFile;

// The folder and main extension of each file kind, fileDirs and fileExts,
// are the file names' (core/filenames.h); the code table's file,
// kodeTabFile, the code table's (core/codetablefile.h). Both are set here
// from the entries.
// Second folder table: elements 0, 3, 4, 7, 8, 9, 12, 13 get entries 51,
// 54, 55, 58, 59, 60, 163, 227; the others stay empty.
extern std::array<QString, 50> catDirs;

// Working settings (GUI thread), set by paramsToGlobals from the entries.
extern QString angleUnit;        // 1: "400 GON", "360 GRAD", "360 GMS" or "RAD"
extern QString systemName;       // 2: coordinate system ("DKTM1", "UTM", "LOK", ...)
extern int pageLength;           // 10
extern int plotRotate90;         // 28: 1 when it begins with "J", 0 with "N", else unchanged
extern QString printHeader;      // 35: "JA", "NEJ" or "S1"
extern QString headPktnr;        // 37 (leading blanks kept)
extern QString headKode;         // 38
extern QString headCoord1;       // 39
extern QString headCoord2;       // 40
extern QString headCoord3;       // 41
extern int angleDecimals;        // 47
extern int distDecimals;         // 48
extern int catCoordDecimals;     // 49
extern int heightDecimals;       // 123
extern int catHeightDecimals;    // 124
extern QString symbolFile;       // 80
extern QString colorTabFile;     // 127
extern QString paperTabFile;     // 141
extern QString resultExt;        // 153
extern QString kodeTabFile;      // 161
extern QString zupo2ParDir;      // 228 (folder text, ends with "/" when not empty)
extern QString zupo3ParDir;      // 229 (likewise)
extern QString tyxParDir;        // 230 (likewise)
extern bool useQelEditor;        // 233: empty or a yes value
extern QString ogcDir;           // 235 (folder text, ends with "/" when not empty)
extern QString matKodeFile;      // 237
extern QString utmZone;          // 240
extern QString hemisphere;       // 241: "n" or "s"
extern std::array<QString, 10> spareParams;  // 249 to 258, written back by globalsToParams

// parFile := the project's zupo.par; false when it is missing; otherwise
// admFile := the project's zupo.adm and the result tells whether it exists.
// Names are found whatever their case (platform::findFileNoCase).
bool paramFilesExist();

// Reads the project's zupo.par into zupoPar, then paramDefaults and
// paramsToGlobals; err 0 on success. A missing (or empty) file gives all
// defaults and err 0. A file that cannot be read, or a line that does not
// begin with an integer, stops the reading with the message
// "Filen " + parFile + " kan ikke åbnes !" and err 1; the entries read
// before stay, and neither defaults nor working settings are applied.
void read_zupo_par_file(int &err);

// globalsToParams, then rewrites the project's zupo.par with all 260 entries
// through an atomic save. A failure leaves the old file as it was and shows
// "Filen " + parFile + " kan ikke gemmes !".
void write_zupo_par_file();

// Every empty entry gets its built-in default (zupoParDefault).
void paramDefaults();
// Copies the entries into the working settings above, fileDirs, fileExts,
// catDirs, kodeSystem, kodeLength, axisOrder, fixedDecimals, coordDecimals
// and rightJustify.
void paramsToGlobals();
// Entry 70 := kodeSystem; entries 249 to 258 := spareParams.
void globalsToParams();

// The built-in default of an entry (1 to 260; empty outside). Defaults that
// named Windows paths or programs have Linux equivalents: 51 the project
// folder, 65 "xdg-open", 140 GEOIDER/DNN/MANAGER.TAB under the project
// folder, 260 "/usr/share/proj/".
QString zupoParDefault(int entry);

// Whether the entry keeps its leading and trailing blanks when read (37 to
// 41, 222 to 226).
bool zupoParKeepsBlanks(int entry);

// The number formed by the leading sign and digits of a text (0 when there
// are none); how integer settings take their entries.
int parInt(const QString &text);

// The decimals an entry asks for: the number formed by its leading sign and
// digits, clamped to 0 to maxDecimals (core/formatting.h); an empty entry,
// or one that does not begin with a number, gives the entry's default.
int zupoDecimals(int entry);

// The name of a file kind in the settings dialog ("Standard område", ...);
// empty outside 0 to 18.
QString fileKindName(int kind);

// Back to the state before the first read: all entries empty, parFile and
// admFile empty, the working settings as the defaults make them. For tests.
void resetZupoPar();
