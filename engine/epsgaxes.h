#pragma once
// The axis order of EPSG-coded systems, as GDAL reads their definitions.
//
// The Meridex library takes and gives coordinates in the order of each
// system's EPSG definition: latitude before longitude for EPSG 4326,
// northing before easting for EPSG 3044. The program works with easting (or
// longitude) first, and its binding (engine/meridexbinding.h) exchanges the
// first two values for the systems whose definition puts the north axis
// first.
//
// The answers are kept per code. Safe to call from several threads.

#include <cstdint>

// True when the EPSG definition of the code puts latitude or northing
// before longitude or easting (the traditional GIS order would exchange
// them); false otherwise, and for a code GDAL does not know.
bool epsgNorthFirst(std::int32_t code);
