#pragma once
// zupo.adm, the main information of a project: ten lines of record type 8.
// Lines 1 to 5 are free text ("Tekstlinier"), 6 the task name, 7 the
// journal number, 8 the initials; 9 and 10 are not used by this program and
// are written back as read.
//
// File format: exactly ten lines " 8  " + the text trimmed of blanks;
// Windows-1252, CR LF. The reader takes at most ten lines, skips each line's
// leading number (whatever it is) and trims the rest; lines the file does
// not have keep the values they had. The file name is admFile
// (params/zupopar.h), the project's zupo.adm.

#include <QString>

#include <array>

inline constexpr int numAdmLines = 10;
inline constexpr int admTaskLine = 6;
inline constexpr int admJournalLine = 7;
inline constexpr int admInitialsLine = 8;

// The lines without their record type, indexed 1 to 10 (element 0 unused).
extern std::array<QString, numAdmLines + 1> admLines;
// The task name: a copy of line 6 made by the reader.
extern QString opgave;

// Reads the project's zupo.adm into admLines and copies line 6 into opgave;
// err 0 on success. A file that cannot be read, or a line that does not
// begin with a number, shows "Filen " + admFile + " kan ikke åbnes !" and
// gives err 1; the lines read before stay, opgave is not changed.
void read_zupo_adm_file(int &err);

// Writes the ten lines through a safe save; a failure leaves the old file as
// it was and shows "Filen " + admFile + " kan ikke gemmes !".
void write_zupo_adm_file();

// All lines and opgave empty. For tests.
void resetZupoAdm();
