// "Til Vektor" ("Til vektor", state 931): the region of like colour under
// each click on the shown map (render/rasterregion.h) becomes one closed
// area of the active code at the active height, traced along its boundary
// pixels and thinned with the distance "Pil-højde": the vertices the
// thinning drops stay in the point list as deleted points of one new
// delete level, so that one undelete brings them all back. The starter
// asks for the colour tolerance and the distance in the window "Til
// vektor" (the first time 0.25 % of the view's width is proposed, later
// the last value). Each area is one undo step; the command stays until
// Esc, "&Afbryd" or a right click. "Raster --> V&ektor" starts it too.


#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "render/rasterregion.h"
#include "windows/tovektorform.h"

#include <QDoubleSpinBox>
#include <QSlider>

#include <cmath>
#include <memory>

namespace {


// The settings of the window "Til vektor", kept for the run.
struct RasterToVectorSettings {
    int tolerance = 5;
    double distance = undefReal;
};

// The map as shown: the picture of the map image under the overlay.
QImage shownMap(CommandContext &context)
{
    return context.mapPicture();
}

punkttype *appendOutlinePoint(const QString &digit, QPoint pixel)
{
    NewPoint point = activeNewPoint();
    if (pktLast)
        nextPktnr(point.pktnr, pktLast->pktnr, false);
    else
        point.pktnr = QStringLiteral("1");
    makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
    getOprind(point.oprind);
    screenToWorldGrid(pixel.x(), pixel.y(), point.x, point.y);
    point.z = defaultZ;
    punkttype *after = pktLast;
    insertPkt(after, point);
    return after;
}

void regionToArea(CommandContext &context, const RasterToVectorSettings &settings, const MapEvent &click)
{
    const QImage map = shownMap(context);
    const RegionMask region = magicWand(map, click.pixel(), settings.tolerance);
    const std::vector<QPoint> outline = traceBoundary(regionBoundary(region));
    if (outline.size() > 3) {
        keepUndoStep();
        std::vector<punkttype *> vertices;
        for (std::size_t i = 0; i < outline.size(); ++i)
            vertices.push_back(appendOutlinePoint(i + 1 == outline.size() ? QStringLiteral("8") : QStringLiteral("1"),
                                                  outline[i]));
        std::vector<QPointF> positions;
        for (const punkttype *p : vertices)
            positions.emplace_back(p->xp, p->yp);
        const std::vector<bool> keep = thinnedVertices(positions, settings.distance);
        beginDeleteAction();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            if (!keep[i])
                markPktDeleted(vertices[i]);
        punkttype *first = vertices.front(), *last = vertices.back();
        if (std::hypot(last->xp - first->xp, last->yp - first->yp) < settings.distance) {
            last->xp = first->xp;
            last->yp = first->yp;
            notePointListChanged();
        }
    }
    context.redrawMap();
}

void startRasterToVector(CommandContext &context, RasterToVectorSettings &settings)
{
    if (runningCommand.drawingOpen) {
        err_win(QStringLiteral("Afbryd først [") + trimBlanks(runningCommand.act_funktion) +
                QStringLiteral("] funktion (højreklik)"));
        return;
    }
    if (isUndef(settings.distance))
        settings.distance = 0.0025 * std::fabs(curView().xmax - curView().xmin);
    TToVektorF window(context.dialogParent());
    window.TrackBar1->setValue(settings.tolerance);
    window.RzNumericEdit1->setValue(settings.distance);
    if (platform::runModal(window) != QDialog::Accepted) {
        context.endCommand();
        return;
    }
    settings.tolerance = window.TrackBar1->value();
    settings.distance = window.RzNumericEdit1->value();
    context.startCommand(rasterToVectorState, noSubState);
}

}  // namespace

void registerRasterToVector(CommandContext &context)
{
    auto settings = std::make_shared<RasterToVectorSettings>();
    CommandRow row;
    row.state = rasterToVectorState;
    row.subState = noSubState;
    row.name = QStringLiteral("Til vektor");
    row.prompt = QStringLiteral("Udpeg punkt i billede");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, settings](const MapEvent &click) { regionToArea(context, *settings, click); };
    context.commandTable().add(std::move(row));
    // "Raster --> V&ektor" has no items of its own: it starts the same command.
    for (const QString &item : {QStringLiteral("TilVektor2"), QStringLiteral("RasterVektor1")})
        context.connectMenuItem(item, [&context, settings] { startRasterToVector(context, *settings); });
}
