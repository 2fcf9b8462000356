#pragma once
// Whether the first click on a point after a command finds the document's
// index ready: the question near the point makes no pass over the list
// (its answer brings no counts of one) and the point is among the answer.
// The point may lie off the map: its pixel is not held to the map's.

#include "core/records.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qeltest {

inline void expectIndexReadyAt(const punkttype &point)
{
    int px = 0, py = 0;
    worldToScreenNoClip(point.xp, point.yp, px, py);
    const SpatialAnswer answer = documentPointsNearPixel(px, py, 2);
    EXPECT_EQ(answer.shownCounts(), nullptr) << "the click brought the index up to the list";
    EXPECT_TRUE(std::any_of(answer.begin(), answer.end(), [&point](const SpatialItem *item) { return item->end == &point; }))
        << point.pktnr.toStdString() << " not found";
}

}  // namespace qeltest
