/*
 * Builds the corner geometry of simple solids from a few numbers: faces for boxes, pyramids,
 * spheres and cylinders or cones, and point lists for spirals and random fillings of a box. Each
 * builder places its corners by offsets from a given position and returns the list by value. Round
 * shapes are cut into flat pieces by stepping an angle, and cylinders get both end rings from
 * axisCircleOffset. The one state that outlives a call is the caller's random generator, which
 * randomPointsInBox advances.
 */
#include "calc/solids.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Lengths, heights and radii below this count as zero. It is absolute, in the unit of the
// coordinates, so it does not scale with the solid.
constexpr double solidsEpsilon = 0.000001;

XYZType solidsOffset(const XYZType &p, double dx, double dy, double dz) { return {p.x + dx, p.y + dy, p.z + dz}; }

XYZType solidsPlus(const XYZType &a, const XYZType &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

double solidsRadians(double d) { return d * std::numbers::pi / 180.0; }

}  // namespace

// withSides matters only for a flat box: with dz about 0 it decides between the base alone and all
// six faces, the four sides then having next to no height. Any other dz, negative too, gives six
// faces either way.
std::vector<SolidFace> boxFaces(const XYZType &p, double dx, double dy, double dz, bool withSides)
{
    auto at = [&p](double x, double y, double z) { return solidsOffset(p, x, y, z); };
    std::vector<SolidFace> faces{{at(dx, 0, 0), at(0, 0, 0), at(0, dy, 0), at(dx, dy, 0)}};
    if (!withSides && std::abs(dz) < solidsEpsilon)
        return faces;
    faces.push_back({at(0, 0, dz), at(dx, 0, dz), at(dx, dy, dz), at(0, dy, dz)});
    faces.push_back({at(0, 0, 0), at(0, dy, 0), at(0, dy, dz), at(0, 0, dz)});
    faces.push_back({at(dx, dy, 0), at(dx, 0, 0), at(dx, 0, dz), at(dx, dy, dz)});
    faces.push_back({at(0, dy, 0), at(dx, dy, 0), at(dx, dy, dz), at(0, dy, dz)});
    faces.push_back({at(dx, 0, 0), at(0, 0, 0), at(0, 0, dz), at(dx, 0, dz)});
    return faces;
}

std::vector<SolidFace> pyramidFaces(const XYZType &p, double dx, double dy, double dz)
{
    auto at = [&p](double x, double y, double z) { return solidsOffset(p, x, y, z); };
    // Over the middle of the base: dx 4, dy 2, dz 3 puts it at p + (2, 1, 3).
    const XYZType apex = at(dx / 2, dy / 2, dz);
    return {{at(dx, 0, 0), at(0, 0, 0), at(0, dy, 0), at(dx, dy, 0)},
            {at(0, 0, 0), at(0, dy, 0), apex},
            {at(0, dy, 0), at(dx, dy, 0), apex},
            {at(dx, dy, 0), at(dx, 0, 0), apex},
            {at(dx, 0, 0), at(0, 0, 0), apex}};
}

std::vector<SolidFace> sphereFaces(const XYZType &centre, double radius)
{
    auto surface = [&](int i, int j) {
        const double t = solidsRadians(10.0 * j), g = solidsRadians(20.0 * i);
        return solidsOffset(centre, radius * std::cos(t) * std::cos(g), radius * std::cos(t) * std::sin(g),
                        radius * std::sin(t));
    };
    std::vector<SolidFace> faces;
    // 18 bands of latitude times 18 sectors times 2 triangles. In the bands at the poles one
    // triangle of each pair shrinks to a line, since two of its corners fall on the pole; they are
    // kept, so the count holds.
    faces.reserve(648);
    for (int j = -9; j <= 8; ++j) {
        for (int i = 0; i <= 17; ++i) {
            faces.push_back({surface(i, j), surface(i + 1, j), surface(i, j + 1)});
            faces.push_back({surface(i + 1, j), surface(i + 1, j + 1), surface(i, j + 1)});
        }
    }
    return faces;
}

