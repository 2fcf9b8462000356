// The direct editing commands of the map: "&Slet Punkt/Tekst" (state 101)
// and the picks of state 102, which move a point or text (sub-state 1),
// move or copy the selection by two picked positions (2 and 3), copy an
// object or text (4), move an object or text (5) or turn an object or text
// about a picked centre (7). With "Gruppe l&ås" on, a picked object
// of a group stands for its whole group: deleting, copying, moving and
// turning act on every point and text of the group.
//
// Each change is one undo step (the click's, or that of the key that typed
// the angle of a turn), so "&Undo" takes back one deletion or one move at a
// time; then dataChanged and a full redraw.
// The list work is engine/objectedits.h's.

#include "commands/objects/movecommands.h"

#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "commandfacets/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/mapfigures.h"
#include "commands/objects/infocommands.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "core/tracelog.h"
#include "engine/noselection.h"
#include "engine/angleunits.h"
#include "engine/blocknumbers.h"
#include "engine/groups.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QAction>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace {

// What the first pick of state 102 found.
struct EditPick {
    punkttype *point = nullptr;   // the picked point, or the first vertex of the picked object
    txt_type *text = nullptr;     // the picked text
    double oldX = 0, oldY = 0;    // where the picked point was
    bool firstSnappedZ = false;   // the first pick took its height from a snap
    // What follows the mouse to the new position: the picked object's
    // outline (pixels at the first pick), and for a moved vertex its
    // neighbours along the object, each joined to the cursor.
    QPolygon outline;
    std::vector<QPoint> neighbours;
};
EditPick edit;

// The picks of a command of state 102: which comes next, and the positions
// picked: the first pick (what moves from there), the second (the new
// position, or the centre of a turn) and the first angle point of a turn.
struct EditPicks : PickSequence {
    double fromX = 0, fromY = 0, fromZ = 0;
    double centreX = 0, centreY = 0;
    double angleFromX = 0, angleFromY = 0;
};

// The first pick refers to records of the lists: forgotten whenever records
// are freed (a file opened, an undo), so that the next click starts again.
void forgetPickOnFree()
{
    static const int registered = addListCursorReset([] { edit = EditPick{}; });
    (void)registered;
}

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

// The whole group of a picked object or text under the group lock, else
// just the object (its points from the first vertex on) or the text.
void pickedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts)
{
    const int grp = edit.point ? edit.point->grp : edit.text ? edit.text->grp : 0;
    if (grpLock && grp != 0) {
        points = groupPoints(grp);
        texts = groupTexts(grp);
        return;
    }
    if (edit.point)
        points = objectPoints(edit.point);
    if (edit.text)
        texts = {edit.text};
}

// The selected live points and texts.
void selectedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts)
{
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->selected && p->slettet == 0)
            points.push_back(p);
    }
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    }
}

bool selectionPicked() { return cmdSubState == editSub::moveSelected || cmdSubState == editSub::copySelected; }

// A first pick that is still there: an object or text, or a position for
// the selection.
bool firstPickHolds() { return edit.point || edit.text || selectionPicked(); }

