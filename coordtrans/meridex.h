#pragma once
// Meridex (libmeridex.so): transforms one coordinate triple from one
// EPSG-coded reference system to another through GDAL's spatial-reference
// functions (PROJ underneath), and reports the PROJ version in use.
//
// The library exports exactly the two C functions below, by their plain
// names; the programs load it at run time and resolve them by name
// (engine/meridexbinding.h). Nothing is allocated across the boundary: the
// results go into caller-owned variables.
//
// Axis order: every system is taken in the traditional GIS order, whatever
// its EPSG definition declares: x is the easting (or longitude), y the
// northing (or latitude). EPSG 4326 therefore takes and gives longitude in
// x and latitude in y, in degrees; EPSG 25832 easting in x, northing in y.
//
// Threads: both functions may be called from several threads at once.

#include <cstdint>

extern "C" {

// Transforms (x, y, z) from the system srcEPSG into dstEPSG. On success the
// result is 0 and outX, outY, outZ hold the transformed point; on failure
// the result is one of the meridexErr values below and the three outputs are
// left exactly as they were.
std::int32_t GDALCoordTrans(double x, double y, double z, std::int32_t srcEPSG, std::int32_t dstEPSG,
                            double *outX, double *outY, double *outZ);

// Fills major, minor and patch with the version of the PROJ library that
// GDAL uses. 0 on success; meridexErrArgument (and nothing written) when a
// pointer is null.
std::int32_t GetPROJVersion(std::int32_t *major, std::int32_t *minor, std::int32_t *patch);

}  // extern "C"

// The results of the two functions.
inline constexpr std::int32_t meridexOk = 0;
// srcEPSG is not a code that GDAL knows (0 among them).
inline constexpr std::int32_t meridexErrSource = 1;
// dstEPSG is not a code that GDAL knows.
inline constexpr std::int32_t meridexErrTarget = 2;
// GDAL knows both systems but has no transformation between them.
inline constexpr std::int32_t meridexErrNoTransformation = 3;
// The point cannot be transformed (outside the area the transformation
// serves, or a non-finite result).
inline constexpr std::int32_t meridexErrPoint = 4;
// A null output pointer, or an internal failure (out of memory).
inline constexpr std::int32_t meridexErrArgument = 5;

// The names the programs resolve, and their types.
inline constexpr const char *meridexTransformSymbol = "GDALCoordTrans";
inline constexpr const char *meridexVersionSymbol = "GetPROJVersion";
using GDALCoordTransFunction = std::int32_t (*)(double, double, double, std::int32_t, std::int32_t, double *, double *,
                                                double *);
using GetPROJVersionFunction = std::int32_t (*)(std::int32_t *, std::int32_t *, std::int32_t *);
