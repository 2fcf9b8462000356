/*
 * Reads a picture file and enters it in the picture table with its placement. openPicture wraps
 * openPictureEntry, which checks name, file, room and size before decoding, builds the entry in a
 * local copy, and writes the table once everything has succeeded. The georeference of the file is
 * tried before a world file; a picture placed by neither can be handed to the user through the
 * hooks. The hooks and the decode limit are shared by all opens.
 */
#include "pictures/pictureopen.h"

#include "core/pictureload.h"
#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/rasterfacts.h"
#include "pictures/gdalpixels.h"
#include "params/tyxpar.h"
#include "pictures/picturetable.h"
#include "pictures/svgpicture.h"
#include "pictures/worldfiles.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <utility>

qint64 pictureDecodeLimit = pictureDecodeLimitDefault;

namespace {

// Empty until setPictureOpenHooks is called, so each hook is tested before it is run.
PictureOpenHooks openHooks;

// Decodes the picture into the entry: a TIFF GDAL can give as 8-bit
// colours through GDAL, whole up to pictureDecodeLimit pixels and beyond
// that left in the file for the views to read (Reader); anything else
// through Qt. False when it cannot be read.
bool decodePicture(const QString &file, Picture_type &entry)
{
    // Both are cleared first, because a replaced entry arrives with the pixels or the reader of
    // its former file.
    entry.Bitmap = QImage();
    entry.Reader.reset();
    if (isSvgFile(file)) {
        const QSize size = svgDefaultSize(file);
        QImage drawing;
        // An SVG has no pixels of its own, so its default size becomes the size of the bitmap. An
        // empty size counts as unreadable.
        if (size.isEmpty() || !svgToBitmap(file, size.width(), size.height(), drawing))
            return false;
        entry.Bitmap = std::move(drawing).convertToFormat(pictureBitmapFormat);
        return true;
    }
    if (const QString ext = QFileInfo(file).suffix().toUpper(); ext == QLatin1String("TIF") || ext == QLatin1String("TIFF"))
        if (std::shared_ptr<GdalPixelReader> reader = GdalPixelReader::open(file)) {
            const QSize size = reader->size();
            // At the default limit of 4194304 pixels, 2048 x 2048 is still decoded, while 3000 x
            // 1400 (4200000) stays in the file. Bitmap is then left null, and success rests on
            // Reader alone.
            if (qint64(size.width()) * size.height() > pictureDecodeLimit) {
                entry.Reader = std::move(reader);
                return true;
            }
            entry.Bitmap = reader->readAll();
            // A null result is no failure yet: the file goes on to Qt below, as does a TIFF that
            // GdalPixelReader could not open.
            if (!entry.Bitmap.isNull())
                return true;
        }
    // A picture may be up to 16000 x 16000 pixels of 4 bytes.
    constexpr int limitMb = maxPicturePixels / 1000 * maxPicturePixels / 1000 * 4 + 64;
    if (QImageReader::allocationLimit() < limitMb)
        QImageReader::setAllocationLimit(limitMb);
    QImage image;
    if (!readPicture(file, image))
        return false;
    entry.Bitmap = std::move(image).convertToFormat(pictureBitmapFormat);
    return true;
}

// A replaced entry that failed is removed; later slots move down.
void removeFailed(int slot)
{
    if (slot > 0)
        removePictureSlot(slot);
}

}  // namespace

void setPictureOpenHooks(PictureOpenHooks hooks) { openHooks = std::move(hooks); }

const char *const *pictureDriversOfName(const QString &fileName)
{
    // The lists end with a null pointer and are static, so the returned pointer stays valid and is
    // not to be freed.
    static const char *const tiff[] = {"GTiff", nullptr};
    static const char *const png[] = {"PNG", nullptr};
    static const char *const jpeg[] = {"JPEG", nullptr};
    static const char *const bmp[] = {"BMP", nullptr};
    static const char *const gif[] = {"GIF", nullptr};
    static const char *const none[] = {nullptr};
    const QByteArray format = pictureFormatOfName(fileName);
    if (format == "tiff")
        return tiff;
    if (format == "png")
        return png;
    if (format == "jpeg")
        return jpeg;
    if (format == "bmp")
        return bmp;
    if (format == "gif")
        return gif;
    return none;
}

bool isPlainPictureName(const QString &fileName)
{
    // At least two characters before the colon, so that a drive letter passes: "C:/kort/a.tif" is
    // plain, "PNG:a.png" is not.
    static const QRegularExpression driverPrefix(QStringLiteral("^[A-Za-z0-9_]{2,}:"));
    return !fileName.trimmed().isEmpty() && !fileName.startsWith(QLatin1String("/vsi"), Qt::CaseInsensitive) &&
           !fileName.contains(QLatin1String("://")) && !driverPrefix.match(fileName).hasMatch();
}

