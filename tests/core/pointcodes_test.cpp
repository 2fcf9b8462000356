/*
 * Checks how point codes are taken apart and put together, which axis order a coordinate system
 * name gives, and how points are filtered by number and code. splitGkod reads the two digits of a
 * code, getKode and baseKode the object code before them, and makeKode joins the parts again; how
 * they do so depends on the globals kodeSystem and kodeLength, which must be set before the call.
 * addFilterLine fills global range lists, and filterPkt answers 0 for a point that passes them and
 * -1 for one that does not. Most tests are tables, with one row for each rule or edge.
 */
#include "core/pointcodes.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

// Sets the code system for one test and restores the defaults afterwards.
class PointCodes : public qeltest::BaseLayerTest
{
protected:
    // Sets both globals together, so that a row never runs with the length of the row before it.
    void use(int system, int length = 3)
    {
        kodeSystem = system;
        kodeLength = length;
    }
};

// One call of splitGkod: the settings, the code, and the two digits expected. A blank " " and a
// "0" are different answers: the blank means that no character was found at that place.
struct SplitCase {
    int system;
    int length;
    const char *kode;
    const char *gkod;
    const char *gkod2;
};

// Calls no use(), so a setting left behind by an earlier test would show here.
TEST_F(PointCodes, StartValuesAreThoseOfEntriesSeventyAndEleven)
{
    // zupo.par entry 70 "3" and entry 11 "3".
    EXPECT_EQ(kodeSystem, 3);
    EXPECT_EQ(kodeLength, 3);
}

// In systems 1 and 2 the digits stand right after kodeLength characters: with length 4, HJEM12
// gives 1 from the fifth and 2 from the sixth. If the code has a point, the digit after it is
// taken instead and the second is "0". Systems 3 and 4 go by the point alone. Only the first ten
// characters count, so with length 9 ABCDEFGHI123 gives 1 from the tenth and a blank for the
// eleventh.
TEST_F(PointCodes, SplitGkodTable)
{
    // In system 4 the written pairs 99 and 98 stand for the digits 8 and 9: K.99 reads as 8 and 9,
    // K.98 as 9 and 8.
    const SplitCase cases[] = {
        // System 1 (kodeLength 4, and the default 3).
        {1, 4, "HJEM12", "1", "2"},
        {1, 4, "HJEM.7", "7", "0"},
        {1, 4, "HJEM1", "1", " "},
        {1, 4, "HJEM", "0", " "},
        {1, 4, "HJEMX2", "0", "2"},  // a letter is not a geometry code
        {1, 4, "HJE", "0", " "},     // shorter code: blank at kodeLength + 1
        {1, 3, "FSK91", "9", "1"},
        {1, 3, "A.19", "1", "0"},    // with "." only one digit
        {1, 10, "ABCDEFGHIJ12", "0", " "}, // characters after the tenth never looked at
        {1, 9, "ABCDEFGHI123", "1", " "},
        // System 2.
        {2, 4, "HJEM12", "1", "2"},
        {2, 4, "AB.1", "1", "0"},
        {2, 4, "ABCD", "0", " "},
        // System 3.
        {3, 3, "FS.19", "1", "9"},
        {3, 3, "FS.1", "1", " "},
        {3, 3, "FS", "0", "0"},
        {3, 3, ".51", "1", "0"},     // p = 1: the third character
        {3, 3, ".5", "0", "0"},
        {3, 3, "FS.X9", "0", "9"},   // gkod2 not checked in system 3
        {3, 3, "FS.1A", "1", "A"},
        {3, 3, "ABCDEFGH.12", "1", " "}, // cut at 10 characters
        {3, 3, "", "0", "0"},
        {3, 3, "   ", "0", "0"},
        // System 4.
        {4, 3, "K.99", "8", "9"},
        {4, 3, "K.98", "9", "8"},
        {4, 3, "K.1", "1", "0"},
        {4, 3, "K.10", "1", "0"},
        {4, 3, "K.12", "1", "2"},
        {4, 3, "K.00", "0", "0"},
        {4, 3, "K.0", "0", " "},     // gkod "0": no second-digit rule, gkod2 as read after the point
        {4, 3, "K", "0", "0"},
        {4, 3, "K.X9", "0", "9"},
        {4, 3, "K.05", "0", "5"},
        {4, 3, "ABCDEFGH.12", "1", "0"}, // second digit cut off: missing reads "0"
        // A code beginning with "-" in every system.
        {1, 4, "-HJEM12", "0", "0"},
        {2, 4, "-HJEM12", "0", "0"},
        {3, 3, "-FS.19", "0", "0"},
        {4, 3, "-K.99", "0", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("system %1 length %2 code '%3'")
                         .arg(c.system)
                         .arg(c.length)
                         .arg(QString::fromUtf8(c.kode))
                         .toStdString());
        use(c.system, c.length);
        // No row expects "x", so a result that splitGkod failed to set cannot pass by chance.
        QString g = "x", g2 = "x";
        splitGkod(QString::fromUtf8(c.kode), g, g2);
        EXPECT_EQ(g, QString::fromUtf8(c.gkod));
        EXPECT_EQ(g2, QString::fromUtf8(c.gkod2));
    }
}

