#pragma once
// What the timing programs check a drawn picture by: how many of its
// pixels are not the background colour (a drawing that was refused or came
// out empty has few), and a short digest of its pixels (the same drawing
// twice gives the same digest).

#include "core/colors.h"
#include "params/tyxpar.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>

namespace bench {

// Pixels of the picture that are not the background colour.
inline long drawnPixels(const QImage &picture)
{
    const QRgb background = getColorPlain(bgColorNr) & 0xFFFFFFu;
    long drawn = 0;
    for (int row = 0; row < picture.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        for (int col = 0; col < picture.width(); ++col)
            drawn += (p[col] & 0xFFFFFFu) != background;
    }
    return drawn;
}

inline QByteArray digestOf(const QImage &picture)
{
    return QCryptographicHash::hash(
               QByteArrayView(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()),
               QCryptographicHash::Sha1)
        .toHex()
        .left(12);
}

}  // namespace bench
