/*
 * Keeps the symbol names and their square images in two global lists. loadSymbolImages empties
 * both, reads the list file and resolves each line against that file's folder before scaling its
 * picture; addSymbolImage appends a single file, using its name as given.
 */
#include "render/symbolimages.h"

#include "core/pictureload.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

QStringList symbolNames;
// Positions can differ from symbolNames: a line whose picture fails to load keeps its name but
// adds no image.
QList<QImage> symbolImages;

namespace {

QImage squareSymbol(const QImage &picture)
{
    QImage image(symbolImageSide, symbolImageSide, pictureFormat);
    // A new QImage has undefined pixels, and the picture is blended over them, so they must be
    // cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches without keeping proportions: a 128 x 64 picture is halved in width only.
    painter.drawImage(QRect(0, 0, symbolImageSide, symbolImageSide), picture);
    return image;
}

}  // namespace

QString symbolImageFile(const QString &name, const QString &listFolder)
{
    const QString text = name.trimmed();
    if (!text.isEmpty() && QFileInfo(text).isRelative() && !listFolder.isEmpty()) {
        const QString inFolder = platform::findFileNoCase(QDir(listFolder).filePath(text));
        if (QFileInfo::exists(inFolder))
            return inFolder;
    }
    return platform::findFileNoCase(text);
}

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
        if (loadWicBitmap(symbolImageFile(line, folder), picture))
            symbolImages.append(squareSymbol(picture));
    }
    return true;
}

bool addSymbolImage(const QString &file)
{
    QImage picture;
    // Loading comes before either append, so a failure leaves both lists unchanged.
    if (!loadWicBitmap(file, picture))
        return false;
    symbolImages.append(squareSymbol(picture));
    symbolNames.append(file);
    return true;
}

void resetSymbolImages()
{
    symbolNames.clear();
    symbolImages.clear();
}
