#pragma once
// Loading a picture file of a common kind (PNG, JPEG, BMP, GIF, TIFF, WebP,
// ICO, SVG) into a 32-bit image with alpha: the one way picture files come
// into the program (background pictures, symbol pictures, SVG symbols,
// photos, logos).
//
// A file is read as the format its name says and never as what its
// content looks like: a drawing named "photo.jpg" is no JPEG and is
// refused, so that no name can hand a file to a reader it was not meant
// for. An SVG drawing is read without its links to other files
// (core/pictureloadsvg.h).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The format of every image that loadWicBitmap hands over.
inline constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

// The image format the file's name says, by its extension in any case:
// "bmp", "gif", "ico", "jpeg", "png", "tiff", "webp" or "svg"; empty for
// any other name (a compressed drawing, ".svgz", among them).
QByteArray pictureFormatOfName(const QString &fileName);

// The largest SVG file read. Qt's SVG module takes about a second for
// each few megabytes of a drawing (and memory many times its size), on the
// thread that asked for it, and no drawing the program draws with is near
// this: a larger file is refused, so that no picture holds the program for
// long.
inline constexpr qint64 maxSvgDrawingBytes = qint64(4) << 20;

// The drawing of an SVG file (found whatever the case of its name), with
// its links to other files taken out. False, with the reason in error when
// given, when the file does not exist, its name is no ".svg", it is larger
// than maxSvgDrawingBytes or it holds no SVG drawing (or one too deep to
// draw, core/pictureloadsvg.h).
bool readSvgDrawing(const QString &file, QByteArray &drawing, QString *error = nullptr);

// A drawing as readSvgDrawing gives it, rendered in pictureFormat on a
// transparent ground: at size when it is valid, else at its own size. Null
// when it cannot be rendered.
QImage renderSvgDrawing(const QByteArray &drawing, const QSize &size = QSize());

struct PictureReadOptions {
    // A photo turned as its EXIF orientation says.
    bool autoTransform = false;
};

// Loads the file (found whatever the case of its name) into bmp, in
// pictureFormat with its transparency kept; an SVG is rendered at its own
// size. True on success. A missing file gives false without a message; a
// file that cannot be read (its content not the format its name says among
// them) shows "Fejl i fil:" and, on the next line, the file name in the
// error window and gives false. bmp is replaced only on success.
bool loadWicBitmap(const QString &file, QImage &bmp);

// The same without any message; error (when given) receives the reason.
bool readPicture(const QString &file, QImage &image, QString *error = nullptr,
                 const PictureReadOptions &options = PictureReadOptions{});
