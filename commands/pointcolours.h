#pragma once
// The colour a point carries of its own (its values rval1, rval2 and rval3:
// red, green and blue, 0 to 255), drawn while "Punktf&arver" is on, and
// the three ways "Punktfarve" gives it to the selected points. Pure
// routines on the document; the command (commands/pointcolours.cpp) asks
// and redraws. GUI thread only.

#include <QImage>
#include <QRgb>

struct punkttype;

// The point's own colour set to rgb (the fourth value kept).
void setPointColour(punkttype &p, QRgb rgb);

// Each selected live point takes the colour of the map bitmap's pixel at
// its screen position (the terms of the last redraw); a point whose pixel
// lies outside the bitmap keeps its colour. Returns the points coloured.
int coloursFromMap(const QImage &map);

// Each selected live point with a height between the heights of the
// selection (bounds included) takes the spectrum colour between the
// wavelengths minNm and maxNm at its place in that range; when all heights
// are equal they take the first colour. Points without a height keep
// theirs. Returns the points coloured.
int coloursFromHeights(int minNm, int maxNm);

// Every selected live point takes rgb. Returns the points coloured.
int colourSelectedPoints(QRgb rgb);
