// The tile list of elevation grids (dtm.par): any file gives for a position
// a tile, no tile, or a damaged list; only a tile comes with a file name.
// At the centre of the box of each of the first lines that reads as a name
// and four bounds (with a box of some size), a list that is not damaged
// has a tile.

#include "support/fuzzsession.h"

#include "core/fieldreaders.h"
#include "engine/dtmtiles.h"
#include "platform/textfile.h"

#include <cmath>

namespace {

int checkedFind(const QString &list, double y, double x)
{
    QString grid = QStringLiteral("(none)");
    const int result = findDtmFile(list, y, x, grid);
    if (result != dtmTileFound && result != dtmTileNotCovered && result != dtmTileListMissing)
        qelfuzz::fuzzFinding(QStringLiteral("the result %1").arg(result));
    if ((result == dtmTileFound) == grid.isEmpty())
        qelfuzz::fuzzFinding(QStringLiteral("the result %1 with the file \"%2\" at %3, %4").arg(result).arg(grid).arg(y).arg(x));
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString list = session.writeInput(QStringLiteral("dtm.par"), data, size);
    checkedFind(list, 6200000.0, 600000.0);
    checkedFind(list, 0.0, 0.0);
    QStringList lines;
    if (!platform::readTextLines(list, lines))
        return 0;
    int boxes = 0;
    for (const QString &line : lines) {
        int pos = 0, err = keepCase;
        QString name;
        getStr(line, name, pos, err);
        double b[4] = {};
        for (double &bound : b)
            if (err == 0)
                getReal(line, bound, pos, err);
        if (err != 0 || name.isEmpty())
            continue;
        const double y = (b[0] + b[2]) / 2.0;
        const double x = (b[1] + b[3]) / 2.0;
        const bool inside = std::min(b[0], b[2]) < y && y < std::max(b[0], b[2]) && std::min(b[1], b[3]) < x &&
                            x < std::max(b[1], b[3]);
        if (!inside)
            continue;
        const int result = checkedFind(list, y, x);
        if (result == dtmTileNotCovered)
            qelfuzz::fuzzFinding(QStringLiteral("no tile at %1, %2, the centre of \"%3\"").arg(y).arg(x).arg(line));
        if (++boxes == 16)
            break;
    }
    return 0;
}