// Turns the picked object, text or group about the centre (pick 2) by
// angle (radians), kept in the open undo step.
void turnPicked(const EditPicks &editPicks, double angle)
{
    keepUndoStep();
    std::vector<punkttype *> points;
    std::vector<txt_type *> texts;
    pickedRecords(points, texts);
    rotatePoints(points, editPicks.centreX, editPicks.centreY, angle);
    rotateTexts(texts, editPicks.centreX, editPicks.centreY, angle);
}

}  // namespace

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
    if (!edit.outline.isEmpty() && cmdSubState != editSub::rotateObject) {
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
    drawingOpen = false;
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
        edit.point = cmdSubState == editSub::movePointText ? link : objectStart(link);
        edit.oldX = link->xp;
        edit.oldY = link->yp;
        editPicks.fromX = link->xp;
        editPicks.fromY = link->yp;
        editPicks.fromZ = link->zp;
        edit.firstSnappedZ = snapZ;
    } else if (cmdSubState != editSub::movePointText) {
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
    if (edit.point && cmdSubState == editSub::movePointText)
        edit.neighbours = neighbourPixels(edit.point);
    else if (edit.point)
        for (const punkttype *p : objectPoints(edit.point))
            edit.outline << movePixel(*p);
    context.rubberBand().startAt(click.pixel());
    editPicks.goTo(2);
    context.prompt(cmdSubState == editSub::rotateObject ? QStringLiteral("Udpeg rotations-punkt")
                                               : QStringLiteral("Udpeg ny placering"));
    if (cmdSubState == editSub::movePointText && edit.point) {
        int px = 0, py = 0;
        worldToScreen(edit.point->xp, edit.point->yp, px, py);
        context.movePointer(QPoint(px, py));
    }
    drawingOpen = true;
    context.setMapPopup(MapPopup::PopupMenu2);
}

// The second pick of a move or copy: where the first pick goes.
struct EditTarget {
    double x = 0, y = 0, z = 0;     // the new position
    double dx = 0, dy = 0, dz = 0;  // from the first pick to it
    bool moveZ = false;             // both picks snapped with their heights
    // The line snapped to gave a direction ("Snap vinkel"): a copied or
    // moved object is turned about the new position by lineTurn (180
    // degrees minus it), a single text takes it as its rotation.
    bool alongLine = false;
    double lineTurn = 0;
};
using EditApply = std::function<void(const EditTarget &)>;

// The second pick of state 102: the new position, where apply moves or
// copies what the first pick found, as the click's undo step; for a turn,
// its centre.
void editSecondPick(CommandContext &context, EditPicks &editPicks, const EditApply &apply, const MapEvent &click)
{
    EditTarget target;
    target.z = cmdSubState == editSub::movePointText && edit.point ? edit.point->zp : defaultZ;
    const bool snappedZ = snappedPick(context, click, target.x, target.y, target.z);
    target.alongLine = snapAngleOn;
    target.lineTurn = (180.0 - snapAngle) * std::numbers::pi / 180.0;
    editPicks.centreX = target.x;
    editPicks.centreY = target.y;
    traceLog(QStringLiteral("Flyt z: ") + QString::number(editPicks.fromZ) + QStringLiteral(" ") +
             QString::number(target.z));
    if (cmdSubState == editSub::rotateObject) {
        context.prompt(QStringLiteral("Udpeg 1. vinkel-punkt eller Indtast"));
        editPicks.goTo(3);
        return;
    }
    target.dx = target.x - editPicks.fromX;
    target.dy = target.y - editPicks.fromY;
    target.moveZ = snappedZ && edit.firstSnappedZ && editPicks.fromZ != undefReal && target.z != undefReal;
    target.dz = target.moveZ ? target.z - editPicks.fromZ : 0.0;
    keepUndoStep();
    if (apply)
        apply(target);
    finishEditChange(context, editPicks, QStringLiteral("Udpeg punkt"));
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
        drawingOpen = false;
        editPicks.goTo(4);
        return;
    }
    const double cx = editPicks.centreX, cy = editPicks.centreY;
    const double from = bearing(editPicks.angleFromX - cx, editPicks.angleFromY - cy);
    const double to = bearing(x - cx, y - cy);
    turnPicked(editPicks, std::fmod(std::fmod(to - from, twoPi()) + twoPi(), twoPi()));
    finishEditChange(context, editPicks, QStringLiteral("Udpeg objekt"));
}