namespace {

// openPicture without its trace and its failure ending.
int openPictureEntry(const QString &fileName, const PictureOpenOptions &options, bool &geoLoc)
{
    // Tested before the name reaches the file system or GDAL.
    if (!isPlainPictureName(fileName))
        return pictUnreadable;
    const QString file = platform::findFileNoCase(fileName);
    if (!QFileInfo(file).isFile())
        return pictMissing;
    if (firstFreePictureSlot() < 0)
        return pictNoRoom;
    RasterFacts facts;
    if (isSvgFile(file)) {
        const QSize size = svgDefaultSize(file);
        if (size.isEmpty())
            return pictUnreadable;
        facts.width = size.width();
        facts.height = size.height();
    } else if (!gdalRasterInfo(file, facts, pictureDriversOfName(file))) {
        return pictUnreadable;
    }
    // Width and height are known from the file's facts, so an oversized picture is turned away
    // before any memory is spent on its pixels.
    if (facts.width > maxPicturePixels || facts.height > maxPicturePixels)
        return pictTooLarge;

    int slot = -1;
    bool replaced = false;
    if (options.replacePict) {
        // Compares the name as the caller gave it, which is also what FileName stores, not the
        // path found on disk. The same file under another spelling therefore gets a new slot.
        for (int i = 1; i <= numPict && slot < 0; ++i)
            if (pictures[i].Used && pictures[i].FileName == fileName)
                slot = i;
        replaced = slot > 0;
    }
    if (slot < 0)
        slot = firstFreePictureSlot();
    // Work goes on in a copy, so a failure leaves a free slot as it was. A replaced picture keeps
    // its settings but loses its placement, which is found anew below.
    Picture_type entry = replaced ? pictures[slot] : Picture_type{};
    entry.located = false;

    traceLog(QStringLiteral("HImage.Load1"));
    const bool decoded = decodePicture(file, entry);
    traceLog(QStringLiteral("HImage.Load2"));
    if (!decoded) {
        removeFailed(replaced ? slot : -1);
        return pictUnreadable;
    }
    if (QFileInfo(file).suffix().toUpper() == QLatin1String("TIF") && !facts.projection.simplified().isEmpty()) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Two opposite corners are converted from east and north to the program's coordinates. The
        // far one is the origin plus pixels times cell size: 1000 columns of 0.5 from 500000 end
        // at 500500.
        fromEastNorth(facts.originX, facts.bottomY, x1, y1);
        fromEastNorth(facts.originX + facts.width * facts.cellSize, facts.bottomY + facts.height * facts.cellHeight,
                      x2, y2);
        placePicture(entry, x1, y1, x2, y2);
    }
    entry.Used = true;
    entry.Vis = true;
    // The display settings get their starting values in a new entry only; options.TransP therefore
    // has no effect on a replaced one.
    if (!replaced) {
        entry.Mono = false;
        entry.TransP = options.TransP;
        entry.TransPColor = whiteRgb;
        entry.AlphaPct = 0;
        entry.Light = 0;
        entry.Contrast = 0;
        entry.onTop = false;
        // A web map asked for with transparency shows its map over the
        // pictures below it: its transparent colour (TransP) is see-through,
        // its drawing stays opaque. (A transparency of 100 % would hide the
        // whole map: AlphaPct is the transparency of the other pixels.)
    }
    entry.plotramme = false;
    entry.FileName = fileName;
    entry.PictName = QFileInfo(fileName).fileName();
    entry.wms = options.wms;

    if (!entry.located) {
        if (const QString world = findWorldFile(file); !world.isEmpty()) {
            traceLog(QStringLiteral("worldfile"));
            view_type rect;
            // Bitmap may be null for a large TIFF, so the size is asked for through the entry.
            const QSize size = pictureSize(entry);
            // A world file that exists but does not give a placement fails the whole open,
            // although the picture itself was decoded.
            if (readWorldFile(world, size.width(), size.height(), rect) != WorldFileRead::Placed) {
                removeFailed(replaced ? slot : -1);
                return pictUnreadable;
            }
            placePicture(entry, rect.xmin, rect.ymin, rect.xmax, rect.ymax);
            traceLog(QStringLiteral("Pict located"));
        }
    }
    // The table and curPict are set before the hooks run, so that a redraw or a placement finds
    // the new picture. entry is moved from here and must not be read again.
    pictures[slot] = std::move(entry);
    curPict = slot;
    const Picture_type &placed = pictures[slot];
    if (placed.located) {
        showPictures = true;
        if (openHooks.showPicturesChanged)
            openHooks.showPicturesChanged();
        if (options.update && openHooks.redraw)
            openHooks.redraw();
    } else if (options.ask) {
        showPictures = true;
        if (openHooks.showPicturesChanged)
            openHooks.showPicturesChanged();
        if (openHooks.startPlacement)
            openHooks.startPlacement(slot);
    }
    geoLoc = placed.located;
    return pictOk;
}

}  // namespace

int openPicture(const QString &fileName, const PictureOpenOptions &options, bool &geoLoc)
{
    traceLog(QStringLiteral("openPicture"));
    const int result = openPictureEntry(fileName, options, geoLoc);
    // Every failure ends here, so the picture that was current before is no longer current either,
    // even if its slot is unchanged.
    if (result != pictOk)
        curPict = -1;
    return result;
}

QString pictureOpenMessage(int pictErr, const QString &fileName)
{
    switch (pictErr) {
    case pictMissing:
    case pictUnreadable:
        return QStringLiteral("Fejl i fil:\n\r") + fileName;
    case pictNoRoom:
        return QStringLiteral("For mange billeder indlæst. Max: %1").arg(maxPictures);
    case pictTooLarge:
        return QStringLiteral("Billede er for stort (max: %1): \n\r").arg(maxPicturePixels) + fileName;
    // pictOk and unknown codes give an empty text, which a caller can take as nothing to show.
    default:
        return {};
    }
}

void resetPictureOpen()
{
    openHooks = PictureOpenHooks{};
    pictureDecodeLimit = pictureDecodeLimitDefault;
}
