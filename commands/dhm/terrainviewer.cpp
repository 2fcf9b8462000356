// The outside 3D viewer. "Vis 3D-model": the selected points and texts go
// to a temporary point file in a private folder and the viewer is started
// on it with the view's centre and the active height; without a selection
// the user may select all. "Vis 3D Terræn": the dialog "Tyx 3D" chooses a
// terrain grid (the loaded one or the tile under the view centre is
// proposed), a draping picture (a file, the first active WMS service's map
// of the grid or the view, or the map window itself), the points and a 3D
// code table. A missing viewer is reported; the files stay written.

#include "commands/dhm/terraincommands.h"

#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/planecoords.h"
#include "core/projectdirs.h"
#include "core/regcombobox.h"
#include "core/texthelpers.h"
#include "engine/dtmtiles.h"
#include "engine/gridheader.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "engine/viewwindows.h"
#include "params/servicelists.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "pictures/bitmapfiles.h"
#include "pictures/worldfiles.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "terrain/dtmtilelist.h"
#include "terrain/tyx3ddialog.h"
#include "terrain/viewerhandoff.h"
#include "webservices/wmsfetch.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// The selection written to the viewer's temporary point file
// (viewerFileName) under the hourglass; false when it was not written.
bool writeViewerPointFile()
{
    const QString folder = viewerTempFolder();
    if (folder.isEmpty()) {
        err_win(QStringLiteral("Kan ikke oprette mappe til midlertidige filer"));
        return false;
    }
    viewerFileName = QDir(folder).filePath(safeFileComponent(opgave) + QStringLiteral("_tmp.pkt"));
    bool written = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const SaveOutcome saved = Save_win(saveMethodViewer, written, false);
    QGuiApplication::restoreOverrideCursor();
    err_win_list(saved.messages);
    return saved.result == SaveResult::Saved && written;
}

void startViewerWith(const QStringList &arguments, const QString &keptFile)
{
    QString reason;
    if (!startViewer(viewerProgram(), arguments, QelPrjDir, reason))
        err_win_waiting(keptFile.isEmpty() ? reason : reason + QStringLiteral("\r\nData er gemt i ") + keptFile);
}

void Vis3D1Click(CommandContext &context)
{
    if (numSel == 0) {
        if (!TacceptForm::accept_win(QStringLiteral("Der er ikke valgt data. Vælg alle J/N ?")))
            return;
        select_all(true);
        context.redrawMap();
    }
    const view_type &view = curView();
    const double centreX = (view.xmin + view.xmax) / 2.0;
    const double centreY = (view.ymin + view.ymax) / 2.0;
    const double height = isUndef(defaultZ) ? 0.0 : defaultZ;
    if (!writeViewerPointFile())
        return;
    startViewerWith(selectedDataArguments(QelPrjDir, viewerFileName, centreY, centreX, height), viewerFileName);
}

// The grid proposed to "Tyx 3D": the loaded DTM's file, else the tile of
// the DTM folder's tile list under the view centre; empty when none exists.
QString proposedTerrainGrid(double centreX, double centreY)
{
    if (dtmLoaded && dtmGrid)
        return dtmGrid->fname;
    QString tile;
    const EastNorth centre = toEastNorth(centreX, centreY);
    if (findDtmFile(dtmParFile(fileDirs[dtmFolderKind - 1]), centre.north, centre.east, tile) != dtmTileFound)
        return QString();
    const QString file = fullFileName(tile, gridFileKind);
    return QFileInfo(file).isFile() ? file : QString();
}

// The name of the first active WMS service, empty when there is none.
QString firstActiveWms()
{
    const int i = firstActiveWmsService();
    return i < 0 ? QString() : wmsServices[std::size_t(i)].Navn;
}

// The first active service's map of the grid's extent (or of the view
// with "Aktuelt udsnit") as the drape; "-" when there is none.
QString fetchWmsDrape(const QString &gridFile, bool currentView, double vx1, double vy1, double vx2, double vy2)
{
    GridHeader header;
    const bool hasGrid = readGridHeader(gridFile, header);
    double x1 = vx1, y1 = vy1, x2 = vx2, y2 = vy2;
    if (!currentView && hasGrid) {
        fromEastNorth(header.xll, header.yll, x1, y1);
        fromEastNorth(header.xll + header.ncols * header.cellsize, header.yll + header.nrows * header.cellsize, x2,
                      y2);
    }
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    QString name;
    int index = -1;
    getWMSFileName(name, index, xmin, ymin, xmax, ymax);
    if (name == QLatin1String("-"))
        return name;
    double pixel = std::max(xmax - xmin, ymax - ymin) / 4000.0;
    if (hasGrid)
        pixel = std::max(pixel, header.cellsize / 2.0);
    QString refusal;
    if (!WMSUpdateArea(name, xmin, ymin, xmax, ymax, pixel, &refusal)) {
        if (!refusal.isEmpty())
            err_win(refusal);
        return QStringLiteral("-");
    }
    return name;
}

