#pragma once
// The four field readers that cut every text line of the system into fields:
// record lines, parameter files, code tables, symbol files, tile lists,
// service lists and typed answers.
//
// Each call delivers one field. pos (0-based) is in and out: on entry where
// the search for the field starts, on return the index of the separator that
// ended the field, or the line length when the line ended it; pass it on
// unchanged to read the next field. err on return: 0 a field was delivered,
// 1 the field is not a valid number (numeric readers), -1 no field before the
// end of the line (pos is then left as it was, except getStr/getStrSemi on a
// non-empty line, which set it to the line length). The readers never throw
// and never read outside the line.
//
// getStr, getInt and getReal separate fields by any run of TAB, blank and
// comma. getStrSemi separates by runs of ';' only.

#include <QString>

#include <string>
#include <string_view>

// Asks getStr and getStrSemi to keep the case of the field; set before each call.
inline constexpr int keepCase = 99;

// Next field as text; a to z are upper-cased unless err was keepCase on entry.
// A double quote switches quoting on and off and is dropped wherever it
// stands; separators inside quotes belong to the field.
void getStr(const QString &line, QString &dest, int &pos, int &err);
// Next ';'-separated field; blanks belong to the field, quotes are ordinary.
void getStrSemi(const QString &line, QString &dest, int &pos, int &err);
// Next field as a signed integer; -999 (undefInt) when bad or missing.
void getInt(const QString &line, int &value, int &pos, int &err);
// Next field as a real, read digit by digit; every value is 1e-13 larger in
// magnitude than its text (a whole part of 2^53 or more is correctly rounded,
// and one too large for a double is bad). undefReal when bad or missing; no
// exponents and no decimal comma.
void getReal(const QString &line, double &value, int &pos, int &err);

// The bytes of one line of a file, for readers of large files that decode
// only what they keep. Separators, quotes, signs and digits are single bytes
// in Windows-1252 and UTF-8 alike, so a byte line reads as its decoded text
// would.
struct ByteLine {
    explicit ByteLine(std::string_view lineBytes) : bytes(lineBytes) {}
    std::string_view bytes;
};

// A text field written so that getStr reads it back as one field, appended
// to line: as it stands, or in double quotes when it is empty or holds a
// blank, TAB, comma or double quote. getStr drops every double quote, so a
// field's own quotes do not come back (they are written doubled, which
// reads as nothing); its other characters do.
void appendQuotedField(QString &line, const QString &text);
QString quotedField(const QString &text);

// The same readers on a byte line; dest receives the bytes of the field.
void getStr(ByteLine line, std::string &dest, int &pos, int &err);
void getInt(ByteLine line, int &value, int &pos, int &err);
void getReal(ByteLine line, double &value, int &pos, int &err);
