/*
 * Checks the fits that find a transformation from pairs of common points: a translation, a plane
 * similarity, an affine and a spatial similarity. The pairs do not travel as arguments but in the
 * global fitSrc and fitDst arrays, so setPairs comes first and the fit is then told how many to
 * read. A fit fills a result struct and returns whether it succeeded; when refused it leaves the
 * struct alone. Most tests build the system points with a known transformation that the fit has to
 * find again, and several check afterwards that the arrays still hold the input.
 */
#include "engine/commonpointfits.h"

#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/typedaxisorder.h"
#include "support/baselayer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// Small letters are the local point the fit starts from, capitals the system point it has to
// reach.
struct Pair {
    double x, y, z, X, Y, Z;
};

class CommonPointFits : public qeltest::BaseLayerTest {
protected:
    // Only the first entries are overwritten and older pairs remain behind them, so the count
    // given to a fit must not exceed the number of pairs set here.
    static void setPairs(const std::vector<Pair> &pairs)
    {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            fitSrcX[i] = pairs[i].x;
            fitSrcY[i] = pairs[i].y;
            fitSrcZ[i] = pairs[i].z;
            fitDstX[i] = pairs[i].X;
            fitDstY[i] = pairs[i].Y;
            fitDstZ[i] = pairs[i].Z;
        }
    }
    // The arrays hold exactly these pairs.
    static void expectPairs(const std::vector<Pair> &pairs)
    {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(fitSrcX[i], pairs[i].x) << i;
            EXPECT_EQ(fitSrcY[i], pairs[i].y) << i;
            EXPECT_EQ(fitSrcZ[i], pairs[i].z) << i;
            EXPECT_EQ(fitDstX[i], pairs[i].X) << i;
            EXPECT_EQ(fitDstY[i], pairs[i].Y) << i;
            EXPECT_EQ(fitDstZ[i], pairs[i].Z) << i;
        }
    }
};

TEST_F(CommonPointFits, HelmertThroughTwoPairs)
{
    const std::vector<Pair> pairs = {{0, 0, 0, 10, 20, 0}, {1, 0, 0, 10, 22, 0}};
    setPairs(pairs);
    struct Case {
        bool fixedScale;
        double a, b, m, tx, ty;
    };
    // A quarter turn with scale 2 takes both points exactly to their targets. With the scale
    // fixed, a and b hold the bare rotation while m is still 2. The centre (0.5, 0) then turns
    // into (0, 0.5) and has to land on (10, 21), which makes ty 20.5.
    const Case cases[] = {{false, 0, 2, 2, 10, 20}, {true, 0, 1, 2, 10, 20.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixedScale);
        HelmertFit fit;
        ASSERT_TRUE(helmertFit(2, c.fixedScale, fit));
        EXPECT_NEAR(fit.a, c.a, 1e-12);
        EXPECT_NEAR(fit.b, c.b, 1e-12);
        EXPECT_NEAR(fit.m, c.m, 1e-12);
        EXPECT_NEAR(fit.rot, pi / 2, 1e-12);
        EXPECT_NEAR(fit.tx, c.tx, 1e-12);
        EXPECT_NEAR(fit.ty, c.ty, 1e-12);
        if (!c.fixedScale)
            EXPECT_EQ(fit.s0, 0.0);
        else  // one redundant equation: the plain sum of the residuals (0, ±0.5)
            EXPECT_NEAR(fit.s0, 0.5, 1e-12);
        expectPairs(pairs);
    }
}

TEST_F(CommonPointFits, HelmertOfARotatedScaledSetWithNoise)
{
    // X = a·x - b·y + tx, Y = b·x + a·y + ty with scale 1.0002 and 30 degrees,
    // each system point moved by ±1 cm.
    const double m = 1.0002, angle = pi / 6, a = m * std::cos(angle), b = m * std::sin(angle);
    std::vector<Pair> pairs;
    const double local[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 40}};
    // The noise adds up to zero in both coordinates, so the centre of the system points does not
    // move.
    const double noise[5][2] = {{0.01, -0.01}, {-0.01, 0.01}, {0.01, 0.01}, {-0.01, -0.01}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        const double x = local[i][0], y = local[i][1];
        pairs.push_back({x, y, 0, a * x - b * y + 1000 + noise[i][0], b * x + a * y + 2000 + noise[i][1], 0});
    }
    setPairs(pairs);
    HelmertFit fit;
    ASSERT_TRUE(helmertFit(5, false, fit));
    EXPECT_NEAR(fit.m, m, 1e-4);
    EXPECT_NEAR(fit.rot, angle, 1e-4);
    EXPECT_NEAR(fit.tx, 1000, 0.02);
    EXPECT_NEAR(fit.ty, 2000, 0.02);
    // Eight shifts of 1 cm give a square sum of 0.0008. With ten equations for four unknowns the
    // mean error is at most √(0.0008 / 6), about 0.0115, since the fit can only take up part of
    // the noise.
    EXPECT_GT(fit.s0, 0.003);
    EXPECT_LT(fit.s0, 0.02);
    expectPairs(pairs);
}