// One command of state 102: its row and menu item.
struct EditPickCommand {
    int subState = 0;
    const char *name = nullptr;
    const char *prompt = nullptr;
    const char *menuItem = nullptr;
    EditApply apply;                           // the second pick's change (none for a turn)
    std::function<void()> keyedEntry;          // "&Indtast", if the command has one
    bool needsSelection = false;               // refused without selected points
};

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
    forgetPickOnFree();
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
            drawingOpen = false;
    };
    row.mouseMove = [&context, editPicks](int x, int y, Qt::KeyboardModifiers) {
        showMovingPreview(context, *editPicks, x, y);
    };
    row.keyedEntry = std::move(command.keyedEntry);
    context.commandTable().add(std::move(row));
    const int subState = command.subState;
    const bool needsSelection = command.needsSelection;
    context.connectMenuItem(QLatin1String(command.menuItem), [&context, subState, needsSelection] {
        if (needsSelection && numSel == 0) {
            err_win(noPointsSelected());
            return;
        }
        context.startCommand(editState, subState);
    });
}

}  // namespace

void registerDeletePointText(CommandContext &context)
{
    forgetPickOnFree();
    CommandRow erase;
    erase.state = deletePointState;
    erase.name = QStringLiteral("Slet punkt");
    erase.prompt = QStringLiteral("Udpeg punkt");
    erase.writesProtocol = true;
    erase.cursor = 2;
    erase.undo = UndoStep::EachClick;
    erase.leftClick = [&context](const MapEvent &click) {
        punkttype *link = nullptr;
        bool ok = false;
        select_point(click.pixel(), link, true, ok);
        if (ok && link) {
            keepUndoStep();
            if (grpLock && link->grp != 0)
                deleteAll(groupPoints(link->grp), groupTexts(link->grp));
            else
                deletePkt(link, false, TacceptForm::accept_win);
            clearWorkLine();
        } else {
            clearWorkLine();
            txt_type *text = nullptr;
            findTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
            if (ok && text) {
                keepUndoStep();
                if (grpLock && text->grp != 0)
                    deleteAll(groupPoints(text->grp), groupTexts(text->grp));
                else
                    deleteTxt(text);
            }
        }
        context.movePointer(QPoint(click.x, click.y));
        if (ok)
            dataChanged = true;
        context.redrawMap();
        context.prompt(QStringLiteral("Udpeg punkt"));
    };
    context.commandTable().add(std::move(erase));
    context.connectMenuItem(QStringLiteral("SletPunktTekst1"), [&context] { context.startCommand(deletePointState, noSubState); });
}

void registerMovePointText(CommandContext &context)
{
    auto editPicks = std::make_shared<EditPicks>();
    EditPickCommand command = editPickCommand(editSub::movePointText, "Flyt punkt/tekst", "Udpeg punkt/tekst", "FlytPunktTekst1");
    command.apply = [](const EditTarget &to) {
        if (!edit.point) {
            moveTexts({edit.text}, to.dx, to.dy);
            if (to.alongLine)
                edit.text->rot = snapAngle;
            return;
        }
        // Points that shared the old position move along.
        const std::vector<punkttype *> along =
            snapOnMove ? coincidentPoints(edit.oldX, edit.oldY, {edit.point}) : std::vector<punkttype *>{};
        edit.point->xp = to.x;
        edit.point->yp = to.y;
        edit.point->zp = to.z;
        edit.point->bloknr = 0;
        notePointListChanged();
        result_point(QStringLiteral("Nye koordinater: "), edit.point->pktnr, to.y, to.x, to.z);
        for (punkttype *p : along) {
            p->xp = to.x;
            p->yp = to.y;
            if (snapZ)
                p->zp = to.z;
            result_point(QStringLiteral("Nye koordinater (snap): "), p->pktnr, to.y, to.x, p->zp);
        }
    };
    // "&Indtast" (key I) once a point is picked: its new position in the
    // point dialog.
    command.keyedEntry = [&context, editPicks] {
        if (editPicks->next() != 2 || !edit.point)
            return;
        if (editPoint(context, edit.point, QStringLiteral("Indtast ny placering"))) {
            context.redrawMap();
            context.endCommand();
        }
    };
    addEditPickCommand(context, std::move(command), editPicks);
}

