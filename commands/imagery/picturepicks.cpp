/*
 * Lets the surveyor place, scale, move, choose and cut out background pictures by clicking in the
 * map. Each command is a row in the command table whose click handler works out from its pick
 * sequence which click this is, stores the position or, on the last click, acts on the picture.
 * The sequence is shared between row and handler, so both see the same progress. The handlers work
 * on the picture curPict names at the moment of the click, so it is checked again before use.
 * Scaling and moving start over after each round, while placement and cut-out end their command.
 */
#include "commands/imagery/picturepicks.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "pictures/bitmapfiles.h"
#include "pictures/pictureedits.h"
#include "pictures/picturemanager.h"
#include "pictures/picturetable.h"

#include <QImage>
#include <QListWidget>
#include <QPoint>
#include <QString>

namespace {

// The picks of scaling and moving a picture: which comes next, and the
// positions picked before the last.
struct PicturePicks : PickSequence {
    // The zero point of a scaling, or the point a move takes hold of. Valid once the sequence
    // stands at 2.
    double firstX = 0, firstY = 0;
    // Used by scaling only: the point that the third pick gives a new position.
    double secondX = 0, secondY = 0;
};

// The first pick of scaling and moving: a corner of the current picture,
// else the clicked position near the picture; false (nothing picked) for a
// click away from it.
bool firstPicturePick(CommandContext &context, PicturePicks &on, const MapEvent &click, bool &onCorner)
{
    if (!isUsedPicture(curPict))
        return false;
    const view_type &r = pictures[std::size_t(curPict)].Rect;
    // A corner hit stores the corner's own position instead of the click's, so the pick is exact
    // within pickTolPix.
    onCorner = pictureCornerAt(r, click.x, click.y, pickTolPix, on.firstX, on.firstY);
    if (!onCorner) {
        if (!nearPictureBox(r, click.x, click.y, pickTolPix))
            return false;
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        on.firstX = pick.x;
        on.firstY = pick.y;
        traceLog(QStringLiteral("%1 %2 %3").arg(click.x).arg(click.y).arg(pickTolPix));
    }
    int px = 0, py = 0;
    // The rubber band starts in pixels, so the stored world position is converted back; it may
    // differ from the clicked pixel after a corner hit or a snap.
    worldToScreen(on.firstX, on.firstY, px, py);
    context.rubberBand().startAt(QPoint(px, py));
    return true;
}

// A later pick: a corner of the current picture (when asked), else the
// clicked position.
void laterPick(CommandContext &context, const MapEvent &click, bool corners, double &x, double &y)
{
    // A corner takes precedence over the ordinary snap, and the pointer isn't moved for it. The
    // used check must come first, as it guards the index.
    if (corners && isUsedPicture(curPict) &&
        pictureCornerAt(pictures[std::size_t(curPict)].Rect, click.x, click.y, pickTolPix, x, y))
        return;
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    x = pick.x;
    y = pick.y;
}

// Three clicks make one scaling: zero point, scaling point, new position of that point. The
// sequence number selects the step, and anything but 2 or 3 counts as the first click.
void scaleClick(CommandContext &context, PicturePicks &scalePicks, const MapEvent &click)
{
    bool onCorner = false;
    switch (scalePicks.next()) {
    case 2:
        laterPick(context, click, true, scalePicks.secondX, scalePicks.secondY);
        scalePicks.advance();
        context.prompt(QStringLiteral("Udpeg ny placering af punkt"));
        return;
    case 3: {
        double x = 0, y = 0;
        // Corners are not sought here: the new position is free, and the picture's own corners
        // still stand where they were.
        laterPick(context, click, false, x, y);
        if (isUsedPicture(curPict))
            scalePictureByPicks(pictures[std::size_t(curPict)].Rect, scalePicks.firstX, scalePicks.firstY,
                                scalePicks.secondX, scalePicks.secondY, x, y);
        context.redrawMap();
        // Back to the first click even when no picture was left to scale, so the next round starts
        // clean.
        scalePicks.restart();
        context.prompt(QStringLiteral("Udpeg 0-punkt for skalering (eller afbryd)"));
        return;
    }
    default:
        // A click away from the picture leaves the sequence and the prompt as they are, and the
        // surveyor can simply click again.
        if (!firstPicturePick(context, scalePicks, click, onCorner))
            return;
        scalePicks.goTo(2);
        context.prompt(onCorner ? QStringLiteral("Udpeg skalerings-punkt")
                                : QStringLiteral("Udpeg skalerings-punkt (1)"));
    }
}

// Two clicks make one move: the picture is shifted by the difference between them. Like scaling,
// it goes on until the surveyor ends it.
void moveClick(CommandContext &context, PicturePicks &movePicks, const MapEvent &click)
{
    if (movePicks.next() != 2) {
        bool onCorner = false;
        if (!firstPicturePick(context, movePicks, click, onCorner))
            return;
        movePicks.goTo(2);
        context.prompt(QStringLiteral("Udpeg ny placering af punkt"));
        return;
    }
    double x = 0, y = 0;
    laterPick(context, click, false, x, y);
    if (isUsedPicture(curPict)) {
        view_type &r = pictures[std::size_t(curPict)].Rect;
        // From a first pick at (100, 200) to a second at (130, 190), dx is 30 and dy is -10; an
        // xmin of 50 becomes 80. Both sides get the same shift, so the size is kept.
        const double dx = x - movePicks.firstX, dy = y - movePicks.firstY;
        r.xmin += dx;
        r.xmax += dx;
        r.ymin += dy;
        r.ymax += dy;
    }
    movePicks.restart();
    context.prompt(QStringLiteral("Udpeg punkt i billede"));
    context.redrawMap();
}

// Makes the picture under the click current. The index in the table and the row in the manager's
// list are separate numbers, so pictureAtPixel delivers both. The command stays active for further
// clicks.
void chooseClick(const MapEvent &click)
{
    int row = -1;
    const int hit = pictureAtPixel(click.x, click.y, &row);
    if (hit < 0)
        return;
    curPict = hit;
    TPictF *manager = pictureManager();
    // curPict is set even when the manager is hidden; only its list selection depends on it being
    // visible.
    if (manager && manager->isVisible())
        manager->CheckListBox1->setCurrentRow(row);
}

// The placement of the current picture: its box by two picks, each snapped
// as a rectangle's corner is.
void registerPicturePlacement(CommandContext &context)
{
    // A reference to the row in the table, so the settings take effect in place and nothing is
    // added afterwards. The name is missing here because startPicturePlacement writes it for each
    // start.
    CommandRow &placement = context.commandTable().rowFor(pickState, pickSub::picturePlacement);
    placement.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    placement.refusal = Refusal::None;
    placement.cursor = systemCrossCursor;
    placement.popup = MapPopup::None;
    auto placementCorners = context.newRectanglePick();
    placement.picks = placementCorners;
    placement.leftClick = [&context, placementCorners](const MapEvent &click) {
        if (!placementCorners->secondPending()) {
            const MapPick pick = click.pick();
            if (pick.snapped)
                context.movePointer(pick.pixel);
            placementCorners->pickFirst(pick.pixel, QPointF(pick.x, pick.y));
            return;
        }
        placementCorners->pickSecond();
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        const double x2 = pick.x, y2 = pick.y;
        // Without a usable picture the second click just ends the command, and nothing is redrawn.
        if (curPict < 1 || !pictures[curPict].Used) {
            context.endCommand();
            return;
        }
        Picture_type &p = pictures[curPict];
        placePicture(p, placementCorners->firstWorld().x(), placementCorners->firstWorld().y(), x2, y2);
        // Asked after the picture has been placed, so a no keeps the box as picked. A yes changes
        // Rect once more, and RectOrig is then brought into line with it.
        if (TacceptForm::accept_win(QStringLiteral("Skal Højde/bredde-forhold justeres til bitmap ?"))) {
            adjustPictureAspect(p);
            p.RectOrig = p.Rect;
        }
        context.redrawMap();
        updatePictureManager();
        context.endCommand();
    };
}

// The part of the current picture between two map corners saved as a
// picture of its own with a world file.
void savePictureCutOut(CommandContext &context, double x1, double y1, double x2, double y2)
{
    view_type area;
    // Also fills area with the world rectangle of the part, which the world file needs below.
    const QImage part = pictureCutOut(pictures[std::size_t(curPict)], x1, y1, x2, y2, area);
    if (part.isNull())
        return;
    const QString file = savePictureAs(part, QString());
    if (file.isEmpty())
        return;
    QString error;
    // Shown before the world file is written: the picture is saved by then, and a failure of the
    // placement file is reported separately.
    context.showStatus(file + QStringLiteral(" gemt..."));
    if (!writeAreaWorldFile(file, part.width(), part.height(), area, &error))
        err_win(QStringLiteral("Placeringsfilen kan ikke gemmes: ") + error);
}

// Unlike placement, both corners are the plain world positions of the clicks, without snapping.
void registerPictureCutOut(CommandContext &context)
{
    CommandRow &cutOut = context.commandTable().rowFor(rectangleState, rectangleSub::pictureCutOut);
    cutOut.name = QStringLiteral("Billede udsnit");
    cutOut.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    cutOut.cursor = systemCrossCursor;
    cutOut.popup = MapPopup::None;
    auto cutOutCorners = context.newRectanglePick();
    cutOut.picks = cutOutCorners;
    cutOut.leftClick = [&context, cutOutCorners](const MapEvent &click) {
        if (!cutOutCorners->secondPending()) {
            cutOutCorners->pickFirst(click.pixel(), QPointF(click.worldX, click.worldY));
            return;
        }
        cutOutCorners->pickSecond();
        const double x2 = click.worldX, y2 = click.worldY;
        if (MapFigures *overlay = context.overlay())
            overlay->clearFigures();
        // The command ends before the file is saved. The corners are still read afterwards, so
        // they must survive endCommand; the handler's shared pointer keeps the object itself
        // alive.
        context.endCommand();
        const bool flat = cutOutCorners->isFlat(click.pixel());
        if (!flat && isUsedPicture(curPict)) {
            const view_type &r = pictures[std::size_t(curPict)].Rect;
            // The second corner must lie in the picture, edges included: with x from 0 to 100, a
            // click at 100 counts and one at 101 saves nothing.
            if (x2 >= r.xmin && x2 <= r.xmax && y2 >= r.ymin && y2 <= r.ymax)
                savePictureCutOut(context, cutOutCorners->firstWorld().x(), cutOutCorners->firstWorld().y(), x2,
                                  y2);
        }
    };
}

}  // namespace

