/*
 * Picks the picture format from the file name's extension alone and refuses other extensions
 * before a picture is decoded or encoded. Loading gives one pixel format whatever the file held
 * and also leaves its outcome in bitmapLoadError. Saving encodes in memory and then writes through
 * an atomic file. The dialog path proposes a name from dataFileName, passes the chosen file to
 * saveBitmapByExt and turns a failure into a message and an empty result.
 */
#include "pictures/bitmapfiles.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/pictureload.h"
#include "pictures/picturetable.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

bool bitmapLoadError = false;

namespace {

const QString wrongFormat = QStringLiteral("Vælg et gyldigt bitmap format..");

// The encoder of an accepted extension; empty for any other.
QByteArray encoderOf(const QString &fileName)
{
    // suffix takes what follows the last dot, so "plan.v2.jpg" gives JPG. The longer spellings
    // "jpeg" and "tiff" are not accepted.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("TIF"))
        return "tiff";
    if (ext == QLatin1String("JPG"))
        return "jpeg";
    if (ext == QLatin1String("PNG") || ext == QLatin1String("BMP") || ext == QLatin1String("GIF"))
        return ext.toLower().toLatin1();
    return {};
}

}  // namespace

bool isBitmapExt(const QString &fileName) { return !encoderOf(fileName).isEmpty(); }

QImage loadBitmap32(const QString &fileName)
{
    bitmapLoadError = false;
    QImage result;
    if (!QFileInfo::exists(platform::findFileNoCase(fileName))) {
        // no message: the caller knows the file is missing
    } else if (!isBitmapExt(fileName)) {
        err_win(wrongFormat);
    } else if (QImage image; !readPicture(fileName, image)) {
        err_win(QStringLiteral("Fejl i fil:\n\r") + fileName);
    } else {
        // image was declared in the condition above and is still in scope in this branch.
        result = image.convertToFormat(pictureBitmapFormat);
    }
    bitmapLoadError = result.isNull();
    return result;
}

bool saveBitmapByExt(const QString &fileName, const QImage &image, QString *error)
{
    const QByteArray encoder = encoderOf(fileName);
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (encoder.isEmpty()) {
        err_win(wrongFormat);
        return fail(wrongFormat);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The whole picture is encoded into bytes first, so an encoder that fails does so before the
    // file on disk is touched.
    QImageWriter writer(&buffer, encoder);
    // JPEG and BMP hold no transparency: their pixels are written as they are.
    if (!writer.write(image))
        return fail(writer.errorString());
    platform::AtomicFileWriter file(fileName);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return fail(file.errorString());
    return true;
}

QString savePictureAs(const QImage &image, const QString &extension)
{
    QString initial;
    // completeBaseName drops the last extension only: /proj/area.v2.dat with ".png" proposes
    // /proj/area.v2.png. Without a data file the proposal stays empty.
    if (!dataFileName.isEmpty()) {
        const QFileInfo data(dataFileName);
        initial = data.absolutePath() + QLatin1Char('/') + data.completeBaseName() + extension;
    }
    QString file;
    bool ok = false;
    file_win(file, initial, QStringLiteral("Gem Billede"), 14, 2, 0, ok, 1, 1);
    if (!ok)
        return QString();
    QString error;
    if (!saveBitmapByExt(file, image, &error)) {
        if (!error.isEmpty())
            err_win(QStringLiteral("Billedet kan ikke gemmes: ") + file + QStringLiteral("\n") + error);
        return QString();
    }
    return file;
}