void registerMoveSelected(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::moveSelected, "Flyt valgte", "Udpeg punkt", "Flyt2");
    command.needsSelection = true;
    command.apply = [](const EditTarget &to) {
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        selectedRecords(points, texts);
        movePoints(points, to.dx, to.dy, to.dz, to.moveZ);
        moveTexts(texts, to.dx, to.dy);
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}

void registerCopySelected(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::copySelected, "Kopier valgte", "Udpeg punkt", "Kopir1");
    command.needsSelection = true;
    command.apply = [](const EditTarget &to) {
        // The copies are moved and left selected in place of the originals.
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        selectedRecords(points, texts);
        for (punkttype *copy : copyPoints(points, to.dx, to.dy, to.dz, to.moveZ))
            setSelected(*copy, true);
        for (txt_type *copy : copyTexts(texts, to.dx, to.dy))
            setSelected(*copy, true);
        for (punkttype *p : points)
            setSelected(*p, false);
        for (txt_type *t : texts)
            setSelected(*t, false);
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}

void registerCopyObject(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::copyObject, "Kopier objekt/tekst", "Udpeg objekt/tekst", "KopierPunktTekst1");
    command.apply = [](const EditTarget &to) {
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        pickedRecords(points, texts);
        const int grp = edit.point ? edit.point->grp : edit.text->grp;
        if (grpLock && grp != 0) {
            int highest = 0;
            maxGroup(highest);
            aktGrp = highest + 1;
        }
        const std::vector<punkttype *> copies = copyPoints(points, to.dx, to.dy, to.dz, to.moveZ);
        const std::vector<txt_type *> textCopies = copyTexts(texts, to.dx, to.dy);
        if (to.alongLine) {
            rotatePoints(copies, to.x, to.y, to.lineTurn);
            if (!edit.point && textCopies.size() == 1)
                textCopies.front()->rot = snapAngle;
        }
        clearWorkLine();
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}

void registerMoveObject(CommandContext &context)
{
    EditPickCommand command = editPickCommand(editSub::moveObject, "Flyt objekt", "Udpeg objekt/tekst", "FlytObjekt1");
    command.apply = [](const EditTarget &to) {
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        pickedRecords(points, texts);
        const bool wholeGroup = grpLock && (edit.point ? edit.point->grp : edit.text->grp) != 0;
        std::vector<punkttype *> along;
        if (snapOnMove && !wholeGroup) {
            for (const punkttype *vertex : points) {
                for (punkttype *p : coincidentPoints(vertex->xp, vertex->yp, points)) {
                    if (std::find(along.begin(), along.end(), p) == along.end())
                        along.push_back(p);
                }
            }
        }
        movePoints(along, to.dx, to.dy, to.dz, snapZ);
        movePoints(points, to.dx, to.dy, to.dz, to.moveZ);
        moveTexts(texts, to.dx, to.dy);
        if (to.alongLine && !wholeGroup) {
            rotatePoints(points, to.x, to.y, to.lineTurn);
            if (edit.text)
                edit.text->rot = snapAngle;
        }
    };
    addEditPickCommand(context, std::move(command), std::make_shared<EditPicks>());
}

void registerRotateObject(CommandContext &context)
{
    auto editPicks = std::make_shared<EditPicks>();
    EditPickCommand command = editPickCommand(editSub::rotateObject, "Rotér objekt", "Udpeg objekt/tekst", "Rotrobjekt1");
    // "&Indtast" (key I) once the centre is picked: the angle of the turn.
    command.keyedEntry = [&context, editPicks] {
        if (editPicks->next() < 3 || !firstPickHolds())
            return;
        const std::optional<double> angle = inputNumber(QStringLiteral(" Vinkel: "), 100, angleRange);
        if (!angle)
            return;
        UndoStepScope step(act_funktion);  // a key, outside the click's step
        turnPicked(*editPicks, angleToRad(*angle));
        dataChanged = true;
        drawingOpen = false;
        context.redrawMap();
        context.endCommand();
    };
    addEditPickCommand(context, std::move(command), editPicks);
}
