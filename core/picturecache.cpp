#include "core/picturecache.h"

#include "core/pictureload.h"

#include <QCache>

namespace {

// Bounds of the two stores, in kilobytes.
constexpr qsizetype maxSourceKb = 64 * 1024;
constexpr qsizetype maxSizedKb = 64 * 1024;

// A file as read once: a raster picture decoded, an SVG as its document
// (with its rendering at its own size).
struct Source {
    bool ok = false;
    bool svg = false;
    QByteArray document;
    QImage image;
};

QCache<QString, Source> sources(maxSourceKb);
QCache<QString, QImage> sized(maxSizedKb);

qsizetype costKb(qsizetype bytes) { return bytes / 1024 + 1; }

// Reads and decodes the file: an SVG (by its name) as its drawing, with its
// rendering at its own size.
Source readSource(const QString &file)
{
    Source source;
    source.svg = pictureFormatOfName(file) == "svg";
    if (source.svg) {
        if (readSvgDrawing(file, source.document))
            source.image = renderSvgDrawing(source.document);
    } else {
        readPicture(file, source.image);
    }
    source.ok = !source.image.isNull();
    if (!source.ok)
        source.document.clear();
    return source;
}

// The source of the file, read when the store does not hold it.
Source sourceOf(const QString &file)
{
    if (const Source *held = sources.object(file))
        return *held;
    const Source source = readSource(file);
    sources.insert(file, new Source(source), costKb(source.document.size() + source.image.sizeInBytes()));
    return source;
}

QString sizedKey(const QString &file, const QSize &size, Qt::AspectRatioMode mode)
{
    // A file name never holds a NUL, so the key cannot be that of another file.
    return file + QChar(0) + QString::number(size.width()) + u'x' + QString::number(size.height()) + u'/' +
           QString::number(int(mode));
}

}  // namespace

QImage cachedPicture(const QString &file, const QSize &size, Qt::AspectRatioMode mode)
{
    if (!size.isValid())
        return sourceOf(file).image;
    const QString key = sizedKey(file, size, mode);
    if (const QImage *held = sized.object(key))
        return *held;
    const Source source = sourceOf(file);
    if (!source.ok)
        return QImage();
    const QSize target = source.image.size().scaled(size, mode);
    QImage image;
    if (target == source.image.size())
        image = source.image;
    else if (!target.isEmpty())
        image = source.svg ? renderSvgDrawing(source.document, target)
                           : source.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sized.insert(key, new QImage(image), costKb(image.sizeInBytes()));
    return image;
}

bool isCachedSvg(const QString &file)
{
    const Source source = sourceOf(file);
    return source.ok && source.svg;
}

void resetPictureCache()
{
    sources.clear();
    sized.clear();
}
