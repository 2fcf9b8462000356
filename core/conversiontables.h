#pragma once
// The code-conversion table (pairs of an old and a new object code, for the
// command that converts codes) and the info-conversion table (pairs of an
// object code and an info text, for the command that attaches the text as a
// type-90 info line to every point of that code).
//
// File formats (Windows-1252), one pair per line, at most maxConversions
// pairs; later lines are read and ignored, and lines that are empty or all
// blank hold no pair:
//   code conversion  two fields, separated by blanks, TABs or commas (getStr):
//                    the old code and the new code, both upper-cased (a to z);
//                    a missing second field gives an empty new code
//   info conversion  the code (first field, by getStr, upper-cased), then the
//                    info text: the rest of the line after the code, without
//                    blanks and TABs at both ends
//
// A missing file gives an empty table without a message. A file that cannot
// be read shows "Fejl ved filen: " + the file name in the error window and
// leaves the count at 0.

#include <QString>

#include <array>

inline constexpr int maxConversions = 256;

// Pairs 1 to maxConversions (element 0 is not used).
extern std::array<QString, maxConversions + 1> kodeConvFrom;
extern std::array<QString, maxConversions + 1> kodeConvTo;
extern int numKodeConv;
extern std::array<QString, maxConversions + 1> infoConvFrom;
extern std::array<QString, maxConversions + 1> infoConvTo;
extern int numInfoConv;

// Empty their table, then read the file (found whatever the case of its name).
void read_kode_conv_table(const QString &file);
void read_info_conv_table(const QString &file);

// For tests: both tables empty.
void resetConversionTables();
