#include "pictures/worldfiles.h"

#include "core/fieldreaders.h"
#include "core/planecoords.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// The name with its extension (from the last '.' after the last '/')
// replaced by ext.
QString withExtension(const QString &file, const QString &ext)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? file.left(dot) : file;
    return stem + ext;
}

// The reader adds 1e-13 to what it reads: a pixel size not above this is none.
constexpr double minPixelSize = 1e-9;

}  // namespace

QString worldFileExt(const QString &pictureFile)
{
    const QString name = QFileInfo(pictureFile).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString ext = name.mid(dot).toUpper();
    QString result = QStringLiteral(".");
    if (ext.size() > 1)
        result += ext.at(1);
    if (ext.size() > 3)
        result += ext.at(3);
    return result + QLatin1Char('W');
}

QString findWorldFile(const QString &pictureFile)
{
    const QString ext = worldFileExt(pictureFile);
    if (ext.isEmpty())
        return {};
    const QString found = platform::findFileNoCase(withExtension(pictureFile, ext));
    return QFileInfo(found).isFile() ? found : QString();
}

WorldFileRead readWorldFile(const QString &worldFile, int widthPx, int heightPx, view_type &rect)
{
    QStringList lines;
    if (!platform::readTextLines(worldFile, lines) || lines.size() < 6)
        return WorldFileRead::Unreadable;
    const auto number = [&lines](int lineNo, double &value) {
        int pos = 0, err = 0;
        getReal(lines.at(lineNo - 1), value, pos, err);
        return err == 0 && std::isfinite(value);
    };
    double p = 0, x = 0, y = 0;
    if (!number(1, p) || !number(5, x) || !number(6, y) || !(p > minPixelSize))
        return WorldFileRead::Unreadable;
    // The row size of line 4 (negative: rows run south); square pixels when
    // it gives none.
    double row = 0;
    if (!number(4, row) || !(std::fabs(row) > minPixelSize))
        row = p;
    row = std::fabs(row);
    // A positive line 5 in a "NW" system is a west value; the picture runs
    // from it towards the east, to smaller west values.
    if (axisOrder == QLatin1String("NW") && x >= 0) {
        x -= p / 2;
        const double x2 = x - widthPx * p;
        const double top = y + row / 2, bottom = top - heightPx * row;
        if (!std::isfinite(x) || !std::isfinite(x2) || !std::isfinite(top) || !std::isfinite(bottom))
            return WorldFileRead::Unreadable;
        rect.xmin = std::min(x, x2);
        rect.xmax = std::max(x, x2);
        rect.ymin = bottom;
        rect.ymax = top;
        return WorldFileRead::Placed;
    }
    // Otherwise line 5 is the easting of the upper-left pixel's centre.
    const double west = x - p / 2, east = west + widthPx * p;
    const double north = y + row / 2, south = north - heightPx * row;
    // A pixel or row size so large that the far edge lies beyond the
    // doubles places no picture.
    if (!std::isfinite(west) || !std::isfinite(east) || !std::isfinite(north) || !std::isfinite(south))
        return WorldFileRead::Unreadable;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    fromEastNorth(west, south, x1, y1);
    fromEastNorth(east, north, x2, y2);
    rect.xmin = std::min(x1, x2);
    rect.xmax = std::max(x1, x2);
    rect.ymin = std::min(y1, y2);
    rect.ymax = std::max(y1, y2);
    return WorldFileRead::Placed;
}

QString worldFileNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool writeWorldFile(const QString &imageFile, int widthPx, int heightPx, const EastNorthBox &box, QString *error)
{
    if (widthPx <= 0) {
        if (error)
            *error = QStringLiteral("billedet har ingen bredde");
        return false;
    }
    const QFileInfo info(withExtension(imageFile, worldFileExt(imageFile).toLower()));
    const QString name = info.absoluteFilePath();
    const double p = (box.east - box.west) / widthPx;
    const double heightMap = box.north - box.south;
    const double row = heightPx > 0 && heightMap > 0 ? heightMap / heightPx : p;
    if (!std::isfinite(p) || !(p > 0) || !std::isfinite(row) || !std::isfinite(box.west) ||
        !std::isfinite(box.north)) {
        if (error)
            *error = QStringLiteral("billedets placering er ikke gyldig");
        return false;
    }
    // The centre of the upper-left pixel: half a pixel east of the west
    // edge and half a row south of the north edge.
    const double x = box.west + p / 2;
    const double y = box.north - row / 2;
    const QStringList lines = {worldFileNumber(p), QStringLiteral("0"), QStringLiteral("0"),
                               worldFileNumber(-row), worldFileNumber(x), worldFileNumber(y)};
    return platform::writeTextLines(name, lines, error);
}
