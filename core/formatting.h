#pragma once
// Number, coordinate, date and angle formatting.
//
// Every formatter gives fixed-point text right-aligned in a fixed width, with
// "." as the decimal separator whatever the locale and no thousands
// separators; a number that needs more room is written whole. An undefined
// value (isUndef, undefInt) is a row of dashes as wide as the field, or a
// single "-" in the compact forms. A result that rounds to zero carries no
// "-" ("0.000", not "-0.000").
//
// The decimals of the fixed formatters are fixedDecimals, which the
// settings hand in from zupo.par entries whenever they are read or changed
// (paramsToGlobals, params/zupopar.h, through zupoDecimals):
//
//   formatter          width  decimals from entry (default)
//   fmtXY              12     49 (3); 169 (5) when systemName is "GEO"
//   fmtCoord           12     169 (5)
//   fmtZ, fmtZ0        12     124 (3)
//   fmtReal8            8     47 (4)
//   fmtReal6            6     46 (2)
//   fmtReal9            9     48 (3)

#include <QDate>
#include <QString>
#include <QTime>

inline constexpr int maxDecimals = 15;
// Widths are clamped to -maxFieldWidth to maxFieldWidth.
inline constexpr int maxFieldWidth = 255;

// The decimals of the fixed formatters (see above), read on every call;
// they start at the entries' defaults.
struct FixedDecimals {
    int xy = 3;     // fmtXY
    int coord = 5;  // fmtCoord
    int z = 3;      // fmtZ, fmtZ0
    int real8 = 4;  // fmtReal8
    int real6 = 2;  // fmtReal6
    int real9 = 3;  // fmtReal9
};
extern FixedDecimals fixedDecimals;

QString fmtXY(double x);
QString fmtCoord(double x);
QString fmtZ(double z);
QString fmtZ0(double z);   // undefined gives "0.0" (not padded)
QString fmtReal8(double x);
QString fmtReal6(double x);
QString fmtReal9(double x);

// The given width and decimals; a negative width aligns left in -width.
// Undefined gives width dashes (empty for a width of 0 or less).
QString fmtReal(double x, int width, int decimals);
// fmtReal appended to out, for writers that build a whole line at once.
void appendFixedField(QString &out, double x, int width, int decimals);
// The decimals of fmtXY and fmtZ as they are now.
int xyDecimals();
int zDecimals();
// fixedDecimals at their defaults. For tests.
void resetFixedDecimals();
// n right-aligned in the width; undefInt gives width dashes.
QString fmtInt(int n, int width);

// The short form of comma-separated point lines: the formatted number
// without blanks, or the integer text when x lies within 10^-decimals of
// its nearest integer (halves to even): 12.0004 with 3 decimals gives "12".
// Undefined gives "-".
QString fmtRealCompact(double x, int width, int decimals);
// The decimal text of n; undefInt gives "-". width is not used.
QString fmtIntCompact(int n, int width);

// "2025.03.07": year, month and day.
QString dateStr();
QString dateStr(const QDate &date);
// " 9:05", "14:30": hour (a leading blank below 10) and minute.
QString timeStr();
QString timeStr(const QTime &time);

// Decimal degrees to degrees, minutes and seconds: d := trunc(x + 1e-6),
// m := trunc((x - d) * 60 + 1e-6), s := ((x - d) * 60 - m) * 60. Parts are
// truncated toward zero, so a negative x gives negative (or zero) parts.
void degToDMS(double x, double &d, double &m, double &s);
