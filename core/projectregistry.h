#pragma once
// The two project folders remembered per user under "Software\qel" in the
// registry store, shared by both programs: "Lastproj", the folder of the
// last run, and "Defproj", the default folder chosen in the settings (empty
// for none). Also three small file-system tests.
//
// A remembered folder is usable when it exists and can be entered. Reading
// one never changes the process's current folder: outside programs get the
// project folder as their own working folder instead.

#include <QString>

// "Lastproj", trimmed of blanks: true when it names a usable folder, which
// then becomes QelPrjDir. Otherwise false and QelPrjDir keeps its value.
bool readLastProj();
// The same for "Defproj".
bool readDefProj();
// dir := the trimmed "Defproj" folder when it is usable, else empty.
// QelPrjDir is not touched.
void getDefProj(QString &dir);

// Stores QelPrjDir as "Lastproj", unchanged (not trimmed).
void writeLastProj();
// Stores dir as "Defproj", unchanged; an empty text clears the default.
void writeDefProj(const QString &dir);

// True when the folder exists and the process could make it its current
// folder (it is searchable). False for an empty text.
bool dirCanBeEntered(const QString &dir);

// False for a path that is blank after trimming; otherwise whether the path,
// as passed, names a folder.
bool dirExists(const QString &path);

// Whether a new file can be created in the folder: creates dir + "chk.tmp"
// exclusively (failing when that name is taken, even by a link) and removes
// it again.
bool dirWritable(const QString &dir);

// True when the file cannot be written: it is missing, it has no write
// permission bit at all (as a file marked read-only; root too sees it so),
// or this user may not write it.
bool fileReadOnly(const QString &file);