TEST_F(CommonPointFits, OnePairTranslationUnderEveryAxisOrder)
{
    // The pair and a further point as the user types them (X edit, Y edit,
    // height); the translation moves the point by exactly the pair's
    // difference in the typed order too.
    const double local[3] = {512000.25, 6170000.5, 10.0};
    const double system[3] = {512003.75, 6169998.0, 12.5};
    const double other[3] = {512100.0, 6170200.0, 4.0};
    for (const char *order : {"NE", "EN", "NW"}) {
        SCOPED_TRACE(order);
        axisOrder = QString::fromUtf8(order);
        double lx = local[0], ly = local[1], sx = system[0], sy = system[1];
        // The fit knows nothing of the typed order, so both points of the pair, and later the
        // further point, have to be converted the same way before they meet. The conversion works
        // in place, and axisToIntern2 turns the moved point back into the typed order.
        axisToIntern(lx, ly);
        axisToIntern(sx, sy);
        setPairs({{lx, ly, local[2], sx, sy, system[2]}});
        TranslationFit fit;
        ASSERT_TRUE(translationFit(1, fit));
        EXPECT_EQ(fit.tz, 2.5);

        double px = other[0], py = other[1];
        axisToIntern(px, py);
        px += fit.tx;
        py += fit.ty;
        axisToIntern2(px, py);
        // The typed differences of the pair are 512003.75 - 512000.25 = 3.5 and 6169998.0 -
        // 6170000.5 = -2.5.
        EXPECT_DOUBLE_EQ(px, other[0] + 3.5);
        EXPECT_DOUBLE_EQ(py, other[1] - 2.5);
    }
    TranslationFit none;
    EXPECT_FALSE(translationFit(0, none));
}

TEST_F(CommonPointFits, AffineThroughThreePairsIsExact)
{
    const auto X = [](double x, double y) { return 2 * x + y + 5; };
    const auto Y = [](double x, double y) { return -x + 3 * y - 1; };
    const std::vector<Pair> pairs = {
        {0, 0, 0, X(0, 0), Y(0, 0), 0}, {10, 0, 0, X(10, 0), Y(10, 0), 0}, {3, 7, 0, X(3, 7), Y(3, 7), 0}};
    setPairs(pairs);
    AffineFit fit;
    ASSERT_TRUE(affineFit(3, fit));
    EXPECT_NEAR(fit.a, 2, 1e-12);
    EXPECT_NEAR(fit.b, 1, 1e-12);
    EXPECT_NEAR(fit.c, -1, 1e-12);
    EXPECT_NEAR(fit.d, 3, 1e-12);
    EXPECT_NEAR(fit.tx, 5, 1e-12);
    EXPECT_NEAR(fit.ty, -1, 1e-12);
    // Three pairs give six equations for six unknowns. Nothing is left over to estimate an error
    // from, and the result has to be a plain 0 and not the outcome of dividing by 2n - 6 = 0.
    EXPECT_EQ(fit.s0, 0.0);
    EXPECT_EQ(fit.sP, 0.0);
    expectPairs(pairs);
}

TEST_F(CommonPointFits, AffineWithRedundancyGivesTheMeanError)
{
    // Four pairs of X = x + 1, Y = y + 2 with the fourth point 0.6 off in X.
    setPairs({{0, 0, 0, 1, 2, 0}, {10, 0, 0, 11, 2, 0}, {10, 10, 0, 11, 12, 0}, {0, 10, 0, 1.6, 12, 0}});
    // At the four corners of a square an affine transformation can follow every error except one
    // that alternates in sign from corner to corner; of the 0.6 a quarter, 0.15, is of that kind
    // at each corner.
    AffineFit fit;
    ASSERT_TRUE(affineFit(4, fit));
    // The fit spreads the 0.6 as ±0.15 over the four points: vv = 0.09, 2n - 6 = 2.
    EXPECT_NEAR(fit.s0, std::sqrt(0.09 / 2), 1e-12);
    // The error of a point joins two coordinates with the same mean error, hence the factor √2.
    EXPECT_NEAR(fit.sP, fit.s0 * std::sqrt(2.0), 1e-15);
}

