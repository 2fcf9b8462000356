#pragma once
// Sketching on the map: the airbrush that sprays on the shown map image,
// and the sketch saved as a picture with a world file, so that it can be
// opened again as a background picture where it was painted.
//
// A sketch is pending from its first dab until it is saved. The full
// redraw saves a pending sketch before it draws the map anew
// (saveSketchBeforeRedraw), under a free name beside the point file
// ("<point file>_1.bmp", else "_2.bmp", ...; an existing file is never
// replaced), placed by the view the sketch was painted on. GUI thread only.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <cstdint>

// The airbrush: the diameter of its spray in pixels and its colour.
struct Airbrush {
    int size = 20;
    QRgb colour = qRgb(255, 0, 0);
};
extern Airbrush airbrush;

// The map corners of the window a sketch was painted on (internal map
// coordinates of pixel (0, 0) and of pixel (width, height)).
struct SketchFrame {
    double leftX = 0.0, topY = 0.0, rightX = 0.0, bottomY = 0.0;
};

// One dab: about a third of the pixels of the disc of the brush's diameter
// around at get its colour, spread by seed; the centre always.
void sprayAirbrush(QImage &image, QPoint at, const Airbrush &brush, std::uint32_t seed);

// One dab at the pixel on the shown map image and on the sketch layer (of
// the shown map's size, transparent where nothing was painted): the sketch
// is pending, on the frame of the view now (kept from its first dab).
void paintSketchDab(QImage &shownMap, QPoint at, std::uint32_t seed);
bool sketchPending();
// The map picture with the sketch layer over it.
QImage sketchOver(const QImage &map);
// The sketch was saved or given up: nothing is pending, the layer is empty.
void clearSketch();

// "<folder>/<name>_<n>.bmp" of the point file for the first n from 1 whose
// picture does not exist in any case of its name.
QString freeSketchFileName(const QString &dataFile);

// Writes the picture (by its extension) and its world file for the frame.
// False with error set when either could not be written.
bool saveSketchPicture(const QImage &picture, const QString &file, const SketchFrame &frame, QString &error);
// The frame of the window as the view shows it now.
SketchFrame currentSketchFrame();

// Before a full redraw: a pending sketch on the shown map image is saved
// under a free name (freeSketchFileName of dataFileName) and "Skitsering
// gemt i: " and its name are shown; a failure is shown in the error window.
// Nothing is pending afterwards.
void saveSketchBeforeRedraw(const QImage &shownMap);

// No sketch pending, the airbrush as at start-up. For tests.
void resetSketch();