// One call of getKode: the settings, the code, and the object code expected, which may be empty.
struct KodeCase {
    int system;
    int length;
    const char *kode;
    const char *base;
};

// System 1 cuts at the point, and only without one at kodeLength, so twelve characters before a
// point all come back even with length 3. System 2 pays no heed to the point here: with length 4,
// AB.1 is returned whole, though splitGkod reads a digit from it. Systems 3 and 4 return what
// stands before the point, or the whole code without one.
TEST_F(PointCodes, GetKodeTable)
{
    const KodeCase cases[] = {
        {1, 4, "HJEM12", "HJEM"},
        {1, 4, "HJEM.7", "HJEM"},
        {1, 4, "AB.1", "AB"},
        {1, 4, "AB", "AB"},        // fewer when the code is shorter
        {1, 4, ".7", ""},
        {1, 3, "ABCDEFGHIJKL.1", "ABCDEFGHIJKL"}, // the code itself, not cut to 10
        {2, 4, "AB.1", "AB.1"},
        {2, 4, "HJEM12", "HJEM"},
        {2, 4, "HJ", "HJ"},
        {3, 3, "FS.19", "FS"},
        {3, 3, "FS", "FS"},
        {3, 3, ".51", ""},
        {3, 3, "", ""},
        {4, 3, "K.99", "K"},
        {4, 3, "KLOAK", "KLOAK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("system %1 length %2 code '%3'")
                         .arg(c.system)
                         .arg(c.length)
                         .arg(QString::fromUtf8(c.kode))
                         .toStdString());
        use(c.system, c.length);
        // A start value that no row expects tells an empty result from one that was never written.
        QString base = "unchanged";
        getKode(QString::fromUtf8(c.kode), base);
        EXPECT_EQ(base, QString::fromUtf8(c.base));
        // baseKode must give the same answer as a return value.
        EXPECT_EQ(baseKode(QString::fromUtf8(c.kode)), QString::fromUtf8(c.base));
    }
}

// A negative length has to be handled apart from the others: QString::left with a negative count
// returns the whole string, which would give ABC instead of nothing.
TEST_F(PointCodes, NegativeKodeLengthGivesNothing)
{
    use(2, -1);
    EXPECT_EQ(baseKode("ABC"), "");
    use(1, 0);
    EXPECT_EQ(baseKode("ABC"), "");
}