TEST_F(CommonPointFits, TooFewOrDegeneratePairsAreRefused)
{
    setPairs({{0, 0, 0, 1, 1, 0}, {1, 1, 0, 2, 2, 0}, {2, 2, 0, 3, 3, 0}, {5, 5, 0, 5, 5, 0}});
    AffineFit affine;
    // The 42 in each result is a marker: it must still be there at the end, as a refused fit may
    // not leave half a result behind.
    affine.a = 42;
    HelmertFit helmert;
    helmert.a = 42;
    Helmert3DFit spatial;
    spatial.m = 42;
    QStringList reasons;
    // Collects the reason of each call as well, so the list compared at the end follows the order
    // of the calls below.
    auto refused = [&reasons](const Outcome &fitted) {
        reasons << fitted.why();
        return fitted.isRefused();
    };
    EXPECT_TRUE(refused(affineFit(2, affine)));
    EXPECT_TRUE(refused(affineFit(3, affine)));  // on one line
    EXPECT_TRUE(refused(helmertFit(1, false, helmert)));
    EXPECT_TRUE(refused(helmert3DFit(2, false, spatial)));
    // With all local points on one line a turn about that line moves none of them, so the rotation
    // stays undetermined however many pairs there are.
    EXPECT_TRUE(refused(helmert3DFit(4, false, spatial)));  // on one line
    setPairs({{3, 3, 0, 1, 1, 0}, {3, 3, 0, 2, 2, 0}});
    EXPECT_TRUE(refused(helmertFit(2, false, helmert)));  // one place
    // Far fewer pairs than this were set; the count alone has to be enough for the refusal.
    EXPECT_TRUE(refused(affineFit(maxFitPoints + 1, affine)));
    EXPECT_EQ(affine.a, 42);
    EXPECT_EQ(helmert.a, 42);
    EXPECT_EQ(spatial.m, 42);
    EXPECT_EQ(reasons,
              (QStringList{"Der skal bruges min. 3 punkter", "Fællespunkterne bestemmer ikke transformationen !",
                           "Der skal bruges min. 2 punkter", "Der skal bruges min. 3 punkter",
                           "Fællespunkterne bestemmer ikke transformationen !",
                           "Fællespunkterne bestemmer ikke transformationen !", "Der kan højst bruges 1000 punkter"}));
}

