/*
 * Estimates the parameters of four transformations from the common points in the six shared
 * arrays. The caller fills points 0 to n - 1 and passes n; each fit tests that count before it
 * reads anything. The affine and plane similarity fits reduce centred copies to a few sums and
 * solve them directly. The spatial fit takes start values from the closed-form solution and then
 * repeats linearising, solving and correcting. These three build their result in a local struct
 * and copy it out after the last test, so a refusal leaves the caller's struct as it was.
 */
#include "engine/commonpointfits.h"

#include "core/counttext.h"
#include "core/tracelog.h"
#include "engine/closedformsimilarity.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Entries from n on are not cleared by the fits and may hold values of an earlier, larger set, so
// n must match what was filled in.
std::array<double, maxFitPoints> fitSrcX, fitSrcY, fitSrcZ;
std::array<double, maxFitPoints> fitDstX, fitDstY, fitDstZ;

void resetFitArrays()
{
    for (auto *values : {&fitSrcX, &fitSrcY, &fitSrcZ, &fitDstX, &fitDstY, &fitDstZ})
        values->fill(0.0);
}

namespace {

using std::numbers::pi;

// The first n values of an array less their mean.
struct Centred {
    double mean = 0.0;
    std::vector<double> v;
};

// Takes the mean first, then the differences: 10, 20, 60 give the mean 30 and -20, -10, 30. It
// divides by n, so the fits call enoughPoints before it. Centring keeps the sums of products small
// for large coordinates and separates the translation from the other unknowns of the plane fits.
Centred centred(const std::array<double, maxFitPoints> &values, int n)
{
    Centred c;
    for (int i = 0; i < n; ++i)
        c.mean += values[i];
    c.mean /= n;
    c.v.resize(n);
    for (int i = 0; i < n; ++i)
        c.v[i] = values[i] - c.mean;
    return c;
}

// Refuses a fit with fewer than minimum or more than maxFitPoints points.
Outcome enoughPoints(int n, int minimum)
{
    if (n < minimum) {
        return Outcome::refused(QStringLiteral("Der skal bruges min. ") +
                                countText(minimum, QStringLiteral("punkt"), QStringLiteral("punkter")));
    }
    // Also the bounds check for the arrays: a larger n would read past their end.
    if (n > maxFitPoints)
        return Outcome::refused(QStringLiteral("Der kan højst bruges %1 punkter").arg(maxFitPoints));
    return {};
}

Outcome refuseDegenerate()
{
    return Outcome::refused(QStringLiteral("Fællespunkterne bestemmer ikke transformationen !"));
}

// Solves the symmetric system a·x = rhs of size n in place (Gaussian
// elimination with partial pivoting); false when it is singular.
template <std::size_t N>
bool solve(std::array<std::array<double, N>, N> a, std::array<double, N> rhs, int n, std::array<double, N> &x)
{
    // The largest element sets the scale for the singularity test below, so that test does not
    // depend on the units of the system. The matrix and rhs are copies; the caller's stay
    // unchanged.
    double largest = 0.0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            largest = std::max(largest, std::fabs(a[r][c]));
    }
    if (!(largest > 0.0))
        return false;
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        }
        // A pivot this small against the largest element is rounding residue, and dividing by it
        // would blow up the solution. A NaN pivot gets past this comparison, which is why
        // helmert3DFit tests the corrections with isfinite.
        if (std::fabs(a[pivot][col]) <= 1e-13 * largest)
            return false;
        // Matrix row and right-hand side must move together, or the equations are mixed up.
        std::swap(a[pivot], a[col]);
        std::swap(rhs[pivot], rhs[col]);
        for (int r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < n; ++c)
                a[r][c] -= f * a[col][c];
            rhs[r] -= f * rhs[col];
        }
    }
    // Back substitution from the last row up: the x[c] to the right of the diagonal are already
    // known when row r needs them.
    for (int r = n - 1; r >= 0; --r) {
        double sum = rhs[r];
        for (int c = r + 1; c < n; ++c)
            sum -= a[r][c] * x[c];
        x[r] = sum / a[r][r];
    }
    return true;
}


using Matrix3 = ClosedFormSimilarity::Matrix;

// M and its derivatives for the angles ω, φ, κ.
struct Rotation {
    double so, co, sp, cp, sk, ck;
    Matrix3 m, dOmega, dPhi, dKappa;
};

