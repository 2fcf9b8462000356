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
#include "commands/commandcontext.h"
#include "commands/commandstate.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/picks.h"
#include "core/errorwindow.h"
#include "core/colors.h"
#include "core/snapchoices.h"
#include "core/groups.h"
#include "core/inputwindow.h"
#include "core/records.h"
#include "core/tracelog.h"
#include "engine/undo.h"
#include "engine/angleunits.h"
#include "engine/blocknumbers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "commands/hittests.h"
#include "commands/objects/infocommands.h"
#include "commands/mousestate.h"
#include "commands/pickrecord.h"
#include "params/tyxpar.h"

#include <QAction>

#include <algorithm>
#include <cmath>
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

// Turns the picked object, text or group about pick 2 by angle (radians),
// kept in the open undo step.
void turnPicked(double angle)
{
    keepUndoStep();
    std::vector<punkttype *> points;
    std::vector<txt_type *> texts;
    pickedRecords(points, texts);
    rotatePoints(points, picks.pick2X, picks.pick2Y, angle);
    rotateTexts(texts, picks.pick2X, picks.pick2Y, angle);
}

}  // namespace

// What follows the mouse between the picks of state 102: the moved
// object's outline, the bands of a moved vertex, or a band from the first
// pick (from the centre while the angle points of a turn are picked).
static void showMovingPreview(CommandContext &context, const PickSequence &editPicks, int x, int y)
{
    MapFigures *overlay = context.overlay();
    if (!overlay || editPicks.next() < 2)
        return;
    const QPoint cursor(x, y);
    if (editPicks.next() > 2) {
        overlay->setBand({QLine(pixelAt(picks.pick2X, picks.pick2Y), cursor)}, movingPen());
        return;
    }
    std::vector<QLine> band;
    for (const QPoint &neighbour : edit.neighbours)
        band.emplace_back(neighbour, cursor);
    if (band.empty())
        band.emplace_back(mouse.anchorPx, cursor);
    overlay->setBand(std::move(band), movingPen());
    if (!edit.outline.isEmpty() && cmdSubState != editSub::rotateObject) {
        const QPoint shift = cursor - mouse.anchorPx;
        overlay->setOutlines({edit.outline}, QTransform::fromTranslate(shift.x(), shift.y()), movingPen());
    }
    mouse.lastMousePx = cursor;
}

// A position picked on the map: the click in world units, with z the given
// height, snapped to a point or line; the pointer follows a snap. True when
// it snapped with the height of the snap ("Snap &Z").
static bool snappedPick(CommandContext &context, const MapEvent &click, double &x, double &y, double &z)
{
    const SnapResult &snap = click.snap();
    x = snap.x;
    y = snap.y;
    z = snap.z.value_or(z);
    if (!snap.ok)
        return false;
    int sx = 0, sy = 0;
    worldToScreen(x, y, sx, sy);
    context.movePointer(QPoint(sx, sy));
    return snapZ;
}

