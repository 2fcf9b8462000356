/*
 * Splits a bitmap file into its info and pixel blocks, checking each size against the stream
 * before reading on. A QImage takes the same path: it is saved as a bitmap into a memory buffer,
 * which is then parsed like any other stream. The result is cleared on entry and again on failure,
 * so a half-read picture never reaches the caller.
 */
#include "render/dibblocks.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 fileHeaderSize = 14;
constexpr quint16 bitmapMagic = 0x4D42;  // "BM"
constexpr quint32 coreHeaderSize = 12;
constexpr quint32 infoHeaderSize = 40;
constexpr qint64 minImageSize = 32;

template <typename T> T dibField(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Bytes in one row, rounded up to whole 32-bit words: 10 pixels of 24 bits give 240 bits, 271
// after adding 31, 256 after masking, so 32 bytes.
qint64 rowStride(qint64 width, qint64 bitCount) { return ((width * bitCount + 31) & ~qint64(31)) / 8; }

}  // namespace

bool streamToDIB(QIODevice *stream, DibBlocks &dib)
{
    dib = DibBlocks{};
    if (!stream || !stream->isReadable())
        return false;
    auto fail = [&dib] {
        dib = DibBlocks{};
        return false;
    };
    // Taken before the file header is read, because the pixel offset below counts from that same
    // starting position, which need not be the start of the stream.
    const qint64 total = stream->size() - stream->pos();
    const QByteArray header = stream->read(fileHeaderSize);
    if (header.size() != fileHeaderSize || dibField<quint16>(header, 0) != bitmapMagic)
        return fail();
    const qint64 pixelOffset = dibField<quint32>(header, 10);
    const qint64 infoSize = pixelOffset - fileHeaderSize;
    const qint64 dataSize = total - pixelOffset;
    if (pixelOffset < 1 || total < 1 || infoSize < 1 || dataSize < 1)
        return fail();
    dib.info = stream->read(infoSize);
    if (dib.info.size() != infoSize || infoSize < 4)
        return fail();
    const quint32 headerSize = dibField<quint32>(dib.info, 0);
    qint64 width = 0, height = 0, imageSize = 0;
    if (headerSize == coreHeaderSize && infoSize >= coreHeaderSize) {
        width = dibField<quint16>(dib.info, 4);
        height = dibField<quint16>(dib.info, 6);
        imageSize = height * rowStride(width, dibField<quint16>(dib.info, 10));
    } else if (headerSize == infoHeaderSize && infoSize >= infoHeaderSize) {
        width = dibField<qint32>(dib.info, 4);
        // The height may be negative in the header, so it is widened to 64 bits first: the lowest
        // 32-bit value has no positive 32-bit counterpart. The info block keeps the sign.
        height = std::llabs(qint64(dibField<qint32>(dib.info, 8)));
        const quint32 sizeImage = dibField<quint32>(dib.info, 20);
        imageSize = sizeImage != 0 ? qint64(sizeImage) : height * rowStride(width, dibField<quint16>(dib.info, 14));
    } else {
        return fail();
    }
    if (width < 1 || height < 1 || imageSize < minImageSize)
        return fail();
    // The rows follow the info block; a stream shorter than they claim is
    // refused before anything is allocated for them.
    if (imageSize > stream->size() - stream->pos())
        return fail();
    dib.bits = stream->read(imageSize);
    if (dib.bits.size() != imageSize)
        return fail();
    dib.width = int(width);
    dib.height = int(height);
    return true;
}

bool bitmapToDIB(const QImage &bitmap, DibBlocks &dib)
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::ReadWrite) || !bitmap.save(&buffer, "BMP")) {
        dib = DibBlocks{};
        return false;
    }
    // Saving leaves the position behind the last byte, where streamToDIB would find nothing left
    // to read.
    buffer.seek(0);
    return streamToDIB(&buffer, dib);
}
