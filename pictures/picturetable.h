#pragma once
// The table of background pictures (scanned maps, orthophotos, web-map
// images, the terrain relief, saved sketches) and the photo list of the
// point file. Every picture operation works on the table by index.
//
// Slots 1..numPict are used from slot 1 without gaps: removing a picture
// moves every later slot down by one. Every walk runs from 1 to numPict and
// tests Used; numPict is the table's bound, not a count. GUI thread only.

#include "core/records.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class GdalPixelReader;

// The picture of the loaded terrain grid's colour relief (never listed in a
// picture list; it is made again from the grid).
inline const QString terrainReliefName = QStringLiteral("DHM_Pict");
inline constexpr int whiteRgb = 16777215;  // RGB colour value, red in the low byte

struct Picture_type {
    QString PictName;   // the file's name without folder
    QString FileName;   // full file name
    QImage Bitmap;      // the decoded picture, pictureBitmapFormat
    // A large picture is not decoded when it is opened: while Bitmap is
    // null, its pixels are read from its file as the views need them
    // (pictures/gdalpixels.h). Commands that need every pixel take them
    // through wholeBitmap.
    std::shared_ptr<GdalPixelReader> Reader;
    int PixFormat = 0;  // carried with the entry, not used
    view_type Rect;     // placement in internal map coordinates
    view_type RectOrig; // the placement as first established
    bool Used = false;
    bool Vis = true;
    bool Mono = false;      // drawn in grey
    bool TransP = false;    // pixels of TransPColor are transparent
    int TransPColor = whiteRgb;
    int AlphaPct = 0;       // transparency in per cent, 0 opaque .. 100 invisible
    int Light = 0;          // brightness shift -255..255
    int Contrast = 0;       // contrast change -255..255
    bool onTop = false;     // drawn above the survey data
    bool plotramme = false; // belongs to the user print frame
    bool wms = false;       // came from a web map service
    bool located = false;   // Rect has been established
};

// The format of every picture's Bitmap: 32 bits, straight alpha.
inline constexpr QImage::Format pictureBitmapFormat = QImage::Format_ARGB32;

inline constexpr int maxPictures = 1024;
// Slots 1..1024 (1025 spare); slot 0 is not used.
extern std::array<Picture_type, maxPictures + 2> pictures;
extern int numPict;        // the bound of every walk: 1024
extern int curPict;        // the current picture, -1 none
extern bool pictFrameShown; // the edit frame over the current picture is on

// The photo list of the point file (full names; a point's photoIdx is a
// 1-based index into it; a new point gets none, engine/objectlists.h);
// whether the list belongs to the current file (also called
// fotoListLoaded) is photosLoaded (core/document.h).
extern QStringList fotoList;

// Whether any slot is used.
bool anyPictureUsed();
// The first unused slot, -1 when all are used.
int firstFreePictureSlot();
// Frees the slot and moves every later slot down by one; the last slot
// becomes unused. curPict is not touched.
void removePictureSlot(int index);
// Frees every picture (only the web-map ones when wmsOnly) and resets
// their entries; the others close up; curPict := -1.
void releasePictures(bool wmsOnly);
// The rectangles of the used pictures in table order (for zoomAll).
QList<view_type> usedPictureRects();
// The entry's rectangle spanned by two corners (any order), RectOrig the
// same, located set.
void placePicture(Picture_type &entry, double x1, double y1, double x2, double y2);

// The picture's size in pixels, also while it is read from its file.
QSize pictureSize(const Picture_type &entry);
// Whether the entry has pixels: decoded, or readable from its file.
bool hasPicturePixels(const Picture_type &entry);
// The entry's Bitmap with every pixel: a picture read from its file as the
// views need it is decoded whole first (null when that fails).
QImage &wholeBitmap(Picture_type &entry);

// An empty table, no current picture, frame off, empty photo list. For
// tests and start-up.
void resetPictures();
