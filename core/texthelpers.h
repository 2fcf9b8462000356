#pragma once
// Small text and value helpers used by every reader and writer. "Blank" means
// U+0020 only: the trims never remove TABs. Positions are 0-based.

#include <QString>
#include <QStringList>

#include <optional>

QString trimLeft(const QString &s);
QString trimRight(const QString &s);
QString trimBlanks(const QString &s);

// Danish case: a-z and æøå change, every other character stays.
QString upperDK(const QString &s);
QString lowerDK(const QString &s);

// "JA", "J", "1" and "NEJ", "N", "0" after trimming blanks, case-sensitive;
// a text can be neither.
bool isJa(const QString &s);
bool isNej(const QString &s);
QString jaNejStr(bool flag);

// Pads with blanks to the width; alignLeft cuts a longer text, alignRight
// returns it whole.
QString alignLeft(const QString &s, int width);
QString alignRight(const QString &s, int width);

// first: index of the first non-blank character, searched no further than
// the last index (an all-blank text gives size - 1); last: index of the last
// non-blank character, searched no lower than 0 (an all-blank text gives 0).
// An empty text gives first 0 and last -1. For a text that is not all blank,
// last + 1 is its length without trailing blanks.
void nonBlankSpan(const QString &s, int &first, int &last);

int countChar(const QString &s, QChar ch);

// Cuts at every occurrence of sep (which may be longer than one character),
// keeping empty pieces; no separator, an empty text or an empty sep gives the
// whole text as the one piece. The second form appends to a list.
QStringList splitStr(const QString &text, const QString &sep);
void splitStr(const QString &text, const QString &sep, QStringList &list);

bool hasDanishChars(const QString &s);
// Repairs Danish letters of UTF-8 text that was read as Windows-1252.
QString fixUtf8Danish(const QString &s);

void swapReal(double &a, double &b);
void swapInt(int &a, int &b);
void swapStr(QString &a, QString &b);

bool isUndef(double x);   // within 1e-6 of undefReal
bool isUndefInt(int n);
bool isZero(double x);    // |x| < 1e-6

// The number of a text from outside (a file, the clipboard, a service's
// answer, a cell or field read as it is): one number as Qt reads it (blanks
// around it, a decimal point, an exponent), when it is a finite one. "nan",
// "inf", "infinity" and a number too large for a double are none, as any
// other text that is not a number.
std::optional<double> finiteNumber(const QString &text);
