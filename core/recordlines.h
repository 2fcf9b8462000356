#pragma once
// The survey record lines: station (2), observation (3, 4), orto point (5)
// with its base lines (51, 52), point (6) in fixed columns and in the comma
// form, comment and view lines (8), and texts (10 without height, 12 with).
//
// Readers cut a line into fields with getStr, getInt and getReal
// (core/fieldreaders.h): blanks, TABs and commas separate, a run of them
// counts as one, double quotes group a field that holds separators, and text
// fields come back with a to z upper-cased (the free text of a text or
// comment line is taken raw). A reader never depends on column positions, so
// a fixed-column line, a comma line and a hand-typed line read alike.
//
// Each reader starts with ok true and reads the record type first. A line of
// a type the reader does not handle is not read at all: the out-parameters
// keep their values and ok stays true (getKomLine and getViewLine alone set
// ok false then). Readers never throw and never show a message.
//
// Writers pad each field to its column (fixed form) or trim it and separate
// the fields by commas (comma form). Numbers come from core/formatting.h; an
// undefined number is written as dashes, which read back as undefined. The
// rules that keep data safe:
//  - A point number or code longer than its column is written whole (the
//    line grows); it is never cut, whichever alignment. The same holds for
//    the origin of a point line.
//  - A point number, code or origin that is empty (or all blanks) cannot be
//    written as nothing, because the readers would take the next field in
//    its place: it is written as a run of dashes as wide as its column in
//    the fixed form, and as "-" in the comma form.
//  - A point number, code or origin that holds a blank, TAB, comma or double
//    quote is written in double quotes (core/fieldreaders.h quotedField), so
//    that it reads back as one field, unchanged but for double quotes of
//    its own, which the readers drop. Every other field is written as it
//    stands.
//
// Plane values. The readers and writers of point and text lines work on the
// two plane values in the order a "NW" system writes them (first, second).
// getPunktLine, putPunktLine, putPunktLineCsv and putTekstLine exchange the
// two when axisOrder (core/planecoords.h) is "NE"; getTekstLine does not
// (its caller applies the axis-order table). Nothing is negated here. The
// view-line codec (putViewLine/getViewLine) applies the whole axis-order
// table itself. Orto lines carry a station and an offset, never exchanged.
//
// Settings read on every call: rightJustify and coordDecimals below, and
// axisOrder.

#include "core/fieldreaders.h"  // ByteLine
#include "core/records.h"

#include <QString>

#include <string>

// The settings of the point-line writers, which the settings hand in from
// zupo.par (paramsToGlobals, params/zupopar.h): the decimals of the extras
// of a point line (entry 7), and a yes value (isJa) right-aligns the point
// number and code of a point line (entry 42).
extern int coordDecimals;
extern QString rightJustify;

// The readers of point, text and orto lines and getRecType have twins that
// read the bytes of a file line (ByteLine) and give the text fields
// as bytes, for the point-file reader, which decodes only what it keeps
// (core/fieldreaders.h). They read exactly as the text readers do.

// The record type: the integer that begins the line; -1 when the line does
// not begin with an integer (an empty line included). " 6 ..." gives 6.
int getRecType(const QString &line);
int getRecType(ByteLine line);

// --- Type 6: point or vertex ------------------------------------------------

// Point number and code; x and y (an error in either sets ok false); z;
// origin; extras r1, r2, r3; integers i1, i2, i3; extra r4. Missing trailing
// fields read as undefReal / undefInt (origin: empty) without touching ok.
// A height field that is not a number reads as undefReal too: dashes (an
// undefined height as the writers put it) and anything else ("nan",
// "1e308", "12.5m"); heightUnreadable, when given, tells the second kind.
// For axisOrder "NE" x and y are exchanged after reading.
void getPunktLine(const QString &line, QString &pktnr, QString &kode, double &x, double &y, double &z,
                  QString &oprind, double &r1, double &r2, double &r3, int &i1, int &i2, int &i3, double &r4,
                  bool &ok, bool *heightUnreadable = nullptr);
void getPunktLine(ByteLine line, std::string &pktnr, std::string &kode, double &x, double &y, double &z,
                  std::string &oprind, double &r1, double &r2, double &r3, int &i1, int &i2, int &i3, double &r4,
                  bool &ok, bool *heightUnreadable = nullptr);

// Fixed columns: " 6 ", point number (12), " ", code (10), " ", fmtXY(first),
// "  ", fmtXY(second), "  ", fmtZ(z), " ", origin (10, dashes when empty),
// then " " and fmtReal(r, 10, coordDecimals) for r1, r2, r3. The long form
// adds " " and fmtInt(i, 10) for i1, i2, i3 and " " and r4; it is written
// unless r4 is undefined and all three integers are undefInt (0 is defined).
// Short form 111 characters, long form 155, when no field overflows.
QString putPunktLine(const QString &pktnr, const QString &kode, double x, double y, double z,
                     const QString &oprind, double r1, double r2, double r3, int i1, int i2, int i3, double r4);

// Comma form: "6," and the fields, each trimmed, separated by ",". The
// variant chooses the fields after point number, code, first and second:
//   "2D"    nothing more
//   "3D"    height
//   "OPR"   height, origin
//   "RVAL"  height, origin, r1, r2, r3
//   "FULDT" (and any other name) height, origin, r1, r2, r3, i1, i2, i3, r4
// First and second are fmtXY, the height fmtZ (undefined: twelve dashes),
// the origin "-" when empty, extras fmtRealCompact(r, 10, coordDecimals),
// integers fmtIntCompact ("-" when undefined). The variant name is compared
// without regard to case.
QString putPunktLineCsv(const QString &pktnr, const QString &kode, double x, double y, double z,
                        const QString &oprind, double r1, double r2, double r3, int i1, int i2, int i3,
                        double r4, const QString &variant);

