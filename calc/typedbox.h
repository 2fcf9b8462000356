#pragma once
// The rectangle of "Bo&ks (b,h)": a closed area of the active code whose
// first corner is a picked position, in a group of its own. The caller
// takes the undo step and redraws. GUI thread only.

#include <QString>

// Appends the four corners and the closing vertex (engine/objectcreation.h
// addQuad) with the height z: from (x, y) width along the first internal
// axis, towards decreasing x when the axis order is "NE", and height along
// the second. The box gets the highest group in use + 1; the active group
// is 0 afterwards. Nothing for a width or height of 0.
void addTypedBox(const QString &axisOrder, double x, double y, double z, double width, double height);