// The derivatives are those of m taken element by element, so a change to m must be carried into
// all three. Angles of 0 give the unit matrix. The first column of m does not contain ω and its
// last row does not contain κ, hence the zeros in dOmega and dKappa.
Rotation rotation(double omega, double phi, double kappa)
{
    Rotation r;
    r.so = std::sin(omega), r.co = std::cos(omega);
    r.sp = std::sin(phi), r.cp = std::cos(phi);
    r.sk = std::sin(kappa), r.ck = std::cos(kappa);
    const double so = r.so, co = r.co, sp = r.sp, cp = r.cp, sk = r.sk, ck = r.ck;
    r.m = {{{cp * ck, co * sk + so * sp * ck, so * sk - co * sp * ck},
            {-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
            {sp, -so * cp, co * cp}}};
    r.dOmega = {{{0.0, -so * sk + co * sp * ck, co * sk + so * sp * ck},
                 {0.0, -so * ck - co * sp * sk, co * ck - so * sp * sk},
                 {0.0, -co * cp, -so * cp}}};
    r.dPhi = {{{-sp * ck, so * cp * ck, -co * cp * ck},
               {sp * sk, -so * cp * sk, co * cp * sk},
               {cp, so * sp, -co * sp}}};
    r.dKappa = {{{-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
                 {-cp * ck, -co * sk - so * sp * ck, -so * sk + co * sp * ck},
                 {0.0, 0.0, 0.0}}};
    return r;
}

std::array<double, 3> apply(const Matrix3 &m, double x, double y, double z)
{
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

// The start of the spatial iteration: the closed-form solution
// (engine/closedformsimilarity.h) as the angles ω, φ, κ of M and its scale.
struct SpaceStart {
    double omega = 0.0, phi = 0.0, kappa = 0.0, m = 1.0;
};

SpaceStart closedFormStart(const Centred &x, const Centred &y, const Centred &z, const Centred &X, const Centred &Y,
                           const Centred &Z, int n)
{
    const auto count = static_cast<std::size_t>(n);
    std::vector<ClosedFormSimilarity::Point> local(count), system(count);
    for (int k = 0; k < n; ++k) {
        local[std::size_t(k)] = {x.v[k], y.v[k], z.v[k]};
        system[std::size_t(k)] = {X.v[k], Y.v[k], Z.v[k]};
    }
    const ClosedFormSimilarity similarity = closedFormSimilarity(local, system);
    const Matrix3 &r = similarity.rotation;
    SpaceStart start;
    // M's first column and last row: sin φ = M[2][0], tan ω = -M[2][1] / M[2][2],
    // tan κ = -M[1][0] / M[0][0].
    start.phi = std::asin(std::clamp(r[2][0], -1.0, 1.0));
    // The arc sine keeps φ within ±π/2, so cos φ is not negative; as a common factor it drops out
    // of both arguments of atan2, and ω and κ land in the right quadrant.
    start.omega = std::atan2(-r[2][1], r[2][2]);
    start.kappa = std::atan2(-r[1][0], r[0][0]);
    // A scale that is not positive is no usable start; 1 stays instead.
    if (similarity.scale > 0.0)
        start.m = similarity.scale;
    return start;
}

// Row 0, 1 or 2 is the offset within each group of three, so row 2 fills elements 6, 9, 12 and 15.
rotColumn columnRecord(const Rotation &r, int column, double sine, double cosine)
{
    rotColumn rec{};
    rec[2] = sine;
    rec[3] = cosine;
    for (int row = 0; row < 3; ++row) {
        rec[4 + row] = r.m[row][column];
        rec[7 + row] = r.dOmega[row][column];
        rec[10 + row] = r.dPhi[row][column];
        rec[13 + row] = r.dKappa[row][column];
    }
    return rec;
}

}  // namespace

Outcome translationFit(int n, TranslationFit &fit)
{
    if (Outcome counted = enoughPoints(n, 1); !counted)
        return counted;
    fit.tx = fitDstX[0] - fitSrcX[0];
    fit.ty = fitDstY[0] - fitSrcY[0];
    fit.tz = fitDstZ[0] - fitSrcZ[0];
    return {};
}

Outcome affineFit(int n, AffineFit &fit)
{
    if (Outcome counted = enoughPoints(n, 3); !counted)
        return counted;
    const Centred x = centred(fitSrcX, n), y = centred(fitSrcY, n);
    const Centred X = centred(fitDstX, n), Y = centred(fitDstY, n);
    double sxx = 0, syy = 0, sxy = 0, sxX = 0, syX = 0, sxY = 0, syY = 0;
    for (int i = 0; i < n; ++i) {
        sxx += x.v[i] * x.v[i];
        syy += y.v[i] * y.v[i];
        sxy += x.v[i] * y.v[i];
        sxX += x.v[i] * X.v[i];
        syX += y.v[i] * X.v[i];
        sxY += x.v[i] * Y.v[i];
        syY += y.v[i] * Y.v[i];
    }
    // The determinant of the normal equations that X and Y share. It lies between 0 and sxx·syy
    // and is 0 for points on one line: (0,0), (1,1), (2,2) give 2·2 - 2·2 = 0. Testing it relative
    // to sxx·syy makes the limit independent of the extent, and the negated comparison refuses NaN
    // too.
    const double g = sxx * syy - sxy * sxy;
    if (!(g > 1e-12 * sxx * syy))
        return refuseDegenerate();
    AffineFit f;
    f.a = (syy * sxX - sxy * syX) / g;
    f.b = (sxx * syX - sxy * sxX) / g;
    f.c = (syy * sxY - sxy * syY) / g;
    f.d = (sxx * syY - sxy * sxY) / g;
    // A least-squares fit takes the mean of the local points to the mean of the system points,
    // which gives the translation.
    f.tx = X.mean - f.a * x.mean - f.b * y.mean;
    f.ty = Y.mean - f.c * x.mean - f.d * y.mean;
    // Three points give six equations for six unknowns, and the divisor 2n - 6 would be 0; four
    // points give 2.
    if (n > 3) {
        double vv = 0.0;
        for (int i = 0; i < n; ++i) {
            const double vx = fitDstX[i] - f.a * fitSrcX[i] - f.b * fitSrcY[i] - f.tx;
            const double vy = fitDstY[i] - f.c * fitSrcX[i] - f.d * fitSrcY[i] - f.ty;
            vv += vx * vx + vy * vy;
        }
        f.s0 = std::sqrt(vv / (2 * n - 6));
    }
    f.sP = f.s0 * std::sqrt(2.0);
    fit = f;
    return {};
}

Outcome helmertFit(int n, bool fixedScale, HelmertFit &fit)
{
    // Traced before the count is tested, so refused calls show up as well.
    traceLog(QStringLiteral("Helmert, n=") + QString::number(n));
    if (Outcome counted = enoughPoints(n, 2); !counted)
        return counted;
    const Centred x = centred(fitSrcX, n), y = centred(fitSrcY, n);
    const Centred X = centred(fitDstX, n), Y = centred(fitDstY, n);
    double s = 0, sxX = 0, syY = 0, sxY = 0, syX = 0;
    for (int i = 0; i < n; ++i) {
        s += x.v[i] * x.v[i] + y.v[i] * y.v[i];
        sxX += x.v[i] * X.v[i];
        syY += y.v[i] * Y.v[i];
        sxY += x.v[i] * Y.v[i];
        syX += y.v[i] * X.v[i];
    }
    if (!(s > 0.0))
        return refuseDegenerate();
    HelmertFit f;
    // Example: (-1,0), (1,0) going to (0,-1), (0,1) give s = 2, sxY = 2 and the other sums 0, so a
    // = 0, b = 1: a quarter turn at scale 1.
    f.a = (sxX + syY) / s;
    f.b = (sxY - syX) / s;
    f.m = std::hypot(f.a, f.b);
    // Without a length (a, b) has no direction, and fixedScale would divide by 0. This happens
    // when all system points coincide.
    if (!(f.m > 0.0))
        return refuseDegenerate();
    if (fixedScale) {
        f.a /= f.m;
        f.b /= f.m;
    }
    // Must follow the normalising above, so that the means still map onto each other with the a
    // and b finally used.
    f.tx = X.mean - f.a * x.mean + f.b * y.mean;
    f.ty = Y.mean - f.b * x.mean - f.a * y.mean;
    f.rot = std::atan2(f.b, f.a);
    if (f.rot < 0.0)
        f.rot += 2.0 * pi;
    // A tiny negative angle plus 2π can round to exactly 2π, which is outside the range.
    if (f.rot >= 2.0 * pi)
        f.rot = 0.0;
    double vv = 0.0;
    for (int i = 0; i < n; ++i) {
        const double vx = fitDstX[i] - f.a * fitSrcX[i] + f.b * fitSrcY[i] - f.tx;
        const double vy = fitDstY[i] - f.b * fitSrcX[i] - f.a * fitSrcY[i] - f.ty;
        vv += vx * vx + vy * vy;
    }
    // With two points the divisor would be 0. A fixed scale can still leave a misfit there:
    // distances 10 and 10.2 leave 0.1 at each end, so vv = 0.02.
    if (n > 2)
        f.s0 = std::sqrt(vv / (2 * n - 4));
    else
        f.s0 = fixedScale ? vv : 0.0;
    fit = f;
    return {};
}

Outcome helmert3DFit(int n, bool fixedScale, Helmert3DFit &fit)
{
    if (Outcome counted = enoughPoints(n, 3); !counted)
        return counted;
    const Centred x = centred(fitSrcX, n), y = centred(fitSrcY, n), z = centred(fitSrcZ, n);
    const Centred X = centred(fitDstX, n), Y = centred(fitDstY, n), Z = centred(fitDstZ, n);

    // Start from the closed-form solution (the translation of centred sets
    // is 0); the iteration refines it.
    const SpaceStart start = closedFormStart(x, y, z, X, Y, Z, n);
    double omega = start.omega, phi = start.phi, kappa = start.kappa;
    double m = start.m;
    std::array<double, 3> t = {0.0, 0.0, 0.0};

    // Unknowns: scale (left out with fixedScale), ω, φ, κ, tX, tY, tZ.
    const int first = fixedScale ? 1 : 0;
    const int unknowns = 7 - first;
    double sumSquares = 0.0;
    int pass = 0;
    for (;;) {
        ++pass;
        const Rotation r = rotation(omega, phi, kappa);
        const double scale = fixedScale ? 1.0 : m;
        std::array<std::array<double, 7>, 7> normal{};
        std::array<double, 7> rhs{};
        sumSquares = 0.0;
        for (int i = 0; i < n; ++i) {
            const auto rotated = apply(r.m, x.v[i], y.v[i], z.v[i]);
            const auto byOmega = apply(r.dOmega, x.v[i], y.v[i], z.v[i]);
            const auto byPhi = apply(r.dPhi, x.v[i], y.v[i], z.v[i]);
            const auto byKappa = apply(r.dKappa, x.v[i], y.v[i], z.v[i]);
            const double observed[3] = {X.v[i], Y.v[i], Z.v[i]};
            for (int row = 0; row < 3; ++row) {
                // Computed minus observed, which is why the solved corrections are subtracted from
                // the parameters further down.
                const double residual = scale * rotated[row] + t[row] - observed[row];
                sumSquares += residual * residual;
                // The derivatives of this residual by scale, ω, φ, κ and the translation; only the
                // translation of its own axis gets a 1.
                std::array<double, 7> design = {rotated[row],        scale * byOmega[row], scale * byPhi[row],
                                                scale * byKappa[row], 0.0, 0.0, 0.0};
                design[4 + row] = 1.0;
                for (int a = first; a < 7; ++a) {
                    rhs[a - first] += design[a] * residual;
                    for (int b = first; b < 7; ++b)
                        normal[a - first][b - first] += design[a] * design[b];
                }
            }
        }
        // With φ at ±π/2 the angles ω and κ turn about the same axis, and
        // only their sum or difference is determined: a touch of weight on
        // κ's correction keeps it at 0 there, and ω takes the turn.
        if (std::fabs(r.cp) < 1e-6)
            normal[3 - first][3 - first] *= 1.0 + 1e-6;
        std::array<double, 7> solved{};
        if (!solve(normal, rhs, unknowns, solved))
            return refuseDegenerate();
        std::array<double, 7> d{};
        bool finite = std::isfinite(sumSquares);
        // Back to the seven fixed places. With fixedScale d[0] stays 0 and m does not move.
        for (int a = first; a < 7; ++a) {
            d[a] = solved[a - first];
            finite = finite && std::isfinite(d[a]);
        }
        if (!finite)
            return refuseDegenerate();
        m -= d[0];
        omega -= d[1];
        phi -= d[2];
        kappa -= d[3];
        for (int k = 0; k < 3; ++k)
            t[k] -= d[4 + k];
        // Settled means translation corrections of at most 1e-5 and angle corrections of at most
        // 1.6e-6 radians, about a third of an arc second.
        const bool moving = std::fabs(d[4]) > 1e-5 || std::fabs(d[5]) > 1e-5 || std::fabs(d[6]) > 1e-5 ||
                            std::fabs(d[1]) > 1.6e-6 || std::fabs(d[2]) > 1.6e-6 || std::fabs(d[3]) > 1.6e-6;
        if (pass >= 5 && !moving)
            break;
        // Comes after the test for settling, so pass 13 may still succeed and is the last.
        if (pass > 12) {
            return Outcome::refused(QStringLiteral("3D-transformationen konvergerer ikke efter %1 gennemløb - "
                                                   "kontrollér fællespunkterne !")
                                        .arg(pass));
        }
    }

    Helmert3DFit f;
    f.passes = pass;
    const int redundancy = 3 * n - unknowns;
    f.s0 = redundancy > 0 ? std::sqrt(sumSquares / redundancy) : 0.0;
    f.m = fixedScale ? 1.0 : m;
    // The matrix of the last pass predates its corrections, so it is built again from the final
    // angles.
    const Rotation r = rotation(omega, phi, kappa);
    const auto meanRotated = apply(r.m, x.mean, y.mean, z.mean);
    // Undoes the centring: X - mean X = m·M·(x - mean x) + t, solved for the constant part.
    f.tX = X.mean - f.m * meanRotated[0] + t[0];
    f.tY = Y.mean - f.m * meanRotated[1] + t[1];
    f.tZ = Z.mean - f.m * meanRotated[2] + t[2];
    f.omegaRec = columnRecord(r, 0, r.so, r.co);
    f.phiRec = columnRecord(r, 1, r.sp, r.cp);
    f.kappaRec = columnRecord(r, 2, r.sk, r.ck);
    fit = f;
    return {};
}
