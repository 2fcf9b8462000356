#pragma once
// The grey relief picture of an elevation grid: one pixel per cell, the
// top pixel row the northernmost grid row; grey = (height − minz) · zdelta
// rounded to the nearest integer and clamped to 0..255, with zdelta =
// 256 / (maxz − minz). No-data cells are transparent, so that what lies
// under the grid (a WMS map, the survey data) shows where it has no
// heights. A grid without a height range (every cell no-data, or all
// heights equal) has no usable zdelta: its heights are mid grey. 32-bit
// pixels with alpha (the format of the picture table), opaque where there
// are heights.

#include <QImage>

class TGrd;

// The zdelta of a grid; 0 when it has no height range.
double reliefScale(const TGrd &grid);

// The relief; a null image when the pixels cannot be allocated.
QImage terrainRelief(const TGrd &grid);
