/*
 * Loads grid files as the terrain model, saves and closes that model, and imports grids as points
 * or footprints. The model lives in the globals dtmGrid and dtmLoaded, which loadTerrainGrid sets
 * and the close command clears. Opening goes through loadTerrainGrid, which reads into a local
 * grid and replaces the global one only once reading and relief have succeeded. The point import
 * and the footprints leave the model alone. Commands that change the document open an
 * UndoStepScope first and call keepUndoStep inside it.
 */
#include "commands/dhm/dtmcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/view/viewcommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/formatting.h"
#include "core/leftout.h"
#include "core/nothingread.h"
#include "core/planecoords.h"
#include "core/radioform.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/dtmtiles.h"
#include "engine/epsgcodes.h"
#include "engine/extents.h"
#include "engine/gridheader.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "pictures/gridfootprints.h"
#include "terrain/dtmtilelist.h"
#include "terrain/elevationgrid.h"
#include "terrain/gridcellpoints.h"
#include "terrain/terrainrelief.h"
#include "terrain/waitcursor.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

std::function<void(const QImage &, double, double, double, double)> showTerrainRelief;

namespace {

// The fewest digits that still read back as the same double, so 0.1 is written as 0.1 and not as a
// rounded or padded number.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// The common steps of loading a grid as the terrain model; trace names the
// command in the trace lines. The grid loaded before stays until the new
// one has been read.
bool loadTerrainGrid(const QString &file, const QString &trace)
{
    WaitCursor wait;
    // Read into a local object, so an error on the way out leaves dtmGrid untouched.
    auto grid = std::make_unique<TGrd>();
    try {
        grid->Loadfromfile(file);
    } catch (const GridFileError &error) {
        err_win(QStringLiteral("Bitmap fejl\n") + QString::fromStdString(error.what()));
        return false;
    }
    grid->fname = file;
    const TGrd &loaded = *grid;
    // The box in the internal frame.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Internal x is the easting with its sign turned, y is the northing. A grid from 500 to 600
    // east thus gets x1 = -500 and x2 = -600.
    fromEastNorth(loaded.originX, loaded.OriginY, x1, y1);
    fromEastNorth(loaded.right(), loaded.top(), x2, y2);
    traceLog(trace + QStringLiteral(" DTMImage 1"));
    // Made before the old grid is replaced, because a null image must still be able to stop the
    // load without loss.
    const QImage relief = terrainRelief(loaded);
    if (relief.isNull()) {
        err_win(QStringLiteral("Bitmap fejl\nDer er ikke hukommelse til relieffet."));
        return false;
    }
    traceLog(trace + QStringLiteral(" DTMImage 2"));
    traceLog(QStringLiteral("minz ") + shortest(loaded.minz));
    traceLog(QStringLiteral("maxz ") + shortest(loaded.maxz));
    traceLog(QStringLiteral("zdelta ") + shortest(reliefScale(loaded)));
    traceLog(QStringLiteral("H %1").arg(loaded.height));
    traceLog(QStringLiteral("W %1").arg(loaded.width));

    const QString leftOut = loaded.leftOut;
    // Only ownership moves; the object stays where it is, so the reference loaded remains valid.
    dtmGrid = std::move(grid);
    dtmLoaded = true;
    // Relies on the UndoStepScope that both callers open before loading.
    keepUndoStep();  // the grid's outline goes into the document
    // The footprint takes eastings, hence the minus signs that turn the internal x back.
    addGridFootprint(-x1, y1, -x2, y2);
    traceLog(trace + QStringLiteral(" Picture"));
    // The turned sign makes x1 the larger x, so the corners are sorted before they are handed on:
    // -600 comes first, then -500.
    if (showTerrainRelief)
        showTerrainRelief(relief, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    showPictures = true;
    reportLeftOut(QFileInfo(file).fileName(), {leftOut});
    return true;
}

// Shared end of the two imports: the block data and frame are brought up to date before the redraw
// that follows.
void afterBlocksChange(CommandContext &context)
{
    rebuildBlocksIfLarge();
    initBlockFrame();
    context.redrawMap();
}

// The view on the loaded grid.
void zoomToGrid(CommandContext &context)
{
    // Dereferenced without a test, so this may run only after a successful load. The cast holds
    // because loadTerrainGrid stores a TGrd.
    const auto &grid = static_cast<const TGrd &>(*dtmGrid);
    saveLastView();
    // The longer side plus 2 %, so the whole grid fits in the square: 1000 by 400 gives a side of
    // 1020.
    const double side = 1.02 * std::max(grid.right() - grid.originX, grid.top() - grid.OriginY);
    // The centre is in the internal frame: eastings 500 to 600 give x = -550.
    squareViewAbout(curView(), -(grid.originX + grid.right()) / 2.0, (grid.OriginY + grid.top()) / 2.0, side);
    context.updateChecks();
    refreshView(context);
}

}  // namespace

bool getDTMFile(CommandContext &context, const QString &gname)
{
    traceLog(QStringLiteral("getDTMFile"));
    if (!QFileInfo(gname).isFile())
        return false;
    // Opened before the load, which keeps the step when it adds the footprint.
    UndoStepScope step(QStringLiteral("getDTMFile"));
    const bool loaded = loadTerrainGrid(gname, QStringLiteral("getDTMFile"));
    if (loaded) {
        context.updateChecks();
        context.redrawMap();
    }
    return loaded;
}

void ArcInfogridfil2Click(CommandContext &context)
{
    traceLog(QStringLiteral("ArcInfogridfil2Click"));
    // The tile under the view centre, when the DTM folder has a tile list.
    const WorldRect view = visibleWorldRect();
    QString proposed;
    // Folder kinds count from 1 and fileDirs from 0. The northing goes first, then the easting,
    // which is the internal x negated.
    if (findDtmFile(dtmParFile(fileDirs[dtmFolderKind - 1]), view.centreY(), -view.centreX(), proposed)
        == dtmTileFound) {
        traceLog(proposed);
        proposed = fullFileName(proposed, gridFileKind);
    }
    QString file;
    bool ok = false;
    file_win(file, proposed, QStringLiteral("Indlæs DTM grid-data"), gridFileKind, 1, 0, ok, 0, 1);
    // A typed name may not exist, so the file is tested as well as the answer.
    if (!ok || !QFileInfo(file).isFile())
        return;
    runningCommand.act_funktion = QStringLiteral("Åbn grid-fil");
    UndoStepScope step(runningCommand.act_funktion);
    // Zooming also refreshes the view, so no separate redraw is needed; after a failed load the
    // view stays where it was.
    if (loadTerrainGrid(file, QStringLiteral("ArcInfogridfil2Click")))
        zoomToGrid(context);
}

void LukAscgridfil1Click(CommandContext &context)
{
    // Stops only when both are unset, so either one left alone is still cleared.
    if (!dtmGrid && !dtmLoaded)
        return;
    dtmGrid.reset();
    dtmLoaded = false;
    if (showTerrainRelief)
        showTerrainRelief(QImage(), 0, 0, 0, 0);
    context.redrawMap();
}

void Gemgridfil1Click(CommandContext &)
{
    if (!dtmLoaded || !dtmGrid)
        return;
    const auto &grid = static_cast<const TGrd &>(*dtmGrid);
    QString file;
    bool ok = false;
    file_win(file, QStringLiteral("qel3d.tif"), QStringLiteral("Gem 3D DHM-fil"), gridFileKind, 2, 0, ok, 1, 1);
    if (!ok)
        return;
    // Upper case makes the test below independent of how the extension was typed: "a.tif" and
    // "a.TIF" both give TIF.
    const QString extension = QFileInfo(file).suffix().toUpper();
    WaitCursor wait;
    try {
        // Only the TIFF is given the coordinate system, derived from the project's system name and
        // zone.
        if (extension == QLatin1String("TIF"))
            grid.saveNewTiffFile(file, getEpsgStr(systemName, utmZone));
        else if (extension == QLatin1String("ASC"))
            grid.savefile(file);
    } catch (const GridFileError &error) {
        err_win(QString::fromStdString(error.what()));
    }
}

void ArcInfogridfil1Click(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    QString file;
    bool ok = false;
    file_win(file, QString(), QStringLiteral("Indlæs ArcInfo grid-data (*.asc)"), gridFileKind, 1, 1, ok, 0, 1);
    if (!ok || !QFileInfo(file).isFile())
        return;
    // A local grid, freed on return, so a terrain model that is already open is not replaced.
    TGrd grid;
    try {
        grid.Loadfromfile(file);
    } catch (const GridFileError &error) {
        tellNothingRead(nothingReadMessage(file, {QString::fromStdString(error.what())}));
        return;
    }
    // Shown before the sampling is asked, so the user knows what was left out when choosing or
    // cancelling.
    reportLeftOut(QFileInfo(file).fileName(), {grid.leftOut});
    int choice = 0;
    if (!TradioFrm::radio_win({QStringLiteral("100 %"), QStringLiteral("50%"), QStringLiteral("25%"),
                               QStringLiteral("12.5%")},
                              choice, context.dialogParent()))
        return;
    runningCommand.act_funktion = QStringLiteral("Asc grid (pkt)");
    UndoStepScope step(runningCommand.act_funktion);
    // Reached only after the file is read and the sampling chosen; a cancel earlier opens no undo
    // step.
    keepUndoStep();
    {
        WaitCursor wait;
        // Turns the choice into a power of two: 0, 1, 2 and 3 give 1, 2, 4 and 8, so "25%" passes
        // 4. The clamp keeps the shift within that range.
        addGridCellPoints(grid, 1 << std::clamp(choice, 0, 3));
    }
    zoomAll(false);
    afterBlocksChange(context);
}

void ArcInfogridfilPlacering1Click(CommandContext &context)
{
    QString file;
    bool ok = false;
    file_win(file, QString(), QStringLiteral("Indlæs DTM grid-data"), gridFileKind, 1, 1, ok, 0, 1);
    if (!ok)
        return;
    runningCommand.act_funktion = QStringLiteral("Grid-fil (Placering)");
    UndoStepScope step(runningCommand.act_funktion);
    bool first = true;
    // With several files chosen the list is used; when it is empty the single name stands in for
    // it.
    for (const QString &name : fileWinFiles.isEmpty() ? QStringList{file} : fileWinFiles) {
        GridHeader header;
        // A file that is missing or has no readable header is passed over, and the rest are still
        // drawn.
        if (!QFileInfo(name).isFile() || !readGridHeader(name, header))
            continue;
        // Shows the first header that could be read, which need not belong to the first name in
        // the list.
        if (first) {
            const QString crlf = QStringLiteral("\r\n");
            TinfoFrm::info_win(QStringLiteral("filnavn         : ") + name + crlf
                                   + QStringLiteral("bredde x højde  : %1 x %2").arg(header.ncols).arg(header.nrows)
                                   + crlf + QStringLiteral("X-origin        : ") + fmtXY(header.xll) + crlf
                                   + QStringLiteral("Y-origin        : ") + fmtXY(header.yll) + crlf
                                   + QStringLiteral("Grid Size       : ") + fmtXY(header.cellsize) + crlf
                                   + QStringLiteral("Nodata          : ") + fmtXY(header.nodata),
                               false);
            first = false;
        }
        // The far corner is the origin plus count times cell size: 100 columns of 2 from 500 end
        // at 700. Rows use their own size, cellsizeY.
        const double right = header.xll + header.ncols * header.cellsize;
        const double top = header.yll + header.nrows * header.cellsizeY;
        // Inside the loop, so the step is kept only if at least one footprint is drawn.
        keepUndoStep();
        addGridFootprint(header.xll, header.yll, right, top);
        addFootprintName(name, header.xll, header.yll, right, top, aktKode, 5000);
    }
    afterBlocksChange(context);
}

void connectDtmCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("bngridfil1"), [&context] { ArcInfogridfil2Click(context); });
    context.connectMenuItem(QStringLiteral("LukAscgridfil1"), [&context] { LukAscgridfil1Click(context); });
    context.connectMenuItem(QStringLiteral("Gemgridfil1"), [&context] { Gemgridfil1Click(context); });
    context.connectMenuItem(QStringLiteral("Ascgridpkt1"), [&context] { ArcInfogridfil1Click(context); });
    context.connectMenuItem(QStringLiteral("GridfilPlacering1"),
                            [&context] { ArcInfogridfilPlacering1Click(context); });
}
