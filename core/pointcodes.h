#pragma once
// Point codes, code systems, axis order and point filters.
//
// A point code (pkode) holds an object code followed by one or two geometry
// digits; how they are joined depends on the code system kodeSystem (zupo.par
// entry 70) and, in systems 1 and 2, the fixed object-code length kodeLength
// (zupo.par entry 11):
//
//   system  object code                          geometry digits
//   1       text before the first "."; without   after "." one digit; without
//           "." the first kodeLength characters  "." the two characters after
//                                                the object code
//   2       always the first kodeLength chars    as system 1
//   3       text before the first "."; without   the characters after "."
//           "." the whole code                   (one or two)
//   4       as system 3                          always two digits after ".";
//                                                "99" closed end (gkod 8),
//                                                "98" open end (gkod 9)
//
// Positions are 0-based. axisOrder itself lives in core/planecoords.h.

#include <QString>
#include <QStringList>

// Working settings copied from zupo.par entries 70 and 11; the
// defaults are those of the entries ("3" and "3") until the file sets them.
extern int kodeSystem;
extern int kodeLength;

// Geometry digits of a point code, as one-character texts: gkod "0" to "9",
// gkod2 a second digit ("0" means none; not checked in systems 1 to 3).
void splitGkod(const QString &kode, QString &gkod, QString &gkod2);

// The object code. For a code system outside 1 to 4 getKode leaves base
// unchanged and baseKode gives an empty text.
void getKode(const QString &kode, QString &base);
QString baseKode(const QString &kode);

// The point code made of an object code (trimmed of blanks) and geometry
// digits. For a code system outside 1 to 4 result is left unchanged.
void makeKode(QString &result, const QString &base, const QString &gkod, const QString &gkod2);

// "NE", "EN" or "NW" for a coordinate-system name (exact, case-sensitive).
QString getAxisOrder(const QString &name);

// Point filter. Range i is (From[i], To[i]); a single value is stored as the
// same text in both. The lists grow as needed; the counts are kept beside them and are what the routines read: a
// loader resets the filter by setting both counts to 0 (or clearFilter()).
extern QStringList pnrFilterFrom;
extern QStringList pnrFilterTo;
extern int numPnrFilter;
extern QStringList kodeFilterFrom;
extern QStringList kodeFilterTo;
extern int numKodeFilter;

// Empties both lists and sets both counts to 0.
void clearFilter();

// The code system, code length and point filter at their start values
// (tests call it between cases).
void resetPointCodes();

// One line of a filter file: type 47 adds a point-number range, 48 a code
// range ("from>to" or a single value), every other type is ignored, as is a
// text of white space alone or a ">" with nothing on either side.
void addFilterLine(int type, const QString &text);

// Whether t lies in the range (from, to): numbers and codes order by length
// first (without trailing blanks), then by character code within one length.
bool inFilterRange(const QString &t, const QString &from, const QString &to);

// result 0 when the point passes the filter, -1 when it is filtered out.
// Point-number ranges apply only when usePnr is 1; code ranges always apply
// to the object code of kode, and an empty object code never fails.
void filterPkt(const QString &pktnr, const QString &kode, int usePnr, int &result);
