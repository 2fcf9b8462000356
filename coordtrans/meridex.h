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
// Axis order: every system is taken in the axis order of its EPSG
// definition (GDAL's default mapping, which the library does not change).
// EPSG 4326 therefore takes and gives latitude in x and longitude in y, in
// degrees; EPSG 25832 easting in x, northing in y; EPSG 3044 (ETRS89 / UTM
// zone 32N (N-E)) northing in x, easting in y. The programs' binding turns
// this into their own order (engine/meridexbinding.h).
//
// Threads: both functions may be called from several threads at once.

#include <cstdint>

extern "C" {

// Transforms (x, y, z) from the system srcEPSG into dstEPSG. On success the
// result is 0 and outX, outY, outZ hold the transformed point; on failure
// the result is one of the meridexErr values below and the outputs hold the
// inputs (x, y, z) unchanged (a null output pointer is left out).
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
// A height system takes part (a vertical system such as DVR90 height, EPSG
// 5799, or one compounded with it) and PROJ could only transform without
// the grid it needs (the geoid is not installed): the heights would come
// back unchanged.
inline constexpr std::int32_t meridexErrHeightGridMissing = 6;

// The names the programs resolve, and their types.
inline constexpr const char *meridexTransformSymbol = "GDALCoordTrans";
inline constexpr const char *meridexVersionSymbol = "GetPROJVersion";
using GDALCoordTransFunction = std::int32_t (*)(double, double, double, std::int32_t, std::int32_t, double *, double *,
                                                double *);
using GetPROJVersionFunction = std::int32_t (*)(std::int32_t *, std::int32_t *, std::int32_t *);
