// Picture files as the picture commands read them (core/pictureload.h):
// every input is written as a drawing (plan.svg), a photo (photo.jpg) and
// a symbol picture (symbol.png), and each is refused or read as the format
// its name says. Beside them lies partner.svg, a drawing whose image links
// plan.svg: a drawing that links itself, one that links partner.svg (which
// links it back) and a drawing named photo.jpg end in a refusal or a
// picture, not in a crash. What reads as photo.jpg or symbol.png begins
// with the mark of a JPEG or a PNG file, and every picture read is one in
// pictureFormat; a refusal leaves the image it was given as it was.

#include "support/fuzzfeatures.h"
#include "support/fuzzsession.h"

#include "core/picturecache.h"
#include "core/pictureload.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

namespace {

// The drawing that links the input's drawing back.
const char partnerDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
    "height=\"100\"><image width=\"100\" height=\"100\" xlink:href=\"plan.svg\"/></svg>";

// Reads the file and checks what came of it.
void readAs(const QString &file, const QByteArray &input, const QByteArray &mark)
{
    QImage image(1, 1, pictureFormat);
    const qint64 before = image.cacheKey();
    if (!readPicture(file, image)) {
        if (image.cacheKey() != before)
            qelfuzz::fuzzFinding(QStringLiteral("a refused picture replaced the image"));
        return;
    }
    qelfuzz::markPicture(image);
    if (image.isNull() || image.format() != pictureFormat)
        qelfuzz::fuzzFinding(QStringLiteral("%1 read as an image of %2 x %3 in format %4")
                                 .arg(file)
                                 .arg(image.width())
                                 .arg(image.height())
                                 .arg(int(image.format())));
    if (!input.startsWith(mark))
        qelfuzz::fuzzFinding(QStringLiteral("%1 read, but it does not begin as its format does").arg(file));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    static const bool prepared = [&session] {
        // Qt's warnings about damaged pictures, several per input, only
        // slow the run down.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.svg*=false\nqt.gui.imageio*=false"));
        // Pictures up to 2048 x 2048 pixels: larger ones only take longer.
        QImageReader::setAllocationLimit(16);
        QFile partner(session.path(QStringLiteral("partner.svg")));
        if (!partner.open(QIODevice::WriteOnly) || partner.write(partnerDrawing) != qint64(sizeof partnerDrawing - 1))
            qelfuzz::fuzzFinding(QStringLiteral("partner.svg cannot be written"));
        return true;
    }();
    (void)prepared;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qelfuzz::markDrawing(input);

    const QString drawing = session.writeInput(QStringLiteral("plan.svg"), data, size);
    readAs(drawing, input, QByteArray());
    // The symbol pictures read through the cache, an SVG rendered anew at
    // each size.
    resetPictureCache();
    const QImage symbol = cachedPicture(drawing, QSize(24, 16), Qt::KeepAspectRatio);
    if (!symbol.isNull() && (symbol.width() > 24 || symbol.height() > 16))
        qelfuzz::fuzzFinding(QStringLiteral("a symbol of %1 x %2 for 24 x 16").arg(symbol.width()).arg(symbol.height()));

    readAs(session.writeInput(QStringLiteral("photo.jpg"), data, size), input, QByteArrayLiteral("\xFF\xD8"));
    readAs(session.writeInput(QStringLiteral("symbol.png"), data, size), input,
           QByteArrayLiteral("\x89PNG\r\n\x1A\n"));
    return 0;
}
