/*
 * Checks the functions that turn point, observation, station, comment and text records into lines
 * and back. Each line opens with a record type number, and the writers give fixed columns or, for
 * points, also a comma form. Many tests run a table of cases through one writer or reader and
 * compare the whole line or the fields; others write, read and write again. Axis order,
 * justification and decimals are globals that shape the lines, so a test sets them before the
 * call. The readers answer through reference arguments, often filled beforehand with values that
 * would give away a field left untouched or wrongly changed.
 */
#include "core/recordlines.h"

#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <limits>

// Readable QString values in failure messages.

namespace {

constexpr double U = undefReal;
constexpr int UI = undefInt;

// Every case starts from the defaults: system "LOK" (axis order "NW"), no
// right-justification, 3 decimals everywhere.
class RecordLines : public qeltest::BaseLayerTest {};

// A real read back from a line: the readers add 1e-13 to each value.
void expectReal(double actual, double expected, const char *what)
{
    // An undefined value is asked for through isUndef, not by distance, so a wrongly read number
    // cannot pass for it. For the rest, 1e-9 leaves room for the added 1e-13 and is far below one
    // step of the third decimal.
    if (isUndef(expected))
        EXPECT_TRUE(isUndef(actual)) << what << " = " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-9) << what;
}

// All the fields of a point line.
struct Punkt {
    QString pktnr, kode;
    // Fields left out of a braced initialiser keep these defaults, and the initialiser is
    // positional: Punkt{"17", "4100", 1.0, 2.0} has no height, an empty origin and undefined
    // extras. Moving a member would shift the values in the tables below.
    double x = U, y = U, z = U;
    QString oprind;
    double r1 = U, r2 = U, r3 = U;
    int i1 = UI, i2 = UI, i3 = UI;
    double r4 = U;
};

QString put(const Punkt &p)
{
    return putPunktLine(p.pktnr, p.kode, p.x, p.y, p.z, p.oprind, p.r1, p.r2, p.r3, p.i1, p.i2, p.i3, p.r4);
}

QString putCsv(const Punkt &p, const QString &variant)
{
    return putPunktLineCsv(p.pktnr, p.kode, p.x, p.y, p.z, p.oprind, p.r1, p.r2, p.r3, p.i1, p.i2, p.i3, p.r4,
                           variant);
}

Punkt get(const QString &line, bool &ok)
{
    Punkt p;
    getPunktLine(line, p.pktnr, p.kode, p.x, p.y, p.z, p.oprind, p.r1, p.r2, p.r3, p.i1, p.i2, p.i3, p.r4, ok);
    return p;
}

void expectPunkt(const Punkt &actual, const Punkt &expected)
{
    EXPECT_EQ(actual.pktnr, expected.pktnr);
    EXPECT_EQ(actual.kode, expected.kode);
    expectReal(actual.x, expected.x, "x");
    expectReal(actual.y, expected.y, "y");
    expectReal(actual.z, expected.z, "z");
    EXPECT_EQ(actual.oprind, expected.oprind);
    expectReal(actual.r1, expected.r1, "r1");
    expectReal(actual.r2, expected.r2, "r2");
    expectReal(actual.r3, expected.r3, "r3");
    EXPECT_EQ(actual.i1, expected.i1);
    EXPECT_EQ(actual.i2, expected.i2);
    EXPECT_EQ(actual.i3, expected.i3);
    expectReal(actual.r4, expected.r4, "r4");
}

// No value after r3 is defined, which gives the short line; full has all of them, with i1 = 0 to
// show that zero counts as a value.
const Punkt gps{"17", "4100", 6100000.123, 550.5, 12.5, "GPS"};
const Punkt full{"17", "4100", 6100000.123, 550.5, 12.5, "GPS", 1.5, -2.25, 100.0, 0, 12, 3, 7.125};

// --- record type ---------------------------------------------------------------------

