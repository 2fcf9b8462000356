// The selection commands that wait for picks on the map: a drawn polygon
// (201/1), a given area as polygon (916), points along a given line (512),
// an object (901) and the points within a distance of a position (511).

#include "commands/selection/selectioncommands.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/objectpick.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"
#include "windows/acceptpointwindow.h"
#include "windows/selectmethodwindow.h"

namespace {

constexpr int selectCursor = 6;

const QString objectNotFound = QStringLiteral("Objekt ikke fundet !");

// Whether the distance selection measures in space ("Afstand (3D)").
bool useDistance3D = false;

// The choice of the two polygon commands: "Overlap" takes whole objects
// that are partly inside, "Indenfor" cuts them at the edge, "Skæring"
// neither. Cancelled, both stay on.
void askPolygonMode(CommandContext &context)
{
    selWhole = true;
    selCut = true;
    int choice = 0;
    if (!TradioFrm::radio_win({QStringLiteral("Overlap"), QStringLiteral("Indenfor"), QStringLiteral("Skæring")},
                              choice, context.dialogParent()))
        return;
    selWhole = choice == 0;
    selCut = choice == 1;
}

// The world position of a click, snapped (with the snap confirmation) where
// the snap settings say; a position that did not snap gets the active
// height.
void pickClickPosition(const MapEvent &click, double &x, double &y, double &z)
{
    const MapPick pick = click.pick();
    x = pick.x;
    y = pick.y;
    z = pick.z;
}

// The legs of the polygon picked so far, in the highlight colour with the
// width of map lines; none once the work line is empty.
void showPolygonLegs(CommandContext &context)
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    QPolygon legs;
    for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
        int px = 0;
        int py = 0;
        worldToScreen(v->xp, v->yp, px, py);
        legs << QPoint(px, py);
    }
    std::vector<QPolygon> outlines;
    if (!legs.isEmpty())
        outlines.push_back(legs);
    overlay->setOutlines(std::move(outlines), QTransform(), {getColor(highlightColor), lineWidthScale * penBase});
}

void addPolygonVertex(CommandContext &context, const MapEvent &click)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    pickClickPosition(click, x, y, z);
    addWorkPkt(QString(), x, y, z);
    int px = 0;
    int py = 0;
    worldToScreen(x, y, px, py);
    context.rubberBand().startAt(QPoint(px, py));
    runningCommand.drawingOpen = true;
    showPolygonLegs(context);
    context.prompt(QStringLiteral(" Udpeg %1. punkt").arg(numWork + 1, 2));
}

// "&Afbryd" in the polygon: closes it at its first vertex and selects what
// lies inside; the command waits for the next polygon.
void closePolygon(CommandContext &context)
{
    runningCommand.drawingOpen = false;
    if (numWork == 0) {
        context.endCommand();
        context.redrawMap();
        return;
    }
    addWorkPkt(QString(), workFirst->xp, workFirst->yp, workFirst->zp);
    select_in_polygon(true, selWhole);
    clearWorkLine();
    showPolygonLegs(context);
    context.prompt(QStringLiteral(" Udpeg 1. punkt"));
    context.redrawMap();
}

void registerPolygon(CommandContext &context)
{
    CommandRow row;
    row.state = measureState;
    row.subState = measureSub::selectInPolygon;
    row.name = QStringLiteral("Vælg i polygon");
    row.cursor = selectCursor;
    row.popup = MapPopup::PopupMenu2;
    row.leftClick = [&context](const MapEvent &click) {
        context.showStatus(runningCommand.act_funktion);
        context.setMapPopup(MapPopup::PopupMenu2);
        addPolygonVertex(context, click);
    };
    // The right button opens the drawing menu with "&Afbryd".
    row.rightClick = [&context](const MapEvent &) { context.showStatus(runningCommand.act_funktion); };
    row.abort = [&context] { closePolygon(context); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Vlgipolygon1"), [&context] {
        if (!context.startCommand(measureState, measureSub::selectInPolygon))
            return;
        clearWorkLine();
        askPolygonMode(context);
        context.showSelectionMarksOnce();
    });
}