// The map window as it stands, with its world file, in the private
// folder; empty (the reason shown) when it could not be written.
QString saveWindowDrape(CommandContext &context)
{
    const QString folder = viewerTempFolder();
    if (folder.isEmpty())
        return QString();
    const QString file =
        QDir(folder).filePath(safeFileComponent(QFileInfo(dataFileName).completeBaseName()) + QStringLiteral("_1.bmp"));
    const QImage picture = context.mapPicture();
    const WorldRect view = visibleWorldRect();
    QString error;
    if (!saveBitmapByExt(file, picture, &error)
        || !writeWorldFile(file, picture.width(), picture.height(), eastNorthBox(view.x1, view.y1, view.x2, view.y2),
                           &error)) {
        err_win_reason(QStringLiteral("Kan ikke gemme ") + file, error);
        return QString();
    }
    return file;
}

void saveViewerSetup(const TerrainViewArguments &arguments)
{
    QString file;
    bool ok = false;
    file_win(file, QString(), QStringLiteral("Gem opsætning"), 1, 2, 0, ok, 1, 1);
    QString error;
    if (ok && !platform::writeTextLines(file, terrainViewSetup(arguments), &error))
        err_win_reason(QStringLiteral("Kan ikke skrive ") + file, error);
}

void Vis3Dmodel1Click(CommandContext &context)
{
    const WorldRect view = visibleWorldRect();
    TerrainViewArguments arguments;
    arguments.projectFolder = QelPrjDir;
    arguments.centreX = view.centreX();
    arguments.centreY = view.centreY();
    arguments.viewWidth = view.width();
    arguments.viewHeight = view.height();
    arguments.height = defaultZ;

    Ttyx3dF dialog;
    dialog.RzMRUComboBox4->setCurrentText(fullFileName(matKodeFile, 2));
    const QString grid = proposedTerrainGrid(arguments.centreX, arguments.centreY);
    if (!grid.isEmpty()) {
        dialog.RzMRUComboBox1->setCurrentText(grid);
        dialog.CheckBox3->setChecked(true);
    }
    const QString wms = firstActiveWms();
    dialog.CheckBox2->setEnabled(!wms.isEmpty());
    dialog.CheckBox2->setText(wms.isEmpty() ? QStringLiteral("WMS ikke aktiv") : wms);
    dialog.CheckBox1->setEnabled(numSel > 0);
    dialog.CheckBox1->setChecked(numSel > 0);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;

    arguments.gridFile = dialog.RzMRUComboBox1->currentText().trimmed();
    arguments.pictureFile = dialog.RzMRUComboBox2->currentText().trimmed();
    arguments.pointFile = dialog.RzMRUComboBox3->currentText().trimmed();
    arguments.codeTable = dialog.RzMRUComboBox4->currentText().trimmed();
    arguments.withExtent = dialog.CheckBox3->isChecked();
    if (dialog.CheckBox6->isChecked()) {
        select_all(true);
        context.redrawMap();
    }
    if (dialog.CheckBox1->isChecked() || dialog.CheckBox6->isChecked()) {
        if (!writeViewerPointFile())
            return;
        arguments.pointFile = viewerFileName;
    }
    if (dialog.CheckBox2->isChecked())
        arguments.pictureFile = fetchWmsDrape(arguments.gridFile, arguments.withExtent, view.minX(), view.minY(),
                                              view.maxX(), view.maxY());
    if (dialog.CheckBox4->isChecked()) {
        const QString window = saveWindowDrape(context);
        if (window.isEmpty())
            return;
        arguments.pictureFile = window;
    }
    if (dialog.CheckBox5->isChecked())
        saveViewerSetup(arguments);
    startViewerWith(terrainModelArguments(arguments), QString());
}

}  // namespace

void registerTerrainViewer(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Vis3D1"), [&context] { Vis3D1Click(context); });
    for (const char *item : {"Vis3Dmodel1", "Vis3Dmodel2"})
        context.connectMenuItem(QLatin1String(item), [&context] { Vis3Dmodel1Click(context); });
}
