#pragma once
// Helpers shared by the readers and writers of the small parameter files of a
// project folder: tyx.par, zupo.adm, zupo2.par, zupo3.par and qelinit.par.

#include <QString>
#include <QStringList>

// The file name of a parameter file that may lie in an alternative folder:
// altDir + name when altDir (a folder text ending with "/") is not blank and
// that file exists, otherwise the project folder's file. Names are found
// whatever their case.
QString parFileIn(const QString &altDir, const QString &name);

// One line of a file of numbered entries ("12 Tegneprogram").
enum class ParLine {
    Blank,  // nothing but separators: skipped by every reader
    Entry,  // number and rest are set
    Bad,    // the first field is not an integer
};
// Splits a line into its leading integer and the rest of the line behind it
// (not trimmed: it begins with the separator that ended the number).
ParLine splitParLine(const QString &line, int &number, QString &rest);

// The decimal value of a whole text (blanks around it allowed); false when
// the text is empty or not a number. No printf-style parsing: "." is the
// decimal separator whatever the locale, and nothing may follow the number.
bool parseParInt(const QString &text, int &value);
bool parseParReal(const QString &text, double &value);

// The plain message boxes of the parameter files:
// "Filen " + file + " kan ikke åbnes !" and "Filen " + file + " kan ikke gemmes !".
void cannotOpenMessage(const QString &file);
void cannotSaveMessage(const QString &file);
void parFileMessage(const QString &text);