// getKode and makeKode leave the caller's string as it was, so a caller has to give it a value
// first. baseKode has no such string to keep and returns an empty one.
TEST_F(PointCodes, UnknownSystemLeavesResultsAlone)
{
    for (int system : {0, 5, -1}) {
        use(system);
        QString base = "keep";
        getKode("FS.19", base);
        EXPECT_EQ(base, "keep");
        EXPECT_EQ(baseKode("FS.19"), "");
        QString result = "keep";
        makeKode(result, "FS", "1", "0");
        EXPECT_EQ(result, "keep");
        // splitGkod reads any other system as systems 3 and 4: the digits
        // after the point.
        QString g, g2;
        splitGkod("FS.19", g, g2);
        EXPECT_EQ(g, "1");
        EXPECT_EQ(g2, "9");
    }
}

// One call of makeKode: the settings, the three parts, and the joined code expected.
struct MakeCase {
    int system;
    int length;
    const char *base;
    const char *gkod;
    const char *gkod2;
    const char *result;
};

// Systems 1 and 2 put the digits straight after the object code, systems 3 and 4 after a point.
// Systems 1 to 3 drop a second digit that is "0" or blank; system 4 writes both. In system 4 a
// first digit 8 becomes 99 and 9 becomes 98 whatever the second digit is, so the 5 in the row "8",
// "5" is lost.
TEST_F(PointCodes, MakeKodeTable)
{
    const MakeCase cases[] = {
        {1, 4, "HJEM", "1", "2", "HJEM12"},
        {1, 4, "HJEM", "1", "0", "HJEM1"},
        {1, 4, " HJ ", "7", "0", "HJ7"},  // trimmed, not padded
        {2, 4, "HJEM", "9", "0", "HJEM9"},
        {2, 4, "HJEM", "9", "3", "HJEM93"},
        {3, 3, "FS", "1", "0", "FS.1"},
        {3, 3, "FS", "1", "9", "FS.19"},
        {3, 3, "  FS  ", "0", "0", "FS.0"},
        {3, 3, "K1", "9", " ", "K1.9"},  // a blank second digit is none
        {1, 4, "HJEM", "1", " ", "HJEM1"},
        {4, 3, "K", "8", "0", "K.99"},
        {4, 3, "K", "9", "0", "K.98"},
        {4, 3, "K", "8", "5", "K.99"},
        {4, 3, "K", "1", "0", "K.10"},
        {4, 3, "K", "1", "2", "K.12"},
        {4, 3, "K", "0", "0", "K.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("system %1 base '%2' %3 %4")
                         .arg(c.system)
                         .arg(QString::fromUtf8(c.base))
                         .arg(QString::fromUtf8(c.gkod))
                         .arg(QString::fromUtf8(c.gkod2))
                         .toStdString());
        use(c.system, c.length);
        QString result;
        makeKode(result, QString::fromUtf8(c.base), QString::fromUtf8(c.gkod),
                 QString::fromUtf8(c.gkod2));
        EXPECT_EQ(result, QString::fromUtf8(c.result));
    }
}

