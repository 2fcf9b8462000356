#pragma once
// The background pictures in the full redraw: each shown picture is
// stretched from its own pixels onto the part of the map its rectangle
// covers, after its display adjustments (pictures/imageadjust.h).
//
// On the screen only the visible part of a picture is prepared: the part of
// the picture that the view shows is scaled (nearest pixel) to its size on
// the screen, adjusted and drawn, so the work bitmap never exceeds the map
// bitmap however far the view is zoomed in. The prepared images are kept
// per picture, settings and cut-out, so a redraw that changes none of them
// does no per-pixel work. On the printer and in saved pictures a picture is
// cut into 10 x 10 tiles whose edges lie at round(k * size / 10) in the
// picture and on the target alike, so no picture shifts and no work bitmap
// has more than a hundredth of the picture's size there; tiles outside the
// target are skipped. A tile is scaled to the target's pixels by the
// nearest pixel, except on the printer with "Optimér udskrift af bitmap"
// (optimizeBitmapPrint): then its own pixels go to the page and are
// resampled smoothly (averaged where the page has fewer pixels, left to
// the printer's interpolation where it has more); a tile whose pixels
// cannot be had tells "Bitmap load fejl" and ends the pictures of that
// redraw.
//
// A large picture that is read from its file as the views need it
// (pictures/picturetable.h) gives only those pixels: a reduced view sampled
// while reading, and at full resolution the pixels around the part, scaled
// as a decoded picture's, so it is drawn the same.
//
// GUI thread only.

#include <QRect>

#include <functional>

class DrawCanvas;

// Draws the used, shown pictures whose onTop differs from skipOnTop (true:
// the pictures below the data; false: those on top), in table order, onto
// the canvas of the redraw; nothing while showPictures is off. updateType:
// 0 the screen, 1 the printer (print-frame pictures only during the
// print-frame pass, and left out otherwise), 2 a saved picture. On the
// screen the current picture gets its edit frame while pictFrameShown is on.
void show_pict(DrawCanvas &canvas, int updateType, bool skipOnTop);

// The edge k (0..10) of ten equal tiles over size pixels: round(k * size / 10),
// halves to even.
int tileEdge(int k, int size);

// Told where the current picture's frame lies on the map image after each
// screen redraw with the frame on (the frame box is laid over it).
void setPictureFrameListener(std::function<void(const QRect &pixels)> listener);

// Forgets the prepared images. Also for tests.
void resetPictureDraw();
