#pragma once
// The shape of a world-to-pixel transform: worldToScreen
// (engine/screentransform.h) on the map, any function of this shape where
// a routine is tried without a drawing surface.

using WorldToPixelFn = void (*)(double x, double y, int &px, int &py);
