#pragma once
// Map pictures with a world file: "Print til Billede" renders the print
// area at a chosen ground pixel size into a picture of its own pixel size;
// "Gem som Billede" saves the map window as it is shown.
//
// While the print-to-picture dialog is open, printScale is the ground size
// of a pixel in millimetres (1000 = 1 m) and paperW, paperH the picture's
// size in pixels. GUI thread only.

#include "render/redrawsettings.h"

#include <QString>

class QImage;
class QWidget;

// Pictures larger than this many pixels a side are refused (a 20000 x
// 20000 picture already takes 1.6 GB).
inline constexpr int maxPictureSide = 20000;

// The ground pixel size typed in metres as printScale: Round(metres x
// 1000); a text that is no number, or a size not above 0, gives 1000.
int pixelSizeScale(const QString &metresText);

// The picture's size in pixels for the print area at that pixel size:
// |2 halfSize| x 1000 / scale.
double pictureSpan(double halfSize, int scale);

// A pixel count typed in one size field: the other follows the ratio of
// the stored counts (paperW / paperH); the pixel size (printScale) follows
// the width. Counts are whole numbers.
struct PictureCounts {
    int x = 0;
    int y = 0;
    int scale = 1000;
};
PictureCounts countsFromTyped(bool typedX, int typed, double ratio, double halfWidth);

// The pixel size field's text of a scale: metres with two decimals.
QString pixelSizeText(int scale);

// How a save ended; message is what the status line or the error window
// shows.
struct PictureSave {
    enum Result { Saved, Cancelled, Refused, Failed } result = Cancelled;
    QString fileName;
    QString message;
};

// Renders the print area into a picture of pictWidthPx x pictHeightPx
// (the print view, the current view's rotation), asks for the file ("Gem
// Billede") and saves it, turned by pictRotation when that is not 0;
// unturned it gets a world file. A size of 0 or above maxPictureSide is
// refused with a message before anything is drawn. The map is drawn with
// the settings given.
// A drawing stopped before it was whole is refused with
// pictureStoppedMessage, and nothing is asked or saved.
PictureSave printToPicture(QWidget *parent, const RedrawSettings &settings);
inline const QString pictureStoppedMessage = QStringLiteral("Tegningen blev afbrudt: billedet er ikke gemt");

// Saves the map window's bitmap as a picture with a world file: a ".png"
// with white as its transparent colour, any other type unchanged. The
// world file follows the window's corners (map pixels 0 to drawXMax,
// drawYMax).
PictureSave saveWindowPicture(const QImage &bitmap, QWidget *parent);
