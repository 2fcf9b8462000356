// The picks of state 102 that its commands share: the first pick, the new
// position or the centre of a turn, the angle points of a turn, what follows
// the mouse between them, and each command's row and menu item
// (commands/objects/editpicks.h).

#include "commands/objects/editpicks.h"

#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/mapevent.h"
#include "commands/mapfigures.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "core/document.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/selectedpoints.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QLine>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

EditPick edit;

double twoPi() { return 2 * std::numbers::pi; }

QPoint pixelAt(double x, double y)
{
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    return {px, py};
}

QPoint movePixel(const punkttype &p) { return pixelAt(p.xp, p.yp); }

// The vertices before and after vertex along its object; a closed object
// goes round (its first vertex follows its last). A lone point has none.
std::vector<QPoint> neighbourPixels(punkttype *vertex)
{
    const std::vector<punkttype *> points = objectPoints(objectStart(vertex));
    const auto at = std::find(points.begin(), points.end(), vertex);
    if (points.size() < 2 || at == points.end())
        return {};
    const bool closed = points.back()->gkod == gkClosedEnd;
    std::vector<QPoint> found;
    if (at != points.begin())
        found.push_back(movePixel(**(at - 1)));
    else if (closed)
        found.push_back(movePixel(*points.back()));
    if (at + 1 != points.end())
        found.push_back(movePixel(**(at + 1)));
    else if (closed)
        found.push_back(movePixel(*points.front()));
    return found;
}

MapFigures::Pen movingPen() { return {getColor(highlightColor), 1}; }

bool selectionPicked()
{
    return runningCommand.cmdSubState == editSub::moveSelected || runningCommand.cmdSubState == editSub::copySelected;
}

}  // namespace

EditPick &editPickFound() { return edit; }

void forgetEditPickOnFree()
{
    static const int registered = addListCursorReset([] { edit = EditPick{}; });
    (void)registered;
}

void pickedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts)
{
    const int grp = edit.point ? edit.point->grp : edit.text ? edit.text->grp : 0;
    if (runningCommand.grpLock && grp != 0) {
        points = groupPoints(grp);
        texts = groupTexts(grp);
        return;
    }
    if (edit.point)
        points = objectPoints(edit.point);
    if (edit.text)
        texts = {edit.text};
}

void selectedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts)
{
    for (punkttype *p : selectedPoints())
        points.push_back(p);
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    }
}

bool firstPickHolds() { return edit.point || edit.text || selectionPicked(); }

void turnPicked(const EditPicks &editPicks, double angle)
{
    keepUndoStep();
    std::vector<punkttype *> points;
    std::vector<txt_type *> texts;
    pickedRecords(points, texts);
    rotatePoints(points, editPicks.centreX, editPicks.centreY, angle);
    rotateTexts(texts, editPicks.centreX, editPicks.centreY, angle);
}

// What follows the mouse between the picks of state 102: the moved
// object's outline, the bands of a moved vertex, or a band from the first
// pick (from the centre while the angle points of a turn are picked).
static void showMovingPreview(CommandContext &context, const EditPicks &editPicks, int x, int y)
{
    MapFigures *overlay = context.overlay();
    if (!overlay || editPicks.next() < 2)
        return;
    const QPoint cursor(x, y);
    if (editPicks.next() > 2) {
        overlay->setBand({QLine(pixelAt(editPicks.centreX, editPicks.centreY), cursor)}, movingPen());
        return;
    }
    RubberBand &rubberBand = context.rubberBand();
    std::vector<QLine> band;
    for (const QPoint &neighbour : edit.neighbours)
        band.emplace_back(neighbour, cursor);
    if (band.empty())
        band.emplace_back(rubberBand.anchorPx, cursor);
    overlay->setBand(std::move(band), movingPen());
    if (!edit.outline.isEmpty() && runningCommand.cmdSubState != editSub::rotateObject) {
        const QPoint shift = cursor - rubberBand.anchorPx;
        overlay->setOutlines({edit.outline}, QTransform::fromTranslate(shift.x(), shift.y()), movingPen());
    }
    rubberBand.lastMousePx = cursor;
}

