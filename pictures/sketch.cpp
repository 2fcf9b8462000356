/*
 * Sprays dabs onto the shown map image and repeats them on a transparent layer. The first dab
 * records the corners of the view, and that record being set is what makes a sketch pending.
 * Before a redraw the map image, paint included, is saved with a world file built from the
 * recorded corners; the layer serves to lay the paint over another map picture. The record and the
 * layer are shared state that clearSketch drops together.
 */
#include "pictures/sketch.h"

#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "engine/screentransform.h"
#include "pictures/bitmapfiles.h"
#include "pictures/worldfiles.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <optional>
#include <random>

Airbrush airbrush;

namespace {

std::optional<SketchFrame> pendingSketch;
QImage sketchLayer;

}  // namespace

void sprayAirbrush(QImage &image, QPoint at, const Airbrush &brush, std::uint32_t seed)
{
    const int radius = std::max(0, brush.size / 2);
    std::minstd_rand spread(seed == 0 ? 1 : seed);
    std::uniform_int_distribution<int> offset(-radius, radius);
    const auto paint = [&](int x, int y) {
        // setPixel needs a position inside the image, and a dab near the edge reaches outside it.
        if (image.rect().contains(x, y))
            image.setPixel(x, y, brush.colour);
    };
    paint(at.x(), at.y());
    // Size 20 gives radius 10 and 314 / 3 = 104 throws into the square around the centre; those in
    // its corners, outside the circle, are dropped.
    const int dabs = std::max(1, (radius * radius * 314) / 100 / 3);
    for (int i = 0; i < dabs; ++i) {
        const int dx = offset(spread), dy = offset(spread);
        if (dx * dx + dy * dy <= radius * radius)
            paint(at.x() + dx, at.y() + dy);
    }
}

SketchFrame currentSketchFrame()
{
    SketchFrame frame;
    const WorldRect view = visibleWorldRect();
    frame.leftX = view.x1;
    frame.topY = view.y1;
    frame.rightX = view.x2;
    frame.bottomY = view.y2;
    return frame;
}

void paintSketchDab(QImage &shownMap, QPoint at, std::uint32_t seed)
{
    // A null layer has size 0 x 0, so the first dab after clearSketch makes a new one here too.
    if (sketchLayer.size() != shownMap.size()) {
        sketchLayer = QImage(shownMap.size(), QImage::Format_ARGB32);
        sketchLayer.fill(Qt::transparent);
    }
    // The same seed and brush give both images the same pixels.
    sprayAirbrush(shownMap, at, airbrush, seed);
    sprayAirbrush(sketchLayer, at, airbrush, seed);
    if (!pendingSketch)
        pendingSketch = currentSketchFrame();
}

bool sketchPending() { return pendingSketch.has_value(); }

QImage sketchOver(const QImage &map)
{
    QImage result = map.convertToFormat(QImage::Format_RGB32);
    if (!sketchLayer.isNull() && sketchLayer.size() == result.size()) {
        QPainter painter(&result);
        painter.drawImage(0, 0, sketchLayer);
    }
    return result;
}

void clearSketch()
{
    pendingSketch.reset();
    sketchLayer = QImage();
}

QString freeSketchFileName(const QString &dataFile)
{
    const QFileInfo data(dataFile);
    // Only the last extension goes: a.b.txt leads to a.b_1.bmp.
    const QString base = dataFile.isEmpty() ? platform::withSlash(platform::tempDir()) + QStringLiteral("skitse")
                                            : data.dir().filePath(data.completeBaseName());
    for (int n = 1;; ++n) {
        const QString name = base + QStringLiteral("_%1.bmp").arg(n);
        if (!QFileInfo::exists(platform::findFileNoCase(name)))
            return name;
    }
}

bool saveSketchPicture(const QImage &picture, const QString &file, const SketchFrame &frame, QString &error)
{
    if (!saveBitmapByExt(file, picture, &error))
        return false;
    return writeWorldFile(QFileInfo(file).absoluteFilePath(), picture.width(), picture.height(),
                          eastNorthBox(frame.leftX, frame.bottomY, frame.rightX, frame.topY), &error);
}

void saveSketchBeforeRedraw(const QImage &shownMap)
{
    if (!pendingSketch)
        return;
    // Copied before clearSketch empties it. Clearing ahead of the save means that a failed save is
    // not tried again at the next redraw.
    const SketchFrame frame = *pendingSketch;
    clearSketch();
    if (shownMap.isNull())
        return;
    const QString file = freeSketchFileName(dataFileName);
    QString error;
    if (saveSketchPicture(shownMap, file, frame, error))
        TinfoFrm::info_win(QStringLiteral("Skitsering gemt i: ") + file, false);
    else
        err_win(QStringLiteral("Skitsen ") + file + QStringLiteral(" kunne ikke gemmes: ") + error);
}

void resetSketch()
{
    clearSketch();
    airbrush = Airbrush{};
}
