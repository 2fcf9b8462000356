#pragma once
// Pictures that are drawn over and over (the PNG and SVG symbols) are read
// and decoded once and kept, so that a redraw never goes to the disk: each
// file is read once (through core/pictureload.h: a raster picture decoded
// at its own size, an SVG kept as its drawing), and each size that is asked
// for is made once from that and kept too. Both stores are bounded; what
// falls out is made again when it is asked for.
//
// Entries are keyed by the file name as given, so a file that changes on
// disk is not read again until resetPictureCache(), which the reloading of
// the symbol lists calls. GUI thread only.

#include <QImage>
#include <QSize>
#include <QString>

// The picture of the file in pictureFormat (core/pictureload.h). With a
// valid size the picture is scaled (an SVG rendered) to that size; with
// Qt::KeepAspectRatio to the largest size within it that keeps its
// proportions. An invalid size gives the picture at its own size. A file
// that cannot be read gives a null image, without a message, and is not
// tried again until the cache is reset. The same request gives the same
// image (equal cacheKey()).
QImage cachedPicture(const QString &file, const QSize &size = QSize(),
                     Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

// Whether the file is an SVG drawing by its name and reads as one (through
// the cache).
bool isCachedSvg(const QString &file);

// Forgets every picture. Also the reset for tests.
void resetPictureCache();