TEST_F(RecordLines, GetRecType)
{
    // Blanks and TABs may come before the number, and a blank, TAB or comma ends it, but the first
    // field must be a number and nothing else: "6A 17" and "x6" give -1, the same answer as an
    // empty line.
    const struct {
        const char *line;
        int type;
    } cases[] = {
        {" 6 17 4100 1 2", 6}, {"6,17,4100,1,2", 6}, {"\t6\t17", 6}, {"10 TXT 1 2 0 100 0 Hej", 10},
        {"12 TXT", 12},        {" 8 1==> Qel", 8},   {"51 A", 51},   {" 2", 2},
        {"", -1},              {"   ", -1},          {"Punkt 6", -1}, {"6A 17", -1},
        {"x6", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(getRecType(QString::fromUtf8(c.line)), c.type);
    }
}

// --- type 6, fixed columns ------------------------------------------------------------------

TEST_F(RecordLines, PutPunktLineFixedColumns)
{
    const Punkt longNumber{"ABCDEFGHIJKLMN", "4100", 1000.0, 2000.0, U, ""};
    const struct {
        const char *name;
        Punkt p;
        // Both "JA" and " J" switch right-justification on, so a leading blank does not count. It
        // moves only the number and the code; the origin stays left-aligned.
        const char *rightJustify;
        // Governs the extra values only: with 2 decimals r1 = 1.5 is written 1.50, while the
        // coordinates keep three, as in 1000.000.
        int coordDecimals;
        const char *line;
    } cases[] = {
        {"short form", gps, "NEJ", 3,
         " 6 17           4100        6100000.123       550.500        12.500 GPS        ---------- ---------- ----------"},
        {"long form", full, "NEJ", 3,
         " 6 17           4100        6100000.123       550.500        12.500 GPS             1.500     -2.250    "
         "100.000          0         12          3      7.125"},
        {"integers 0 are defined: long form",
         Punkt{"17", "4100", 6100000.123, 550.5, 12.5, "GPS", U, U, U, 0, 0, 0, U}, "NEJ", 3,
         " 6 17           4100        6100000.123       550.500        12.500 GPS        ---------- ---------- "
         "----------          0          0          0 ----------"},
        {"right-justified", gps, "JA", 3,
         " 6           17       4100  6100000.123       550.500        12.500 GPS        ---------- ---------- ----------"},
        {"right-justified by J", gps, " J", 3,
         " 6           17       4100  6100000.123       550.500        12.500 GPS        ---------- ---------- ----------"},
        // A point number longer than its column is written whole, however aligned.
        {"14-character number, left", longNumber, "NEJ", 3,
         " 6 ABCDEFGHIJKLMN 4100           1000.000      2000.000  ------------ ---------- ---------- ---------- ----------"},
        {"14-character number, right", longNumber, "JA", 3,
         " 6 ABCDEFGHIJKLMN       4100     1000.000      2000.000  ------------ ---------- ---------- ---------- ----------"},
        {"long code stays whole", Punkt{"1", "ABCDEFGHIJKL", 1.0, 2.0, U, "X"}, "NEJ", 3,
         " 6 1            ABCDEFGHIJKL        1.000         2.000  ------------ X          ---------- ---------- ----------"},
        {"empty fields become dashes", Punkt{"", "", 1000.0, 2000.0, U, "   "}, "NEJ", 3,
         " 6 ------------ ----------     1000.000      2000.000  ------------ ---------- ---------- ---------- ----------"},
        {"extras with coordDecimals", Punkt{"17", "4100", 1000.0, 2000.0, 5.0, "GPS", 1.5}, "NEJ", 2,
         " 6 17           4100           1000.000      2000.000         5.000 GPS              1.50 ---------- ----------"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rightJustify = QString::fromLatin1(c.rightJustify);
        coordDecimals = c.coordDecimals;
        EXPECT_EQ(put(c.p), QString::fromLatin1(c.line));
    }
}

TEST_F(RecordLines, ShortAndLongLineLengths)
{
    // Type, number, code, position, height and origin take 78 characters, and each extra value 11,
    // a blank and ten more. Three extras give 78 + 33 = 111, all seven 78 + 77 = 155.
    EXPECT_EQ(put(gps).size(), 111);
    EXPECT_EQ(put(full).size(), 155);
    Punkt onlyR4 = gps;
    // One defined value among i1, i2, i3 and r4 is enough for the long line, and 0.0 is a defined
    // value. r1 to r3 are in both forms and do not decide it.
    onlyR4.r4 = 0.0;
    EXPECT_EQ(put(onlyR4).size(), 155);
    Punkt oneInt = gps;
    oneInt.i2 = 5;
    EXPECT_EQ(put(oneInt).size(), 155);
}

// --- type 6, comma form -------------------------------------------------------------------

TEST_F(RecordLines, PutPunktLineCsvVariants)
{
    const Punkt plain{"17", "4100", 1000.0, 2000.0, 12.5, "GPS", 1.5, -2.25, 100.0, 0, 12, 3, 7.125};
    // The blanks around number and code are trimmed away in the comma form. An undefined height
    // stays a run of 12 dashes there, while other empty or undefined fields shrink to one dash.
    const Punkt empty{" 17 ", "4100 ", 1000.0, 2000.0, U, ""};
    const struct {
        const char *name;
        Punkt p;
        // Each name cuts the line at a further field: 2D after y, 3D after the height, OPR after
        // the origin, RVAL after r3. Case does not matter, and a name that is not known writes
        // everything, as FULDT does.
        const char *variant;
        const char *line;
    } cases[] = {
        {"2D", plain, "2D", "6,17,4100,1000.000,2000.000"},
        {"3D", plain, "3D", "6,17,4100,1000.000,2000.000,12.500"},
        {"OPR", plain, "OPR", "6,17,4100,1000.000,2000.000,12.500,GPS"},
        {"RVAL", plain, "RVAL", "6,17,4100,1000.000,2000.000,12.500,GPS,1.500,-2.250,100"},
        {"FULDT", plain, "FULDT", "6,17,4100,1000.000,2000.000,12.500,GPS,1.500,-2.250,100,0,12,3,7.125"},
        {"any other name is FULDT", plain, "Alle",
         "6,17,4100,1000.000,2000.000,12.500,GPS,1.500,-2.250,100,0,12,3,7.125"},
        {"lower-case name", plain, "2d", "6,17,4100,1000.000,2000.000"},
        {"undefined height stays dashes", empty, "3D", "6,17,4100,1000.000,2000.000,------------"},
        {"empty origin and undefined values", empty, "FULDT",
         "6,17,4100,1000.000,2000.000,------------,-,-,-,-,-,-,-,-"},
        {"empty number and code", Punkt{"", " ", 1.0, 2.0, U, ""}, "2D", "6,-,-,1.000,2.000"},
        {"long number whole", Punkt{"ABCDEFGHIJKLMN", "4100", 1.0, 2.0, U, ""}, "2D", "6,ABCDEFGHIJKLMN,4100,1.000,2.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(putCsv(c.p, QString::fromLatin1(c.variant)), QString::fromLatin1(c.line));
    }
}

// --- type 6, reading ------------------------------------------------------------------------

TEST_F(RecordLines, GetPunktLine)
{
    const struct {
        const char *name;
        const char *line;
        // The reader turns number, code and origin into upper case ("p17" becomes "P17") and drops
        // the quotes around a field. A field of dashes is undefined for a number but stays as it
        // is for a text.
        Punkt p;
        // Hangs on x and y in these cases: a line with no height or with dashes in the extras is
        // still good, but dashes, a word or nothing in place of x or y make it false. The other
        // fields are read all the same, so "abc 2" gives an undefined x and y = 2.0.
        bool ok;
    } cases[] = {
        {"short fixed line",
         " 6 17           4100        6100000.123       550.500        12.500 GPS        ---------- ---------- ----------",
         Punkt{"17", "4100", 6100000.123, 550.5, 12.5, "GPS"}, true},
        {"long fixed line",
         " 6 17           4100        6100000.123       550.500        12.500 GPS             1.500     -2.250    "
         "100.000          0         12          3      7.125",
         full, true},
        {"comma form", "6,17,4100,6100000.123,550.500,12.500,GPS,1.5,-2.250,100,0,12,3,7.125", full, true},
        {"TABs, lower case, missing trailing fields", "6\tp17\tk4100\t10.5\t20.25",
         Punkt{"P17", "K4100", 10.5, 20.25, U, ""}, true},
        {"quoted fields keep their separators", "6 \"a 17\" \"41,00\" 1 2 3 \"by hand\"",
         Punkt{"A 17", "41,00", 1.0, 2.0, 3.0, "BY HAND"}, true},
        {"dashes are undefined numbers, a text of dashes stays",
         " 6 17 4100 1 2 ------------ ---------- ---------- - ---------- ---------- ---------- ---------- ----------",
         Punkt{"17", "4100", 1.0, 2.0, U, "----------"}, true},
        {"comma form with dashes", "6,17,4100,1.000,2.000,------------,-,-,-,-,-,-,-,-",
         Punkt{"17", "4100", 1.0, 2.0, U, "-"}, true},
        {"x is not a number", " 6 17 4100 abc 2", Punkt{"17", "4100", U, 2.0, U, ""}, false},
        {"y is missing", " 6 17 4100 1", Punkt{"17", "4100", 1.0, U, U, ""}, false},
        {"x of dashes", " 6 17 4100 ------------ 2", Punkt{"17", "4100", U, 2.0, U, ""}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a reader that never sets it fails the
        // case.
        bool ok = !c.ok;
        const Punkt p = get(QString::fromUtf8(c.line), ok);
        EXPECT_EQ(ok, c.ok);
        expectPunkt(p, c.p);
    }
}

TEST_F(RecordLines, GetPunktLineLeavesOtherTypesUnread)
{
    // A line of another type, or of none, is not an error for this reader: ok comes back true and
    // the thirteen field arguments keep what they held. A caller has to look at the record type to
    // know whether a point was read.
    for (const char *line : {" 5 17 4100 1 2", "", "Punkt 17", "10 TXT 1 2 0 100 0 Hej"}) {
        SCOPED_TRACE(line);
        Punkt p{"keep", "keep", 7.0, 8.0, 9.0, "keep", 1.0, 2.0, 3.0, 4, 5, 6, 10.0};
        bool ok = false;
        getPunktLine(QString::fromLatin1(line), p.pktnr, p.kode, p.x, p.y, p.z, p.oprind, p.r1, p.r2, p.r3, p.i1,
                     p.i2, p.i3, p.r4, ok);
        EXPECT_TRUE(ok);
        expectPunkt(p, Punkt{"keep", "keep", 7.0, 8.0, 9.0, "keep", 1.0, 2.0, 3.0, 4, 5, 6, 10.0});
    }
}

TEST_F(RecordLines, AxisOrderExchange)
{
    // The writers get the values in "NW" order (the point-file writer passes -xp, yp for
    // "EN" and "NE"); only "NE" exchanges them in the line.
    const struct {
        const char *order;
        // With x = 6100 and y = 550 the line for "NE" has 550.000 first; the other two orders give
        // the same line as each other, in both forms.
        const char *fixedStart;
        const char *csv;
    } cases[] = {
        {"NW", " 6 17           4100           6100.000       550.000", "6,17,4100,6100.000,550.000"},
        {"EN", " 6 17           4100           6100.000       550.000", "6,17,4100,6100.000,550.000"},
        {"NE", " 6 17           4100            550.000      6100.000", "6,17,4100,550.000,6100.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        const Punkt p{"17", "4100", 6100.0, 550.0, U, ""};
        EXPECT_TRUE(put(p).startsWith(QString::fromLatin1(c.fixedStart))) << put(p).toStdString();
        EXPECT_EQ(putCsv(p, "2D"), QString::fromLatin1(c.csv));
        // Reading exchanges back for "NE", so the values come back as given.
        for (const QString &line : {put(p), putCsv(p, "2D")}) {
            bool ok = false;
            const Punkt back = get(line, ok);
            EXPECT_TRUE(ok);
            expectReal(back.x, 6100.0, "x");
            expectReal(back.y, 550.0, "y");
        }
    }
    // Under "NE" a line with 6100.0 and 550.0 gives x 550.0 and y 6100.0.
    axisOrder = "NE";
    bool ok = false;
    const Punkt ne = get(" 6 17 4100 6100.0 550.0", ok);
    EXPECT_TRUE(ok);
    expectReal(ne.x, 550.0, "x");
    expectReal(ne.y, 6100.0, "y");
    axisOrder = "EN";
    const Punkt en = get(" 6 17 4100 550.0 6100.0", ok);
    expectReal(en.x, 550.0, "x");
    expectReal(en.y, 6100.0, "y");
}

// A height field that holds something other than a number reads as no
// height either way; the reader is told which of them were dashes (or
// nothing) and which no number, in text and byte lines alike.
TEST_F(RecordLines, AnUnreadableHeightIsToldApartFromDashes)
{
    const struct {
        const char *line;
        // True when the field holds something that cannot be taken as a height, false for dashes,
        // an empty place or a good number. z alone cannot tell, being undefined for dashes and for
        // rubbish alike. 1e308 fits a double but lies outside the accepted heights, and it counts
        // as unreadable too.
        bool unreadable;
        double z;
    } cases[] = {
        {" 6 17 4100 1 2 12.500 GPS", false, 12.5},
        {" 6 17 4100 1 2", false, U},
        {" 6 17 4100 1 2 ------------ GPS", false, U},
        {"6,17,4100,1,2,-,GPS", false, U},
        {" 6 17 4100 1 2 nan GPS", true, U},
        {" 6 17 4100 1 2 -inf", true, U},
        {" 6 17 4100 1 2 1e308", true, U},
        {"6,17,4100,1,2,NaN,GPS", true, U},
        {" 6 17 4100 1 2 12.5m", true, U},
        {" 6 17 4100 1 2 --5", true, U},
        // A line whose position cannot be read tells its height all the same.
        {" 6 17 4100 x 2 inf", true, U},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        Punkt p;
        bool ok = false;
        bool unreadable = !c.unreadable;
        getPunktLine(QString::fromLatin1(c.line), p.pktnr, p.kode, p.x, p.y, p.z, p.oprind, p.r1, p.r2, p.r3, p.i1,
                     p.i2, p.i3, p.r4, ok, &unreadable);
        EXPECT_EQ(unreadable, c.unreadable);
        expectReal(p.z, c.z, "z");

        std::string pktnr, kode, oprind;
        // Turned back to the wrong answer before the overload for byte lines is called, or the
        // first call's result could pass for the second's. Both overloads must agree on the flag
        // and on the height.
        unreadable = !c.unreadable;
        double x = 0, y = 0, z = 0;
        getPunktLine(ByteLine(c.line), pktnr, kode, x, y, z, oprind, p.r1, p.r2, p.r3, p.i1, p.i2, p.i3, p.r4, ok,
                     &unreadable);
        EXPECT_EQ(unreadable, c.unreadable);
        expectReal(z, c.z, "z");
    }
}

// Every position and height the program takes from outside fits the point
// line's fields: written and read again it is the value written, to the
// decimals of the field, at the ends of the range too.
TEST_F(RecordLines, AcceptedValuesReadBackFromEveryForm)
{
    // Both ends of the accepted range belong to it. -100000000.000 has 14 characters, the whole
    // step from one coordinate to the next in a fixed line, so a blank must still stand between
    // the fields for the line to be read back.
    for (const double v : {100000000.0, -100000000.0, 99999999.999, -99999999.999, 12345678.125, -0.001, 0.0}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(isAcceptedCoordinate(v) && isAcceptedHeight(v));
        const Punkt written{"1", "K", v, -v, v, "GPS"};
        bool ok = false;
        for (const bool csv : {false, true}) {
            const QString line = csv ? putCsv(written, "3D") : put(written);
            const Punkt back = get(line, ok);
            EXPECT_TRUE(ok) << line.toStdString();
            EXPECT_NEAR(back.x, v, 1e-9) << line.toStdString();
            EXPECT_NEAR(back.y, -v, 1e-9) << line.toStdString();
            EXPECT_NEAR(back.z, v, 1e-9) << line.toStdString();
            // Written again, the line is the same.
            EXPECT_EQ(csv ? putCsv(back, "3D") : put(back), line);
        }
    }
    for (const double v : {100000000.001, -100000000.001, 1e308, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(isAcceptedCoordinate(v));
        EXPECT_FALSE(isAcceptedHeight(v));
    }
}

TEST_F(RecordLines, PointLinesReadBackInEveryForm)
{
    const Punkt points[] = {
        gps,
        full,
        Punkt{"ABCDEFGHIJKLMN", "4100.12", -1.5, 0.0, U, ""},
        Punkt{"", "", 1.0, 2.0, -3.25, "", U, 4.5, U, UI, 0, UI, U},
    };
    for (const char *order : {"NW", "EN", "NE"}) {
        for (const char *justify : {"NEJ", "JA"}) {
            axisOrder = QString::fromLatin1(order);
            rightJustify = QString::fromLatin1(justify);
            for (const Punkt &p : points) {
                // What comes back: empty texts as dashes, the rest as given.
                Punkt fixed = p;
                // The fixed line fills an empty number with 12 dashes and an empty code or origin
                // with 10, and the reader takes them as text. The comma form writes a single dash,
                // so it has an expected point of its own.
                if (fixed.pktnr.isEmpty())
                    fixed.pktnr = QString(12, '-');
                if (fixed.kode.isEmpty())
                    fixed.kode = QString(10, '-');
                if (fixed.oprind.isEmpty())
                    fixed.oprind = QString(10, '-');
                SCOPED_TRACE(std::string(order) + " " + justify + " " + p.pktnr.toStdString());
                bool ok = false;
                expectPunkt(get(put(p), ok), fixed);
                EXPECT_TRUE(ok);

                Punkt csv = p;
                for (QString *text : {&csv.pktnr, &csv.kode, &csv.oprind}) {
                    if (text->isEmpty())
                        *text = "-";
                }
                expectPunkt(get(putCsv(p, "FULDT"), ok), csv);
                EXPECT_TRUE(ok);
                // Each wider variant is expected to add its own fields to the one before; whatever
                // the variant cuts off must read as undefined, or as an empty origin.
                Punkt twoD{csv.pktnr, csv.kode, p.x, p.y, U, ""};
                expectPunkt(get(putCsv(p, "2D"), ok), twoD);
                Punkt threeD = twoD;
                threeD.z = p.z;
                expectPunkt(get(putCsv(p, "3D"), ok), threeD);
                Punkt opr = threeD;
                opr.oprind = csv.oprind;
                expectPunkt(get(putCsv(p, "OPR"), ok), opr);
                Punkt rval = opr;
                rval.r1 = p.r1;
                rval.r2 = p.r2;
                rval.r3 = p.r3;
                expectPunkt(get(putCsv(p, "RVAL"), ok), rval);
            }
        }
    }
}

// --- types 3 and 4 -------------------------------------------------------------------------

TEST_F(RecordLines, ObservationLines)
{
    EXPECT_EQ(putPoObsLine("S1", "OBS", 123.4567, 99.1234, 1.55, 123.456, 0.0, -12.5),
              " 4 S1           OBS        123.4567   99.1234   1.55   123.456  0.000 -12.500");
    // Undefined values become dashes here, nine for the fourth value and six for each of the last
    // two. The writer gives such a line, but the reader below answers it with ok false.
    EXPECT_EQ(putPoObsLine("S1", "OBS", 1.0, 2.0, 1.5, U, U, U),
              " 4 S1           OBS          1.0000    2.0000   1.50 --------- ------ ------");
    EXPECT_EQ(putPoObsLine("ABCDEFGHIJKLMN", "", 1.0, 2.0, 1.5, 10.0, 0.0, 0.0),
              " 4 ABCDEFGHIJKLMN ----------   1.0000    2.0000   1.50    10.000  0.000  0.000");

    const struct {
        const char *line;
        const char *pktnr;
        const char *kode;
        double v[6];
        // All six values must be there and be numbers, which is stricter than for a point line. A
        // bad one does not stop the reading: with "1 2 x 4 5 6" the third is undefined and the
        // last three are still read.
        bool ok;
    } cases[] = {
        {" 4 S1           OBS        123.4567   99.1234   1.55   123.456  0.000 -12.500", "S1", "OBS",
         {123.4567, 99.1234, 1.55, 123.456, 0.0, -12.5}, true},
        {" 3 s2 k 1 2 3 4 5 6", "S2", "K", {1, 2, 3, 4, 5, 6}, true},
        {"4,S3,K,1,2,3,4,5,6", "S3", "K", {1, 2, 3, 4, 5, 6}, true},
        // An undefined field (dashes) or a missing one is an error here.
        {" 4 S1 OBS 1.0 2.0 1.50 --------- ------ ------", "S1", "OBS", {1, 2, 1.5, U, U, U}, false},
        {" 4 S1 OBS 1 2 3", "S1", "OBS", {1, 2, 3, U, U, U}, false},
        {" 4 S1 OBS 1 2 x 4 5 6", "S1", "OBS", {1, 2, U, 4, 5, 6}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        QString pktnr, kode;
        // Has no start values, so the comparison below needs the reader to write all six even when
        // the line ends early.
        double v[6];
        bool ok = !c.ok;
        getPoObsLine(QString::fromLatin1(c.line), pktnr, kode, v[0], v[1], v[2], v[3], v[4], v[5], ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(pktnr, c.pktnr);
        EXPECT_EQ(kode, c.kode);
        for (int i = 0; i < 6; ++i)
            expectReal(v[i], c.v[i], "value");
    }

    // A point line given to the observation reader leaves the texts alone and still gives ok true.
    // One variable serves for both number and code because neither is to be written.
    QString pktnr = "keep";
    bool ok = false;
    double v[6] = {1, 1, 1, 1, 1, 1};
    getPoObsLine(" 6 17 4100 1 2", pktnr, pktnr, v[0], v[1], v[2], v[3], v[4], v[5], ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pktnr, "keep");
}

// --- type 2 ----------------------------------------------------------------------------------

TEST_F(RecordLines, StationLines)
{
    EXPECT_EQ(putStaLine("S1", "STA", 1.55, 1, 2, 3, 4), " 2 S1           STA          1.55 1 2 3 4");
    // An undefined first value becomes six dashes, but an undefined integer goes out as -999; read
    // back below, it is compared as the number -999.
    EXPECT_EQ(putStaLine("S1", "STA", U, 0, UI, -5, 10), " 2 S1           STA        ------ 0 -999 -5 10");

    const struct {
        const char *line;
        const char *pktnr;
        const char *kode;
        double value;
        int ints[4];
        // In these cases only the line with no number or code gives false. A value that is not a
        // number reads as undefined, as do missing integers, and ok is still true.
        bool ok;
    } cases[] = {
        {" 2 S1           STA          1.55 1 2 3 4", "S1", "STA", 1.55, {1, 2, 3, 4}, true},
        {"2,s1,sta,1.55", "S1", "STA", 1.55, {UI, UI, UI, UI}, true},
        {" 2 S1 STA ------ 0 -999 -5 10", "S1", "STA", U, {0, -999, -5, 10}, true},
        {" 2 S1 STA x", "S1", "STA", U, {UI, UI, UI, UI}, true},
        {" 2", "", "", U, {UI, UI, UI, UI}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        QString pktnr, kode;
        double value = 0.0;
        bool ok = !c.ok;
        getStaLine(QString::fromLatin1(c.line), pktnr, kode, value, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(pktnr, c.pktnr);
        EXPECT_EQ(kode, c.kode);
        expectReal(value, c.value, "value");

        int ints[4] = {7, 7, 7, 7};
        getStaLine(QString::fromLatin1(c.line), pktnr, kode, value, ints[0], ints[1], ints[2], ints[3], ok);
        EXPECT_EQ(ok, c.ok);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ints[i], c.ints[i]) << i;
    }
}

// --- type 8 ----------------------------------------------------------------------------------

TEST_F(RecordLines, CommentLines)
{
    const struct {
        const char *line;
        // Blanks after the type and at the end of the line are dropped, and the letter case is
        // kept. A line of another type leaves the text alone and gives ok false, where the point
        // and observation readers give true.
        const char *text;
        bool ok;
    } cases[] = {
        {" 8 Målt med GPS  ", "Målt med GPS", true},
        {" 8 1==> Qel Grafisk Editor", "1==> Qel Grafisk Editor", true},
        {"8", "", true},
        {" 6 17 4100 1 2", "keep", false},
        {"", "keep", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        QString text = "keep";
        bool ok = !c.ok;
        getKomLine(QString::fromUtf8(c.line), text, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

TEST_F(RecordLines, ViewLines)
{
    EXPECT_EQ(putViewLine(2, 100.0, 200.0, 300.0, 400.0),
              " 8 V2==>      100.000      200.000      300.000      400.000");

    const struct {
        const char *line;
        // 0 means that the line is not a view line. It takes a type 8 line with V1 to V4 and "==>"
        // somewhere in it: a comment that names V2 without the arrow gives 0, and so do a type 6
        // line and V5.
        int nr;
    } numbers[] = {
        {" 8 V1==>      100.000      200.000      300.000      400.000", 1},
        {" 8 V4==> 1 2 3 4", 4},
        {" 8 1==> Qel Grafisk Editor            , Katalog oprettet: 2025.03.07,14:30", 0},
        {" 8 2==> Opgave: V2, Jnr.: , Init.: ", 2},  // "V2" and "==>" anywhere
        {" 8 Vej V2 langs skel", 0},
        {" 6 V1==> 1 2 3 4", 0},
        {" 8 V5==> 1 2 3 4", 0},
    };
    for (const auto &c : numbers) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(viewLineNr(QString::fromLatin1(c.line)), c.nr);
    }

    // The four values by axis order.
    const struct {
        const char *order;
        // The line read below holds 100 200 300 400. Under "NW" each pair is swapped, giving 200
        // 100; under "EN" its first value changes sign, -100 200; under "NE" it is swapped and the
        // new first value changes sign, -200 100. The fifth value of these rows is not compared
        // with what is read.
        view_type view;
    } orders[] = {
        {"NW", {200.0, 100.0, 400.0, 300.0, 0.0}},
        {"EN", {-100.0, 200.0, -300.0, 400.0, 0.0}},
        {"NE", {-200.0, 100.0, -400.0, 300.0, 0.0}},
    };
    for (const auto &c : orders) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        view_type view{0, 0, 0, 0, 12.5};
        int nr = 0;
        bool ok = false;
        getViewLine(" 8 V3==>      100.000      200.000      300.000      400.000", nr, view, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(nr, 3);
        expectReal(view.xmin, c.view.xmin, "xmin");
        expectReal(view.ymin, c.view.ymin, "ymin");
        expectReal(view.xmax, c.view.xmax, "xmax");
        expectReal(view.ymax, c.view.ymax, "ymax");
        EXPECT_EQ(view.rot, 12.5);  // not touched
        // The overload taking a view undoes the swap and the sign change, so it gives back the
        // line that was read, in each axis order.
        EXPECT_EQ(putViewLine(3, c.view), " 8 V3==>      100.000      200.000      300.000      400.000");
    }

    view_type view{1, 2, 3, 4, 5};
    int nr = 9;
    bool ok = true;
    getViewLine(" 8 V1==> 1 2 x 4", nr, view, ok);
    EXPECT_FALSE(ok);
    // axisOrder is still "NE" from the loop, so a view filled in spite of the bad third value
    // would have xmin = -2; it keeps 1. The view number is set all the same, and a plain comment
    // line sets it to 0.
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(view.xmin, 1.0);
    getViewLine(" 8 Kommentar", nr, view, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(nr, 0);
}

// --- types 10 and 12 -----------------------------------------------------------------------------

TEST_F(RecordLines, PutTekstLine)
{
    const struct {
        const char *name;
        const char *order;
        const char *kode;
        // A defined height makes the line type 12 with an extra column, an undefined one type 10.
        // Rotation and size are written without decimals: 12.6 becomes 13 and 99.4 becomes 99, so
        // reading the line cannot return them exactly.
        double x, y, z, rot, size;
        int just;
        const char *text;
        const char *line;
    } cases[] = {
        {"type 10", "NW", "TXT", 1000.0, 2000.0, U, 45.0, 250.0, 3, "Hello",
         "10 TXT            1000.000     2000.000  45   250  3 Hello"},
        {"type 12", "NW", "TXT", 1000.0, 2000.0, 12.5, 0.0, 100.0, 0, "Vej 1",
         "12 TXT            1000.000     2000.000       12.500   0   100  0 Vej 1"},
        {"exchanged for NE", "NE", "TXT", 1000.0, 2000.0, U, 45.0, 250.0, 3, "Hello",
         "10 TXT            2000.000     1000.000  45   250  3 Hello"},
        {"not for EN", "EN", "TXT", 1000.0, 2000.0, U, 45.0, 250.0, 3, "Hello",
         "10 TXT            1000.000     2000.000  45   250  3 Hello"},
        {"rotation and size without decimals", "NW", "T", 1.0, 2.0, U, 12.6, 99.4, 1, "  x ",
         "10 T                 1.000        2.000  13    99  1   x "},
        {"empty code, long code", "NW", "", 1.0, 2.0, U, 0.0, 100.0, 0, "a",
         "10 ----------        1.000        2.000   0   100  0 a"},
        {"long code", "NW", "ABCDEFGHIJK", 1.0, 2.0, U, 0.0, 100.0, 0, "a",
         "10 ABCDEFGHIJK        1.000        2.000   0   100  0 a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        axisOrder = QString::fromLatin1(c.order);
        EXPECT_EQ(putTekstLine(QString::fromLatin1(c.kode), c.x, c.y, c.z, c.rot, c.size, c.just,
                               QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.line));
    }
}

TEST_F(RecordLines, GetTekstLine)
{
    const struct {
        const char *name;
        const char *line;
        const char *kode;
        double x, y, z, rot;
        // A size of 0 or less becomes 100 with ok still true; a size that is not a number also
        // becomes 100, but with ok false. A missing justification reads as undefined and makes ok
        // false.
        int size, just;
        // The text is the rest of the line after exactly one separator, so a second blank before
        // "Hello" belongs to it, and a comma inside the text stays. The code is put in upper case,
        // the text is not.
        const char *text;
        bool ok;
    } cases[] = {
        {"type 10", "10 TXT            1000.000     2000.000  45   250  3 Hello World", "TXT", 1000.0, 2000.0, U,
         45.0, 250, 3, "Hello World", true},
        {"type 12", "12 txt 1000 2000 12.5 0 100 0 Vej 1", "TXT", 1000.0, 2000.0, 12.5, 0.0, 100, 0, "Vej 1", true},
        {"size 0 becomes 100", "10 TXT 1 2 0 0 0 a", "TXT", 1.0, 2.0, U, 0.0, 100, 0, "a", true},
        {"negative size becomes 100", "10 TXT 1 2 0 -5 0 a", "TXT", 1.0, 2.0, U, 0.0, 100, 0, "a", true},
        {"one separator skipped, further blanks kept", "10 TXT 1 2 0 100 1  Hello", "TXT", 1.0, 2.0, U, 0.0, 100,
         1, " Hello", true},
        {"the separator may be a comma", "10,TXT,1,2,0,100,1,Hej, du", "TXT", 1.0, 2.0, U, 0.0, 100, 1, "Hej, du",
         true},
        {"no text", "10 TXT 1 2 0 100 1", "TXT", 1.0, 2.0, U, 0.0, 100, 1, "", true},
        {"type 12 height not a number", "12 TXT 1 2 abc 0 100 0 a", "TXT", 1.0, 2.0, U, 0.0, 100, 0, "a", false},
        {"x not a number", "10 TXT x 2 0 100 0 a", "TXT", U, 2.0, U, 0.0, 100, 0, "a", false},
        {"size not a number", "10 TXT 1 2 0 big 0 a", "TXT", 1.0, 2.0, U, 0.0, 100, 0, "a", false},
        {"justification missing", "10 TXT 1 2 0 100", "TXT", 1.0, 2.0, U, 0.0, 100, UI, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString kode, text;
        double x = 0, y = 0, z = 0, rot = 0;
        int size = 0, just = 0;
        bool ok = !c.ok;
        getTekstLine(QString::fromLatin1(c.line), kode, x, y, z, rot, size, just, text, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(kode, c.kode);
        expectReal(x, c.x, "x");
        expectReal(y, c.y, "y");
        expectReal(z, c.z, "z");
        expectReal(rot, c.rot, "rot");
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(just, c.just);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST_F(RecordLines, GetTekstLineDoesNotExchange)
{
    axisOrder = "NE";
    // Under "NE" the writer puts 2000.0 first, and the reader hands the values over as they stand
    // in the line. x and y therefore come back exchanged, unlike for point lines, and a caller
    // that wants them in its own order must swap them itself.
    const QString line = putTekstLine("TXT", 1000.0, 2000.0, U, 0.0, 100.0, 0, "a");
    QString kode, text;
    double x = 0, y = 0, z = 0, rot = 0;
    int size = 0, just = 0;
    bool ok = false;
    getTekstLine(line, kode, x, y, z, rot, size, just, text, ok);
    EXPECT_TRUE(ok);
    expectReal(x, 2000.0, "x");  // the file's first value
    expectReal(y, 1000.0, "y");

    kode = "keep";
    getTekstLine(" 6 17 4100 1 2", kode, x, y, z, rot, size, just, text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(kode, "keep");
}

// --- types 5, 51 and 52 ---------------------------------------------------------------------------

TEST_F(RecordLines, OrtoLines)
{
    for (const char *order : {"NW", "EN", "NE"}) {
        SCOPED_TRACE(order);
        axisOrder = QString::fromLatin1(order);
        rightJustify = "JA";  // orto lines are always left-aligned
        EXPECT_EQ(putOrtoLine("P5", "OK", 30.0, -5.0), " 5 P5           OK               30.000        -5.000");
        // The first argument chooses type 51 or 52. A short number is padded to its column, a
        // longer one is written whole.
        EXPECT_EQ(putBaseLine(1, "A"), "51 A           ");
        EXPECT_EQ(putBaseLine(2, "ABCDEFGHIJKLMN"), "52 ABCDEFGHIJKLMN");

        QString pktnr, kode;
        double station = 0, offset = 0;
        bool ok = false;
        getOrtoLine(" 5 P5           OK               30.000        -5.000", pktnr, kode, station, offset, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(pktnr, "P5");
        EXPECT_EQ(kode, "OK");
        expectReal(station, 30.0, "station");  // never exchanged
        expectReal(offset, -5.0, "offset");
    }

    QString pktnr, kode;
    double station = 0, offset = 0;
    bool ok = true;
    getOrtoLine(" 5 P5 OK 30", pktnr, kode, station, offset, ok);
    EXPECT_FALSE(ok);

    QString pnr;
    getBaseLine("51 a1           ", pnr, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pnr, "A1");
    getBaseLine("52,B", pnr, ok);
    EXPECT_EQ(pnr, "B");
    pnr = "keep";
    // The base line reader takes types 51 and 52 but not 5. Another type gives ok true with the
    // number unchanged, so ok does not tell that a base line was read.
    getBaseLine(" 5 P5 OK 1 2", pnr, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pnr, "keep");
}

}  // namespace
