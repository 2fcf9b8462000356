#include "render/symbolimages.h"

#include "core/pictureload.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

QStringList symbolNames;
QList<QImage> symbolImages;

namespace {

QString symbolFile(const QString &listFolder, const QString &name)
{
    if (QFileInfo(name).isRelative()) {
        const QString inFolder = platform::findFileNoCase(QDir(listFolder).filePath(name));
        if (QFileInfo::exists(inFolder))
            return inFolder;
    }
    return name;
}

QImage squareSymbol(const QImage &picture)
{
    QImage image(symbolImageSide, symbolImageSide, pictureFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, symbolImageSide, symbolImageSide), picture);
    return image;
}

}  // namespace

bool loadSymbolImages(const QString &listFile)
{
    resetSymbolImages();
    const QString name = platform::findFileNoCase(listFile);
    QStringList lines;
    if (!platform::readTextLines(name, lines))
        return false;
    symbolNames = lines;
    const QString folder = QFileInfo(name).absolutePath();
    for (const QString &line : lines) {
        QImage picture;
        if (loadWicBitmap(symbolFile(folder, line.trimmed()), picture))
            symbolImages.append(squareSymbol(picture));
    }
    return true;
}

void resetSymbolImages()
{
    symbolNames.clear();
    symbolImages.clear();
}
