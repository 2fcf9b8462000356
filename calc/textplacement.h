#pragma once
// Routines that make or change text objects: a new text with the current
// text attributes, the lines of a text file as a column of texts, one
// attribute of every selected text, numbers and heights of points taken
// from the selected texts near them, labels of the selected line segments,
// and the letters of a text laid along a stroked curve. The callers redraw.
// GUI thread only.
//
// The current text attributes are textSize (centimetres on the map),
// textRot (degrees, 180 horizontal) and textJust of params/tyxpar.h, and
// textLineSpace below.

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct coord_type;
struct txt_type;

// Line spacing of new texts in per cent (100 after a reset of the main
// window's state).
extern int textLineSpace;

// A text of the code at (x, y, z) with textSize, textRot and textJust,
// appended to the text list; selected ones are counted in numSel. Returns
// the new text.
txt_type *create_text(const QString &text, const QString &code, double x, double y, double z, bool selected);

// The step between two rows of texts on the map: textSize × 0.0125 +
// textLineSpace × 0.01.
double textRowStep();

// One selected text per line, the first at (x, y), each next one a row
// step further along textRot (turned a quarter back under the axis order
// "EN"), with the active code (geometry digits "0" "0"). (x, y) is left at
// the place of the row after the last. Returns the number of texts.
int importTextLines(const QStringList &lines, double &x, double &y);
// The same for the lines of a survey file (Windows-1252, platform/
// textfile.h); the number of texts made. A file that cannot be read:
// "Fejl ved filen: " and its name in the error window, and none; no text
// is made then.
std::optional<int> import_text_file(const QString &fileName, double &x, double &y);

// What change_selected_texts gives the selected texts.
enum class TextAttribute { Size = 1, Rotation = 2, Justification = 3 };
// Without a selected text "Der er ikke valgt tekster !" in the error
// window; else after "Ret valgte tekster ?" is answered yes every selected
// text gets textSize, textRot or textJust, as one undo step named
// act_funktion. True when the texts were changed.
bool change_selected_texts(TextAttribute what);

// What texts_to_points gives the points.
enum class TextToPoint { Number = 1, Height = 2 };
// Every pair of a selected text and a point (visible or not, deleted or
// not) whose plane distance is below distance: the point takes the text,
// trimmed, as its number, or read as a real as its height (undefined when
// it is no number). The later text in the list wins. Returns the number of
// pairs.
int texts_to_points(TextToPoint kind, double distance);

// The rotation of a label of the segment from V to W: 180 minus the
// bearing of V − W in degrees, brought between 90 and 270.
double segmentLabelRotation(double vx, double vy, double wx, double wy);
// A label for every selected point W whose predecessor V in the point list
// is a line vertex (geometry code 1) and lies more than 1e-6 from it: at
// the midpoint, turned by segmentLabelRotation, the length (fmtReal9) or,
// without lengths, the bearing of V − W in the angle unit (fmtReal8); the
// active code, textSize and textJust. Returns the number of labels.
int labelSegments(bool lengths);

// One letter laid along a stroked curve.
struct CurveLetter {
    QString letter;
    QPointF at;
    double rot = 180.0;
};
// The letters of text along the stroked points, the first between entries
// start and start + 1, each next one an entry further; cut tells whether
// the points ran out before the text did (its last letters are dropped).
std::vector<CurveLetter> lettersAlongCurve(const std::vector<coord_type> &points, int start, const QString &text,
                                           bool &cut);
// The entry of the stroked points nearest to (x, y); the first of equals.
int nearestStrokedPoint(const std::vector<coord_type> &points, double x, double y);
