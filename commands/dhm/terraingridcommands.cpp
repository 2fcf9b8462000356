// "Dan Asc grid-fil" (state 1, sub-state 7): the terrain sampled over a
// picked rectangle into an ESRI ASCII grid file. The heights come from the
// loaded grid, from the selected triangles or, with neither, from the
// points around each sample by inverse distance. "Dan 3D Terræn" (1, 8):
// the same sampling into a picture coloured by height (with its world
// file) and/or a grid file, chosen in the dialog "3D Terræn", optionally
// handed to the 3D viewer. The rectangle is picked with two snapped
// corners; a right click ends the command.

#include "commands/dhm/terraincommands.h"

#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/snappedrectangle.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "terrain/colourscalepanel.h"
#include "terrain/terraingridfile.h"
#include "terrain/terrainpicturedialog.h"
#include "terrain/viewerhandoff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>


#include <algorithm>
#include <cmath>

namespace {


bool gridTerrainHeight(double x, double y, double &z)
{
    int err = terrainHeightFound;
    getTerrainHeight(y, x, z, err);
    return err == terrainHeightFound;
}

// Why no sample over the rectangle could have a height, or empty.
QString missingHeights(bool idw, QPointF low, QPointF high)
{
    if (idw || dtmLoaded)
        return {};
    if (!selectedTriangleWithin(low.x(), low.y(), high.x(), high.y()))
        return QStringLiteral("Ingen valgte trekanter i området (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)");
    return {};
}

// The end of a sampling run told: how many heights it made, the samples
// without one named; a run without any height wrote nothing and says why.
void tellGridResult(const TerrainGridResult &result, bool idw)
{
    if (result.noHeights()) {
        const QString why = idw ? QStringLiteral("ingen punkter med kote inden for søgeafstanden")
                            : dtmLoaded ? QStringLiteral("grid-filen har ingen koter i området")
                                        : QStringLiteral("ingen valgte trekanter med koter i området");
        err_win(QStringLiteral("Ingen koter: ") + why + QStringLiteral(" - der er ikke skrevet nogen fil"));
        return;
    }
    QString told = QStringLiteral("Antal punkter: ") + QString::number(result.samples);
    if (result.withHeight < result.samples)
        told += QStringLiteral(" (heraf %1 uden kote)").arg(result.samples - result.withHeight);
    TinfoFrm::info_win(told, false);
}

// A sampling run that could not write its file: the file and the system's
// reason, in a window that waits.
void tellWriteFailure(const TerrainGridResult &result)
{
    if (result.errorFile.isEmpty())
        err_win_waiting(QStringLiteral("Kan ikke skrive: ") + result.error);
    else
        err_win_reason(QStringLiteral("Kan ikke skrive ") + result.errorFile, result.error);
}

// Asks the spacing (and the search radius for inverse distance), the size
// and the file, then writes the grid over the rectangle from low to high.
void makeGridFile(CommandContext &context, QPointF low, QPointF high)
{
    const bool idw = !dtmLoaded && numSel == 0;
    if (const QString missing = missingHeights(idw, low, high); !missing.isEmpty()) {
        err_win(missing);
        return;
    }
    if (idw)
        TinfoFrm::info_win(QStringLiteral("Der er ikke valgt 3-kanter!") + QStringLiteral("\r\n")
                               + QStringLiteral("- Der dannes grid med koter beregnet ud fra invers afstand vægt (IDW)"),
                           false);
    bool ok = false;
    const QString field = QStringLiteral("Afstand mellem punkter i net");
    const std::optional<double> spacing = inputNumber(field, 1.0, NumberRange::above(0.0, coordinateRange.maximum));
    if (!spacing)
        return;
    const double d = *spacing;
    // No more heights in the file than one command may make points: the
    // least spacing within it is named.
    const double cells = snappedGridCellCount(low.x(), low.y(), high.x(), high.y(), d);
    if (!(cells <= double(maxPointsPerCommand))) {
        err_win(numberFieldMessage(field, NumberRange::from(leastSnappedGridSpacing(low.x(), low.y(), high.x(),
                                                                                    high.y(), maxPointsPerCommand))) +
                QStringLiteral(" (der kan højst dannes %1 punkter ad gangen)").arg(maxPointsPerCommand));
        return;
    }
    double radius = d;
    if (idw) {
        const std::optional<double> searched = inputNumber(QStringLiteral("Max. søgeafstand fra grid-punkter"), d,
                                                           NumberRange::above(0.0, coordinateRange.maximum));
        if (!searched)
            return;
        radius = *searched;
    }
    const double n = std::nearbyint(std::abs(high.x() - low.x()) / d * std::abs(high.y() - low.y()) / d);
    if (!TacceptForm::accept_win(QStringLiteral("Der dannes max. ")
                                 + countText(qint64(n), QStringLiteral("punkt"), QStringLiteral("punkter"))
                                 + QStringLiteral(". Acceptér J/N ?")))
        return;
    QString fileName;
    file_win(fileName, QStringLiteral("qel3d.asc"), QStringLiteral("Gem 3D gridfil"), 1, 2, 0, ok, 1, 1);
    if (!ok || fileName.isEmpty())
        return;
    context.showStatus(QStringLiteral("Vent... Gemmer data..."));
    const TerrainGridLayout layout = snappedGridLayout(low.x(), low.y(), high.x(), high.y(), d);
    const GridHeightAt height = idw ? GridHeightAt([radius](double x, double y, double &z) {
        int err = terrainHeightFound;
        idwHeight(y, x, radius, QStringLiteral("-"), false, z, err);
        return err == terrainHeightFound;
    })
                                    : GridHeightAt(gridTerrainHeight);
    // Stopped, the file is not written: an old file stays as it was.
    platform::WorkProgress progress(QStringLiteral("Dan 3D gridfil"), QStringLiteral("Beregner koter ..."),
                                    layout.cells(), context.dialogParent());
    const TerrainGridResult result = sampleTerrainGrid(layout, height, fileName, QString(), HeightColours{},
                                                       [&progress](long long count) { return progress.advance(count); });
    context.redrawMap();
    if (result.stopped)
        return;
    if (!result.error.isEmpty()) {
        tellWriteFailure(result);
        return;
    }
    tellGridResult(result, idw);
}

// "Dan 3D Terræn" over the rectangle from low to high.
void makeTerrainPicture(CommandContext &context, QPointF low, QPointF high)
{
    wlMin = spectrumMinNm;
    wlMax = spectrumMaxNm;
    Tdan3DBitmapF dialog;
    dialog.RadioGroup1->setCurrentIndex(numSel == 0 ? 1 : 0);
    double zmin = 0, zmax = 0;
    bool ok = false;
    if (dialog.inverseDistance()) {
        getZRange(low.x(), low.y(), high.x(), high.y(), zmin, zmax, ok);
    } else {
        double x1, y1, x2, y2;
        getSelExtents(x1, y1, zmin, x2, y2, zmax, ok);
        ok = ok && !isUndef(zmin) && !isUndef(zmax) && zmax >= zmin;
    }
    if (!ok) {
        err_win(QStringLiteral("Der er ikke 3D-data i valgte data."));
        return;
    }
    dialog.Edit2->setText(fmtZ(zmin).trimmed());
    dialog.Edit3->setText(fmtZ(zmax).trimmed());
    dialog.setArea(high.x() - low.x(), high.y() - low.y());
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    const double d = dialog.RzSpinEdit1->value();
    const bool idw = dialog.inverseDistance();
    if (const QString missing = missingHeights(idw, low, high); !missing.isEmpty()) {
        err_win(missing);
        return;
    }
    const double radius = dialog.RzSpinEdit2->value();
    const bool exact = dialog.CheckBox3->isChecked();
    HeightColours colours;
    // The dialog let only numbers through.
    const std::vector<NumberField> heights = dialog.numberFields();
    colours.low = numberFieldValue(heights[0]).value_or(zmin);
    colours.high = numberFieldValue(heights[1]).value_or(zmax);
    colours.spectrum = dialog.spectrum();
    colours.minNm = wlMin;
    colours.maxNm = wlMax;
    colours.lowColour = dialog.Panel->minColour();
    colours.highColour = dialog.Panel->maxColour();
    colours.missingColour = dialog.Panel->missingColour();
    // A bare name lies in the project folder; a full path is kept.
    const QString gridFile = dialog.GridCheckBox->isChecked() ? projectFile(dialog.Edit1->text().trimmed()) : QString();
    const QString pictureFile = dialog.BmpCheckBox->isChecked() ? projectFile(dialog.Edit7->text().trimmed()) : QString();
    const double n = std::nearbyint(std::abs(low.x() - high.x()) / d * std::abs(high.y() - low.y()) / d);
    if (!(d > 0.0))
        return;
    if ((!gridFile.isEmpty() || !pictureFile.isEmpty())
        && TacceptForm::accept_win(QStringLiteral("Der dannes ca. ")
                                   + countText(qint64(n), QStringLiteral("punkt"), QStringLiteral("punkter"))
                                   + QStringLiteral(". Acceptér J/N ?"))) {
        const TerrainGridLayout layout = pickedGridLayout(low.x(), low.y(), high.x(), high.y(), d);
        const GridHeightAt height = idw ? GridHeightAt([radius, exact](double x, double y, double &z) {
            int err = terrainHeightFound;
            idwHeight(y, x, radius, QStringLiteral("-"), exact, z, err);
            return err == terrainHeightFound;
        })
                                        : GridHeightAt(gridTerrainHeight);
        // Stopped, neither file is written (old ones stay as they were) and
        // the viewer is not started.
        platform::WorkProgress progress(QStringLiteral("Dan 3D Terræn"), QStringLiteral("Beregner koter ..."),
                                        layout.cells(), context.dialogParent());
        const TerrainGridResult result =
            sampleTerrainGrid(layout, height, gridFile, pictureFile, colours,
                              [&progress](long long count) { return progress.advance(count); });
        context.redrawMap();
        if (result.stopped)
            return;
        if (!result.error.isEmpty()) {
            tellWriteFailure(result);
            return;
        }
        tellGridResult(result, idw);
        if (result.noHeights())
            return;
    }
    if (dialog.CheckBox1->isChecked()) {
        QString reason;
        if (!startViewer(viewerProgram(), terrainPictureArguments(QelPrjDir, gridFile, pictureFile, defaultZ), QelPrjDir,
                         reason))
            err_win(reason);
    }
}

// The rectangle pick of both commands: two snapped corners in different
// pixel rows and columns, then the command's work.
void addTerrainRectangleRow(CommandContext &context, int subState, const QString &name,
                            void (*work)(CommandContext &, QPointF, QPointF))
{
    CommandRow row;
    row.state = rectangleState;
    row.subState = subState;
    row.name = name;
    row.prompt = QStringLiteral(" Udpeg 1. hjørne");
    row.writesProtocol = true;
    row.cursor = 7;
    row.popup = MapPopup::PopupMenu2;
    auto corners = context.newRectanglePick();
    row.picks = corners;
    row.leftClick = [&context, corners, work](const MapEvent &click) {
        snappedRectangleClick(context, *corners, click,
                              [&context, work](QPointF low, QPointF high) { work(context, low, high); });
    };
    context.commandTable().add(std::move(row));
}

}  // namespace

void registerTerrainGridCommands(CommandContext &context)
{
    addTerrainRectangleRow(context, rectangleSub::gridFile, QStringLiteral("Dan 3D gridfil"), makeGridFile);
    addTerrainRectangleRow(context, rectangleSub::terrainPicture, QStringLiteral("Dan 3D Terræn"), makeTerrainPicture);
    for (const char *item : {"Dan3Dgridfil1", "Dan3Dgridfil2"})
        context.connectMenuItem(QLatin1String(item), [&context] { context.startCommand(rectangleState, rectangleSub::gridFile); });
    context.connectMenuItem(QStringLiteral("Dan3DBillede1"),
                            [&context] { context.startCommand(rectangleState, rectangleSub::terrainPicture); });
}
