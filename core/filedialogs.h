#pragma once
// The open and save dialogs of the programs by file kind. Every file dialog
// of the programs goes through file_win; it opens through platform/dialogs.h
// so that tests can answer it.
//
// A dialog kind k (1 to 21) takes its folder from fileDirs[k - 1] and its
// extension text E from fileExts[k - 1] (params/zupopar.h); kind 0 is the
// dialog without a kind (all files, default folder). The kind decides the
// filter list, the default extension and the start folder:
//
//   kind  filter                                      default extension
//   0     "Alle filer (*.*)"                          none
//   1     standard                                    firstExt(E)
//   2     code tables, parameter files, all files     none
//   3     standard                                    firstExt(E)
//   4-9   result, plot, raw-data, observation,
//         point and fixed-point files (list L)        firstExt(E)
//   10    GIS/CAD files and their formats             firstExt(E)
//   11,12 standard                                    firstExt(E)
//   13    DSFL files (list L)                         firstExt(E)
//   14    map pictures, one filter per format         none (see file_win)
//   15    dBase files                                 firstExt(E)
//   16    frame files (list L)                        firstExt(E)
//   17    photos, one filter per format               none
//   18    3D symbols                                  firstExt(E)
//   19    GeoTiff and ArcGrid                         firstExt(E)
//   20    Csv, Txt                                    none
//   21    las, laz                                    none
//
// L, the extension list of a kind: the first ten fields of E (read with
// getStr, so upper-cased), each "*." + field, joined by ";" ("pkt txt" gives
// "*.PKT;*.TXT"). The standard filter is "Qel kataloger (L)|L|Alle filer
// (*.*)|*.*", or "Alle filer (*.*)|*.*" when L is empty. fileWinFilter gives
// the documented text in the Windows notation, pairs of a description and
// a pattern list separated by "|"; the dialog gets it in Qt's notation
// (qtFilters): "description (pattern pattern)" entries joined by ";;", where
// a parenthesised pattern list at the end of a description is replaced by
// the pair's own patterns and "*.*" becomes "*" (every file, as on Windows).

#include "core/questions.h"

#include <QString>
#include <QStringList>

#include <optional>

// The chosen files of the last confirmed multi-select open dialog.
extern QStringList fileWinFiles;

// L of an extension text.
QString fileWinExtList(const QString &extText);
// The filter of a dialog kind in the Windows notation (table above).
QString fileWinFilter(int kind);
// The default extension of a dialog kind, without its point ("" for none).
QString fileWinDefaultExt(int kind);
// The start folder of a dialog kind: the kind's folder, or fileDirs[0] when
// that is blank ("" when both are: the current folder).
QString fileWinFolder(int kind);
// A filter in the Windows notation as the list of Qt filter entries, one
// per pair.
QStringList qtFilters(const QString &platformFilter);

// The open or save dialog of a dialog kind.
//  fileName: receives the chosen file (left unchanged when cancelled).
//  initial: a suggested file; its name part is preset in the dialog, and for
//    a save dialog its folder part (when it has one) is the start folder.
//  title: the caption.
//  kind: the dialog kind (0 to 21; any other number is taken as 0).
//  openOpts: 2 makes a save dialog ask before an existing file is replaced
//    when file_win adds an extension to the chosen name (see below); 1, 2 and
//    other values give the same open dialog (a Qt open dialog returns only
//    existing files).
//  multi: 1 lets an open dialog choose several files; fileWinFiles then
//    receives them all (replacing its content) and fileName the first.
//  ok: whether the user chose a file.
//  save: non-zero makes it a save dialog.
//  filterIndex: the filter preselected, 1 for the first pair (a number
//    outside the list selects the first). In a save dialog -1 replaces the
//    filter by "Billede (*x)" for the extension x of initial (".png"), with
//    x as the default extension.
// A save dialog adds the default extension, in lower case, to a chosen name
// without one; a chosen name that differs only in case from an existing
// file's is that file's name. For a picture (kind 14, filterIndex not -1) a name without extension gets
// the extension of the filter the user selected: "Alle billeder" and
// "Bitmap" .bmp, "Gif" .gif, "Jpeg" .jpg, "Png" .png, "Tif" .tif, "Svg" .svg;
// with "Alle filer" the name is returned as typed. When file_win added an
// extension or took an existing file's case, openOpts is 2 and that file
// exists, it asks "Filen ... findes
// allerede. Vil du erstatte den?"; "Nej" opens the dialog again.
// An open dialog whose chosen name has no extension and does not exist takes
// the name with the default extension when that file exists.
// Shows no other message; callers check the file themselves.
void file_win(QString &fileName, const QString &initial, const QString &title, int kind, int openOpts, int multi,
              bool &ok, int save, int filterIndex);

// The file question of core/questions.h asked in file_win (one file):
// the chosen file, none when cancelled.
std::optional<QString> askFileWin(const FileChoice &choice);

// fileWinFiles empty. For tests.
void resetFileDialogs();
