/*
 * Reduces a map distance to the ground with constants picked by the working coordinate system.
 * groundDist tries localScaleTable first and transverseMercatorTable second, and a systemName
 * found in neither leaves the distance as it is. systemName and axisOrder are read anew at each
 * call and nothing is cached, so changed settings count from the next call on.
 */
#include "engine/projectionconstants.h"

#include "core/planecoords.h"
#include "params/zupopar.h"

#include <cmath>

namespace {

struct NamedTransverseMercator {
    const char *name;
    TransverseMercatorConsts consts;
};

constexpr double earthRadius = 6378137.0;

constexpr NamedTransverseMercator transverseMercatorTable[] = {
    {"UTM", {earthRadius, 500000.0, 0.9996}},     {"SBF", {earthRadius, 500000.0, 0.999999}},
    {"KP2000J", {earthRadius, 200000.0, 0.99995}}, {"KP2000S", {earthRadius, 500000.0, 0.99995}},
    {"KP2000B", {earthRadius, 900000.0, 1.0}},    {"DKTM1", {earthRadius, 200000.0, 0.99998}},
    {"DKTM2", {earthRadius, 400000.0, 0.99998}},  {"DKTM3", {earthRadius, 600000.0, 0.99998}},
    {"DKTM4", {earthRadius, 800000.0, 1.0}},      {"NTM", {earthRadius, 100000.0, 1.0}},
    {"SWEREF99", {earthRadius, 150000.0, 1.0}},   {"SSBKP", {earthRadius, 0.0, 1.0}},
};

struct NamedLocalScale {
    const char *name;
    LocalScaleConsts consts;
};

constexpr NamedLocalScale localScaleTable[] = {
    {"S34J", {265000.0, 1.226e-14, 0.00005}},
    {"S34S", {119000.0, 1.226e-14, 0.000022}},
    {"S45B", {50000.0, 1.226e-14, 0.0}},
};

// s: the easting of internal x is s·x.
double eastingSign()
{
    // The false eastings in the tables are not negative, so x must be turned before it is compared
    // with them: under "NE" an x of -500000 becomes easting 500000, the central meridian of "UTM".
    return axisOrder == QLatin1String("NE") || axisOrder == QLatin1String("EN") ? -1.0 : 1.0;
}

}  // namespace

std::optional<TransverseMercatorConsts> projConsts(const QString &system)
{
    for (const NamedTransverseMercator &row : transverseMercatorTable) {
        if (system == QLatin1String(row.name))
            return row.consts;
    }
    return std::nullopt;
}

std::optional<LocalScaleConsts> localScaleConsts(const QString &system)
{
    for (const NamedLocalScale &row : localScaleTable) {
        if (system == QLatin1String(row.name))
            return row.consts;
    }
    return std::nullopt;
}

double lineScaleFactor(double x1, double x2)
{
    const std::optional<LocalScaleConsts> local = localScaleConsts(systemName);
    if (!local)
        return 1.0;
    const double s = eastingSign();
    const double t1 = local->falseEasting - s * x1;
    const double t2 = local->falseEasting - s * x2;
    // t runs evenly along the line, so (t1² + t1·t2 + t2²)/3 is the exact mean of t², not an
    // estimate from the end points. For "S34J" with t1 = t2 = 100000 the mean is 1e10 and the
    // factor 1 - 0.00005 + 0.0001226 = 1.0000726.
    return 1.0 - local->reduction + local->coefficient * (t1 * t1 + t1 * t2 + t2 * t2) / 3.0;
}

double groundDist(double x1, double y1, double x2, double y2)
{
    const double grid = std::hypot(x2 - x1, y2 - y1);
    if (localScaleConsts(systemName))
        return grid / lineScaleFactor(x1, x2);
    const std::optional<TransverseMercatorConsts> tm = projConsts(systemName);
    if (!tm)
        return grid;
    const double s = eastingSign();
    // Grows evenly to both sides of the false easting, where the cosine is 1 and k is the bare
    // scaleFactor.
    const auto k = [&](double e) { return tm->scaleFactor / std::cos((e - tm->falseEasting) / tm->radius); };
    const double e1 = s * x1;
    const double e2 = s * x2;
    const double em = (e1 + e2) / 2.0;
    // Simpson's mean is (k(e1) + 4·k(em) + k(e2)) / 6, and dividing by it brings the 6 on top. A
    // "UTM" line of 1000 along easting 500000 has the sum 6 · 0.9996 = 5.9976 and gives about
    // 1000.4.
    return grid * 6.0 / (k(e1) + 4.0 * k(em) + k(e2));
}
