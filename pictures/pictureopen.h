#pragma once
// Opening a background picture into the picture table: every picture enters
// through openPicture, which decodes the file, chooses a slot, and places it
// from the first source there is: a GeoTIFF's own georeference, a world
// file beside it (pictures/worldfiles.h), or, when asked, two picks of the
// user on the map (started through the hooks). An SVG drawing is rendered
// at its own size, transparent where it draws nothing (pictures/svgpicture.h).
//
// Names are plain local paths: GDAL's "/vsi..." prefixes, "scheme://" and
// "DRIVER:" names are refused (a list file must not make the program fetch
// URLs or open archives), and the raster is opened read-only by the driver
// of the format its name says, never by one that its content suits
// (core/pictureload.h): a file that holds another format than its name says
// is refused. GUI thread only.

#include <QString>

#include <functional>

// The results of openPicture (PictErr).
enum PictureOpenError {
    pictOk = 0,
    pictMissing = 1,   // the file does not exist
    pictNoRoom = 2,    // all slots are in use
    pictTooLarge = 3,  // wider or higher than maxPicturePixels
    pictUnreadable = 4 // not a raster, cannot be decoded, or its world file cannot be read
};
inline constexpr int maxPicturePixels = 16000;

// A GeoTIFF of more pixels than this is not decoded when it is opened: the
// redraw reads the part and the resolution each view needs from the file,
// and the commands that need every pixel decode it then (wholeBitmap,
// pictures/picturetable.h). Smaller pictures are decoded at once.
inline constexpr qint64 pictureDecodeLimitDefault = 2048 * 2048;
extern qint64 pictureDecodeLimit;

struct PictureOpenOptions {
    bool ask = false;         // not placed by the file: start the two-pick placement
    bool replacePict = false; // reuse the slot of the same FileName, keeping its settings
    bool TransP = false;      // the entry's transparent colour is on
    bool update = false;      // redraw when placed by a world file
    bool wms = false;         // a web-map picture
};

// What opening needs of the main window, installed at start-up.
struct PictureOpenHooks {
    // Starts the two-pick placement of the picture in the slot.
    std::function<void(int index)> startPlacement;
    // The full redraw of the map.
    std::function<void()> redraw;
    // showPictures was switched on: the check mark of "&Billeder".
    std::function<void()> showPicturesChanged;
};
void setPictureOpenHooks(PictureOpenHooks hooks);

// The GDAL drivers that may open a picture of this name: the one of the
// format its extension says (".tif" GTiff, ".png", ".jpg", ".bmp", ".gif");
// an empty list for any other name.
const char *const *pictureDriversOfName(const QString &fileName);

// Whether a name is a plain local file name that may be opened.
bool isPlainPictureName(const QString &fileName);

// Opens the picture (no width and height are passed: the file gives
// them). Returns a PictureOpenError; on success the picture is curPict and
// geoLoc its located flag; on a failure nothing of the table changes except
// that a replaced entry is removed, curPict becomes -1 and geoLoc is left.
int openPicture(const QString &fileName, const PictureOpenOptions &options, bool &geoLoc);

// The message of a failed open for the error window ("Fejl i fil:" and the
// name, "For mange billeder indlæst. Max: 1024", "Billede er for stort
// (max: 16000): " and the name); empty for pictOk.
QString pictureOpenMessage(int pictErr, const QString &fileName);

// No hooks, the default decode limit. For tests.
void resetPictureOpen();