void registerEditCommands(CommandContext &context)
{
    forgetPickOnFree();
    // --- "&Slet Punkt/Tekst" -------------------------------------------------------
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
        select_point(link, true, ok);
        if (ok && link) {
            keepUndoStep();
            if (grpLock && link->grp != 0)
                deleteAll(groupPoints(link->grp), groupTexts(link->grp));
            else
                deletePkt(link, false);
            clearWorkLine();
        } else {
            clearWorkLine();
            txt_type *text = nullptr;
            findTxtAtCursor(click.x, click.y, text, ok);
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

    // --- State 102 -----------------------------------------------------------------
    // The object of the first pick: the point at the click (itself in
    // sub-state 1, else its object), else a line at the click, else a text.
    // False when nothing was found.
    auto pickObject = [](const MapEvent &click) {
        punkttype *link = nullptr;
        bool ok = false;
        select_point(link, true, ok);
        if (ok && link) {
            edit.point = cmdSubState == editSub::movePointText ? link : objectStart(link);
            edit.oldX = link->xp;
            edit.oldY = link->yp;
            picks.pick1X = link->xp;
            picks.pick1Y = link->yp;
            picks.pick1Z = link->zp;
            edit.firstSnappedZ = snapZ;
        } else if (cmdSubState != editSub::movePointText) {
            double x = click.worldX, y = click.worldY, z = defaultZ;
            select_line(link, x, y, z, ok, true);
            if (ok && link) {
                edit.point = objectStart(link);
                picks.pick1X = x;
                picks.pick1Y = y;
                picks.pick1Z = z;
            }
        }
        clearWorkLine();
        if (edit.point)
            return true;
        txt_type *text = nullptr;
        findTxtAtCursor(click.x, click.y, text, ok);
        if (!ok || !text)
            return false;
        edit.text = text;
        picks.pick1X = click.worldX;
        picks.pick1Y = click.worldY;
        return true;
    };

    // The picks of state 102: the object, its new place, and the two angle
    // points of a turn.
    auto editPicks = std::make_shared<PickSequence>();

    auto firstPick = [&context, pickObject, editPicks](const MapEvent &click) {
        edit = EditPick{};
        picks.pick1Z = 0;
        if (selectionPicked()) {
            // Any position, snapped to a point or line where there is one.
            double z = defaultZ;
            edit.firstSnappedZ = snappedPick(context, click, picks.pick1X, picks.pick1Y, z);
            picks.pick1Z = z;
        } else if (!pickObject(click)) {
            return;
        }
        if (edit.point && cmdSubState == editSub::movePointText)
            edit.neighbours = neighbourPixels(edit.point);
        else if (edit.point)
            for (const punkttype *p : objectPoints(edit.point))
                edit.outline << movePixel(*p);
        mouse.anchorPx = QPoint(click.x, click.y);
        mouse.lastMousePx = mouse.anchorPx;
        editPicks->goTo(2);
        context.prompt(cmdSubState == editSub::rotateObject ? QStringLiteral("Udpeg rotations-punkt")
                                                   : QStringLiteral("Udpeg ny placering"));
        if (cmdSubState == editSub::movePointText && edit.point) {
            int px = 0, py = 0;
            worldToScreen(edit.point->xp, edit.point->yp, px, py);
            context.movePointer(QPoint(px, py));
        }
        drawingOpen = true;
        context.setMapPopup(MapPopup::PopupMenu2);
    };

    // The end of a change: the next object, the map drawn again.
    auto changed = [&context, editPicks](const QString &prompt) {
        editPicks->restart();
        drawingOpen = false;
        dataChanged = true;
        rebuildBlocksIfLarge();
        context.redrawMap();
        context.prompt(prompt);
    };

    auto secondPick = [&context, changed, editPicks](const MapEvent &click) {
        double x = 0, y = 0;
        double z = cmdSubState == editSub::movePointText && edit.point ? edit.point->zp : defaultZ;
        const bool snappedZ = snappedPick(context, click, x, y, z);
        // The line snapped to gave a direction ("Snap vinkel"): a copied or
        // moved object is turned about the new position by 180 degrees minus
        // it, a single text takes it as its rotation.
        const bool alongLine = snapAngleOn;
        const double lineTurn = (180.0 - snapAngle) * std::numbers::pi / 180.0;
        picks.pick2X = x;
        picks.pick2Y = y;
        picks.pick2Z = z;
        traceLog(QStringLiteral("Flyt z: ") + QString::number(picks.pick1Z) + QStringLiteral(" ") +
                 QString::number(z));
        if (cmdSubState == editSub::rotateObject) {
            context.prompt(QStringLiteral("Udpeg 1. vinkel-punkt eller Indtast"));
            editPicks->goTo(3);
            return;
        }
        const double dx = x - picks.pick1X, dy = y - picks.pick1Y;
        const bool moveZ = snappedZ && edit.firstSnappedZ && picks.pick1Z != undefReal && z != undefReal;
        const double dz = moveZ ? z - picks.pick1Z : 0.0;
        keepUndoStep();
        std::vector<punkttype *> points;
        std::vector<txt_type *> texts;
        switch (cmdSubState) {
        case editSub::movePointText:
            if (edit.point) {
                // Points that shared the old position move along.
                const std::vector<punkttype *> along =
                    snapOnMove ? coincidentPoints(edit.oldX, edit.oldY, {edit.point}) : std::vector<punkttype *>{};
                edit.point->xp = x;
                edit.point->yp = y;
                edit.point->zp = z;
                edit.point->bloknr = 0;
                notePointListChanged();
                result_point(QStringLiteral("Nye koordinater: "), edit.point->pktnr, y, x, z);
                for (punkttype *p : along) {
                    p->xp = x;
                    p->yp = y;
                    if (snapZ)
                        p->zp = z;
                    result_point(QStringLiteral("Nye koordinater (snap): "), p->pktnr, y, x, p->zp);
                }
            } else {
                moveTexts({edit.text}, dx, dy);
                if (alongLine)
                    edit.text->rot = snapAngle;
            }
            break;
        case editSub::moveSelected:
            selectedRecords(points, texts);
            movePoints(points, dx, dy, dz, moveZ);
            moveTexts(texts, dx, dy);
            break;
        case editSub::copySelected: {
            // The copies are moved and left selected in place of the originals.
            selectedRecords(points, texts);
            for (punkttype *copy : copyPoints(points, dx, dy, dz, moveZ))
                setSelected(*copy, true);
            for (txt_type *copy : copyTexts(texts, dx, dy))
                setSelected(*copy, true);
            for (punkttype *p : points)
                setSelected(*p, false);
            for (txt_type *t : texts)
                setSelected(*t, false);
            break;
        }
        case editSub::copyObject: {
            pickedRecords(points, texts);
            const int grp = edit.point ? edit.point->grp : edit.text->grp;
            if (grpLock && grp != 0) {
                int highest = 0;
                maxGroup(highest);
                aktGrp = highest + 1;
            }
            const std::vector<punkttype *> copies = copyPoints(points, dx, dy, dz, moveZ);
            const std::vector<txt_type *> textCopies = copyTexts(texts, dx, dy);
            if (alongLine) {
                rotatePoints(copies, x, y, lineTurn);
                if (!edit.point && textCopies.size() == 1)
                    textCopies.front()->rot = snapAngle;
            }
            clearWorkLine();
            break;
        }
        case editSub::moveObject: {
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
            movePoints(along, dx, dy, dz, snapZ);
            movePoints(points, dx, dy, dz, moveZ);
            moveTexts(texts, dx, dy);
            if (alongLine && !wholeGroup) {
                rotatePoints(points, x, y, lineTurn);
                if (edit.text)
                    edit.text->rot = snapAngle;
            }
            break;
        }
        default: break;
        }
        changed(QStringLiteral("Udpeg punkt"));
    };

    auto anglePick = [&context, changed, editPicks](const MapEvent &click) {
        double x = 0, y = 0, z = defaultZ;
        snappedPick(context, click, x, y, z);
        if (editPicks->next() == 3) {
            picks.pick3X = x;
            picks.pick3Y = y;
            context.prompt(QStringLiteral("Udpeg 2. vinkel-punkt"));
            drawingOpen = false;
            editPicks->goTo(4);
            return;
        }
        picks.pick4X = x;
        picks.pick4Y = y;
        const double cx = picks.pick2X, cy = picks.pick2Y;
        const double from = bearing(picks.pick3X - cx, picks.pick3Y - cy);
        const double to = bearing(picks.pick4X - cx, picks.pick4Y - cy);
        turnPicked(std::fmod(std::fmod(to - from, twoPi()) + twoPi(), twoPi()));
        changed(QStringLiteral("Udpeg objekt"));
    };

    // "&Indtast" (key I): the new position of the picked point in the point
    // dialog, or the angle of a turn once its centre is picked. Before
    // those picks it does nothing.
    auto keyedEntry = [&context, editPicks] {
        if (cmdSubState == editSub::movePointText && editPicks->next() == 2 && edit.point) {
            if (editPoint(context, edit.point, QStringLiteral("Indtast ny placering"))) {
                context.redrawMap();
                context.endCommand();
            }
        } else if (cmdSubState == editSub::rotateObject && editPicks->next() >= 3 && firstPickHolds()) {
            double angle = 0;
            bool ok = false;
            inputReal(angle, 100, QStringLiteral(" Vinkel: "), 8, 3, ok);
            if (!ok)
                return;
            UndoStepScope step(act_funktion);  // a key, outside the click's step
            turnPicked(angleToRad(angle));
            dataChanged = true;
            drawingOpen = false;
            context.redrawMap();
            context.endCommand();
        }
    };

    const struct {
        int subState;
        const char *name;
        const char *prompt;
        const char *menuItem;
    } editCommands[] = {
        {editSub::movePointText, "Flyt punkt/tekst", "Udpeg punkt/tekst", "FlytPunktTekst1"},
        {editSub::moveSelected, "Flyt valgte", "Udpeg punkt", "Flyt2"},
        {editSub::copySelected, "Kopier valgte", "Udpeg punkt", "Kopir1"},
        {editSub::copyObject, "Kopier objekt/tekst", "Udpeg objekt/tekst", "KopierPunktTekst1"},
        {editSub::moveObject, "Flyt objekt", "Udpeg objekt/tekst", "FlytObjekt1"},
        {editSub::rotateObject, "Rotér objekt", "Udpeg objekt/tekst", "Rotrobjekt1"},
    };
    for (const auto &command : editCommands) {
        CommandRow row;
        row.state = editState;
        row.subState = command.subState;
        row.name = QString::fromUtf8(command.name);
        row.prompt = QString::fromUtf8(command.prompt);
        row.writesProtocol = true;
        row.cursor = 2;
        row.undo = UndoStep::EachClick;  // kept by the click that moves, copies or turns
        row.picks = editPicks;
        row.leftClick = [firstPick, secondPick, anglePick, editPicks](const MapEvent &click) {
            if (editPicks->next() > 1 && !firstPickHolds())
                editPicks->restart();
            if (editPicks->isFirst())
                firstPick(click);
            else if (editPicks->next() == 2)
                secondPick(click);
            else
                anglePick(click);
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
        if (command.subState == editSub::movePointText || command.subState == editSub::rotateObject)
            row.keyedEntry = keyedEntry;
        context.commandTable().add(std::move(row));
        const int subState = command.subState;
        context.connectMenuItem(QLatin1String(command.menuItem), [&context, subState] {
            if ((subState == editSub::moveSelected || subState == editSub::copySelected) && numSel == 0) {
                err_win(QStringLiteral("Der er ikke valgt punkter !"));
                return;
            }
            context.startCommand(editState, subState);
        });
    }
    context.connectMenuItem(QStringLiteral("SletPunktTekst1"), [&context] { context.startCommand(deletePointState, noSubState); });
}
