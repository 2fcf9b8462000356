// The headers of elevation grids: every input is read as an ESRI ASCII
// grid (".asc") and as a GeoTIFF (".tif", through GDAL). A header that was
// read holds finite numbers; and its line in the tile list of a folder
// (dtm.par), as the tile list is built, reads back undamaged: at the
// centre of its box when it has one, anywhere else otherwise.

#include "support/fuzzsession.h"

#include "engine/dtmtiles.h"
#include "engine/gridheader.h"
#include "terrain/dtmtilelist.h"

#include <QFile>

#include <cmath>

namespace {

void checkHeader(const qelfuzz::FuzzSession &session, const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString file = session.writeInput(name, data, size);
    GridHeader header;
    if (!readGridHeader(file, header)) {
        QFile::remove(file);
        return;
    }
    if (!std::isfinite(header.xll) || !std::isfinite(header.yll) || !std::isfinite(header.cellsize) ||
        !std::isfinite(header.cellsizeY))
        qelfuzz::fuzzFinding(name + QStringLiteral(": the header %1 %2 %3 %4")
                                        .arg(header.xll)
                                        .arg(header.yll)
                                        .arg(header.cellsize)
                                        .arg(header.cellsizeY));
    const QString line = dtmTileLine(session.projectDir, name);
    QString error;
    if (!saveDtmTileList(session.projectDir, {line}, &error))
        qelfuzz::fuzzFinding(QStringLiteral("the tile list could not be written: ") + error);
    const double top = header.yll + header.nrows * header.cellsizeY;
    const double right = header.xll + header.ncols * header.cellsize;
    QString grid;
    const int result = findDtmFile(dtmParFile(session.projectDir), (header.yll + top) / 2.0,
                                   (header.xll + right) / 2.0, grid);
    if (result == dtmTileListMissing)
        qelfuzz::fuzzFinding(QStringLiteral("the tile-list line \"%1\" reads as damage").arg(line));
    QFile::remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    checkHeader(session, QStringLiteral("fuzz.asc"), data, size);
    checkHeader(session, QStringLiteral("fuzz.tif"), data, size);
    return 0;
}
