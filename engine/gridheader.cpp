/*
 * Reads the size, placement and cell size of an elevation grid from an ASCII or TIFF file. The
 * extension picks one of two readers, and both fill the same structure, so the last check on
 * finite coordinates serves either format. The readers work on a copy of the caller's header,
 * which is written back only when every step has succeeded.
 */
#include "engine/gridheader.h"

#include "engine/rasterfacts.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <cmath>

namespace {

// The 20 characters after the first blank or TAB, without blanks and TABs.
QString headerValue(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start] != QLatin1Char(' ') && line[start] != QLatin1Char('\t'))
        ++start;
    // The 20 characters include the blank the search stopped at: "ncols 1440" is cut at index 5
    // and gives "1440". A line without blank or TAB gives an empty value, which then fails to
    // convert to a number.
    QString value = line.mid(start, 20);
    value.remove(QLatin1Char(' '));
    value.remove(QLatin1Char('\t'));
    return value;
}

bool readAsciiHeader(const QString &fileName, GridHeader &header)
{
    platform::TextFileReader reader;
    if (!reader.open(fileName))
        return false;
    QString lines[6];
    // All six lines must exist, even where the sixth is already a row of data.
    for (QString &line : lines) {
        if (!reader.readLine(line))
            return false;
    }
    GridHeader read;
    bool ok[5] = {};
    read.ncols = headerValue(lines[0]).toInt(&ok[0]);
    read.nrows = headerValue(lines[1]).toInt(&ok[1]);
    read.xll = headerValue(lines[2]).toDouble(&ok[2]);
    read.yll = headerValue(lines[3]).toDouble(&ok[3]);
    read.cellsize = headerValue(lines[4]).toDouble(&ok[4]);
    for (const bool valueOk : ok) {
        if (!valueOk)
            return false;
    }
    if (lines[5].contains(QLatin1String("NODATA"), Qt::CaseInsensitive)) {
        bool nodataOk = false;
        // The key "NODATA_value" is 12 characters long, so index 12 is the first character after
        // it.
        read.nodata = lines[5].mid(12, 50).trimmed().toDouble(&nodataOk);
        if (!nodataOk)
            return false;
    }
    read.cellsizeY = read.cellsize;
    // The third line decides for both axes. With a centre at 100 and cells of 10, the corner
    // becomes 95.
    if (!lines[2].contains(QLatin1String("XLLCORNER"), Qt::CaseInsensitive)) {
        read.xll -= read.cellsize / 2.0;
        read.yll -= read.cellsize / 2.0;
    }
    header = read;
    return true;
}

bool readTiffHeader(const QString &fileName, GridHeader &header)
{
    RasterFacts facts;
    // GridHeader has no field for a rotation, so a turned raster can't be described and is
    // refused.
    if (!gdalRasterInfo(fileName, facts) || facts.rotated)
        return false;
    header.ncols = facts.width;
    header.nrows = facts.height;
    header.xll = facts.originX;
    header.yll = facts.bottomY;
    header.cellsize = facts.cellSize;
    header.cellsizeY = facts.cellHeight;
    header.nodata = facts.noData;
    return true;
}

}  // namespace

bool readGridHeader(const QString &fileName, GridHeader &header)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return false;
    const QString extension = info.suffix().toUpper();
    GridHeader read = header;
    if (extension == QLatin1String("TIF")) {
        if (!readTiffHeader(fileName, read))
            return false;
    } else if (extension != QLatin1String("ASC") || !readAsciiHeader(fileName, read)) {
        return false;
    }
    // "inf" and "nan" read as numbers, and so does a geotransform of GDAL's;
    // a grid must lie at finite coordinates, its far corner too.
    const double top = read.yll + read.nrows * read.cellsizeY;
    const double right = read.xll + read.ncols * read.cellsize;
    // The corner and the cell size can be finite while the far corner overflows: 10 columns of
    // 1e308 make right infinite.
    for (const double value : {read.xll, read.yll, read.cellsize, read.cellsizeY, top, right})
        if (!std::isfinite(value))
            return false;
    header = read;
    return true;
}
