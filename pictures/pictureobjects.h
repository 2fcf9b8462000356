#pragma once
// Objects the picture manager adds to the drawing from the placement of
// the pictures: the footprints of all pictures ("V&is placeringer") and the
// rectangle of one picture as an area ("&Billedboks"). Neither draws nor
// changes the view. GUI thread only.

namespace platform {
class WorkProgress;
}

// For every used picture: its four corners as an open object at the
// active height and its file name (without folder) as a text in the
// middle, sized by the picture's height. One undo snapshot first.
// Returns the number of pictures.
int addPictureFootprints();

// The picture's rectangle as a closed area of five vertices after the last
// point, coded from the active code, numbered on from the last point.
// One undo snapshot first.
void addPictureBox(int index);

// The number of points of a grid of step d over the picture:
// Round(width / d * height / d), a double so that no step overflows it.
double pictureGridPointCount(int index, double step);
// The points addPictureGrid makes at most, one a step in each direction
// below the far edges (a double, as above).
double pictureGridMostPoints(int index, double step);
// The least step (three digits, rounded up) at which addPictureGrid makes
// no more than mostPoints points.
double leastPictureGridStep(int index, long long mostPoints);
// A grid of points of step d over the picture (from its corner (xmin,
// ymin), below xmax and ymax), each after the last point, numbered on,
// coded from the active code, its origin the pixel column, its height
// from the grey of the picture's pixel under it, minZ for the darkest and
// maxZ for the lightest (minZ everywhere in a picture of one grey). One
// undo snapshot first. Returns the number of points. With a progress, its
// total is set to the picture's rows and the most points, and it is
// advanced by the rows looked at and then the points made; once it says
// stop, the document is put back as it was, no undo step is kept and 0
// is returned.
int addPictureGrid(int index, double step, double minZ, double maxZ, platform::WorkProgress *progress = nullptr);