// splitGkod reads back what makeKode wrote when the object code fills
// kodeLength (systems 1, 2) or has at least one character (systems 3, 4).
// A second digit "0" is not written, so systems 1 to 3 read back a blank
// there (gkod2 is not checked in those systems); system 4 writes and reads
// back both digits, its ends coming back as gkod 8 / gkod2 9 and gkod 9 /
// gkod2 8.
TEST_F(PointCodes, RoundTrip)
{
    const QStringList digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // One object code is used in each of systems 1 and 2 and three in each of systems 3 and 4,
    // with a hundred digit pairs apiece: 800 round trips. The longest code, such as KLOAK.19, has
    // eight characters and stays within the ten that splitGkod looks at.
    for (int system = 1; system <= 4; ++system) {
        for (const QString &base : {QStringLiteral("HJE"), QStringLiteral("K"), QStringLiteral("KLOAK")}) {
            // K with length 3 would be written as K19, while reading looks for the first digit in
            // the fourth place.
            if (system <= 2 && base.size() != 3)
                continue; // the object code must fill kodeLength
            use(system, 3);
            for (const QString &g : digits) {
                for (const QString &g2 : digits) {
                    SCOPED_TRACE(QStringLiteral("system %1 base %2 digits %3 %4")
                                     .arg(system)
                                     .arg(base, g, g2)
                                     .toStdString());
                    QString kode;
                    makeKode(kode, base, g, g2);
                    QString rg, rg2;
                    splitGkod(kode, rg, rg2);
                    QString b;
                    getKode(kode, b);
                    // The object code must survive whatever digits follow it.
                    EXPECT_EQ(b, base);
                    // The second digit written here is fixed by the first, so g2 does not come
                    // back: 8 and 5 are written as 99 and read as 8 and 9.
                    if (system == 4 && g == "8") {
                        EXPECT_EQ(rg, "8");
                        EXPECT_EQ(rg2, "9");
                    } else if (system == 4 && g == "9") {
                        EXPECT_EQ(rg, "9");
                        EXPECT_EQ(rg2, "8");
                    } else if (system == 4) {
                        // Both digits are always written and read back.
                        EXPECT_EQ(rg, g);
                        EXPECT_EQ(rg2, g2);
                    } else {
                        EXPECT_EQ(rg, g);
                        if (g2 != "0")
                            EXPECT_EQ(rg2, g2);
                        else
                            EXPECT_EQ(rg2, " ");
                    }
                }
            }
        }
    }
}

// makeKode does not pad a short object code. HJ and 5 give HJ5, three characters, while length 4
// looks for the digit in the fifth place; the 5 is not found and "0" is read.
TEST_F(PointCodes, ShortObjectCodeInSystemsOneAndTwoReadsZero)
{
    for (int system : {1, 2}) {
        use(system, 4);
        QString kode;
        makeKode(kode, "HJ", "5", "0");
        EXPECT_EQ(kode, "HJ5");
        QString g, g2;
        splitGkod(kode, g, g2);
        EXPECT_EQ(g, "0");
    }
}

// Names are matched exactly: lower case or a blank at either end gives "NW", the answer for
// whatever is not recognised, the empty name included. EPSG codes go by their beginning, so
// EPSG:25 and EPSG:32 are enough for "NE" while EPSG:2 is too short. DKTM1 to DKTM4 are known,
// DKTM5 is not.
TEST(AxisOrder, SystemNames)
{
    const struct {
        const char *name;
        const char *order;
    } cases[] = {
        {"NE", "NE"},           {"UTM", "NE"},           {"KP2000J", "NE"},
        {"KP2000S", "NE"},      {"KP2000B", "NE"},       {"GEO", "NE"},
        {"NTM", "NE"},          {"SWEREF99", "NE"},      {"EPSG:25832", "NE"},
        {"EPSG:32632", "NE"},   {"EPSG:25", "NE"},       {"EPSG:32", "NE"},
        {"DKTM1", "EN"},        {"DKTM2", "EN"},         {"DKTM3", "EN"},
        {"DKTM4", "EN"},        {"FOTM", "EN"},          {"EN", "EN"},
        {"SBF", "EN"},          {"SSBKP", "EN"},         {"PSEUDO-MERCATOR", "EN"},
        {"S34J", "NW"},         {"S34S", "NW"},          {"S45B", "NW"},
        {"LOK", "NW"},          {"utm", "NW"},           {"dktm1", "NW"},
        {" UTM", "NW"},         {"UTM ", "NW"},          {"EPSG:4326", "NW"},
        {"EPSG:3", "NW"},       {"epsg:25832", "NW"},    {"EPSG:2", "NW"},
        {"NW", "NW"},           {"", "NW"},              {"DKTM5", "NW"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getAxisOrder(QString::fromUtf8(c.name)), QString::fromUtf8(c.order));
    }
}

