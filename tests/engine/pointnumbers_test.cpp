#include "engine/pointnumbers.h"

#include "core/formatting.h"
#include "support/documentfixture.h"
#include "params/zupoadm.h"
#include "core/textarena.h"

#include <atomic>

namespace {

using qeltest::DocumentTest;

class PointNumbers : public DocumentTest {};

TEST_F(PointNumbers, FollowingNumber)
{
    addPoint("x", "K1.0");
    struct Case {
        const char *pktnr;
        const char *next;
    };
    const Case cases[] = {
        {"40", "41"},          {"  40  ", "41"},       {"-1", "0"},
        {"+7", "8"},           {"A.7", "A.8"},          {"12.3A", "12.4"},
        {"K.x", "K.1"},        {"A.09", "A.10"},        {"A.99", "A.100"},
        {"A.7.3", "A.8"},      {"K12A", "K12A.1"},      {" K12A ", "K12A.1"},
        {"", ".1"},            {"9999999999", "10000000000"},
        {"99999999999999999999", "99999999999999999999.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pktnr);
        QString result;
        nextPktnr(result, c.pktnr, false);
        EXPECT_EQ(result, c.next);
    }
}

TEST_F(PointNumbers, WithoutLivePointsTheNumberIsOne)
{
    QString result;
    nextPktnr(result, "40", true);
    EXPECT_EQ(result, "1");
    deletePkt(addPoint("1", "K1.0"), true);
    nextPktnr(result, "40", true);
    EXPECT_EQ(result, "1") << "not even the uniqueness test runs";
}

TEST_F(PointNumbers, UniqueNumbersSkipEveryExistingPoint)
{
    addPoint("40", "K1.0");
    addPoint("41", "K1.0");
    QString result;
    nextPktnr(result, "40", true);
    EXPECT_EQ(result, "41.1");

    addPoint(" 41.1 ", "K1.0");
    nextPktnr(result, "40", true);
    EXPECT_EQ(result, "41.1.1") << "numbers compare without their blanks";

    deletePkt(pktLast, true);
    nextPktnr(result, "40", true);
    EXPECT_EQ(result, "41.1.1") << "deleted points keep their numbers";

    nextPktnr(result, "40", false);
    EXPECT_EQ(result, "41");
}

TEST_F(PointNumbers, IndexFollowsEveryChangeOfTheList)
{
    punkttype *p = addPoint("5", "K1.0");
    EXPECT_TRUE(pktnrExists("5"));

    setPktnr(p, "6");
    EXPECT_FALSE(pktnrExists("5"));
    EXPECT_TRUE(pktnrExists("6"));

    // A direct change followed by the invalidation.
    p->pktnr = "7";
    invalidatePktnrIndex();
    EXPECT_FALSE(pktnrExists("6"));
    EXPECT_TRUE(pktnrExists("7"));

    // A number changed behind the index's back is not reported for the
    // point that lost it, and the new one is found once the index notices.
    p->pktnr = "X";
    EXPECT_FALSE(pktnrExists("7"));
    EXPECT_TRUE(pktnrExists("X"));
    setPktnr(p, "7");

    // Two points with one number: renaming one leaves the other.
    punkttype *q = addPoint("7", "K1.0");
    setPktnr(q, "8");
    EXPECT_TRUE(pktnrExists("7"));
    EXPECT_TRUE(pktnrExists("8"));

    clearPktList();
    EXPECT_FALSE(pktnrExists("7"));
    addPoint("9", "K1.0");
    EXPECT_TRUE(pktnrExists("9"));
    EXPECT_FALSE(pktnrExists("8"));
}

TEST_F(PointNumbers, OriginByMode)
{
    opgave = "OPGAVE 12";
    admLines[admJournalLine] = "J-2024-7";
    admLines[admInitialsLine] = "KLM";
    specialOprind = "GPS";
    struct Case {
        int mode;
        QString expected;
    };
    const Case cases[] = {
        {0, "OPGAVE 12"}, {1, "KLM"}, {2, dateStr()}, {3, "GPS"}, {4, "unchanged"}, {-1, "unchanged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        oprindMode = c.mode;
        QString oprind = "unchanged";
        getOprind(oprind);
        EXPECT_EQ(oprind, c.expected);
    }
}

// The numbers written ahead are the texts the points take one by one after
// the last point: across more digits, across the blocks they are written
// in, with the making stopped before it began, and for a list whose
// numbers are not counted at all (each made from the one before).
TEST_F(PointNumbers, NumbersMadeAheadAreThoseMadeOneByOne)
{
    struct Case {
        const char *last;
        std::size_t count;
        bool stopped;
    };
    const Case cases[] = {
        {"98", 300000, false},        // 99, 100, ... past two blocks of numbers
        {"999950", 200000, false},    // 999951 ... 1000000 ... 1199950
        {"9999999", 70000, false},    // all of eight digits
        {"0", 140000, true},          // nothing made ahead
        {"K12A", 1000, false},        // K12A.1, K12A.2, ...: not counted
        {"-3", 10, false},            // -2, -1, 0, 1, ...
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        clearDocumentLists();
        addPoint(QString::fromLatin1(c.last), "K1.0");
        FollowingNumbers ahead(c.count);
        const std::atomic<bool> stop{c.stopped};
        ahead.makeAhead(stop);
        const FollowingNumbers asked(c.count);
        TextArena arena;
        // The reference: decimal counting from the last number where it is
        // one, else nextPktnr from the number before.
        bool whole = false;
        const qint64 last = QString::fromLatin1(c.last).toLongLong(&whole);
        QString before = QString::fromLatin1(c.last);
        ASSERT_EQ(ahead.size(), c.count);
        for (std::size_t k = 0; k < c.count; ++k) {
            QString expected;
            if (whole) {
                expected = QString::number(last + 1 + qint64(k));
            } else {
                nextPktnr(expected, before, false);
                before = expected;
            }
            const QString made = ahead.number(k, arena);
            ASSERT_EQ(made, expected) << k;
            ASSERT_EQ(made.size(), expected.size()) << k;
            ASSERT_EQ(asked.number(k, arena), expected) << k;
        }
    }
}

// A text made ahead outlives the numbers it came from, and so does the
// text it was copied into.
TEST_F(PointNumbers, ATextMadeAheadOutlivesItsNumbers)
{
    addPoint("41", "K1.0");
    QString kept;
    {
        FollowingNumbers numbers(5);
        const std::atomic<bool> stop{false};
        numbers.makeAhead(stop);
        TextArena arena;
        kept = numbers.number(3, arena);
    }
    EXPECT_EQ(kept, QStringLiteral("45"));
    kept.append(u'!');
    EXPECT_EQ(kept, QStringLiteral("45!"));
}

}  // namespace
