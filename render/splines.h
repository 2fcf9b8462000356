#pragma once
// The pixel polyline of one line or area object, made from the vertices
// that the redraw collected for it (the object vertex buffer): straight
// vertices as they are, runs of spline vertices (geometry code 2) as a
// smooth curve, and arcs and whole circles where outlinePieces
// (engine/outlinepieces.h) finds them: "3,3,x" is an arc, "3,3,3,3,9" two
// arcs in a row, and only an object of just "3,3,8" is a whole circle.
//
// An arc is drawn along the outline that strokeOutline gives it
// (engine/objectstroking.h) at half a pixel, through its vertices, however
// flat or large it is; one whose radius on the screen is 5 pixels or less
// joins its three points straight, and a whole circle that small adds
// nothing. Three arc vertices that give no circle are corners.
//
// Splines: a spline vertex starts a cubic span to the next vertex whose
// tangents come from the directions of the neighbouring segments (Akima's
// rule); the span passes through both vertices. It is sampled five times,
// or once per map unit when longer than five units, or once per half pixel
// when a map unit is smaller than that on the drawing; its end point is
// left to the next vertex. Where the curve is far off the drawing, the
// samples grow apart with the distance (never so far that the curve
// between two of them could reach the drawing), so that a mistyped vertex
// millions of units away costs no more than what can be seen; samples on
// and near the drawing stay where they would be without this.

#include "core/records.h"
#include "engine/outlinepieces.h"
#include "engine/screentransform.h"
#include "render/outlinearcs.h"

#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

// Segments shorter than this (map units) have no direction of their own.
inline constexpr double splineMinSegment = 1e-5;
// A spline span takes this many samples, each at most splineMaxStep apart.
inline constexpr int splineStepsPerSpan = 5;
inline constexpr double splineMaxStep = 1.0;

// How finely spline spans are sampled on a drawing surface.
struct SplineSampling {
    // The largest step (map units) where the curve can be seen.
    double maxStep = splineMaxStep;
    // Map units per pixel at most; 0: no surface known, no coarsening.
    double unitsPerPixel = 0.0;
    // The pixel rectangle of the drawing.
    QRect drawing;
};
// The sampling of the current drawing surface (engine/screentransform.h).
SplineSampling surfaceSplineSampling();

// What show_spline produced for an object.
struct OutlinePixels {
    // The pixels to append to the screen polyline, in order. A pixel may
    // repeat the one before it (the polyline buffer drops such repeats).
    std::vector<QPoint> points;
    // A full circle: the polyline collected before (the first vertex's
    // pixel) is to be dropped and replaced by points.
    bool restart = false;
};

// The working fields of the vertices for the spline spans: afs, mx, my
// (length and unit direction of the segment to the next vertex; afs 0 for
// the last vertex) and tx, ty (the tangent at the vertex, not normalised).
// A segment shorter than splineMinSegment takes the direction of the
// segment before it (0 for the first).
void splineTangents(std::span<coord_type> vertices);

// The pixels of the object whose vertices (in order, at least the first
// vertex's pixel already in the caller's polyline) are given. splinesOn is
// the spline display switch ("Spli&ne", showSplines "J"); when it is off,
// spline vertices are plain vertices. The working fields of the vertices
// are overwritten. The caller closes the ring of a closed object itself.
OutlinePixels show_spline(std::span<coord_type> vertices, bool splinesOn,
                          WorldToPixelFn toPixel = worldToScreen, const SplineSampling &sampling = {});
// The same into result (emptied first), whose room is reused: the redraw
// makes the pixels of every object this way.
void show_spline(std::span<coord_type> vertices, bool splinesOn, OutlinePixels &result,
                 WorldToPixelFn toPixel = worldToScreen, const SplineSampling &sampling = {});