// A position picked on the map: the click in world units, with z the given
// height, snapped to a point or line; the pointer follows a snap. True when
// it snapped with the height of the snap ("Snap &Z").
static bool snappedPick(CommandContext &context, const MapEvent &click, double &x, double &y, double &z)
{
    const MapPick pick = click.pick();
    x = pick.x;
    y = pick.y;
    if (!pick.snapped)
        return false;
    // The snap's own height; the given one where it has none.
    z = pick.snapZ.value_or(z);
    context.movePointer(pick.pixel);
    return snapZ;
}

namespace {

// The end of a change: the next object, the map drawn again.
void finishEditChange(CommandContext &context, EditPicks &editPicks, const QString &prompt)
{
    editPicks.restart();
    runningCommand.drawingOpen = false;
    dataChanged = true;
    rebuildBlocksIfLarge();
    context.redrawMap();
    context.prompt(prompt);
}

// The object of the first pick of state 102: the point at the click
// (itself in sub-state 1, else its object), else a line at the click, else
// a text. False when nothing was found.
bool pickEditObject(EditPicks &editPicks, const MapEvent &click)
{
    punkttype *link = nullptr;
    bool ok = false;
    select_point(click.pixel(), link, true, ok);
    if (ok && link) {
        edit.point = runningCommand.cmdSubState == editSub::movePointText ? link : objectStart(link);
        edit.oldX = link->xp;
        edit.oldY = link->yp;
        editPicks.fromX = link->xp;
        editPicks.fromY = link->yp;
        editPicks.fromZ = link->zp;
        edit.firstSnappedZ = snapZ;
    } else if (runningCommand.cmdSubState != editSub::movePointText) {
        double x = click.worldX, y = click.worldY, z = defaultZ;
        select_line(click.pixel(), link, x, y, z, ok, true);
        if (ok && link) {
            edit.point = objectStart(link);
            editPicks.fromX = x;
            editPicks.fromY = y;
            editPicks.fromZ = z;
        }
    }
    clearWorkLine();
    if (edit.point)
        return true;
    txt_type *text = nullptr;
    findTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
    if (!ok || !text)
        return false;
    edit.text = text;
    editPicks.fromX = click.worldX;
    editPicks.fromY = click.worldY;
    return true;
}

// The first pick of state 102: the object (or, for the selection, any
// position), its outline or the bands of a moved vertex to follow the pointer.
void editFirstPick(CommandContext &context, EditPicks &editPicks, const MapEvent &click)
{
    edit = EditPick{};
    editPicks.fromZ = 0;
    if (selectionPicked()) {
        // Any position, snapped to a point or line where there is one.
        double z = defaultZ;
        edit.firstSnappedZ = snappedPick(context, click, editPicks.fromX, editPicks.fromY, z);
        editPicks.fromZ = z;
    } else if (!pickEditObject(editPicks, click)) {
        return;
    }
    if (edit.point && runningCommand.cmdSubState == editSub::movePointText)
        edit.neighbours = neighbourPixels(edit.point);
    else if (edit.point)
        for (const punkttype *p : objectPoints(edit.point))
            edit.outline << movePixel(*p);
    context.rubberBand().startAt(click.pixel());
    editPicks.goTo(2);
    context.prompt(runningCommand.cmdSubState == editSub::rotateObject ? QStringLiteral("Udpeg rotations-punkt")
                                               : QStringLiteral("Udpeg ny placering"));
    if (runningCommand.cmdSubState == editSub::movePointText && edit.point) {
        int px = 0, py = 0;
        worldToScreen(edit.point->xp, edit.point->yp, px, py);
        context.movePointer(QPoint(px, py));
    }
    runningCommand.drawingOpen = true;
    context.setMapPopup(MapPopup::PopupMenu2);
}

// The second pick of state 102: the new position, where apply moves or
// copies what the first pick found, as the click's undo step; for a turn,
// its centre.
void editSecondPick(CommandContext &context, EditPicks &editPicks, const EditApply &apply, const MapEvent &click)
{
    EditTarget target;
    target.z = runningCommand.cmdSubState == editSub::movePointText && edit.point ? edit.point->zp : defaultZ;
    const bool snappedZ = snappedPick(context, click, target.x, target.y, target.z);
    target.alongLine = snapAngleOn;
    target.lineTurn = (180.0 - snapAngle) * std::numbers::pi / 180.0;
    editPicks.centreX = target.x;
    editPicks.centreY = target.y;
    traceLog(QStringLiteral("Flyt z: ") + QString::number(editPicks.fromZ) + QStringLiteral(" ") +
             QString::number(target.z));
    if (runningCommand.cmdSubState == editSub::rotateObject) {
        context.prompt(QStringLiteral("Udpeg 1. vinkel-punkt eller Indtast"));
        editPicks.goTo(3);
        return;
    }
    target.dx = target.x - editPicks.fromX;
    target.dy = target.y - editPicks.fromY;
    target.moveZ = snappedZ && edit.firstSnappedZ && editPicks.fromZ != undefReal && target.z != undefReal;
    target.dz = target.moveZ ? target.z - editPicks.fromZ : 0.0;
    // A change that could not be made (the command said why) leaves the
    // document as it was: no undo level (the frame drops the click's step)
    // and not counted as changed; the next click picks again.
    const bool changedBefore = dataChanged;
    const bool changed = !apply || apply(target);
    if (changed)
        keepUndoStep();
    finishEditChange(context, editPicks, QStringLiteral("Udpeg punkt"));
    if (!changed)
        dataChanged = changedBefore;
}

// The two angle points of a turn about the centre (pick 2).
void editAnglePick(CommandContext &context, EditPicks &editPicks, const MapEvent &click)
{
    double x = 0, y = 0, z = defaultZ;
    snappedPick(context, click, x, y, z);
    if (editPicks.next() == 3) {
        editPicks.angleFromX = x;
        editPicks.angleFromY = y;
        context.prompt(QStringLiteral("Udpeg 2. vinkel-punkt"));
        runningCommand.drawingOpen = false;
        editPicks.goTo(4);
        return;
    }
    const double cx = editPicks.centreX, cy = editPicks.centreY;
    const double from = bearing(editPicks.angleFromX - cx, editPicks.angleFromY - cy);
    const double to = bearing(x - cx, y - cy);
    turnPicked(editPicks, std::fmod(std::fmod(to - from, twoPi()) + twoPi(), twoPi()));
    finishEditChange(context, editPicks, QStringLiteral("Udpeg objekt"));
}

}  // namespace

