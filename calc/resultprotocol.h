#pragma once
// The result protocol ("Resultat fil"): the running record of the
// calculations of a session. Construction, measuring and transformation
// commands write their input and results into one list of text lines while
// the protocol is open and active; the user views and edits it
// (windows/resultviewer.h) and saves it as a text file ("<task>.RES"). It is
// closed when the program starts. Nothing reads a saved protocol back.
//
//   state    resultOpen  resultActive  reached by
//   closed   false       false         start; result_close
//   writing  true        true          result_open; "&Aktiv" while paused
//   paused   true        false         "&Aktiv" while writing
//
// Writing while closed or paused does nothing, so commands call the writers
// without looking at the state first.
//
// Every stored line is 7 blanks followed by the text without its trailing
// blanks. The settings come from zupo.par (params/zupopar.h) at the moment
// they are used: entry 1 the angle unit, 2 the coordinate system, 7 the
// decimals of plane coordinates, 10 the page length, 35 the print header,
// 123 the decimals of heights, 153 the extension of result files; an empty
// entry counts as its default.
//
// Paging: entry 35 "JA" (also "J" or "1") repeats the page header on every
// page; "S1" (header on the first page only) and "NEJ" keep the header of
// the first page only. With headers on every page, a new page begins before
// a line when the lines counted on the page exceed the page length: the
// first page holds page-length lines, each later one page-length + 1, three
// of them its header. No form feed is written.
//
// Page header (positions before the indent, 1-based):
//   ------------------------------------------------------------   (60 "-")
//   Qel Grafisk Editor, version: 2025.06.01      ...   Side:   1   ("Side:" at 52, the number in 3)
//   ------------------------------------------------------------
//
// The heading block of result_open comes from the project's zupo.adm at the
// moment it opens: its five free text lines, the journal number (line 7)
// and the initials (line 8).
//
// GUI thread only; a background task hands its lines to the GUI thread.

#include <QString>
#include <QStringList>

#include <array>

// The protocol's lines, as stored (indented, without trailing blanks).
// Empty while the protocol is closed.
extern QStringList resultList;
// The protocol exists (it holds a list).
extern bool resultOpen;
// Lines are being written.
extern bool resultActive;
// Lines counted on the current page, and the number of that page (from 1).
extern int resultLineCount;
extern int resultPageNo;

// The heading of the protocol's first lines: five heading lines, the
// initials and the journal number.
struct ResultHeading {
    std::array<QString, 5> lines;
    QString initials;
    QString journalNr;
};
extern ResultHeading resultHeading;

inline constexpr int resultIndent = 7;
inline constexpr int resultSeparatorWidth = 60;
// 1-based position of "Side:" in the page header's second line.
inline constexpr int resultPageNoColumn = 52;
inline const QString resultVersionText = QStringLiteral("Qel Grafisk Editor, version: 2025.06.01");

// Starts a new protocol: an empty list, page 1, open and active, then the
// page header and the protocol header (heading, date, time, initials,
// journal number, data file, angle unit, coordinate system).
void result_open();

// Asks for the file (the save dialog of result files, "Resultat fil",
// preset to the task name + "." + the result extension) and writes the
// lines to it, replacing a file that is there. Saved or cancelled, the
// protocol is then closed and its lines are gone. A file that cannot be
// written is reported, the old file stays as it was, and the protocol stays
// open with its lines and counters so that saving can be tried again.
// Does nothing while the protocol is closed.
void result_close();

// Writes the lines to file through an atomic save; false with error set to
// the message to show when the file could not be written.
[[nodiscard]] bool result_save(const QString &file, QString &error);

// Appends one line (with paging) while the protocol is open and active;
// newPage starts a new page first when headers are on every page.
void result_write(const QString &line, bool newPage = false);

// An optional title line, then a point line:
//   "# " + point number (padded or cut to 12) + " " + first + second
//   (12 wide each, coordinate decimals) + height (12 wide, height decimals)
// The height is left out when it is undefined. Callers pass a point's yp as
// first, xp as second and zp as height; with the axis order "NE" second is
// printed negated. A number wider than its field is written whole.
void result_point(const QString &title, const QString &pointNr, double first, double second, double height);

// The block that opens a function's lines: " ", " ", "Funktion: " + name, " ".
void result_function(const QString &name);

// A line of 60 "-".
void result_separator();

// The heading that the area commands put above their lines: while the
// protocol is open and active, asks "Overskrift til Resultat fil" in the
// input window (default " ") and on OK writes a line " " and the answer.
void result_ask_heading();

// The protocol closed and every counter and heading back at the start.
// For tests.
void resetResultProtocol();
