#pragma once
// Centroids of areas: of one polygon, and of an area of several rings
// (holes and groups). Pure functions of the corners they are given.

#include <QPointF>

#include <optional>
#include <vector>

// The centroid of the polygon of the corners in order, closed from the last
// corner back to the first (a repeated first corner changes nothing), in
// either turning direction. Nothing when the polygon has no area.
std::optional<QPointF> polygonCentroid(const std::vector<QPointF> &corners);

// The centroid of an area of rings: a ring that lies inside an odd number of
// the other rings is a hole and its area is taken away (a ring lies in
// another when a position strictly inside it does, engine/ringinterior.h:
// a hole may touch its outer ring). Nothing when the area is zero.
std::optional<QPointF> areaCentroid(const std::vector<std::vector<QPointF>> &rings);
