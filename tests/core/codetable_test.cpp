/*
 * Checks how the global code table is sorted and searched. Rows live at 1 to numKode in kodeTab,
 * and index 0 is the answer for a key that is not found, so a search yields both an index and a
 * found flag. Most tests fill the table through the fixture's setRows, put it in order with
 * sortCodeTable and then look codes up with findKode. The theme search and the default values of a
 * row are checked on their own, without a sort.
 */
#include "core/codetable.h"

#include "codetablefixture.h"
#include "core/texthelpers.h"

#include <QRandomGenerator>

namespace {

using qeltest::CodeTableTest;

class CodeTableSearch : public CodeTableTest {};

TEST_F(CodeTableSearch, CodesSortAsTextByCharacterCode)
{
    setRows({"200", "a1", "Z9", "1000", "B", "200 ", " 10"});
    sortCodeTable(1, numKode);
    // Trimmed codes in ordinal order: digits before upper case before lower
    // case, "1000" before "200"; duplicates stay.
    QStringList trimmed;
    // The sort may leave the blanks in the stored codes, so they are trimmed here before the
    // comparison.
    for (const QString &code : codesInTable())
        trimmed << code.trimmed();
    EXPECT_EQ(trimmed, (QStringList{"10", "1000", "200", "200", "B", "Z9", "a1"}));
}

TEST_F(CodeTableSearch, SortingASubrangeLeavesTheRestAlone)
{
    setRows({"C", "B", "A", "D"});
    // Both bounds are inclusive: rows 2 and 3 (B, A) change places, while C in row 1 and D in row
    // 4 stay although they are out of order.
    sortCodeTable(2, 3);
    EXPECT_EQ(codesInTable(), (QStringList{"C", "A", "B", "D"}));
    // A range of one row, and a range whose end lies before its start, must both do nothing.
    sortCodeTable(3, 3);
    sortCodeTable(4, 2);
    EXPECT_EQ(codesInTable(), (QStringList{"C", "A", "B", "D"}));
}

TEST_F(CodeTableSearch, RowsOfEqualCodesKeepTheirOrderAndTheFirstIsFound)
{
    // Each row's description is its place before the sort.
    const struct {
        // For B, A, C, A, A the three A rows come first in their old order 2, 4, 5, followed by B
        // from place 1 and C from place 3.
        std::initializer_list<const char *> codes;
        const char *sortedPlaces;  // the places of the rows, in the sorted table
    } cases[] = {
        {{"A", "A"}, "1 2"},
        {{"A", "A", "A"}, "1 2 3"},
        {{"B", "A", "C", "A", "A"}, "2 4 5 1 3"},
        {{"K", "K ", " K", "A", "K", "Z", "K"}, "4 1 2 3 5 7 6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortedPlaces);
        setRows(c.codes);
        for (int i = 1; i <= numKode; ++i)
            kodeTab[size_t(i)].beskriv = QString::number(i);
        sortCodeTable(1, numKode);
        QStringList places;
        for (int i = 1; i <= numKode; ++i)
            places << kodeTab[size_t(i)].beskriv;
        EXPECT_EQ(places.join(u' ').toStdString(), c.sortedPlaces);

        // Of equal codes, the first row gives the code's symbology.
        for (int i = 1; i <= numKode; ++i) {
            const QString code = trimBlanks(kodeTab[size_t(i)].kode);
            int first = 1;
            // The scan needs no upper bound, because row i itself matches at the latest.
            while (trimBlanks(kodeTab[size_t(first)].kode) != code)
                ++first;
            // In the last case K fills rows 2 to 6 of the sorted table. A search that stopped at
            // whichever equal row it met first could answer 4; the answer must be 2.
            int idx = 0;
            bool found = false;
            findKode(code, idx, found);
            EXPECT_TRUE(found) << code.toStdString();
            EXPECT_EQ(idx, first) << code.toStdString();
        }
    }
}

TEST_F(CodeTableSearch, FindKodeHitsAndMisses)
{
    setRows({"200", "1000", "K1", "a1", "Z9"});
    sortCodeTable(1, numKode);
    struct Case {
        const char *key;
        bool found;
        const char *row;
    };
    // Sorted, the rows are 1000, 200, K1, Z9, a1. The misses cover a wrong case (A1, k1), a mere
    // prefix (100), keys between two rows (300, ZZ) and one before the first row (0).
    const Case cases[] = {
        {"200", true, "200"}, {"1000", true, "1000"}, {" K1 ", true, "K1"}, {"a1", true, "a1"},
        {"Z9", true, "Z9"},   {"A1", false, ""},      {"k1", false, ""},    {"100", false, ""},
        {"300", false, ""},   {"", false, ""},        {"ZZ", false, ""},    {"0", false, ""},
    };
    for (const Case &c : cases) {
        // Both results start out wrong for a miss, so findKode has to set them itself even when it
        // finds nothing.
        int idx = -1;
        bool found = true;
        findKode(QString::fromUtf8(c.key), idx, found);
        EXPECT_EQ(found, c.found) << c.key;
        if (c.found)
            EXPECT_EQ(kodeTab[size_t(idx)].kode, QString::fromUtf8(c.row)) << c.key;
        else
            EXPECT_EQ(idx, 0) << c.key;
    }
}

TEST_F(CodeTableSearch, FindKodeInAnEmptyTableGivesRowZero)
{
    setRows({"K1"});
    // The count is lowered after the row is set, so the search has to go by numKode and not by
    // what was put in the array.
    numKode = 0;
    int idx = -1;
    bool found = true;
    findKode(QStringLiteral("K1"), idx, found);
    EXPECT_EQ(idx, 0);
    EXPECT_FALSE(found);
}

TEST_F(CodeTableSearch, EveryRowOfAFullTableIsFound)
{
    numKode = maxKodeRows;
    // The fixed seed gives the same codes on each run, so a failure can be repeated.
    QRandomGenerator generator(4711);
    auto *random = &generator;
    for (int i = 1; i <= numKode; ++i) {
        kodeTab[size_t(i)].kode = QString::number(random->bounded(100000)) + QChar(u'A' + random->bounded(26));
        kodeTab[size_t(i)].beskriv = QString::number(i);
    }
    sortCodeTable(1, numKode);
    for (int i = 2; i <= numKode; ++i)
        ASSERT_LE(kodeTab[size_t(i - 1)].kode, kodeTab[size_t(i)].kode);
    for (int i = 1; i <= numKode; ++i) {
        int idx = 0;
        bool found = false;
        findKode(kodeTab[size_t(i)].kode, idx, found);
        ASSERT_TRUE(found) << kodeTab[size_t(i)].kode.toStdString();
        // Random codes may occur twice, and then the first of them is found. The codes are
        // compared, not the indexes.
        EXPECT_EQ(kodeTab[size_t(idx)].kode, kodeTab[size_t(i)].kode);
    }
    int idx = -1;
    bool found = true;
    findKode(QStringLiteral("!"), idx, found);  // sorts before every row
    EXPECT_FALSE(found);
    findKode(QStringLiteral("~"), idx, found);  // after every row
    EXPECT_FALSE(found);
}

TEST_F(CodeTableSearch, FeatureSearchTakesTheFirstRowOfTheTheme)
{
    setRows({"A", "B", "C", "D"});
    // Rows 2 and 3 hold the same theme once blanks and case are ignored, so the lower row must
    // win. Row 4 checks that ø and Ø count as equal too.
    kodeTab[2].feature = QStringLiteral(" Bygning ");
    kodeTab[3].feature = QStringLiteral("BYGNING");
    kodeTab[4].feature = QStringLiteral("søer");
    struct Case {
        const char *feature;
        int idx;
    };
    const Case cases[] = {{"bygning", 2}, {"BYGNING  ", 2}, {"SØER", 4}, {"vej", 0}, {"", 0}};
    for (const Case &c : cases) {
        int idx = -1;
        bool found = false;
        findFeatureKode(QString::fromUtf8(c.feature), idx, found);
        EXPECT_EQ(idx, c.idx) << c.feature;
        EXPECT_EQ(found, c.idx != 0) << c.feature;
    }
}

TEST_F(CodeTableSearch, DefaultRowSetsOnlyItsOwnFields)
{
    table_type row;
    row.antal = 7;
    row.vis = true;
    row.color_org = 12;
    row.symbColor = 13;
    row.lineColor2 = 14;
    row.accu = 99;
    // The fields above got values that differ from the defaults. Of these accu must go back to 0,
    // while the other five must survive the call.
    setDefaultKodeRow(row);
    EXPECT_EQ(row.kode, QStringLiteral("100"));
    EXPECT_EQ(row.beskriv, QStringLiteral("Ikke i kodetabel"));
    EXPECT_EQ(row.dsfl_k, QStringLiteral("-"));
    EXPECT_EQ(row.cell, QStringLiteral("----------"));
    EXPECT_EQ(row.feature, QStringLiteral("----------"));
    // This is not the maximum a column-layout file gets when it has no scales; that one is
    // 1000000000.
    EXPECT_EQ(row.maxScale, 10000000.0);
    EXPECT_EQ(row.shapeFillStyle, 1);
    EXPECT_EQ(row.snapActive, 1);
    EXPECT_EQ(row.accu, 0);
    // Untouched.
    EXPECT_EQ(row.antal, 7);
    EXPECT_TRUE(row.vis);
    EXPECT_EQ(row.color_org, 12);
    EXPECT_EQ(row.symbColor, 13);
    EXPECT_EQ(row.lineColor2, 14);
}

}  // namespace
