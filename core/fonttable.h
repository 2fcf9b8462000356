#pragma once
// The font table: the font numbers of the code-table rows and the Windows
// font names they stand for (platform/fontmap.h finds the installed font).
// It lies in the program folder as "qelWin.fon"; start-up sets fontTabFile
// to defaultFontTabFile() and reads it.
//
// File format (Windows-1252, CR LF): one entry per line, the font number,
// one blank and the font name, which may hold blanks and may end with the
// style suffixes " Italic" and " Bold":
//
//   1 ARIAL
//   3 Courier New
//
// At most 20 entries are used; later lines are read and ignored. Lines that
// are empty or all blank hold no entry. A file with a byte-order mark is
// read as UTF-8 (UTF-16), a name in it that is no valid UTF-8 byte for byte
// as Windows-1252; a name is written back with the bytes it was read with
// until it is changed, so that a table reads back as it was.

#include <QString>

#include <array>

inline constexpr int maxFonts = 20;

// Entries 1 to maxFonts (element 0 is not used): the font number as decimal
// text and the font name. getFontName looks names up in entries 1..numFont.
extern std::array<QString, maxFonts + 1> fontNr;
extern std::array<QString, maxFonts + 1> fontName;
extern int numFont;
extern QString fontTabFile;

// "qelWin.fon" in the program folder (QelProgramDir).
QString defaultFontTabFile();

// Empties all entries, then reads fontTabFile (found whatever the case of
// its name). A missing file leaves the table empty without a message. A
// file that cannot be read, or an entry whose number is not an integer,
// ends the reading with "Fejl ved filen: " + the file name in the error
// window; numFont then stays 0 (the entries before the bad line stay in the
// arrays, where the font-table editor shows them).
void read_font_table();

// Writes entries 1 to maxFonts whose number is not blank, as "number name"
// lines, through a safe save: Windows-1252, or UTF-8 with its byte-order
// mark when the file was read so or a name needs a character Windows-1252
// lacks. A failure leaves the old file as it was and shows "Filen <name>
// kan ikke gemmes: <the system's reason>" in the error window.
void write_font_table();

// For tests: the table empty and fontTabFile empty.
void resetFontTable();
