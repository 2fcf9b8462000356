#pragma once
// The address of the web map page ("&Google Maps") that shows the area of
// the map window: centred on the window's centre in degrees, at a zoom
// level from the window's extent. Pure functions.

#include <QString>

// 8 - log2(diagonalKm * 1.6446 / sqrt(2 * width^2)), truncated toward zero,
// kept within 0 to 21 (the levels the service knows); 0 for a diagonal or
// width that is not positive.
int webMapZoomLevel(double diagonalKm, int widthPixels);

// "https://maps.google.com/maps?ll=<lat>,<lon>&t=k&z=<level>", latitude
// and longitude with the project's number of coordinate decimals.
QString webMapAddress(double latitude, double longitude, int level);
