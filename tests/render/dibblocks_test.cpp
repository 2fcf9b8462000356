// Bitmap streams into info and pixel blocks.

#include "render/dibblocks.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A bitmap file of the given header size (12 or 40 or any other) for a
// 24-bit picture of w x h, sizeImage in the 40-byte header.
QByteArray bitmapFile(quint32 headerSize, int w, int h, quint32 sizeImage = 0, int pixelBytes = -1)
{
    // Rows are padded to a multiple of four bytes: five pixels take 120 bits, rounded up to 128,
    // so the stride is 16.
    const int stride = ((w * 24 + 31) & ~31) / 8;
    // A negative height marks a top-down picture with just as many rows, hence abs(). A pixelBytes
    // of 0 or more replaces the computed amount, so that header and data can be made to disagree.
    const int pixels = pixelBytes >= 0 ? pixelBytes : stride * std::abs(h);
    QByteArray info(int(headerSize), '\0');
    qToLittleEndian<quint32>(headerSize, info.data());
    // The short header keeps width and height in 16 bits, which moves every field after the width.
    // Sizes below 40 other than 12 get only their size field.
    if (headerSize == 12) {
        qToLittleEndian<quint16>(quint16(w), info.data() + 4);
        qToLittleEndian<quint16>(quint16(h), info.data() + 6);
        qToLittleEndian<quint16>(1, info.data() + 8);
        qToLittleEndian<quint16>(24, info.data() + 10);
    } else if (headerSize >= 40) {
        qToLittleEndian<qint32>(w, info.data() + 4);
        qToLittleEndian<qint32>(h, info.data() + 8);
        qToLittleEndian<quint16>(1, info.data() + 12);
        qToLittleEndian<quint16>(24, info.data() + 14);
        qToLittleEndian<quint32>(sizeImage, info.data() + 20);
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + info.size() + pixels), file.data() + 2);
    // Pixels start right after both headers, at byte 54 for a 40-byte header.
    qToLittleEndian<quint32>(quint32(14 + info.size()), file.data() + 10);
    return file + info + QByteArray(pixels, '\x7f');
}

bool read(const QByteArray &bytes, DibBlocks &dib)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return streamToDIB(&buffer, dib);
}

TEST(DibBlocks, StreamsOfBothHeaderKinds)
{
    // Most failing rows break one condition only. The zero width comes with 40 pixel bytes, so
    // that the amount of data is not what rejects it, and 2 x 2 gives two rows of 8 bytes, 16 in
    // all. The given size of 64 wins over the 96 bytes that three rows of 32 would need.
    const struct {
        const char *what;
        QByteArray bytes;
        bool ok;
        int width, height, infoSize, bitsSize;
    } cases[] = {
        {"core header", bitmapFile(12, 5, 4), true, 5, 4, 12, 16 * 4},
        {"info header", bitmapFile(40, 10, 3), true, 10, 3, 40, 32 * 3},
        {"info header, top-down", bitmapFile(40, 10, -3), true, 10, 3, 40, 32 * 3},
        {"size of the image given", bitmapFile(40, 10, 3, 64, 64), true, 10, 3, 40, 64},
        {"other header size", bitmapFile(108, 10, 3), false, 0, 0, 0, 0},
        {"no width", bitmapFile(40, 0, 3, 0, 40), false, 0, 0, 0, 0},
        {"image under 32 bytes", bitmapFile(40, 2, 2), false, 0, 0, 0, 0},
        {"rows cut short", bitmapFile(40, 10, 3).left(14 + 40 + 50), false, 0, 0, 0, 0},
        {"image larger than the stream", bitmapFile(40, 10, 3, 0x7fffffff, 96), false, 0, 0, 0, 0},
        {"not a bitmap", QByteArray("GIF89a") + QByteArray(80, '\0'), false, 0, 0, 0, 0},
        {"header only", bitmapFile(40, 10, 3).left(14), false, 0, 0, 0, 0},
        {"empty", QByteArray(), false, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DibBlocks dib;
        // A stale width shows that a failed read clears the result: the failing rows expect 0, not
        // 99.
        dib.width = 99;
        EXPECT_EQ(read(c.bytes, dib), c.ok);
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.info.size(), c.infoSize);
        EXPECT_EQ(dib.bits.size(), c.bitsSize);
    }
    DibBlocks dib;
    EXPECT_FALSE(streamToDIB(nullptr, dib));
}

TEST(DibBlocks, StreamPositionIsWhereTheFileStarts)
{
    QBuffer buffer;
    buffer.setData(QByteArray("lead") + bitmapFile(40, 10, 3));
    buffer.open(QIODevice::ReadOnly);
    // Reading from the start of the device instead would meet "lead" and find no bitmap signature.
    buffer.seek(4);
    DibBlocks dib;
    EXPECT_TRUE(streamToDIB(&buffer, dib));
    EXPECT_EQ(dib.width, 10);
}

TEST(DibBlocks, PictureBecomesItsRows)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    DibBlocks dib;
    ASSERT_TRUE(bitmapToDIB(picture, dib));
    EXPECT_EQ(dib.width, 7);
    EXPECT_EQ(dib.height, 5);
    EXPECT_EQ(qFromLittleEndian<quint32>(dib.info.constData()), 40u);
    // The depth is taken from the header, so the test holds for either choice: 7 pixels need a
    // stride of 24 bytes at 24 bits and 28 at 32.
    const int bitCount = qFromLittleEndian<quint16>(dib.info.constData() + 14);
    const int stride = ((7 * bitCount + 31) & ~31) / 8;
    // This has to be fatal, because the pointer below reaches into the fifth row.
    ASSERT_EQ(dib.bits.size(), stride * 5);
    // Bottom row first: the top-left pixel opens the last row, blue first.
    const auto *topLeft = reinterpret_cast<const unsigned char *>(dib.bits.constData()) + 4 * stride;
    EXPECT_EQ(topLeft[0], 0);
    EXPECT_EQ(topLeft[2], 255);
    EXPECT_FALSE(bitmapToDIB(QImage(), dib));
}

}  // namespace