TEST_F(PointCodes, AddFilterLineTypesAndRanges)
{
    // Types 46 and 49 lie on each side of the two that count, 47 for point numbers and 48 for
    // codes. These lines, and the blank ones after them, must add nothing.
    addFilterLine(46, "1>2");
    addFilterLine(49, "K");
    addFilterLine(47, "   ");
    addFilterLine(48, "");
    EXPECT_EQ(numPnrFilter, 0);
    EXPECT_EQ(numKodeFilter, 0);

    addFilterLine(47, " 100 > 199 ");
    addFilterLine(47, "  7 ");
    addFilterLine(47, "5>");
    addFilterLine(48, "K");
    addFilterLine(48, "A>B>C");
    // Fatal, because the entries read below exist only if the counts are right.
    ASSERT_EQ(numPnrFilter, 3);
    ASSERT_EQ(numKodeFilter, 2);
    EXPECT_EQ(pnrFilterFrom[0], "100");
    EXPECT_EQ(pnrFilterTo[0], "199");
    EXPECT_EQ(pnrFilterFrom[1], "7");
    // A line without ">" is a range of one value, with From and To alike.
    EXPECT_EQ(pnrFilterTo[1], "7");
    EXPECT_EQ(pnrFilterFrom[2], "5");
    // A ">" with nothing after it leaves To empty; it does not repeat From.
    EXPECT_EQ(pnrFilterTo[2], "");
    EXPECT_EQ(kodeFilterFrom[0], "K");
    EXPECT_EQ(kodeFilterTo[0], "K");
    EXPECT_EQ(kodeFilterFrom[1], "A");
    EXPECT_EQ(kodeFilterTo[1], "B>C"); // cut at the first ">"
}

TEST_F(PointCodes, FilterListsGrowPastTen)
{
    for (int i = 1; i <= 25; ++i)
        addFilterLine(47, QString::number(i));
    // The 25 single values fill entries 0 to 24, so the last one is read at 24. That 25 passes and
    // 26 does not shows that filterPkt looks beyond the tenth entry too.
    ASSERT_EQ(numPnrFilter, 25);
    EXPECT_EQ(pnrFilterFrom[24], "25");
    int r = 0;
    filterPkt("25", "", 1, r);
    EXPECT_EQ(r, 0);
    filterPkt("26", "", 1, r);
    EXPECT_EQ(r, -1);
}

// The lists may keep their old entries when the counts are set to 0, so both adding and filtering
// must go by the count and not by the size of the list.
TEST_F(PointCodes, LoaderResetsCountsOnly)
{
    addFilterLine(47, "1>5");
    addFilterLine(47, "10");
    numPnrFilter = 0; // what the filter-file loader does
    numKodeFilter = 0;
    int r = 1;
    filterPkt("3", "", 1, r);
    EXPECT_EQ(r, 0); // no ranges: everything passes
    // Goes into entry 0, over the old "1". The point 3 would still pass if the earlier range 1 to
    // 5 were looked at.
    addFilterLine(47, "20");
    ASSERT_EQ(numPnrFilter, 1);
    EXPECT_EQ(pnrFilterFrom[0], "20");
    filterPkt("3", "", 1, r);
    EXPECT_EQ(r, -1); // the old ranges are gone
    filterPkt("20", "", 1, r);
    EXPECT_EQ(r, 0);
}

