#pragma once
// The grey relief picture of an elevation grid: one pixel per cell, the
// top pixel row the northernmost grid row; grey = (height − minz) · zdelta
// rounded to the nearest integer and clamped to 0..255, with zdelta =
// 256 / (maxz − minz). No-data cells come out black or white by their
// value. A grid without a height range (every cell no-data, or all heights
// equal) has no usable zdelta: its heights are mid grey and its no-data
// cells black. Opaque 32-bit pixels (the format of the picture table).

#include <QImage>

class TGrd;

// The zdelta of a grid; 0 when it has no height range.
double reliefScale(const TGrd &grid);

// The relief; a null image when the pixels cannot be allocated.
QImage terrainRelief(const TGrd &grid);
