/*
 * Finds the best rotation between two point sets as an eigenvector problem, without a starting
 * guess. The products of local and system coordinates are summed into a 3×3 table, which is
 * rearranged into a symmetric 4×4 matrix; the eigenvector of its largest eigenvalue is the
 * rotation as a quaternion. The scale comes last, because it needs the finished rotation. Nothing
 * is centred here, so the caller must do that first.
 */
#include "engine/closedformsimilarity.h"

#include <cmath>
#include <cstddef>

namespace {

using Matrix4 = std::array<std::array<double, 4>, 4>;

// The eigenvector of the largest eigenvalue of a symmetric 4×4 matrix
// (cyclic Jacobi rotations).
std::array<double, 4> largestEigenvector(Matrix4 a)
{
    // Collects the product of all rotations; its columns end up as the eigenvectors.
    Matrix4 v{};
    for (int i = 0; i < 4; ++i)
        v[i][i] = 1.0;
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0.0, diagonal = 0.0;
        for (int p = 0; p < 4; ++p) {
            diagonal += a[p][p] * a[p][p];
            for (int q = p + 1; q < 4; ++q)
                off += a[p][q] * a[p][q];
        }
        // Measured against the diagonal, so the stop does not depend on the size of the
        // coordinates.
        if (off <= 1e-30 * diagonal || off == 0.0)
            break;
        for (int p = 0; p < 3; ++p) {
            for (int q = p + 1; q < 4; ++q) {
                if (a[p][q] == 0.0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                // The smaller of the two possible tangents, which keeps the turn within 45
                // degrees; equal diagonal elements give theta 0 and t 1.
                const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 4; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                // Must follow the column pass and use its results: together they form the
                // two-sided product that keeps the matrix symmetric and makes a[p][q] zero.
                for (int k = 0; k < 4; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 4; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        // A tie keeps the lower index, so an all-zero matrix (no points, for example) gives 1, 0,
        // 0, 0, the identity rotation.
        if (a[i][i] > a[best][best])
            best = i;
    }
    return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

}  // namespace

ClosedFormSimilarity closedFormSimilarity(const std::vector<ClosedFormSimilarity::Point> &local,
                                          const std::vector<ClosedFormSimilarity::Point> &system)
{
    // s[i][j]: the sum of local coordinate i times system coordinate j.
    double s[3][3] = {};
    double localSquares = 0.0;
    // Points beyond the end of the shorter list are ignored.
    for (std::size_t k = 0; k < local.size() && k < system.size(); ++k) {
        for (int i = 0; i < 3; ++i) {
            localSquares += local[k][i] * local[k][i];
            for (int j = 0; j < 3; ++j)
                s[i][j] += local[k][i] * system[k][j];
        }
    }
    const double sxx = s[0][0], sxy = s[0][1], sxz = s[0][2];
    const double syx = s[1][0], syy = s[1][1], syz = s[1][2];
    const double szx = s[2][0], szy = s[2][1], szz = s[2][2];
    // A quarter turn about z, taking (1,0,0) to (0,1,0) and (0,1,0) to (-1,0,0), has sxy 1 and syx
    // -1. The corner elements become 2, and the eigenvector has q0 and qz equal.
    const Matrix4 horn = {{
        {sxx + syy + szz, syz - szy, szx - sxz, sxy - syx},
        {syz - szy, sxx - syy - szz, sxy + syx, szx + sxz},
        {szx - sxz, sxy + syx, -sxx + syy - szz, syz + szy},
        {sxy - syx, szx + sxz, syz + szy, -sxx - syy + szz},
    }};
    const auto [q0, qx, qy, qz] = largestEigenvector(horn);
    ClosedFormSimilarity result;
    // The quaternion already has unit length, being a column of a product of rotations. Its sign
    // does not matter, as every term multiplies two components.
    result.rotation = {{{q0 * q0 + qx * qx - qy * qy - qz * qz, 2 * (qx * qy - q0 * qz), 2 * (qx * qz + q0 * qy)},
                        {2 * (qy * qx + q0 * qz), q0 * q0 - qx * qx + qy * qy - qz * qz, 2 * (qy * qz - q0 * qx)},
                        {2 * (qz * qx - q0 * qy), 2 * (qz * qy + q0 * qx), q0 * q0 - qx * qx - qy * qy + qz * qz}}};
    if (localSquares > 0.0) {
        double along = 0.0;
        for (std::size_t k = 0; k < local.size() && k < system.size(); ++k) {
            for (int i = 0; i < 3; ++i) {
                double turned = 0.0;
                for (int j = 0; j < 3; ++j)
                    turned += result.rotation[i][j] * local[k][j];
                along += turned * system[k][i];
            }
        }
        result.scale = along / localSquares;
    }
    return result;
}
