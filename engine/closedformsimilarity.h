#pragma once
// The closed-form least-squares similarity between two centred point sets
// (Horn's unit-quaternion method): the rotation R and scale s that make
// s·R·local as close as possible to system, summed over the points. The
// spatial common-point fit (engine/commonpointfits.h) starts its iteration
// from it, so that the iteration converges at any tilt.
//
// Pure function of its arguments.

#include <array>
#include <vector>

struct ClosedFormSimilarity {
    using Point = std::array<double, 3>;
    using Matrix = std::array<std::array<double, 3>, 3>;
    // A proper rotation (determinant 1), rows by columns: system ≈ s·R·local.
    Matrix rotation{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
    // Σ system·(R·local) / Σ |local|²; 0 when the local points all lie at
    // their centre.
    double scale = 0.0;
};

// Both sets centred on their means and of equal length.
ClosedFormSimilarity closedFormSimilarity(const std::vector<ClosedFormSimilarity::Point> &local,
                                          const std::vector<ClosedFormSimilarity::Point> &system);
