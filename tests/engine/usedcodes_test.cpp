/*
 * Tests the table of codes in use, which is built from the document's points and texts and shared
 * through usedKodeTab and numUsedKode. Objects are added first, then usedKoderList or
 * listUsedKoder builds the table, and the checks read the returned lines or the rows. Objects
 * count together when the part of their code before the dot is the same, and rows come out sorted
 * by code. Two smaller tests cover the code table as lines and the place of a code in kodeList.
 */
#include "engine/usedcodes.h"

#include "core/codetablefile.h"
#include "engine/pointfileread.h"
#include "params/startup.h"
#include "platform/textfile.h"
#include "support/testdata.h"

#include "support/documentfixture.h"

namespace {

using qeltest::DocumentTest;

// Starts each test with a default row 0 and one real row, K1, so that P7 and T9 serve as codes the
// table does not know.
class UsedCodes : public DocumentTest {
protected:
    void SetUp() override
    {
        setDefaultKodeRow(kodeTab[0]);
        numKode = 1;
        kodeTab[1] = kodeTab[0];
        kodeTab[1].kode = QStringLiteral("K1");
        kodeTab[1].beskriv = QStringLiteral("Skel");
        kodeTab[1].feature = QStringLiteral("SKEL");
        kodeTab[1].geomType = 2;
    }
};

TEST_F(UsedCodes, PointsAndTextsOfOneCodeMakeOneRow)
{
    addPoint("1", "K1.1");
    addPoint("2", "K1.9");
    addText("K1", "tekst");
    addText("T9", "ukendt");
    addPoint("3", "P7.0");
    // A deleted point is not counted, so GONE is in none of the expected lists.
    punkttype *gone = addPoint("4", "GONE.0");
    deletePkt(gone, true);

    EXPECT_EQ(usedKoderList(false, false), (QStringList{"K1", "P7", "T9"}));
    ASSERT_EQ(numUsedKode, 3);
    EXPECT_EQ(usedKodeTab[1].antal, 3);
    // A code outside the table takes its type from the object: 0 for the point P7.0, 4 for the
    // text T9.
    EXPECT_EQ(usedKoderList(false, true),
              (QStringList{"K1 | Skel | SKEL | 2", "P7 | Ikke i kodetabel ! | ---------- | 0",
                           "T9 | Ikke i kodetabel ! | ---------- | 4"}));
}

TEST_F(UsedCodes, TheTableGrowsWithTheCodesInUseAndShrinksWhenCleared)
{
    // More codes than the code table has rows.
    const int codes = kodeTabLast + 250;
    for (int i = 0; i < codes; ++i)
        addPoint("x", QStringLiteral("C%1.0").arg(i, 4, 10, QLatin1Char('0')));
    addPoint("y", "C0001.1");
    listUsedKoder(false);
    ASSERT_EQ(numUsedKode, codes);
    // Rows run from 1 to codes, so the vector needs one element more than there are codes.
    ASSERT_GE(int(usedKodeTab.size()), codes + 1);
    EXPECT_EQ(usedKodeTab[1].kode, "C0000");
    EXPECT_EQ(usedKodeTab[2].antal, 2);
    // Padding to four digits makes the text order follow the numbers, which puts the highest
    // number in the last row.
    EXPECT_EQ(usedKodeTab[std::size_t(codes)].kode, QStringLiteral("C%1").arg(codes - 1, 4, 10, QLatin1Char('0')));
    EXPECT_TRUE(isUsedKode(QStringLiteral("C0700")));
    clearUsedKoder();
    EXPECT_EQ(numUsedKode, 0);
    EXPECT_FALSE(isUsedKode(QStringLiteral("C0700")));
    // A second list after a longer one holds only its own codes.
    addPoint("z", "Z.0")->selected = true;
    // The C points are still in the document but not selected, so only Z is counted.
    listUsedKoder(true);
    EXPECT_EQ(numUsedKode, 1);
    EXPECT_EQ(usedKodeTab[1].kode, "Z");
}

// Objects of one code mostly follow one another; a code that comes back
// after another, or with other digits, counts on in its own row.
TEST_F(UsedCodes, RunsOfACodeAndItsReturnCountInOneRow)
{
    for (const char *code : {"K1.1", "K1.1", "K1.9", "P7.0", "K1.1", "K1.8", "P7.0"})
        addPoint("1", code);
    addText("T9", "a");
    addText("T9", "b");
    addText("K1", "c");
    EXPECT_EQ(usedKoderList(false, false), (QStringList{"K1", "P7", "T9"}));
    ASSERT_EQ(numUsedKode, 3);
    // Five points, in runs of three and two, plus one text.
    EXPECT_EQ(usedKodeTab[1].antal, 6);
    EXPECT_EQ(usedKodeTab[2].antal, 2);
    EXPECT_EQ(usedKodeTab[3].antal, 2);
    EXPECT_EQ(usedKodeTab[3].geomType, 4) << "first met as a text";
}

TEST_F(UsedCodes, OnlyTheSelectedObjectsWhenAsked)
{
    addPoint("1", "K1.0")->selected = true;
    addPoint("2", "P7.0");
    EXPECT_EQ(usedKoderList(true, false), QStringList{"K1"});
}

TEST_F(UsedCodes, TheCodeTableAsLines)
{
    numKode = 2;
    kodeTab[2] = kodeTab[0];
    kodeTab[2].kode = QStringLiteral("K2");
    kodeTab[2].beskriv = QStringLiteral("Hegn");
    EXPECT_EQ(kodeTableList(), (QStringList{"K1 | Skel", "K2 | Hegn"}));
}

TEST_F(UsedCodes, TheIndexInTheCodeListCountsOnlyWhileTheListIsOn)
{
    kodeList = QStringList{"K1", "K2", "K3"};
    EXPECT_EQ(kodeListIdx(QStringLiteral("K2.9")), 0);
    kodeListOn = true;
    // Places count from 1, which leaves 0 to mean that the code is not found or the list is off.
    EXPECT_EQ(kodeListIdx(QStringLiteral("K2.9")), 2);
    EXPECT_EQ(kodeListIdx(QStringLiteral("K1")), 1);
    EXPECT_EQ(kodeListIdx(QStringLiteral("K4.0")), 0);
    // The list grows past the 256 places of a fixed list.
    for (int i = 4; i <= 300; ++i)
        kodeList << QStringLiteral("K%1").arg(i);
    EXPECT_EQ(kodeListIdx(QStringLiteral("K300.0")), 300);
}

TEST_F(UsedCodes, TheCodesOfTheSample)
{
    const QString sample = QStringLiteral(QEL_TEST_DATA_DIR "/../../sample/");
    read_code_table(sample + QStringLiteral("demo.kod"));
    platform::TextFileReader reader;
    ASSERT_TRUE(openPointFile(sample + QStringLiteral("demo.pkt"), reader));
    (void)readPointFile(reader, sample + QStringLiteral("demo.pkt"), false, false);

    EXPECT_EQ(usedKoderList(false, false), (QStringList{"1000", "1100", "2000", "2010", "2100", "2200", "3000", "3100",
                                                        "4000", "4100", "5000", "6000", "6100", "7000", "8000"}));
    const QStringList details = usedKoderList(false, true);
    ASSERT_EQ(details.size(), 15);
    EXPECT_EQ(details[0], QStringLiteral("1000 | Skel | SKEL | 2"));
    EXPECT_EQ(usedKodeTab[1].antal, 42);
    // Row 11 is code 5000; the returned lines count from 0, so the same code is details[10].
    EXPECT_EQ(usedKodeTab[11].antal, 169);
}

}  // namespace
