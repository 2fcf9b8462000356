/*
 * Builds small lists of base points and orto points and checks the position that ortoCoord works
 * out from a station along a base line and an offset across it. Station and offset go into the
 * call itself, while the point number leads through the stored reference to the two base points.
 * The results come back in x, y and ok, and the base numbers are read from base1Pktnr and
 * base2Pktnr. The order of adding matters, since it decides which of several equal numbers is
 * used.
 */
#include "engine/ortocoord.h"

#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "support/documentfixture.h"

namespace {

constexpr double orthoTol = 1e-9;

class OrtoCoord : public qeltest::DocumentTest {
protected:
    // An orto point as the reader makes it: station in yp, offset in xp,
    // and its reference to the base points.
    static punkttype *addOrto(const QString &pktnr, const QString &base1, const QString &base2, double station,
                              double offset)
    {
        // The offset goes in before the station because addPoint takes the first coordinate and
        // then the second, the reverse of this function's order.
        punkttype *point = addPoint(pktnr, "OR.0", offset, station);
        point->orto = true;
        appendOrto(base1, base2, pktnr);
        return point;
    }
};

struct OrtoCase {
    const char *name;
    // In the cases, stations from -1000 downwards are shares of the base line in per cent: -1050
    // lies 1050 - 1000 = 50 per cent along, which on a base 100 long is x = 50.
    double station, offset;
    double x, y;
};

class OrtoCoordOnABaseLine : public OrtoCoord, public ::testing::WithParamInterface<OrtoCase> {};

TEST_P(OrtoCoordOnABaseLine, StationAlongAndOffsetAcross)
{
    const OrtoCase &c = GetParam();
    addPoint("A", "K1.0", 0.0, 0.0);
    addPoint("B", "K1.0", 100.0, 0.0);
    addOrto("O", "A", "B", c.station, c.offset);

    // No case expects -1, so outputs the call never wrote would fail the checks.
    double x = -1.0, y = -1.0;
    bool ok = false;
    ortoCoord("O", c.station, c.offset, x, y, ok);

    ASSERT_TRUE(ok);
    EXPECT_NEAR(x, c.x, orthoTol);
    EXPECT_NEAR(y, c.y, orthoTol);
    EXPECT_EQ(base1Pktnr, "A");
    EXPECT_EQ(base2Pktnr, "B");
}

INSTANTIATE_TEST_SUITE_P(Cases, OrtoCoordOnABaseLine,
                         ::testing::Values(OrtoCase{"left", 30.0, 5.0, 30.0, 5.0},
                                           OrtoCase{"right", 30.0, -5.0, 30.0, -5.0},
                                           OrtoCase{"onTheLine", 30.0, 0.0, 30.0, 0.0},
                                           OrtoCase{"middleInPerCent", -1050.0, 5.0, 50.0, 5.0},
                                           OrtoCase{"secondBaseInPerCent", -1100.0, -2.0, 100.0, -2.0},
                                           OrtoCase{"firstBaseInPerCent", -1000.0, 0.0, 0.0, 0.0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OrtoCoord, ABaseLineInAnyDirectionTurnsStationAndOffsetWithIt)
{
    addPoint("A", "K1.0", 10.0, 10.0);
    addPoint("B", "K1.0", 10.0, 110.0);  // towards the second axis
    // The base runs along the second axis, so station 30 gives y = 10 + 30 = 40, and offset 5
    // gives x = 10 - 5 = 5.
    addOrto("O", "A", "B", 30.0, 5.0);
    double x = 0.0, y = 0.0;
    bool ok = false;
    ortoCoord("O", 30.0, 5.0, x, y, ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(x, 5.0, orthoTol) << "a positive offset lies a quarter turn further on";
    EXPECT_NEAR(y, 40.0, orthoTol);
}

TEST_F(OrtoCoord, WithoutReferenceOrWithoutALiveBasePointThereIsNoPosition)
{
    addPoint("A", "K1.0", 0.0, 0.0);
    punkttype *b = addPoint("B", "K1.0", 100.0, 0.0);
    addOrto("O", "A", "B", 30.0, 5.0);
    double x = 7.0, y = 7.0;
    bool ok = true;

    ortoCoord("UKENDT", 30.0, 5.0, x, y, ok);
    EXPECT_FALSE(ok);

    b->slettet = 1;
    // Raised again because the call above has cleared it.
    ok = true;
    ortoCoord("O", 30.0, 5.0, x, y, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);
}

TEST_F(OrtoCoord, ALaterPointOfTheSameNumberCountsOnlyUntilBothBasePointsAreFound)
{
    addPoint("A", "K1.0", 0.0, 0.0);
    addPoint("A", "K1.0", 10.0, 0.0);  // replaces the first A: B is still missing
    addPoint("B", "K1.0", 110.0, 0.0);
    addPoint("A", "K1.0", 50.0, 0.0);  // after both were found: not seen
    addOrto("O", "A", "B", 30.0, 0.0);
    double x = 0.0, y = 0.0;
    bool ok = false;
    // Station 30 from the second A at x = 10 gives 40; the first A would give 30 and the last one
    // 80.
    ortoCoord("O", 30.0, 0.0, x, y, ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(x, 40.0, orthoTol);
}

TEST_F(OrtoCoord, TheFirstReferenceOfANumberGivesTheBasePoints)
{
    addPoint("A", "K1.0", 0.0, 0.0);
    addPoint("B", "K1.0", 100.0, 0.0);
    addPoint("C", "K1.0", 0.0, 100.0);
    addOrto("O", "A", "B", 30.0, 0.0);
    // Through this later reference the base would run along the second axis and the point would
    // land at (0, 30).
    appendOrto("A", "C", "O");
    double x = 0.0, y = 0.0;
    bool ok = false;
    ortoCoord("O", 30.0, 0.0, x, y, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(base2Pktnr, "B");
    EXPECT_NEAR(x, 30.0, orthoTol);
    EXPECT_NEAR(y, 0.0, orthoTol);
}

TEST_F(OrtoCoord, OrtoPointsWithoutBaseAreListedInListOrder)
{
    addPoint("A", "K1.0", 0.0, 0.0);
    punkttype *b = addPoint("B", "K1.0", 100.0, 0.0);
    addOrto("O1", "A", "B", 30.0, 5.0);
    addOrto("O2", "A", "X", 30.0, 5.0);
    punkttype *lost = addPoint("O3", "OR.0", 1.0, 1.0);
    lost->orto = true;  // no reference at all
    EXPECT_EQ(ortoPointsWithoutBase(), QStringList({"O2", "O3"}));

    b->slettet = 1;
    EXPECT_EQ(ortoPointsWithoutBase(), QStringList({"O1", "O2", "O3"}));
}

}  // namespace
