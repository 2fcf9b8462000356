/*
 * Makes tile lines from grid headers and saves them under the path dtmParFile gives, which callers
 * also use to find the list.
 */
#include "terrain/dtmtilelist.h"

#include "core/formatting.h"
#include "engine/gridheader.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

QString dtmParFile(const QString &folder) { return QDir(folder).filePath(QStringLiteral("dtm.par")); }

QString dtmTileLine(const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name);
    GridHeader header;
    if (!QFileInfo(file).isFile() || !readGridHeader(file, header))
        return name;
    // With yll 6100000, 1000 rows and a cellsizeY of 0.4, top is 6100400; height and width of a
    // cell may differ.
    const double top = header.yll + header.nrows * header.cellsizeY;
    const double right = header.xll + header.ncols * header.cellsize;
    const QChar comma = QLatin1Char(',');
    return name + comma + fmtXY(header.yll) + comma + fmtXY(header.xll) + comma + fmtXY(top) + comma + fmtXY(right);
}

bool saveDtmTileList(const QString &folder, const QStringList &lines, QString *error)
{
    return platform::writeTextLines(dtmParFile(folder), lines, error);
}
