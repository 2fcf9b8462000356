#pragma once
// The windows a point-file load sets (engine/pointfileread.h): the user
// views its view lines give, and the windows it does not give fitted to
// the data.

#include "engine/viewwindows.h"

#include <QString>

#include <array>

// The user views (1 to 4) that the file being read has given.
extern std::array<bool, numUserViews + 1> userViewsRead;

// A view line sets its user view; it and the header lines ("==>") are not
// kept: true for both. False for any other type-8 line, which is an info
// line. A view line whose values cannot be read gives ok false and sets
// nothing: its window is fitted to the data as that of a view the file
// does not hold.
bool readViewOrHeaderLine(const QString &line, bool &ok);

// Whether the current window was given by the file.
bool currentViewRead();

// The windows that the file did not give take the data's extents: every
// user window without a readable view line, and the print, previous and
// next windows when the file gave no view at all. Their rotations stay.
// Extents without width or height (one point, points on one line) are
// widened about their centre to the other side, or to 10 map units: a
// window is never of size 0.
void fitViewsNotRead();
