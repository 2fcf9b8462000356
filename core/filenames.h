#pragma once
// The small file-name routines that the file commands share: the folder of a
// file by its kind, the first extension of a kind, another extension, and a
// whole-file copy.
//
// File kinds are those of fileDirs and fileExts (below): 0 the
// default folder, 1 tables, 2 temporary files, 3 result files, 4 plot files,
// 5 raw data, 6 observation catalogues, 7 point catalogues, 8 fixed-point
// catalogues, 9 GIS files, 10 macro files, 11 log files, 12 DSFL files,
// 13 map pictures, ..., 17 3D symbols, 18 terrain grids. Folder texts end
// with "/".

#include <QString>

#include <array>

// Number of file kinds that fileDirs and fileExts use (0 to 18).
inline constexpr int numFileKinds = 19;
// Folder (ending with "/", or empty for the current folder) and main
// extension of each file kind; 0 to 18 are used (fileKindName,
// params/zupopar.h). Set from zupo.par when it is read.
extern std::array<QString, 50> fileDirs;
extern std::array<QString, 50> fileExts;

// The full name under which a file is looked for. kindNr counts file kinds
// from 1 (2 means kind 1, the tables; 8 kind 7, the point catalogues); 0 none.
//  1. The name without blanks and control characters at both ends is the
//     result, unless it gets a folder:
//  2. only a name longer than 4 characters that holds no "/" and does not
//     begin with a drive letter ("C:") gets one, and only when its extension
//     is none of .ADM, .PAR, .PRJ, .HLP (any case; those stay bare names,
//     found through the current folder).
//  3. The extension chooses the kind (a later group wins, so .TAB is a GIS
//     file): 1 .LAB .KOD .TAB .SVA .SYM; 2 .TMP .BAK; 3 .RES; 4 .PLT;
//     5 .GEO .GE3 .GL1 .SDR .DAT; 6 .OBS; 7 .PKT .FOR; 8 .FIX .FAS;
//     9 .DGN .CEL .SHP .TAB .GML .JSON .DXF .GPX .CSV; kinds 1 to 9 also
//     "." + firstExt(fileExts[kind]); 10 .MAK; 12 .DSF;
//     13 .BMP .GIF .JPG .PNG .SVG; 17 .OBJ .3DS .STL.
//  4. When that gives no folder (no match, or the kind's folder is empty):
//     the folder of kind kindNr - 1 when kindNr > 0; still none:
//     fileDirs[0].
//  5. The result is that folder directly followed by the name.
QString fullFileName(const QString &name, int kindNr);

// The first field of an extension list (read with getStr, so upper-cased:
// "pkt,txt" gives "PKT"); "" when the list is empty.
QString firstExt(const QString &extList);

// newName := file with its extension replaced by ext (added when it has
// none; ext may be given with or without its point, "" removes the
// extension), made absolute against the current folder; when a file of that
// name exists in another case, newName is that file's name. exists := the
// file exists.
void changeExtExists(const QString &file, const QString &ext, QString &newName, bool &exists);

// Copies the whole content of source to dest, replacing dest when it exists.
// The copy is written to a temporary file that replaces dest only when all
// was written, so a failure never leaves half a file (nor harms an existing
// dest). Returns false on a failure: a source that cannot be read, or a
// destination that cannot be written; error (when given) then receives the
// Danish message to show, "Filen <name> kan ikke læses: <reason>" or
// "Filen <name> kan ikke gemmes: <reason>". The source is found whatever
// the case of its name. The copy gets the mode of the source, made
// writable by its owner (a read-only file leaves a copy that the next copy
// can replace). The copy is a new file in dest's place: a link there is
// replaced, never written through.
[[nodiscard]] bool copyFile(const QString &source, const QString &dest, QString *error = nullptr);
