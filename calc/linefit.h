#pragma once
// "&Linjetilpasning": the straight line that fits a set of points best,
// and each point moved at right angles onto it. The fit is an orthogonal
// regression (the line through the points' mean along the principal axis
// of their spread), so it treats both axes alike and has no singular case
// for points in a row parallel to an axis. Pure functions.

#include <QPointF>

#include <optional>
#include <vector>

// Points spread less than this (in metres, as the root of the mean squared
// distance from their mean) lie on one spot: at a survey's eastings and
// northings their mean alone is some 1e-10 off them.
inline constexpr double lineFitOneSpot = 1e-6;

// The feet of the perpendiculars from the points on the fitted line, at
// the same indices; nothing when fewer than two points are given or all
// lie on one spot (no direction).
std::optional<std::vector<QPointF>> fitLineFeet(const std::vector<QPointF> &points);
