#pragma once
// Grid distance to ground distance: a distance measured on the map lies in
// the plane of the coordinate system's projection; on the ground it is the
// grid distance divided by the projection's mean scale factor along the
// line. The constants of each system are looked up by systemName
// (params/zupopar.h), compared exactly; the easting of a point is
// e = s·x with s = -1 for the axis orders "NE" and "EN" (the internal x
// grows towards the west) and +1 otherwise.
//
//   transverse Mercator systems ("UTM", "DKTM1".."DKTM4", "KP2000J/S/B",
//     "SBF", "NTM", "SWEREF99", "SSBKP"): the point scale factor is
//     k(e) = k0 / cos((e - E0) / R), averaged over the line by Simpson's rule;
//   the older Danish systems ("S34J", "S34S", "S45B"): lineScaleFactor;
//   any other system ("LOK", "LOKXY", "GEO", "EPSG:" names, ...): no
//     reduction, the ground distance is the grid distance.
//
// GUI thread only (reads the working settings).

#include <QString>

#include <optional>

struct TransverseMercatorConsts {
    double radius;         // R
    double falseEasting;   // E0
    double scaleFactor;    // k0 on the central meridian
};

struct LocalScaleConsts {
    double falseEasting;   // E0
    double coefficient;    // c
    double reduction;      // d
};

// The constants of a system, or nothing when it is not in the table.
std::optional<TransverseMercatorConsts> projConsts(const QString &system);
std::optional<LocalScaleConsts> localScaleConsts(const QString &system);

// The ground distance between two points in internal coordinates.
double groundDist(double x1, double y1, double x2, double y2);

// The mean scale factor of the older Danish system along a line whose end
// points have the internal first coordinates x1 and x2:
// 1 - d + c·(t1² + t1·t2 + t2²)/3 with t = E0 - s·x. 1 for any other system.
double lineScaleFactor(double x1, double x2);
