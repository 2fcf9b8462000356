/*
 * Lets the user scale, move or choose a background picture by clicking on the map. Three command
 * rows are registered, and the command table sends clicks to their handlers. Scaling and moving
 * step through a PickSequence and leave their world positions in the shared picks record, which
 * the last click turns into a new rectangle for the current picture. Choosing needs one click and
 * changes just curPict, on which the other two depend.
 */
#include "mainwindow/picturepicks.h"

#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/pickrecord.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "pictures/pictureedits.h"
#include "pictures/picturemanager.h"
#include "pictures/picturetable.h"

#include <QListWidget>

namespace {

// The first pick of scaling and moving: a corner of the current picture,
// else the clicked position near the picture; false (nothing picked) for a
// click away from it.
bool firstPicturePick(TTyxMainForm &form, const MapEvent &click, bool &onCorner)
{
    if (!isUsedPicture(curPict))
        return false;
    const view_type &r = pictures[std::size_t(curPict)].Rect;
    // A corner hit writes the exact corner into picks, so scaling can start from the picture's
    // true corner and not from the pixel clicked.
    onCorner = pictureCornerAt(r, click.x, click.y, pickTolPix, picks.pick1X, picks.pick1Y);
    if (!onCorner) {
        if (!nearPictureBox(r, click.x, click.y, pickTolPix))
            return false;
        int px = click.x, py = click.y;
        form.snapPickPosition(click, px, py, picks.pick1X, picks.pick1Y);
        traceLog(QStringLiteral("%1 %2 %3").arg(click.x).arg(click.y).arg(pickTolPix));
    }
    int px = 0, py = 0;
    worldToScreen(picks.pick1X, picks.pick1Y, px, py);
    // The anchor is computed back from the picked world position, which may lie some pixels from
    // the click after snapping or a corner hit.
    mouse.anchorPx = QPoint(px, py);
    mouse.lastMousePx = mouse.anchorPx;
    return true;
}

// A later pick: a corner of the current picture (when asked), else the
// clicked position.
void laterPick(TTyxMainForm &form, const MapEvent &click, bool corners, double &x, double &y)
{
    // When no corner is hit, the test falls through to the clicked position, so a later pick
    // succeeds wherever it is made.
    if (corners && isUsedPicture(curPict) &&
        pictureCornerAt(pictures[std::size_t(curPict)].Rect, click.x, click.y, pickTolPix, x, y))
        return;
    int px = click.x, py = click.y;
    form.snapPickPosition(click, px, py, x, y);
}

void scaleClick(TTyxMainForm &form, PickSequence &scalePicks, const MapEvent &click)
{
    bool onCorner = false;
    // The steps run 1, 2, 3 and back to 1: fixed point, point to scale by, new place of that
    // point. Step 1 is the default branch.
    switch (scalePicks.next()) {
    case 2:
        laterPick(form, click, true, picks.pick2X, picks.pick2Y);
        scalePicks.advance();
        form.wr_prompt(QStringLiteral("Udpeg ny placering af punkt"));
        return;
    case 3:
        laterPick(form, click, false, picks.pick3X, picks.pick3Y);
        // The picture is checked again, since it may have been removed between the clicks; the
        // sequence starts over in either case.
        if (isUsedPicture(curPict))
            scalePictureByPicks(pictures[std::size_t(curPict)].Rect, picks.pick1X, picks.pick1Y, picks.pick2X,
                                picks.pick2Y, picks.pick3X, picks.pick3Y);
        form.redrawMap();
        scalePicks.restart();
        form.wr_prompt(QStringLiteral("Udpeg 0-punkt for skalering (eller afbryd)"));
        return;
    default:
        // A click away from the picture leaves the sequence at its first step, so the user can
        // simply try again.
        if (!firstPicturePick(form, click, onCorner))
            return;
        scalePicks.goTo(2);
        form.wr_prompt(onCorner ? QStringLiteral("Udpeg skalerings-punkt")
                                : QStringLiteral("Udpeg skalerings-punkt (1)"));
    }
}

void moveClick(TTyxMainForm &form, PickSequence &movePicks, const MapEvent &click)
{
    if (movePicks.next() != 2) {
        bool onCorner = false;
        if (!firstPicturePick(form, click, onCorner))
            return;
        movePicks.goTo(2);
        form.wr_prompt(QStringLiteral("Udpeg ny placering af punkt"));
        return;
    }
    laterPick(form, click, false, picks.pick2X, picks.pick2Y);
    if (isUsedPicture(curPict)) {
        view_type &r = pictures[std::size_t(curPict)].Rect;
        // Both edges of an axis get the same shift, so the size is kept: picks at (10, 20) and
        // (15, 18) move the picture by 5 and -2.
        const double dx = picks.pick2X - picks.pick1X, dy = picks.pick2Y - picks.pick1Y;
        r.xmin += dx;
        r.xmax += dx;
        r.ymin += dy;
        r.ymax += dy;
    }
    // The sequence restarts without leaving the command, so the picture can be moved again at
    // once.
    movePicks.restart();
    form.wr_prompt(QStringLiteral("Udpeg punkt i billede"));
    form.redrawMap();
}

void chooseClick(const MapEvent &click)
{
    int row = -1;
    const int hit = pictureAtPixel(click.x, click.y, &row);
    // A click that hits no picture keeps the current one.
    if (hit < 0)
        return;
    curPict = hit;
    TPictF *manager = pictureManager();
    // The row found with the picture is selected in the manager's list when that window is
    // visible; otherwise only curPict changes.
    if (manager && manager->isVisible())
        manager->CheckListBox1->setCurrentRow(row);
}

}  // namespace

void registerPicturePicks(TTyxMainForm &form)
{
    CommandRow scale;
    scale.state = picturePickState;
    scale.subState = pictureScaleSubState;
    scale.name = QStringLiteral("Skalér billede");
    scale.prompt = QStringLiteral("Udpeg 0-punkt for skalering");
    // The sequence is shared between the row and its handler, and both outlive this function.
    auto scalePicks = std::make_shared<PickSequence>();
    scale.picks = scalePicks;
    scale.leftClick = [&form, scalePicks](const MapEvent &click) { scaleClick(form, *scalePicks, click); };
    form.commandTable.add(std::move(scale));

    CommandRow move;
    move.state = picturePickState;
    move.subState = pictureMoveSubState;
    move.name = QStringLiteral("Flyt billede");
    move.prompt = QStringLiteral("Udpeg punkt i billede");
    auto movePicks = std::make_shared<PickSequence>();
    move.picks = movePicks;
    move.leftClick = [&form, movePicks](const MapEvent &click) { moveClick(form, *movePicks, click); };
    form.commandTable.add(std::move(move));

    // Any button picks.
    CommandRow choose;
    choose.state = pictureChooseState;
    choose.name = QStringLiteral("Udpeg billede");
    choose.prompt = QStringLiteral("Udpeg billede");
    choose.leftClick = [](const MapEvent &click) { chooseClick(click); };
    choose.rightClick = [](const MapEvent &click) { chooseClick(click); };
    form.commandTable.add(std::move(choose));
}
