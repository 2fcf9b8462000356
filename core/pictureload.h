#pragma once
// Loading a picture file of any common kind (PNG, JPEG, BMP, GIF, TIFF,
// WebP, ICO, SVG, ...) into a 32-bit image with alpha.

#include <QImage>
#include <QString>

// The format of every image that loadWicBitmap hands over.
inline constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

// Loads the file (found whatever the case of its name) into bmp, in
// pictureFormat with its transparency kept; an SVG is rendered at its own
// size. True on success. A missing file gives false without a message; a
// file that cannot be read shows "Fejl i fil:" and, on the next line, the
// file name in the error window and gives false. bmp is replaced only on
// success.
bool loadWicBitmap(const QString &file, QImage &bmp);

// The same without any message; error (when given) receives the reason.
bool readPicture(const QString &file, QImage &image, QString *error = nullptr);
