#pragma once
// Reading and writing the picture files of the background pictures and of
// the save-as-picture commands. Accepted by extension (any case): .BMP,
// .GIF, .PNG, .TIF and .JPG; any other extension is refused with "Vælg et
// gyldigt bitmap format..". GUI thread only.

#include <QImage>
#include <QString>

// Set by loadBitmap32 when it returns no bitmap.
extern bool bitmapLoadError;

// Whether the file's extension is one of the five accepted ones.
bool isBitmapExt(const QString &fileName);

// The picture of the file in pictureBitmapFormat (pictures/picturetable.h).
// A missing file gives a null image; a refused extension shows "Vælg et
// gyldigt bitmap format.." and gives a null image; a file that cannot be
// decoded shows "Fejl i fil:" and the name on the next line and gives a
// null image. bitmapLoadError := the result is null.
QImage loadBitmap32(const QString &fileName);

// Writes the image in the format of the file's extension, whole or not at
// all. A refused extension shows "Vælg et gyldigt bitmap format.." and
// writes nothing. False with error set (the system's reason) when nothing
// was written; callers say so instead of reporting the file as saved.
bool saveBitmapByExt(const QString &fileName, const QImage &image, QString *error = nullptr);

// "Gem Billede": asks for a picture file, proposed beside the data file
// under its name (plus extension, which may be empty), and writes the image
// there. The file written; empty when the dialog was cancelled or the write
// failed (the failure shown).
QString savePictureAs(const QImage &image, const QString &extension);
