#pragma once
// The binding of the coordinate-transformation library Meridex
// (libmeridex.so, coordtrans/meridex.h): loaded when the main window is
// created, released when it closes. The library is always loaded by its
// absolute path in the program's folder, never through the library search
// path or the current folder.
//
// The library works in the axis order of each system's EPSG definition
// (latitude first for EPSG 4326). The program transforms through
// meridexTransform, which takes and gives easting (or longitude) first for
// every system and exchanges the first two values on the way to and from
// the library where a definition puts the north axis first
// (engine/epsgaxes.h). Every caller tests meridexLoaded first and checks
// the result before it uses the outputs: 0 means transformed, anything else
// (a meridexErr value) failed and left the outputs untouched.
//
// GUI thread only (the binding state; the library itself is thread-safe).

#include "coordtrans/meridex.h"

#include <QString>

#include <cstdint>

// The library's file name in the program's folder.
inline constexpr const char *meridexFileName = "libmeridex.so";

// True while the library is loaded and GDALCoordTrans was found.
extern bool meridexLoaded;
// The two functions of the loaded library; null while it is not loaded
// (GetPROJVersionProc also when the library lacks it).
extern GDALCoordTransFunction GDALCoordTransProc;
extern GetPROJVersionFunction GetPROJVersionProc;
// The source and target EPSG codes of the current conversion; they keep
// their values between conversions (0 at program start).
extern std::int32_t srcEpsg;
extern std::int32_t dstEpsg;

// Loads libmeridex.so from the program's folder; meridexLoaded tells
// whether it worked. A missing library is no error here (it is traced):
// the program runs on without EPSG transformations.
void loadMeridex();
// The same from another folder (ending with "/"), for tests.
void loadMeridexFrom(const QString &folder);
// Releases the library; meridexLoaded false.
void freeMeridex();

// Transforms (x, y, z) from the system src into dst through the loaded
// library, with x the easting or longitude and y the northing or latitude
// in both systems. The library's status (meridexOk or a meridexErr value);
// on failure the outputs are not touched. Only while meridexLoaded.
std::int32_t meridexTransform(double x, double y, double z, std::int32_t src, std::int32_t dst, double &outX,
                              double &outY, double &outZ);

// The PROJ version the loaded library uses as "major.minor.patch"; empty
// when the library is not loaded or cannot tell.
QString meridexProjVersion();

// For tests: freeMeridex and both codes back to 0.
void resetMeridexBinding();