void registerGivenPolygon(CommandContext &context)
{
    CommandRow row;
    row.state = givenPolygonState;
    row.subState = noSubState;
    row.name = QStringLiteral("Udvælg i polygon (given)");
    row.prompt = QStringLiteral("Udpeg punkt i polygonkant");
    row.leftClick = [&context](const MapEvent &click) {
        punkttype *link = nullptr;
        bool found = pickObject(click, link, false, true, false);
        if (found)
            find_object_start(link, found, true);
        if (!found) {
            err_win(objectNotFound);
            return;
        }
        area_to_select_polygon(link);
        if (numWork < 3)
            return;  // too few vertices: said so
        select_in_polygon(true, selWhole);
        context.redrawMap();
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Vlgipolygongiven1"), [&context] {
        if (!context.startCommand(givenPolygonState, noSubState))
            return;
        clearWorkLine();
        askPolygonMode(context);
        context.showSelectionMarksOnce();
    });
}

void registerAlongLine(CommandContext &context)
{
    CommandRow row;
    row.state = alongLineState;
    row.subState = noSubState;
    row.name = QStringLiteral("Vælg punkter langs linjefølge");
    row.prompt = QStringLiteral("Udpeg linjefølge");
    row.writesProtocol = true;
    row.leftClick = [&context](const MapEvent &click) {
        punkttype *link = nullptr;
        bool found = pickObject(click, link, false, true, false);
        if (!found)
            return;
        find_object_start(link, found, false);
        if (!found)
            return;
        const bool use3d = TacceptForm::accept_win(QStringLiteral("3D ?"));
        const std::optional<double> distance = inputNumber(QStringLiteral("Indtast max. afstand"), 1.0,
                                                           NumberRange::from(0.0, coordinateRange.maximum), 9, 3);
        if (!distance)
            return;
        select_along_line(link, *distance, use3d);
        context.redrawMap();
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Vlglangslinjegiven1"),
                            [&context] { context.startCommand(alongLineState, noSubState); });
}

void registerObject(CommandContext &context)
{
    CommandRow row;
    row.state = selectObjectState;
    row.subState = noSubState;
    row.name = QStringLiteral("Vælg objekt");
    row.prompt = QStringLiteral("Udpeg objekt");
    row.leftClick = [&context](const MapEvent &click) {
        punkttype *link = nullptr;
        if (!pickObject(click, link, true, true, true)) {
            if (!acceptAborted)
                err_win(objectNotFound);
            return;
        }
        select_object();
        // What was chosen shows, whether or not "&Vis" is on.
        context.showSelectionMarksOnce();
        context.redrawMap();
        // The redraw wrote the scale where the prompt stands; the command
        // goes on.
        context.prompt(QStringLiteral("Udpeg objekt"));
    };
    // The right button opens the map's pop-up menu (the hovered points)
    // when it has one, else ends the command.
    row.rightClick = [&context](const MapEvent &click) {
        if (!context.popupMapMenu(click.pixel()))
            context.endCommand();
    };
    context.commandTable().add(std::move(row));
    for (const char *item : {"Vlgobjekt1", "Vlgobjekt2"})
        context.connectMenuItem(QString::fromLatin1(item), [&context] { context.startCommand(selectObjectState, noSubState); });
}

void registerDistance(CommandContext &context)
{
    CommandRow row;
    row.state = distanceSelectState;
    row.subState = noSubState;
    row.prompt = QStringLiteral(" Udpeg punkt");
    row.refusal = Refusal::ActiveCode;
    row.writesProtocol = true;
    auto pick = [&context](const MapEvent &click) {
        double x = 0, y = 0, z = undefReal;
        pickClickPosition(click, x, y, z);
        traceXYZ(QStringLiteral("Select_Afs"), x, y, z);
        const std::optional<double> distance =
            inputNumber(QStringLiteral(" Max. afstand: "), 100.0, NumberRange::from(0.0, coordinateRange.maximum));
        if (!distance)
            return;  // waits for another click
        select_by_distance(x, y, z, *distance, useDistance3D);
        context.endCommand();
        context.redrawMap();
    };
    row.leftClick = pick;
    row.rightClick = pick;
    context.commandTable().add(std::move(row));
    for (const bool in3d : {false, true}) {
        const QString item = in3d ? QStringLiteral("Afstand3D1") : QStringLiteral("Afstand2D1");
        context.connectMenuItem(item, [&context, in3d] {
            context.commandTable().rowFor(distanceSelectState, noSubState).name =
                in3d ? QStringLiteral("Udvælg - Afstand (3D)") : QStringLiteral("Udvælg - Afstand (2D)");
            if (context.startCommand(distanceSelectState, noSubState))
                useDistance3D = in3d;
        });
    }
}

}  // namespace

void registerSelectPickCommands(CommandContext &context)
{
    registerPolygon(context);
    registerGivenPolygon(context);
    registerAlongLine(context);
    registerObject(context);
    registerDistance(context);
}
