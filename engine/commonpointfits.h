#pragma once
// Least-squares fits of a transformation from a local system into the
// project's system through common points (points known in both):
//
//   translationFit  X = x + tx, Y = y + ty, Z = z + tz  (one pair)
//   affineFit     X = a·x + b·y + tx,  Y = c·x + d·y + ty  (six parameters)
//   helmertFit    X = a·x - b·y + tx,  Y = b·x + a·y + ty  (similarity;
//                 scale m = √(a² + b²), rotation the direction of (a, b))
//   helmert3DFit  (X, Y, Z) = m·M·(x, y, z) + t, M the rotation of the
//                 three angles ω, φ, κ (below), by Gauss-Newton iteration
//                 from the closed-form solution (Horn's quaternion method),
//                 so that it converges at any tilt.
//
// The common points are read from the arrays below, points 0 to n - 1, in
// internal coordinates: fitSrc the local ("lok. punkt"), fitDst the
// system coordinates ("sys. punkt"). The fits work on centred copies and
// never change the arrays.
//
// A fit with too few points (translation 1, affine and spatial 3, plane
// similarity 2),
// more than maxFitPoints, or points that do not determine the
// transformation (all on one line for the affine fit, all in one place for
// the similarity, a flat spatial configuration) is refused with the reason
// ("Der skal bruges min. 3 punkter", "Fællespunkterne bestemmer ikke
// transformationen !", ...), which the command shows, and leaves its result
// untouched. So is a spatial fit whose iteration has not settled after its
// last pass ("3D-transformationen konvergerer ikke ..."): its parameters
// would not fit the points.
//
// GUI thread only.

#include "engine/outcome.h"

#include <array>

inline constexpr int maxFitPoints = 1000;

extern std::array<double, maxFitPoints> fitSrcX, fitSrcY, fitSrcZ;
extern std::array<double, maxFitPoints> fitDstX, fitDstY, fitDstZ;

// Empties the six arrays (for tests).
void resetFitArrays();

struct TranslationFit {
    double tx = 0.0, ty = 0.0, tz = 0.0;
};
// The shift of the first pair (the difference system minus local); the
// other pairs are not used.
Outcome translationFit(int n, TranslationFit &fit);

struct AffineFit {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    double tx = 0.0, ty = 0.0;
    // The standard error of one coordinate, √(vv / (2n - 6)); 0 with
    // exactly three points (no redundancy).
    double s0 = 0.0;
    // The standard error of a point, s0·√2.
    double sP = 0.0;
};
Outcome affineFit(int n, AffineFit &fit);

struct HelmertFit {
    double a = 0.0, b = 0.0;
    double tx = 0.0, ty = 0.0;
    // The scale as fitted, √(a² + b²), also when fixedScale made a and b a
    // pure rotation.
    double m = 0.0;
    // The rotation in radians, [0, 2π): the direction of (a, b).
    double rot = 0.0;
    // √(vv / (2n - 4)); with two points 0 (no redundancy), or with
    // fixedScale the plain sum vv of the squared residuals.
    double s0 = 0.0;
};
// Traces "Helmert, n=" + n. With fixedScale, a and b are normalised to a
// pure rotation before the translation and the residuals are computed.
Outcome helmertFit(int n, bool fixedScale, HelmertFit &fit);

// The rotation of the spatial fit for one angle, elements numbered 1 to 15
// (element 0 and 1 unused): 2 the sine and 3 the cosine of the angle; 4 to 6
// one column of M (rows X, Y, Z); 7 to 9, 10 to 12 and 13 to 15 the same
// column of ∂M/∂ω, ∂M/∂φ and ∂M/∂κ. The ω record holds the column of x,
// the φ record that of y and the κ record that of z, so that elements 4 to
// 6 of the three records make up M.
using rotColumn = std::array<double, 16>;

// M, rows X, Y, Z by columns x, y, z:
//   cos φ cos κ    cos ω sin κ + sin ω sin φ cos κ    sin ω sin κ - cos ω sin φ cos κ
//  -cos φ sin κ    cos ω cos κ - sin ω sin φ sin κ    sin ω cos κ + cos ω sin φ sin κ
//   sin φ         -sin ω cos φ                        cos ω cos φ
struct Helmert3DFit {
    rotColumn omegaRec{}, phiRec{}, kappaRec{};
    double tX = 0.0, tY = 0.0, tZ = 0.0;  // for the uncentred coordinates
    double m = 1.0;                       // 1 with fixedScale
    // √(Σ residuals² / (3n - u)) of the last pass, u the number of unknowns
    // (7, or 6 with fixedScale).
    double s0 = 0.0;
    int passes = 0;  // at least 5, at most 13 (more is refused)
};
Outcome helmert3DFit(int n, bool fixedScale, Helmert3DFit &fit);