// --- Types 3 and 4: observation ---------------------------------------------

// Point number, code and six reals in line order (two angles, a height, a
// distance and two further values); an error in any of the six (a missing
// field or one that is not a number, dashes included) sets ok false.
void getPoObsLine(const QString &line, QString &pktnr, QString &kode, double &v1, double &v2, double &v3,
                  double &v4, double &v5, double &v6, bool &ok);

// " 4 ", point number (12, left), " ", code (10, left), " ", fmtReal8(angle 1),
// "  ", fmtReal8(angle 2), " ", fmtReal6(height), " ", fmtReal9(distance),
// " ", fmtReal(v5, 6, 3), " ", fmtReal(v6, 6, 3). Always type 4.
QString putPoObsLine(const QString &pktnr, const QString &kode, double angle1, double angle2, double height,
                     double distance, double v5, double v6);

// --- Type 2: station ----------------------------------------------------------

// Point number (a missing one sets ok false), code, value (undefReal when
// missing or not a number; ok untouched). The integers are not read.
void getStaLine(const QString &line, QString &pktnr, QString &kode, double &value, bool &ok);
// The same, and the four integers after the value (undefInt when missing or
// not a number; ok untouched), so that an editor keeps them.
void getStaLine(const QString &line, QString &pktnr, QString &kode, double &value, int &i1, int &i2, int &i3,
                int &i4, bool &ok);

// " 2 ", point number (12, left), " ", code (10, left), " ", fmtReal6(value),
// then " " and each integer as plain decimal text (undefInt gives "-999").
QString putStaLine(const QString &pktnr, const QString &kode, double value, int i1, int i2, int i3, int i4);

// --- Type 8: comment, header and view lines --------------------------------------

// Type 8: text := the rest of the line after the type field, blanks removed
// at both ends (raw case). Any other type: ok false, text unchanged.
void getKomLine(const QString &line, QString &text, bool &ok);

// The view number 1 to 4 of a view line: a type-8 line that contains "V"
// followed by that digit and "==>" anywhere (the lowest such digit); 0 for
// any other line.
int viewLineNr(const QString &line);

// " 8 V", the view number, "==> ", then four fmtXY values separated by
// single blanks, in the order given (first and second value of the lower
// corner, then of the upper corner).
QString putViewLine(int viewNr, double v1, double v2, double v3, double v4);
// The same for a view window, its corners converted to file order by the
// axis-order table: "NW" ymin, xmin, ymax, xmax; "EN" -xmin, ymin, -xmax,
// ymax; "NE" ymin, -xmin, ymax, -xmax. The rotation is not written.
QString putViewLine(int viewNr, const view_type &view);
// A view line: nr := its view number and the four values, read from the
// ninth character on (index 8), converted back into view's corners by the
// same table; view.rot is not touched. ok false (view unchanged) when the
// line is no view line (nr 0) or one of the four values cannot be read.
void getViewLine(const QString &line, int &nr, view_type &view, bool &ok);

// --- Types 10 and 12: texts -----------------------------------------------------

// Code; x and y (an error in either sets ok false); z: undefReal for type 10,
// read for type 12 (error sets ok false); rotation (error sets ok false);
// size (error sets ok false; 0 or less, or unreadable, becomes 100);
// justification (error sets ok false); the text is the rest of the line from
// the second character after the justification field: exactly one separator
// is skipped and further leading blanks belong to the text. No exchange of
// x and y.
void getTekstLine(const QString &line, QString &kode, double &x, double &y, double &z, double &rot, int &size,
                  int &just, QString &text, bool &ok);
void getTekstLine(ByteLine line, std::string &kode, double &x, double &y, double &z, double &rot,
                  int &size, int &just, std::string &text, bool &ok);

// "10 " when z is undefined, else "12 "; code (10, left), " ", fmtXY(first),
// " ", fmtXY(second), for type 12 " " and fmtZ(z), then " ",
// fmtReal(rot, 3, 0), " ", fmtReal(size, 5, 0), "  ", the justification as
// plain decimal text, " " and the text unchanged. x and y are exchanged for
// axisOrder "NE".
QString putTekstLine(const QString &kode, double x, double y, double z, double rot, double size, int just,
                     const QString &text);

// --- Types 5, 51 and 52: orto points ----------------------------------------------

// Type 5: point number, code, station and offset (an error in either sets
// ok false). The values are stored as read under every axis order.
void getOrtoLine(const QString &line, QString &pktnr, QString &kode, double &station, double &offset,
                 bool &ok);
void getOrtoLine(ByteLine line, std::string &pktnr, std::string &kode, double &station, double &offset,
                 bool &ok);
// " 5 ", point number (12, left), " ", code (10, left), " ", fmtXY(station),
// "  ", fmtXY(offset). No height, no extras, never right-aligned.
QString putOrtoLine(const QString &pktnr, const QString &kode, double station, double offset);

// Types 51 and 52: pnr := the base point number that follows the type
// (empty when there is none).
void getBaseLine(const QString &line, QString &pnr, bool &ok);
void getBaseLine(ByteLine line, std::string &pnr, bool &ok);
// "51 " or "52 " (baseNr 1 or 2) followed by the point number (12, left).
QString putBaseLine(int baseNr, const QString &pnr);
