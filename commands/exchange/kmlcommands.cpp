/*
 * Takes the document out to KML or a web map page and brings KML and CityGML files in. The export
 * proposes values from the project and the current view, asks until its dialog yields usable
 * options, and then writes either blocks or the selection. Both imports choose a file, open an
 * undo step, run their reader and hand over to finishKmlImport, which keeps the step and redraws
 * only when something came in; the messages follow after that. The undo step has to be open before
 * the reader adds objects. The web map page only reads the visible window.
 */
#include "commands/exchange/kmlcommands.h"

#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "core/leftout.h"
#include "core/nothingread.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/coordtexts.h"
#include "engine/extents.h"
#include "engine/geoconversion.h"
#include "engine/noselection.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "gisio/gmlreader.h"
#include "gisio/kmlblockexport.h"
#include "gisio/kmlexportdialog.h"
#include "gisio/kmlreader.h"
#include "gisio/kmlwriter.h"
#include "gisio/webmappage.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "platform/dialogs.h"
#include "platform/process.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include <cmath>

namespace {

// Imports of more points than this rebuild the block numbers at the next redraw.
constexpr int kmlImportRebuildsBlocksAbove = 5000;
// The dialog kinds of point files and code tables (core/filedialogs.h).
constexpr int kmlPointFileKind = 8;
constexpr int kmlCodeTableKind = 2;

// Swaps only the last extension and keeps the folder: "data/job.v2.pkt" with ".kml" becomes
// "data/job.v2.kml".
QString kmlWithExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + extension;
}

// Every way out calls endCommand, also after a cancel or a failed write; a new early return must
// do the same.
void showKmlInGoogleEarth(CommandContext &context)
{
    traceLog(QStringLiteral("VisiGoogleEarth1Click iproj ") + projectSystemKey());
    Tkml1Frm dialog(QApplication::activeWindow());
    dialog.Edit1->setText(QelPrjDir + QLatin1Char('/') + opgave + QStringLiteral(".kml"));
    dialog.Edit2->setText(opgave);
    const view_type &view = views[std::size_t(viewIdx)];
    QString text;
    // The middle of the view window is proposed as the position: ymin 100 and ymax 300 give 200.
    // The y value goes in the first field and the x value in the second.
    fmtKoord(text, (view.ymin + view.ymax) / 2.0, 1);
    dialog.Edit3->setText(trimBlanks(text));
    fmtKoord(text, (view.xmin + view.xmax) / 2.0, 2);
    dialog.Edit4->setText(trimBlanks(text));
    // An undefined default height is proposed as 0, so that the undefined marker is not shown as a
    // number.
    fmtKoord(text, isUndef(defaultZ) ? 0.0 : defaultZ, 3);
    dialog.Edit5->setText(trimBlanks(text));
    dialog.CheckBox3->setChecked(false);

    KmlExportOptions options;
    // The dialog comes up again until readOptions accepts the entries or the user cancels. It is
    // built outside the loop, so what was typed is still there for correction.
    for (;;) {
        if (platform::runModal(dialog) != QDialog::Accepted) {
            context.endCommand();
            return;
        }
        if (dialog.readOptions(options))
            break;
    }
    if (dialog.blockExport()) {
        const KmlBlockExportResult result = writeKmlBlocks(dialog.blockRequest(options));
        if (!result.ok) {
            err_win(result.error);
            context.endCommand();
            return;
        }
    } else {
        // The one file holds the selection; the block export above chooses
        // its objects itself.
        if (numSel <= 0) {
            err_win(noPointsSelected());
            context.endCommand();
            return;
        }
        const KmlExportResult result = writeKml(options);
        if (!result.ok) {
            err_win(result.error);
            context.endCommand();
            return;
        }
        // Unfinished lines and areas do not fail the export: the file is written without them and
        // the user is told how many were left out.
        if (result.unfinished > 0)
            reportLeftOut(QFileInfo(options.fileName).fileName(),
                          {countText(result.unfinished, QStringLiteral("linie/flade"), QStringLiteral("linier/flader")) +
                           QStringLiteral(" uden slutpunkt er ikke medtaget.")});
    }
    // Reached only after a successful write. The file is opened only when the dialog asks for it,
    // and a failure here leaves the written file in place.
    if (dialog.openAfterWriting() && !platform::openWithSystem(options.fileName))
        err_win(QStringLiteral("Kan ikke åbne ") + options.fileName);
    context.endCommand();
}

// The common end of both imports, called while the caller's UndoStepScope is still open, since
// keepUndoStep concerns that step. With nothing changed, the view, the undo step and the changed
// mark are left alone.
void finishKmlImport(CommandContext &context, bool changed)
{
    if (!changed)
        return;
    keepUndoStep();
    dataChanged = true;
    zoomAll(false);
    // The test is strict: 5000 points leave the flag as it is, 5001 set it. It has to be set
    // before redrawMap below, which is where the rebuilding takes place.
    if (numPkt > kmlImportRebuildsBlocksAbove)
        rebuildBlocks = true;
    initBlockFrame();
    context.showActiveCode();
    context.redrawMap();
}

