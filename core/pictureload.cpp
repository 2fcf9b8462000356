/*
 * Turns a picture file into a QImage in pictureFormat, with the extension of its name alone
 * deciding how the content is read. Raster files go straight through Qt's reader. An SVG is first
 * read up to a size limit and passed through cleanSvgDrawing, and only the resulting bytes are
 * rendered, so a caller can keep them and render again at another size. Failures come back as
 * false with an optional reason, or as a null image from the renderer; only loadWicBitmap shows a
 * message.
 */
#include "core/pictureload.h"

#include "core/errorwindow.h"
#include "core/pictureloadsvg.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The file as found, or empty when there is none.
QString existingFile(const QString &file)
{
    const QString found = platform::findFileNoCase(file);
    // A folder of that name counts as no file.
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

bool failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A reader of the format only: Qt's reader otherwise tries the other
// formats on the content when the named one does not read it.
void readOnlyAs(QImageReader &reader, const QByteArray &format)
{
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

}  // namespace

QByteArray pictureFormatOfName(const QString &fileName)
{
    // Only the part after the last dot counts, in any case: "a.b.TIF" gives "tif" and so "tiff".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return "jpeg";
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return "tiff";
    for (const char *format : {"bmp", "gif", "ico", "png", "webp", "svg"})
        if (extension == QLatin1String(format))
            return format;
    return {};
}

bool readSvgDrawing(const QString &file, QByteArray &drawing, QString *error)
{
    const QString found = existingFile(file);
    if (found.isEmpty())
        return failWith(error, QStringLiteral("the file does not exist"));
    if (pictureFormatOfName(found) != "svg")
        return failWith(error, QStringLiteral("the name is not that of an SVG drawing"));
    QFile input(found);
    if (!input.open(QIODevice::ReadOnly))
        return failWith(error, input.errorString());
    // Read no further than the limit, though the file grow meanwhile.
    const QByteArray document = input.read(maxSvgDrawingBytes + 1);
    // The one byte asked for beyond the limit tells a file that is too large from one that just
    // fits.
    if (document.size() > maxSvgDrawingBytes)
        return failWith(error, QStringLiteral("the drawing is larger than %1 MB").arg(maxSvgDrawingBytes >> 20));
    QByteArray cleaned;
    QString why;
    if (!cleanSvgDrawing(document, cleaned, &why))
        return failWith(error, why);
    // Set only here, so the caller's drawing is unchanged after any failure.
    drawing = std::move(cleaned);
    return true;
}

QImage renderSvgDrawing(const QByteArray &drawing, const QSize &size)
{
    // QBuffer takes a pointer to a non-const array, hence the local copy, which must outlive the
    // reader.
    QByteArray bytes = drawing;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    readOnlyAs(reader, "svg");
    if (size.isValid())
        reader.setScaledSize(size);
    // A failed read gives a null image, which stays null through the conversion; callers test for
    // that.
    return reader.read().convertToFormat(pictureFormat);
}

bool readPicture(const QString &file, QImage &image, QString *error, const PictureReadOptions &options)
{
    const QString found = existingFile(file);
    if (found.isEmpty())
        return failWith(error, QStringLiteral("the file does not exist"));
    const QByteArray format = pictureFormatOfName(found);
    if (format.isEmpty())
        return failWith(error, QStringLiteral("the name says no picture format that is read"));
    QImage loaded;
    if (format == "svg") {
        QByteArray drawing;
        if (!readSvgDrawing(found, drawing, error))
            return false;
        loaded = renderSvgDrawing(drawing);
        if (loaded.isNull())
            return failWith(error, QStringLiteral("the drawing cannot be rendered"));
    } else {
        QImageReader reader(found);
        readOnlyAs(reader, format);
        reader.setAutoTransform(options.autoTransform);
        loaded = reader.read();
        if (loaded.isNull())
            return failWith(error, reader.errorString());
    }
    // The image is untouched on failure: readSource in the picture cache relies on its own staying
    // null.
    image = loaded.convertToFormat(pictureFormat);
    return true;
}

bool loadWicBitmap(const QString &file, QImage &bmp)
{
    // A missing file is answered quietly; the error window is for one that exists but does not
    // read.
    if (existingFile(file).isEmpty())
        return false;
    if (readPicture(file, bmp))
        return true;
    err_win(QStringLiteral("Fejl i fil:\n") + file);
    return false;
}
