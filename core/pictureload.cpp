#include "core/pictureload.h"

#include "core/errorwindow.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>

bool readPicture(const QString &file, QImage &image, QString *error)
{
    const QString found = platform::findFileNoCase(file);
    if (found.isEmpty() || !QFileInfo(found).isFile()) {
        if (error)
            *error = QStringLiteral("the file does not exist");
        return false;
    }
    QImageReader reader(found);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    image = loaded.convertToFormat(pictureFormat);
    return true;
}

bool loadWicBitmap(const QString &file, QImage &bmp)
{
    const QString found = platform::findFileNoCase(file);
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return false;
    if (readPicture(found, bmp))
        return true;
    err_win(QStringLiteral("Fejl i fil:\n") + file);
    return false;
}
