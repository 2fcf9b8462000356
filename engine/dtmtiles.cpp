/*
 * Searches a tile list, a name and four bounds per line, for the first tile that contains a point,
 * and tells an unusable list from a point outside the tiles.
 */
#include "engine/dtmtiles.h"

#include "core/fieldreaders.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Accepts the bounds in either order; a point exactly on an edge is outside.
bool strictlyBetween(double v, double bound1, double bound2)
{
    return std::min(bound1, bound2) < v && v < std::max(bound1, bound2);
}

}  // namespace

int findDtmFile(const QString &tileList, double y, double x, QString &gridFile)
{
    gridFile.clear();
    if (!QFileInfo(tileList).isFile())
        return dtmTileListMissing;
    platform::TextFileReader reader;
    if (!reader.open(tileList))
        return dtmTileListMissing;
    QString line;
    while (reader.readLine(line)) {
        int pos = 0;
        // Carries keepCase into getStr and the result out, so it is set again for each line.
        int err = keepCase;
        QString name;
        getStr(line, name, pos, err);
        if (err == -1)
            continue;
        double bounds[4] = {};
        bool bareName = false;
        for (double &bound : bounds) {
            getReal(line, bound, pos, err);
            // A bare name (a tile whose file was missing when the list was
            // made) covers nothing; any other line without four numbers is
            // damage.
            bareName = err == -1 && &bound == bounds;
            if (err != 0)
                break;
        }
        if (bareName)
            continue;
        // Damage ends the search, but only when no earlier line matched.
        if (err != 0)
            return dtmTileListMissing;
        if (strictlyBetween(y, bounds[0], bounds[2]) && strictlyBetween(x, bounds[1], bounds[3])) {
            gridFile = name;
            return dtmTileFound;
        }
    }
    // A read error must not pass for a point without coverage.
    return reader.failed() ? dtmTileListMissing : dtmTileNotCovered;
}
