/*
 * Checks how symbol files are read into a global linked list of vertices, which runs from
 * symbFirst through next to symbLast with numSymb as its length. readSymbolFile replaces the whole
 * list, while read_symbol adds one vertex for each call. The result also depends on the globals
 * axisOrder, kodeSystem and kodeLength, so a test sets them before it reads. expectVertices then
 * compares list, count and end pointer in one go.
 */
#include "core/symbolfiles.h"

#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/testdata.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected content of one vertex. A coordinate of undefReal means that the value read must be
// undefined.
struct SymbolVertex {
    const char *pkode;
    int gkod;
    double xp, yp, zp;
};

class SymbolFiles : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QStringList &lines)
    {
        const QString file = m_dir.filePath(QStringLiteral("symboler.sym"));
        EXPECT_TRUE(platform::writeTextLines(file, lines));
        return file;
    }

    // The pointers lead into the global list and are not copies, so gather them again after each
    // read.
    static std::vector<const symbtype *> vertices()
    {
        std::vector<const symbtype *> list;
        for (const symbtype *v = symbFirst; v; v = v->next)
            list.push_back(v);
        return list;
    }

    static void expectVertices(const std::vector<SymbolVertex> &expected)
    {
        const auto list = vertices();
        // Must stop here on a difference, since the loop below uses the same index in both lists.
        ASSERT_EQ(list.size(), expected.size());
        EXPECT_EQ(numSymb, int(expected.size()));
        EXPECT_EQ(symbLast, list.empty() ? nullptr : list.back());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].pkode);
            EXPECT_EQ(list[i]->pkode, QString::fromLatin1(expected[i].pkode));
            EXPECT_EQ(list[i]->gkod, expected[i].gkod);
            for (auto [actual, wanted] : {std::pair{list[i]->xp, expected[i].xp}, {list[i]->yp, expected[i].yp},
                                          {list[i]->zp, expected[i].zp}}) {
                // Undefined values are matched by isUndef and never reach the comparison with a
                // tolerance.
                if (isUndef(wanted))
                    EXPECT_TRUE(isUndef(actual)) << actual;
                else
                    EXPECT_NEAR(actual, wanted, 1e-9);
            }
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(SymbolFiles, FixtureLoadsIntoTheVertexList)
{
    EXPECT_TRUE(readSymbolFile(qeltest::dataPath(QStringLiteral("symbols/symbols.sym"))));
    EXPECT_TRUE(symbFileLoaded);
    // The geometry number is the digit after the point in the code, so "BROND.9" gives 9. Only one
    // record has a third number; the others keep an undefined height.
    expectVertices({
        {"TRE.0", 0, 0.0, 0.0, undefReal},
        {"TRE.1", 1, 0.0, 1.0, undefReal},
        {"TRE.1", 1, 1.0, 1.0, undefReal},
        {"TRE.9", 9, 1.0, 0.0, 2.5},
        {"BROND.0", 0, 5.0, 5.0, undefReal},
        {"BROND.1", 1, 5.0, 6.0, undefReal},
        {"BROND.9", 9, 6.0, 6.0, undefReal},
    });
    EXPECT_EQ(vertices().back()->next, nullptr);
}

TEST_F(SymbolFiles, OnlyPointRecordsWithNumbersAreVertices)
{
    // Only records that start with 6 count, and only if a number can be read after the code. The
    // comment record is skipped although it ends in 3 4. "6 1 A.1 1 2" gives yp 1 and xp 2, as the
    // first number is the northing here.
    readSymbolFile(write({
        "2 ST1 1.600",
        "6 1 A.1 1 2",
        "8 kommentar 3 4",
        "6 2 A.9 5 6",
        "6 3 B.1",
        "6 4 B.1 - -",
        "6 5 B.1 x y",
        "",
        "6 6 B.9 7 8 9",
    }));
    expectVertices({{"A.1", 1, 2.0, 1.0, undefReal}, {"A.9", 9, 6.0, 5.0, undefReal}, {"B.9", 9, 8.0, 7.0, 9.0}});
}

TEST_F(SymbolFiles, PlaneValuesFollowTheAxisOrder)
{
    const QString file = write({"6 1 S.1 10 20 3"});
    struct Case {
        const char *order;
        double xp, yp;
    };
    // xp grows towards the west, so an easting changes sign. For 10 20, "NW" gives xp 20 and yp
    // 10, "NE" gives xp -20, and "EN" takes 10 as the easting and gives xp -10 and yp 20.
    for (const Case &c : {Case{"NW", 20, 10}, Case{"NE", -20, 10}, Case{"EN", -10, 20}}) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        readSymbolFile(file);
        expectVertices({{"S.1", 1, c.xp, c.yp, 3.0}});
    }
}

// A value that did not read stays undefined: negating it for an east axis
// must not turn it into a real position.
TEST_F(SymbolFiles, AMissingPlaneValueStaysUndefined)
{
    axisOrder = QStringLiteral("NE");
    // The second record has no plane values at all but is still a vertex, because its height can
    // be read.
    readSymbolFile(write({"6 1 S.1 10 -", "6 2 S.9 - - 4"}));
    expectVertices({{"S.1", 1, undefReal, 10.0, undefReal}, {"S.9", 9, undefReal, undefReal, 4.0}});
}

TEST_F(SymbolFiles, GeometryDigitFollowsTheCodeSystem)
{
    // In this setting the geometry digit follows the three letters without a point: "tre1" becomes
    // "TRE1" with geometry 1, and "TRE" without a digit gets 0.
    kodeSystem = 1;
    kodeLength = 3;
    readSymbolFile(write({"6 1 tre1 1 1", "6 2 TRE 1 1", "6 3 TRE9 1 1"}));
    expectVertices({{"TRE1", 1, 1, 1, undefReal}, {"TRE", 0, 1, 1, undefReal}, {"TRE9", 9, 1, 1, undefReal}});
}

TEST_F(SymbolFiles, ReadSymbolStepsThroughTheFileOneVertexAtATime)
{
    platform::TextFileReader reader;
    ASSERT_TRUE(reader.open(write({"8 start", "6 1 A.1 1 1", "6 2 A.9 2 2", "8 slut"})));
    bool ok = false;
    // Passes over the leading 8 record and stops after the first vertex.
    read_symbol(reader, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(numSymb, 1);
    read_symbol(reader, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(numSymb, 2);
    // Only the closing 8 record is left, so the call reports false and adds nothing; asking again
    // gives the same answer.
    read_symbol(reader, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(numSymb, 2);
    read_symbol(reader, ok);
    EXPECT_FALSE(ok);
}

TEST_F(SymbolFiles, ReadingAgainReplacesTheList)
{
    const QString file = write({"6 1 A.1 1 1", "6 2 A.9 2 2"});
    readSymbolFile(file);
    // If the second read added to the list, the count would be 4.
    readSymbolFile(file);
    EXPECT_EQ(numSymb, 2);
    EXPECT_EQ(vertices().size(), 2u);
}

TEST_F(SymbolFiles, MissingFileGivesAnEmptyList)
{
    // Loaded first, so that the failed read has something to clear.
    readSymbolFile(write({"6 1 A.1 1 1"}));
    ASSERT_EQ(numSymb, 1);
    EXPECT_FALSE(readSymbolFile(m_dir.filePath(QStringLiteral("findes-ikke.sym"))));
    EXPECT_FALSE(symbFileLoaded);
    EXPECT_EQ(symbFirst, nullptr);
    EXPECT_EQ(symbLast, nullptr);
    EXPECT_EQ(numSymb, 0);
}

}  // namespace
