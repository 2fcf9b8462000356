#pragma once
// Cuts a plane outline into triangles by ear clipping: a corner whose two
// neighbours can be joined by a diagonal inside the outline is cut off with
// its triangle, until three corners are left. Works in doubles relative to
// the middle of the outline's bounding box, so outlines in projected
// coordinates far from the origin keep their detail. Any thread.

#include "core/records.h"

#include <array>
#include <vector>

struct EarClipping {
    // Numbers of outline corners, each triangle counter-clockwise: the
    // ear's tip, then its neighbours, in the order (previous, tip, next).
    std::vector<std::array<int, 3>> triangles;
    // False when corners are left that form no ear (the outline crosses
    // itself or folds back on itself).
    bool complete = true;
};

// The outline's corners in order, either way round, not closed by a copy of
// the first (a corner equal to the one before it is passed over; an open
// line is taken as closed). Heights are carried only. Fewer than three
// distinct corners give no triangle.
EarClipping clipEars(const std::vector<XYZType> &outline);