TEST_F(CommonPointFits, HelmertIsTraced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile marker(dir.filePath(QStringLiteral("trace.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // The log writes into this same file, so it is closed here and read only after closeTraceLog,
    // when the lines have reached it.
    marker.close();
    ASSERT_EQ(openTraceLog(QStringLiteral("trace.txt"), dir.path()), TraceStart::On);
    setPairs({{0, 0, 0, 10, 20, 0}, {1, 0, 0, 10, 22, 0}, {0, 1, 0, 8, 20, 0}});
    HelmertFit fit;
    ASSERT_TRUE(helmertFit(3, false, fit));
    closeTraceLog();
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_TRUE(marker.readAll().contains(" * Helmert, n=3"));
}

TEST_F(CommonPointFits, SpatialFitOfAPureTranslation)
{
    std::vector<Pair> pairs;
    const double local[4][3] = {{0, 0, 0}, {100, 0, 5}, {100, 80, 10}, {10, 90, -3}};
    for (const auto &p : local)
        pairs.push_back({p[0], p[1], p[2], p[0] + 1, p[1] + 2, p[2] + 3});
    setPairs(pairs);
    Helmert3DFit fit;
    ASSERT_TRUE(helmert3DFit(4, false, fit));
    // There is no rotation to find here, and still five passes are made; the fit with a real
    // rotation below expects at least as many.
    EXPECT_EQ(fit.passes, 5);
    EXPECT_NEAR(fit.m, 1.0, 1e-12);
    // Element 2 of a record is the sine of its angle, and element 3 is 1 for an angle of zero, as
    // a cosine is.
    for (const rotColumn *rec : {&fit.omegaRec, &fit.phiRec, &fit.kappaRec}) {
        EXPECT_NEAR((*rec)[2], 0.0, 1e-12);
        EXPECT_NEAR((*rec)[3], 1.0, 1e-12);
    }
    EXPECT_NEAR(fit.tX, 1.0, 1e-9);
    EXPECT_NEAR(fit.tY, 2.0, 1e-9);
    EXPECT_NEAR(fit.tZ, 3.0, 1e-9);
    EXPECT_NEAR(fit.s0, 0.0, 1e-9);
    expectPairs(pairs);
}

TEST_F(CommonPointFits, SpatialFitRecoversRotationScaleAndShift)
{
    // A rotation of ω = 0.02, φ = -0.03, κ = 1.1 with scale 1.5 and a shift.
    const double omega = 0.02, phi = -0.03, kappa = 1.1, m = 1.5;
    const double so = std::sin(omega), co = std::cos(omega), sp = std::sin(phi), cp = std::cos(phi);
    const double sk = std::sin(kappa), ck = std::cos(kappa);
    // Rows belong to the system axes and columns to the local ones; the fitted records hold the
    // same matrix by columns.
    const double M[3][3] = {{cp * ck, co * sk + so * sp * ck, so * sk - co * sp * ck},
                            {-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
                            {sp, -so * cp, co * cp}};
    const double t[3] = {500000, 6100000, 40};
    const double local[5][3] = {{0, 0, 0}, {120, 10, 3}, {90, 140, 8}, {-20, 110, -4}, {60, 60, 30}};
    std::vector<Pair> pairs;
    for (const auto &p : local) {
        double out[3];
        for (int r = 0; r < 3; ++r)
            out[r] = m * (M[r][0] * p[0] + M[r][1] * p[1] + M[r][2] * p[2]) + t[r];
        pairs.push_back({p[0], p[1], p[2], out[0], out[1], out[2]});
    }
    setPairs(pairs);
    Helmert3DFit fit;
    ASSERT_TRUE(helmert3DFit(5, false, fit));
    EXPECT_NEAR(fit.m, m, 1e-9);
    EXPECT_NEAR(fit.omegaRec[2], so, 1e-9);
    EXPECT_NEAR(fit.phiRec[2], sp, 1e-9);
    EXPECT_NEAR(fit.kappaRec[2], sk, 1e-9);
    EXPECT_NEAR(fit.s0, 0.0, 1e-6);
    EXPECT_GE(fit.passes, 5);
    EXPECT_LE(fit.passes, 13);
    // Elements 4 to 6 of the three records applied to every local point
    // give its system point.
    for (const Pair &p : pairs) {
        // Record c is column c of the rotation matrix: it is multiplied by local coordinate c, and
        // 4 + r picks the system axis. Taking rows for columns would apply the opposite rotation.
        const rotColumn *cols[3] = {&fit.omegaRec, &fit.phiRec, &fit.kappaRec};
        const double src[3] = {p.x, p.y, p.z};
        const double want[3] = {p.X, p.Y, p.Z};
        const double shift[3] = {fit.tX, fit.tY, fit.tZ};
        for (int r = 0; r < 3; ++r) {
            double v = shift[r];
            for (int c = 0; c < 3; ++c)
                v += fit.m * (*cols[c])[4 + r] * src[c];
            EXPECT_NEAR(v, want[r], 1e-5);
        }
    }
    expectPairs(pairs);

    // With a fixed scale the fit keeps 1 and the residuals show the scale.
    Helmert3DFit fixed;
    ASSERT_TRUE(helmert3DFit(5, true, fixed));
    EXPECT_EQ(fixed.m, 1.0);
    // The rotation does not depend on the scale, so it is found here too, while the missing factor
    // of 1.5 leaves each point off by a third of its true distance from the centre.
    EXPECT_NEAR(fixed.kappaRec[2], sk, 1e-6);
    EXPECT_GT(fixed.s0, 1.0);
}

}  // namespace

namespace {

// The system points of a spatial similarity with the rotation M of
// (ω, φ, κ), scale m and shift t, with a few millimetres of noise that
// changes from point to point.
struct TiltedSet {
    double omega, phi, kappa, m;
};

// Uses the same matrix as the test above. The parameter noise is the size of one step of the
// wobble table, so 0.001 moves a coordinate by up to 4 mm and 0 gives the exact set.
std::vector<Pair> tiltedPairs(const TiltedSet &set, double noise)
{
    const double so = std::sin(set.omega), co = std::cos(set.omega), sp = std::sin(set.phi), cp = std::cos(set.phi);
    const double sk = std::sin(set.kappa), ck = std::cos(set.kappa);
    const double M[3][3] = {{cp * ck, co * sk + so * sp * ck, so * sk - co * sp * ck},
                            {-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
                            {sp, -so * cp, co * cp}};
    const double t[3] = {512000, 6170000, 35};
    const double local[8][3] = {{0, 0, 0},      {240, 15, 12},   {210, 260, 45},  {-30, 230, -20},
                                {120, 110, 80}, {60, -90, -35},  {300, 140, 5},   {-80, 60, 25}};
    // Fixed numbers instead of random ones, so that each run fits the same points.
    const double wobble[8][3] = {{3, -2, 1}, {-4, 1, 2},  {2, 3, -3}, {-1, -4, 2},
                                 {4, 2, -1}, {-2, 3, 4},  {1, -3, -4}, {-3, -1, 3}};
    std::vector<Pair> pairs;
    for (int i = 0; i < 8; ++i) {
        const double *p = local[i];
        double out[3];
        for (int r = 0; r < 3; ++r)
            out[r] = set.m * (M[r][0] * p[0] + M[r][1] * p[1] + M[r][2] * p[2]) + t[r] + noise * wobble[i][r];
        pairs.push_back({p[0], p[1], p[2], out[0], out[1], out[2]});
    }
    return pairs;
}

// The largest distance between a system point and the fitted image of its
// local point.
double largestMisfit(const Helmert3DFit &fit, const std::vector<Pair> &pairs)
{
    const rotColumn *cols[3] = {&fit.omegaRec, &fit.phiRec, &fit.kappaRec};
    const double shift[3] = {fit.tX, fit.tY, fit.tZ};
    // The mean error spreads one bad point over all of them; the largest distance shows it at full
    // size.
    double worst = 0.0;
    for (const Pair &p : pairs) {
        const double src[3] = {p.x, p.y, p.z};
        const double want[3] = {p.X, p.Y, p.Z};
        double squared = 0.0;
        for (int r = 0; r < 3; ++r) {
            double v = shift[r];
            for (int c = 0; c < 3; ++c)
                v += fit.m * (*cols[c])[4 + r] * src[c];
            squared += (v - want[r]) * (v - want[r]);
        }
        worst = std::max(worst, std::sqrt(squared));
    }
    return worst;
}

}  // namespace

// Tilts of a radian and more: the fit still finds the similarity, its mean
// error is that of the noise (millimetres), and it says so in its passes.
TEST_F(CommonPointFits, SpatialFitConvergesAtLargeTilts)
{
    const TiltedSet sets[] = {
        {1.0, 0.0, 0.4, 1.0002},   {0.0, 1.0, 2.0, 0.9997},  {1.0, 1.0, -0.5, 1.0},   {-1.2, 0.9, 3.0, 1.0001},
        {2.2, -0.6, 1.0, 1.0},     {0.3, -1.4, 0.2, 1.0003}, {3.0, 1.2, -2.5, 0.9999}, {-2.8, -1.1, 5.5, 1.0},
        // φ at ±π/2, where ω and κ turn about the same axis; half turns.
        {0.7, pi / 2, 0.3, 1.0},   {0.7, -pi / 2, 0.3, 1.0}, {pi, 0.0, 0.0, 1.0},    {0.0, 0.0, pi, 1.0001},
    };
    for (const TiltedSet &set : sets) {
        SCOPED_TRACE(testing::Message() << "omega " << set.omega << " phi " << set.phi << " kappa " << set.kappa);
        const std::vector<Pair> exact = tiltedPairs(set, 0.0);
        setPairs(exact);
        Helmert3DFit fit;
        ASSERT_TRUE(helmert3DFit(8, false, fit));
        EXPECT_LT(fit.s0, 1e-6);
        // The points are compared and not the angles, because the angles are not unique: ω + π, π
        // - φ, κ + π give the same matrix as ω, φ, κ, and at φ = ±π/2 only a combination of ω and
        // κ is determined.
        EXPECT_LT(largestMisfit(fit, exact), 1e-6);
        EXPECT_NEAR(fit.m, set.m, 1e-9);
        EXPECT_LE(fit.passes, 13);
        expectPairs(exact);

        // Millimetres of noise give a mean error of millimetres.
        const std::vector<Pair> noisy = tiltedPairs(set, 0.001);
        setPairs(noisy);
        ASSERT_TRUE(helmert3DFit(8, false, fit));
        // The squares in the wobble table add up to 173. With 24 equations for 7 unknowns the mean
        // error is at most √(173 / 17), about 3.2 mm.
        EXPECT_LT(fit.s0, 0.005);
        EXPECT_LT(largestMisfit(fit, noisy), 0.01);
        // Only sets made with scale 1 can be fitted with the scale fixed: leaving out 1.0002
        // shifts a point 200 from the centre by 0.04, more than the limits below allow.
        if (set.m == 1.0) {
            Helmert3DFit fixed;
            ASSERT_TRUE(helmert3DFit(8, true, fixed));
            EXPECT_EQ(fixed.m, 1.0);
            EXPECT_LT(fixed.s0, 0.005);
            EXPECT_LT(largestMisfit(fixed, noisy), 0.01);
        }
    }
}
