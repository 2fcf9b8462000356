#pragma once
// A picture as a device-independent bitmap in two blocks, as the printer
// takes it: the info block (the part of a bitmap file after its 14-byte
// file header: a BITMAPINFOHEADER of 40 bytes or a BITMAPCOREHEADER of 12,
// with any colour table) and the pixel block (the rows, bottom row first,
// each padded to 4 bytes). The blocks are zero-filled byte arrays; the
// names of the old global-memory helpers (dibAlloc, dibFree) have no
// counterpart here.

#include <QByteArray>

class QIODevice;
class QImage;

struct DibBlocks {
    QByteArray info;
    QByteArray bits;
    int width = 0;
    int height = 0;
};

// Reads a bitmap file from the stream's current position into the blocks.
// False, with the blocks cleared, for no stream, a stream that is not a
// bitmap file ("BM"), a pixel offset or sizes below 1, a header that is
// neither 12 nor 40 bytes, a width or height below 1, an image under 32
// bytes, or a stream that ends too early.
bool streamToDIB(QIODevice *stream, DibBlocks &dib);

// The picture in bitmap-file form read back into the blocks.
bool bitmapToDIB(const QImage &bitmap, DibBlocks &dib);
