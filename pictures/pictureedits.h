#pragma once
// Changes to one picture of the picture table (pictures/picturetable.h)
// made by the picture manager and the commands it starts: the drawing
// order, closing, placement (scale, turn, aspect, reset, a similarity
// transformation), the colour depth, the picture's world file and a
// cut-out saved as a picture of its own. None of them redraws. GUI thread
// only.

#include "core/records.h"

struct Picture_type;

#include <QColor>
#include <QImage>
#include <QString>

// Whether the index names a used slot.
bool isUsedPicture(int index);

// The records of two slots exchanged whole (drawing order and all).
void swapPictureSlots(int a, int b);

// The picture freed and the later slots moved down by one; curPict := -1.
void closePicture(int index);

// Vis := false for every slot.
void hideAllPictures();

// The rectangle keeps its corner (xmin, ymin); the side too long for the
// bitmap's proportions is shortened ("Justér bredde/højde-forhold").
void adjustPictureAspect(Picture_type &picture);

// The world file of the picture beside imageFile (the picture's own file
// or a copy saved elsewhere). False with error set when it was not written.
bool writePictureWorldFile(int index, const QString &imageFile, QString *error = nullptr);

// Where scalePict keeps the picture: its centre, or its corner (xmax, ymin).
enum class ScalePoint { Center = 0, Corner = 1 };
// Which sides scalePict changes.
enum class ScaleDirection { XY = 0, X = 1, Y = 2 };
// The rectangle scaled by factor (the bitmap stays).
void scalePict(int index, ScalePoint point, ScaleDirection direction, double factor);

// The bitmap turned by degrees (clockwise on the screen), as large as the
// turned extent with enlarge, else its old size with the corners cut;
// uncovered pixels get background (invalid: transparent). The rectangle
// keeps its centre and the map size of a pixel. rot stays.
void rotatePictPlg(int index, double degrees, bool enlarge, const QColor &background = QColor());

// The bitmap turned by radians (counter-clockwise on the screen) onto
// white, cut to the turned picture's extent; the rectangle as above; the
// angle is added to rot.
void RotateBitmap32(int index, double radians);

// "R&eset": a turned picture is read again from its file (turned back
// when the file cannot be read); the rectangle becomes the one it was
// first placed on, rot included.
void resetPicturePlacement(int index);

// The bitmap between 8 and 32 bits per pixel: an 8-bit one becomes 32-bit,
// any other 8-bit.
void togglePicture8Bit(int index);

// The part of the picture under the map rectangle spanned by two corners
// (internal coordinates, any order), clipped to the picture: a 24-bit image
// and the clipped rectangle. A null image when nothing of the picture is
// covered.
QImage pictureCutOut(const Picture_type &picture, double x1, double y1, double x2, double y2, view_type &area);

// Writes the world file of a picture of widthPx pixels that covers area.
bool writeAreaWorldFile(const QString &imageFile, int widthPx, int heightPx, const view_type &area,
                        QString *error = nullptr);

// The picture placed by a plane similarity x' = a x - b y + shiftX,
// y' = b x + a y + shiftY (internal frame): its centre moved, its size
// scaled by the scale, its bitmap turned by the rotation (enlarged,
// transparent outside) and its transparency switched on.
void placePictureBySimilarity(int index, double a, double b, double shiftX, double shiftY);

// The corner of the rectangle whose pixel square (half size tol, strictly
// inside) holds the pixel (px, py) in the current view, tested in the order
// (xmin, ymin), (xmax, ymax), (xmin, ymax), (xmax, ymin); false when none.
bool pictureCornerAt(const view_type &rect, int px, int py, int tol, double &x, double &y);
// Whether the pixel lies strictly inside the rectangle's pixel box widened
// by tol on every side.
bool nearPictureBox(const view_type &rect, int px, int py, int tol);

// The rectangle scaled by three picks: the 0-point (x1, y1) stays, the
// reference point (x2, y2) goes to (x3, y3); each axis by itself, an axis
// whose reference distance is not above 1e-6 left as it is.
void scalePictureByPicks(view_type &rect, double x1, double y1, double x2, double y2, double x3, double y3);

// The last used picture whose pixel box holds the pixel strictly inside in
// the current view, and its row among the used slots; -1 when none.
int pictureAtPixel(int px, int py, int *row = nullptr);
