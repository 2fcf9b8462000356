#pragma once
// Conversions of one position between the project's coordinate system
// (systemName and utmZone, params/zupopar.h) and geographic coordinates
// (EPSG 4326) through the Meridex library (engine/meridexbinding.h).
//
// The project's position is (a, b, h) with a the northing and b the
// easting (the values shown in the axis order "NE"); the geographic one is
// (latitude, longitude, height) in degrees. The binding's meridexTransform
// takes and gives easting or longitude first, so both routines exchange the
// first two values on the way in and again on the way out; the height
// passes through.
//
// The system is looked up afresh at every call: for "UTM" the key is "utm"
// followed by the trimmed zone ("utm32"), otherwise systemName in lower
// case; systemToEpsg (engine/epsgcodes.h) gives its code, which goes into
// srcEpsg or dstEpsg with 4326 in the other.
//
// Both return true when the position was converted. They return false, and
// leave the outputs untouched, when the library is not loaded, when the
// system has no EPSG code (an unknown name, or "S34J", "S34S", "S45B"), or
// when the library cannot transform the position.
//
// GUI thread only (srcEpsg and dstEpsg are shared).

#include <QString>

// The lower-case key of the project's system for systemToEpsg.
QString projectSystemKey();

bool sysToGeo(double a, double b, double h, double &latitude, double &longitude, double &gh);
bool geoToSys(double latitude, double longitude, double gh, double &a, double &b, double &h);
