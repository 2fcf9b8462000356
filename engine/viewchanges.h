#pragma once
// The arithmetic of the view commands on the current view window
// (curView(), engine/viewwindows.h): zooming by a factor about the view's
// centre or about a pixel of the map, a square view at a typed centre or
// scale, and the rotation of the view. The commands themselves (their
// dialogs, messages and the redraw) are commands/view/viewcommands.cpp's,
// commands/view/viewscale.cpp's and commands/view/viewpicks.cpp's. GUI thread only.

#include "core/records.h"

#include <QPoint>

// A view with a corner beyond +-1e8 has no defined extent to zoom in.
bool viewUndefined(const view_type &v);

// The outcome of zoomViewBy.
enum class ViewZoom {
    Zoomed,      // the view has its new extents
    TooSmall,    // refused before anything changed: too far in
    OutOfRange,  // refused after saveLastView: an extent beyond +-10 000 000
};

// zoomInOut: the view's new half-width is faktor x w and its new half-height
// faktor x h (w, h its width and height), about its centre or, with an
// anchor, about the map position shown at that pixel of the drawing surface,
// which stays under that pixel.
// - Outside geographic coordinates (systemName not "GEO") a view less than
//   0.1 high does not zoom in (faktor below 0.5): TooSmall.
// - Otherwise saveLastView; then, when an extent would lie beyond
//   +-10 000 000, the view stays as it is: OutOfRange.
ViewZoom zoomViewBy(double faktor, const QPoint *anchorPx = nullptr);

// The view becomes the square of the side about (cx, cy).
void squareViewAbout(view_type &v, double cx, double cy, double side);

// "Vindue Center - Indtast": the square view of side d whose middle, on a
// drawing surface of surfaceW x surfaceH pixels, shows (x, y). The redraw
// shows a square view across the surface's height, so a wider surface
// shows (surfaceW / surfaceH) x d along x from xmax down.
void centreViewForSurface(double x, double y, double d, int surfaceW, int surfaceH);

// The square view that shows the scale 1:scale on a surface surfaceH pixels
// high at pxPerCm pixels per centimetre, about the current view's centre;
// its side is surfaceH / (pxPerCm x 100 / scale). False, with nothing
// changed, when the scale, the resolution or the height is not above 0.
bool viewAtScale(double scale, int pxPerCm, int surfaceH, double &side);

// The view's rot := degrees, and the rotation terms of the transform
// (rotCos, rotSin) follow it. When rot is above epsilon both corners
// (xmin, ymin) and (xmax, ymax) are turned about the transform's centre
// (rotCx, rotCy): x' = (x - cx) cos + (y - cy) sin + cx,
// y' = -(x - cx) sin + (y - cy) cos + cy; then xmin/xmax and ymin/ymax are
// exchanged where the minimum exceeds the maximum. A rot of 0 or below
// leaves the corners as they are.
void rotateView(double degrees);
