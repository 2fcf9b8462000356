#pragma once
// Helpers shared by the readers and writers of the small parameter files of a
// project folder: tyx.par, zupo.adm, zupo2.par, zupo3.par and qelinit.par.

#include <QString>
#include <QStringList>

#include <functional>

// The file name of a parameter file that may lie in an alternative folder:
// altDir + name when altDir (a folder text ending with "/") is not blank and
// that file exists, otherwise the project folder's file. Names are found
// whatever their case.
QString parFileIn(const QString &altDir, const QString &name);

// Reads a file of numbered lines ("12 Tegneprogram") from the first line to
// the last: every line that begins with an integer goes to take(number, rest),
// rest being the line behind the number, not trimmed (it begins with the
// separator that ended the number); take returns false when it wants no
// more lines. Lines of nothing but separators are skipped. A line whose first
// field is not an integer stops the reading (BadLines::Stop) or costs only
// itself (BadLines::Skip).
enum class BadLines { Stop, Skip };
enum class NumberedRead {
    Complete,  // every line was taken (or take asked for no more)
    Failed,    // the file could not be opened or read
    BadLine,   // a line did not begin with an integer (read on past it with Skip)
};
NumberedRead readNumberedLines(const QString &file, BadLines badLines,
                               const std::function<bool(int number, const QString &rest)> &take);

// The decimal value of a whole text (blanks around it allowed); false when
// the text is empty or not a number. No printf-style parsing: "." is the
// decimal separator whatever the locale, and nothing may follow the number.
bool parseParInt(const QString &text, int &value);
bool parseParReal(const QString &text, double &value);

// The plain message boxes of the parameter files:
// "Filen " + file + " kan ikke åbnes !", and for a failed save
// "Filen " + file + " kan ikke gemmes: " + the system's reason.
void cannotOpenMessage(const QString &file);
void cannotSaveParFile(const QString &file, const QString &reason);
void parFileMessage(const QString &text);