void importKml(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    QString fileName;
    bool ok = false;
    file_win(fileName, kmlWithExtension(dataFileName, QStringLiteral(".kml")), QStringLiteral("Åbn KML-fil"),
             kmlPointFileKind, 2, 1, ok, 0, 2);
    if (!ok)
        return;
    // Opened only once a file is chosen, so a cancelled dialog makes no step, and before readKml,
    // so that the objects read belong to it.
    UndoStepScope step(QStringLiteral("KML import"));
    const KmlImportResult result = readKml(fileName);
    finishKmlImport(context, result.vertices > 0);
    QStringList told;
    // The reader's remarks are gathered first because the ending decides how they are shown: as
    // errors for a refused file, as the reasons why nothing was read, or as a note on what was
    // left out. Refusal is tested first, since a refused file may also have no vertices.
    if (!result.error.isEmpty())
        told << result.error;
    if (result.skipped > 0)
        told << countText(result.skipped, QStringLiteral("geometri"), QStringLiteral("geometrier")) +
                    QStringLiteral(" i KML-filen kunne ikke læses og er sprunget over.");
    if (!result.outside.isEmpty())
        told << result.outside;
    // A file refused whole says so itself.
    if (result.refused)
        err_win_list(told);
    else if (result.vertices == 0)
        tellNothingRead(nothingReadMessage(
            fileName, told.isEmpty() ? QStringList{QStringLiteral("filen har ingen Point, LineString eller Polygon med "
                                                                 "koordinater.")}
                                     : told));
    else
        reportLeftOut(QFileInfo(fileName).fileName(), told);
}

// All questions come before the undo step and the reading. Cancelling the file or the theme stops
// the import, while cancelling the code table's file only means that no table is written.
void importCityGml(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    QString fileName;
    bool ok = false;
    file_win(fileName, kmlWithExtension(dataFileName, QStringLiteral(".gml")), QStringLiteral("Åbn CityGML-fil"),
             kmlPointFileKind, 2, 1, ok, 0, 2);
    if (!ok)
        return;
    QString theme;
    input_win(theme, QStringLiteral("-"), QStringLiteral("Indtast tema"), ok);
    if (!ok) {
        err_win(QStringLiteral("Brugerafbrydelse"));
        context.endCommand();
        return;
    }
    GmlReadRequest request;
    request.fileName = fileName;
    // A blank theme becomes "-", and blanks around a name are dropped: " hus " is read as "hus".
    request.typeName = trimBlanks(theme).isEmpty() ? QStringLiteral("-") : trimBlanks(theme);
    request.make3DCodeTable = TacceptForm::accept_win(QStringLiteral("Opret 3D kodetabel J/N ?"));
    QString tableFile;
    bool tableChosen = false;
    if (request.make3DCodeTable)
        file_win(tableFile, kmlWithExtension(dataFileName, QStringLiteral(".kod")), QStringLiteral("3D kodetabel"),
                 kmlCodeTableKind, 2, 0, tableChosen, 1, 1);

    UndoStepScope step(QStringLiteral("CityGML import"));
    const GmlReadResult result = getGMLFile(request);
    finishKmlImport(context, result.count > 0);
    // At most one of these messages appears. Nothing read without a refusal gives a reason, a
    // refusal gives the summary as an error, and a partly read file gives it as a note. A file
    // read without remarks ends silently.
    if (result.count == 0 && !result.refused)
        tellNothingRead(nothingReadMessage(fileName, {gmlNothingReason(result, request.typeName)}));
    else if (result.refused)
        err_win(gmlImportSummary(result));
    else if (!result.error.isEmpty() || result.skippedPoints > 0 || !result.outside.isEmpty() || result.holes > 0 ||
             result.refusedTextures > 0)
        reportLeftOut(QFileInfo(fileName).fileName(), {gmlImportSummary(result)});
    // Comes after the reading because the table is written from the materials that getGMLFile
    // collected. Both tests are needed: the request still says yes when the file dialog was
    // cancelled.
    if (request.make3DCodeTable && tableChosen) {
        QString error;
        if (write3DCodeTable(tableFile, result.materials, error))
            msgBox(QLatin1Char('"') + tableFile + QStringLiteral("\" gemt !"));
        else
            err_win(error);
    }
}

void openWebMapPage()
{
    traceLog(QStringLiteral("GoogleMaps1Click iproj ") + projectSystemKey());
    const WorldRect view = visibleWorldRect();
    double longitude = 0.0, latitude = 0.0;
    // The address needs longitude and latitude, so a centre that cannot be converted ends here
    // with the projection system named in the message.
    if (!toGeographic(view.centreX(), view.centreY(), longitude, latitude)) {
        err_win(QStringLiteral("Koordinaterne kan ikke omregnes til geografiske koordinater (") + projectSystemKey() +
                QStringLiteral(")."));
        return;
    }
    // The zoom level follows the window's diagonal in kilometres: a window of 3000 by 4000 metres
    // has a diagonal of 5000 metres, which gives 5.
    const double diagonalKm = std::hypot(view.x2 - view.x1, view.y2 - view.y1) / 1000.0;
    const QString address = webMapAddress(latitude, longitude, webMapZoomLevel(diagonalKm, drawXMax));
    if (!platform::openWithSystem(address))
        err_win(QStringLiteral("Kan ikke åbne ") + address);
}

}  // namespace

// The menu handlers keep a reference to the context, which must therefore outlive the menu
// connections.
void registerKmlCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("VisiGoogleEarth1"), [&context] { showKmlInGoogleEarth(context); });
    context.connectMenuItem(QStringLiteral("KMLformat1"), [&context] { importKml(context); });
    context.connectMenuItem(QStringLiteral("CityGML1"), [&context] { importCityGml(context); });
    context.connectMenuItem(QStringLiteral("GoogleMaps1"), [] { openWebMapPage(); });
}
