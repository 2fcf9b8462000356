#pragma once
// The colour a point carries of its own (its values rval1, rval2 and rval3:
// red, green and blue, 0 to 255), drawn while "Punktf&arver" is on, and
// the three ways "Punktfarve" gives it to the selected points. Pure
// routines on the document; the command (commands/selection/pointcolours.cpp) asks
// and redraws. GUI thread only.

#include <QImage>
#include <QRgb>

#include <vector>

struct punkttype;

// The point's own colour set to rgb (the fourth value kept).
void setPointColour(punkttype &p, QRgb rgb);

// Each selected live point takes the colour of the map bitmap's pixel at
// its screen position (the terms of the last redraw); a point whose pixel
// lies outside the bitmap keeps its colour. Returns the points coloured.
int coloursFromMap(const QImage &map);

// Each selected live point with a height from zmin to zmax (bounds
// included) takes the ramp colour at its place in that range: the index
// (z − zmin)/(zmax − zmin) × the ramp's length, rounded, at most the last;
// when zmax equals zmin the first colour. Points without a height or
// outside the range keep theirs. Returns the points coloured.
int coloursFromRamp(const std::vector<QRgb> &ramp, double zmin, double zmax);

// Every selected live point takes rgb. Returns the points coloured.
int colourSelectedPoints(QRgb rgb);