// The angle moves on 10 degrees a step, so turns come out whole only while spiralStepsPerTurn is
// 36. A count of turns out of range gives no points.
std::vector<XYZType> spiralPoints(const XYZType &centre, double radius, double height, int turns, bool conical)
{
    std::vector<XYZType> points;
    if (turns < 1 || turns > maxSpiralTurns)
        return points;
    const int steps = spiralStepsPerTurn * turns;
    points.reserve(std::size_t(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const double a = solidsRadians(10.0 * k);
        // Multiplies before dividing, which keeps the sum in double; k / steps on its own would be
        // an integer division, 0 up to the last step. A conical spiral starts at the centre and is
        // at half the radius halfway up.
        const double r = conical ? radius * k / steps : radius;
        points.push_back(solidsOffset(centre, r * std::cos(a), r * std::sin(a), height * k / steps));
    }
    return points;
}

// Takes the angle in radians and returns an offset, not a position, so one axis serves circles
// around either end. For an axis straight up, e1 is (1, 0, 0) and e2 is (0, 1, 0), giving (radius
// cos, radius sin, 0).
XYZType axisCircleOffset(const XYZType &p1, const XYZType &p2, double angle, double radius)
{
    XYZType u{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
    const double length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    if (length < solidsEpsilon)
        return {};
    u = {u.x / length, u.y / length, u.z / length};
    // e1: horizontal and at right angles to the axis; e2 = u x e1.
    XYZType e1{u.y, -u.x, 0.0};
    const double horizontal = std::hypot(e1.x, e1.y);
    // A vertical axis has no horizontal part to turn, and dividing by it would give no numbers, so
    // x stands in.
    e1 = horizontal < 1e-12 ? XYZType{1.0, 0.0, 0.0} : XYZType{e1.x / horizontal, e1.y / horizontal, 0.0};
    const XYZType e2{u.y * e1.z - u.z * e1.y, u.z * e1.x - u.x * e1.z, u.x * e1.y - u.y * e1.x};
    const double c = radius * std::cos(angle), s = radius * std::sin(angle);
    return {c * e1.x + s * e2.x, c * e1.y + s * e2.y, c * e1.z + s * e2.z};
}

std::vector<SolidFace> cylinderFaces(const XYZType &p1, const XYZType &p2, const CylinderSettings &settings)
{
    std::vector<SolidFace> faces;
    const bool round1 = settings.r1 > solidsEpsilon, round2 = settings.r2 > solidsEpsilon;
    const int n = settings.steps;
    const double axisLength = std::sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y) +
                                        (p2.z - p1.z) * (p2.z - p1.z));
    // Has to come before ring(0), which divides by n.
    if (n < 1 || (!round1 && !round2) || axisLength < solidsEpsilon)
        return faces;
    auto ring = [&](int j) {
        const double angle = 2.0 * std::numbers::pi * j / n;
        // Both rings take the axis in the same direction, p1 to p2, so that corners of equal j
        // face each other; swapping the ends for one ring would twist the sides.
        return std::pair{solidsPlus(p1, axisCircleOffset(p1, p2, angle, settings.r1)),
                         solidsPlus(p2, axisCircleOffset(p1, p2, angle, settings.r2))};
    };
    auto previous = ring(0);
    for (int j = 1; j <= n; ++j) {
        const auto current = ring(j);
        const auto &[q1, q2] = current;
        const auto &[q1Before, q2Before] = previous;
        // An end without a radius shrinks to its axis point, making the sides triangles of a cone,
        // and gets no cap. With both ends round, 4 steps and both caps give 12 faces.
        if (!round1)
            faces.push_back({p1, q2, q2Before});
        else if (!round2)
            faces.push_back({q1, p2, q1Before});
        else
            faces.push_back({q1, q2, q2Before, q1Before});
        if (settings.bottom && round1)
            faces.push_back({q1, q1Before, p1});
        if (settings.top && round2)
            faces.push_back({q2, q2Before, p2});
        // Must stay last: q1Before and q2Before refer into previous.
        previous = current;
    }
    return faces;
}

std::vector<XYZType> randomPointsInBox(const XYZType &a, const XYZType &b, const XYZType &c, int count,
                                       std::mt19937_64 &random)
{
    const double minX = std::min({a.x, b.x, c.x}), minY = std::min({a.y, b.y, c.y}), minZ = std::min({a.z, b.z, c.z});
    const double dx = std::max({a.x, b.x, c.x}) - minX, dy = std::max({a.y, b.y, c.y}) - minY,
                 dz = std::max({a.z, b.z, c.z}) - minZ;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<XYZType> points;
    // A negative count would turn into a huge size here; clamped, it gives an empty list.
    points.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Three draws a point, in the order x, y, z, also along an axis where the box is flat;
        // changing this changes the points a given seed yields.
        const double r1 = unit(random), r2 = unit(random), r3 = unit(random);
        points.push_back({minX + r1 * dx, minY + r2 * dy, minZ + r3 * dz});
    }
    return points;
}