// A shorter text comes before a longer one, and characters are compared only between equal
// lengths. So 10 lies between 9 and 100 as numbers do, where plain text order would put it before
// 9. The same rule places BZZ, with three characters, between A and CCCC whatever its letters are.
// Both ends belong to the range.
TEST(FilterRange, OrderByLengthThenCharacters)
{
    const struct {
        const char *t;
        const char *from;
        const char *to;
        bool in;
    } cases[] = {
        {"150", "100", "199", true},
        {"99", "100", "199", false},
        {"1000", "100", "199", false},
        {"100", "100", "199", true},
        {"199", "100", "199", true},
        {"200", "100", "199", false},
        {"10", "9", "100", true},   // 9 < 10 < 99 < 100
        {"99", "9", "100", true},
        {"9", "9", "100", true},
        {"8", "9", "100", false},
        {"100", "9", "100", true},
        {"101", "9", "100", false},
        {"1000", "9", "100", false},
        {"5", "50", "9", true},     // no check that From is below To: len 1 = len(To), "5" <= "9"
        {"7", "50", "3", false},
        {"K", "K", "K", true},
        {"KA", "K", "K", false},
        {"B", "A", "C", true},
        {"D", "A", "C", false},
        {"BZZ", "A", "CCCC", true},
        {"A", "", "", false},
        {"", "", "", true},         // From equals To and t equals From
        {"150  ", "100", "199", true}, // trailing blanks do not count in the length
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' in (%2, %3)").arg(c.t, c.from, c.to).toStdString());
        EXPECT_EQ(inFilterRange(QString::fromUtf8(c.t), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  c.in);
    }
}

TEST_F(PointCodes, FilterPointNumbers)
{
    addFilterLine(47, "100>199");
    const struct {
        const char *pktnr;
        int result;
    } cases[] = {{"150", 0}, {"99", -1}, {"1000", -1}, {"100", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pktnr);
        // Neither 0 nor -1, so the first check fails if filterPkt does not write its result.
        int r = 7;
        filterPkt(c.pktnr, "", 1, r);
        EXPECT_EQ(r, c.result);
        filterPkt(c.pktnr, "", 2, r); // point numbers only when usePnr is 1
        EXPECT_EQ(r, 0);
    }
}

TEST_F(PointCodes, FilterCodes)
{
    // In system 3 the object code ends at the point. The range is compared with that part alone,
    // so K.1 is tested as K and passes, while KA.1 is tested as KA and fails.
    use(3);
    addFilterLine(48, "K");
    int r = 7;
    filterPkt("", "K.1", 2, r);
    EXPECT_EQ(r, 0);
    filterPkt("", "K", 2, r);
    EXPECT_EQ(r, 0);
    filterPkt("", "KA.1", 2, r);
    EXPECT_EQ(r, -1);
    filterPkt("", ".1", 2, r); // no object code: passes
    EXPECT_EQ(r, 0);
    filterPkt("", "", 2, r);
    EXPECT_EQ(r, 0);
    // With only code ranges, usePnr 1 still applies the code ranges.
    filterPkt("123", "KA.1", 1, r);
    // There are no number ranges, so the number 123 stops nothing; the -1 comes from the code.
    EXPECT_EQ(r, -1);
    filterPkt("123", "K.1", 1, r);
    EXPECT_EQ(r, 0);
}

// Ranges of one kind are alternatives: 900 lies outside 1 to 50 but matches the second line. The
// two kinds must both be met when usePnr is 1, so 10 with BA12 fails on its code alone.
TEST_F(PointCodes, FilterBothKinds)
{
    // With length 2 the object code of AB12 is AB, and that of AZ1 is AZ, the upper end of the
    // code range, which still passes.
    use(1, 2);
    addFilterLine(47, "1>50");
    addFilterLine(47, "900");
    addFilterLine(48, "AA>AZ");
    int r = 0;
    filterPkt("10", "AB12", 1, r);
    EXPECT_EQ(r, 0);
    filterPkt("900", "AZ1", 1, r);
    EXPECT_EQ(r, 0);
    filterPkt("51", "AB12", 1, r);
    EXPECT_EQ(r, -1);
    filterPkt("10", "BA12", 1, r);
    EXPECT_EQ(r, -1);
    filterPkt("51", "BA12", 2, r);
    EXPECT_EQ(r, -1);
    // The number 51 is in neither range, but usePnr 2 leaves numbers out, and the code AC lies
    // between AA and AZ.
    filterPkt("51", "AC", 2, r);
    EXPECT_EQ(r, 0);
}

} // namespace