EditPickCommand editPickCommand(int subState, const char *name, const char *prompt, const char *menuItem)
{
    EditPickCommand command;
    command.subState = subState;
    command.name = name;
    command.prompt = prompt;
    command.menuItem = menuItem;
    return command;
}

void addEditPickCommand(CommandContext &context, EditPickCommand command,
                        const std::shared_ptr<EditPicks> &editPicks)
{
    forgetEditPickOnFree();
    CommandRow row;
    row.state = editState;
    row.subState = command.subState;
    row.name = QString::fromUtf8(command.name);
    row.prompt = QString::fromUtf8(command.prompt);
    row.writesProtocol = true;
    row.cursor = 2;
    row.undo = UndoStep::EachClick;  // kept by the click that moves, copies or turns
    row.picks = editPicks;
    row.leftClick = [&context, editPicks, apply = std::move(command.apply)](const MapEvent &click) {
        if (editPicks->next() > 1 && !firstPickHolds())
            editPicks->restart();
        if (editPicks->isFirst())
            editFirstPick(context, *editPicks, click);
        else if (editPicks->next() == 2)
            editSecondPick(context, *editPicks, apply, click);
        else
            editAnglePick(context, *editPicks, click);
    };
    row.rightClick = [&context, editPicks](const MapEvent &) {
        if (editPicks->isFirst())
            context.endCommand();
        else
            runningCommand.drawingOpen = false;
    };
    row.mouseMove = [&context, editPicks](int x, int y, Qt::KeyboardModifiers) {
        showMovingPreview(context, *editPicks, x, y);
    };
    row.keyedEntry = std::move(command.keyedEntry);
    row.needsSelection = command.needsSelection;
    context.commandTable().add(std::move(row));
    const int subState = command.subState;
    context.connectMenuItem(QLatin1String(command.menuItem),
                            [&context, subState] { context.startCommand(editState, subState); });
}