// The index must be valid, as it is used unchecked. It only supplies the name: the clicks place
// the picture in curPict, so the caller has to make this one current. The name is set before the
// start so that the command runs under it.
void startPicturePlacement(CommandContext &context, int index)
{
    CommandRow &placement = context.commandTable().rowFor(pickState, pickSub::picturePlacement);
    placement.name = QStringLiteral("Angiv område for: ") + pictures[index].PictName;
    context.startCommand(pickState, pickSub::picturePlacement);
}

void registerPicturePicks(CommandContext &context)
{
    registerPicturePlacement(context);
    registerPictureCutOut(context);

    CommandRow scale;
    scale.state = pickState;
    scale.subState = pickSub::pictureScale;
    scale.name = QStringLiteral("Skalér billede");
    scale.prompt = QStringLiteral("Udpeg 0-punkt for skalering");
    // Held by the row and the handler alike, so a reset through the row is also seen by
    // scaleClick.
    auto scalePicks = std::make_shared<PicturePicks>();
    scale.picks = scalePicks;
    scale.leftClick = [&context, scalePicks](const MapEvent &click) { scaleClick(context, *scalePicks, click); };
    context.commandTable().add(std::move(scale));

    CommandRow move;
    move.state = pickState;
    move.subState = pickSub::pictureMove;
    move.name = QStringLiteral("Flyt billede");
    move.prompt = QStringLiteral("Udpeg punkt i billede");
    // A separate object from the one for scaling, so neither command can pick up the other's
    // half-finished picks.
    auto movePicks = std::make_shared<PicturePicks>();
    move.picks = movePicks;
    move.leftClick = [&context, movePicks](const MapEvent &click) { moveClick(context, *movePicks, click); };
    context.commandTable().add(std::move(move));

    // Any button makes the pick.
    CommandRow choose;
    choose.state = pictureChooseState;
    choose.name = QStringLiteral("Udpeg billede");
    choose.prompt = QStringLiteral("Udpeg billede");
    choose.leftClick = [](const MapEvent &click) { chooseClick(click); };
    choose.rightClick = [](const MapEvent &click) { chooseClick(click); };
    context.commandTable().add(std::move(choose));

    // The picture manager's items start them by name.
    const struct {
        const char *command;
        int state, subState;
    } starters[] = {{pictureMoveCommand, pickState, pickSub::pictureMove},
                    {pictureChooseCommand, pictureChooseState, noSubState},
                    {pictureCutOutCommand, rectangleState, rectangleSub::pictureCutOut},
                    {pictureScaleCommand, pickState, pickSub::pictureScale}};
    for (const auto &starter : starters) {
        // Copied to locals and captured by value, because the starters table is gone when the menu
        // items fire.
        const int state = starter.state, subState = starter.subState;
        context.connectMenuItem(QLatin1String(starter.command),
                                [&context, state, subState] { context.startCommand(state, subState); });
    }
}
