#pragma once
// zupo3.par, the program menu: up to nine outside programs with a caption
// and a command line each. A maker-wide file that this program only reads,
// and writes when it initialises a project folder.
//
// File format: lines of an entry number and a text. Lines 1 to 9 hold the
// command lines of menu entries 1 to 9, lines 10 to 18 their captions.
// Written: 18 lines, the number right-aligned in 2 columns, one blank, the
// text trimmed of blanks. Read: the rest of each line is taken unchanged, so
// it keeps the separator blank in front; other numbers are skipped.
// Windows-1252, CR LF.
//
// The file lies in zupo3ParDir (zupo.par entry 229) when that folder holds
// one, otherwise in the project folder; reader and writer choose alike.

#include <QString>

#include <array>

// One entry of the program menu.
struct supMenu_type {
    QString txt;  // menu caption
    QString exe;  // command line
};

inline constexpr int numSupMenu = 9;

// The menu, entries 1 to 9 used (element 0 is emptied with the others).
extern std::array<supMenu_type, numSupMenu + 1> supMenu;

// Empties the menu, then reads the file (parFile := its name); err 0 on
// success. A file that cannot be read, or a line that does not begin with a
// number, shows "Filen " + parFile + " kan ikke åbnes !" and gives err 1;
// the entries read before stay.
void read_zupo3_par_file(int &err);

// Writes the 18 lines through a safe save; a failure leaves the old file as
// it was and shows "Filen " + parFile + " kan ikke gemmes !".
void write_zupo3_par_file();

// The menu empty. For tests.
void resetZupo3Par();
