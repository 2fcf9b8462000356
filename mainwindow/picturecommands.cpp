// The main window's background-picture commands: "Åbn Billede(r)" (several
// files) and the tool button "Åbn Billede (Baggrundskort)" (one file, the
// view zoomed to it when it placed itself), the two-pick placement of a
// picture without its own placement (state 12/12), the cut-out of the
// current picture saved as a picture (state 1/4), the picture manager
// "B&illeder (Baggrundskort)" and what it starts on the map, the frame box
// over the current picture, and the hooks through which the lower layers
// open, release and save the pictures with the point file.

#include "mainwindow/tyxmainform.h"
#include "commands/pictureoutputcommands.h"

#include "calc/commonpointwindow.h"
#include "calc/resultprotocol.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/opendata.h"
#include "core/pointfilewrite.h"
#include "core/tracelog.h"
#include "engine/extents.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "commands/dtmcommands.h"
#include "commands/picturepicks.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "commands/mousestate.h"
#include "commands/pickrecord.h"
#include "commands/transformcommands.h"
#include "params/tyxpar.h"
#include "pictures/bitmapfiles.h"
#include "pictures/framebox.h"
#include "pictures/picturedraw.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefolderdialog.h"
#include "pictures/picturelistfile.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"

#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The relief of the terrain grid as the picture "DHM_Pict": that entry, else
// the first free slot, else the last; placed on the box and made the
// current picture. A null relief removes the entry.
void showReliefPicture(const QImage &relief, double x1, double y1, double x2, double y2)
{
    // The value -1 means that no used entry carries the relief's name; the tests below rely on it
    // both for removing and for choosing a slot.
    int slot = -1;
    for (int i = 1; i <= numPict && slot < 0; ++i) {
        if (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].PictName == terrainReliefName)
            slot = i;
    }
    if (relief.isNull()) {
        if (slot > 0) {
            removePictureSlot(slot);
            // curPict must follow the removal, since the entries behind the slot move down by one:
            // with slot 2 removed, curPict 5 becomes 4, curPict 2 becomes -1 (no current picture)
            // and curPict 1 stays.
            if (curPict == slot)
                curPict = -1;
            else if (curPict > slot)
                --curPict;
        }
        return;
    }
    if (slot < 0)
        slot = firstFreePictureSlot();
    // With no free slot the last one is taken over, and the picture that was in it is lost from
    // the table.
    if (slot < 0)
        slot = maxPictures;
    Picture_type &entry = pictures[std::size_t(slot)];
    // The entry is reset before it is filled, so that nothing of the slot's former picture, such
    // as its placement, survives in fields not set below.
    entry = Picture_type{};
    entry.PictName = terrainReliefName;
    entry.FileName = terrainReliefName;
    entry.Bitmap = relief.convertToFormat(pictureBitmapFormat);
    entry.Used = true;
    placePicture(entry, x1, y1, x2, y2);
    curPict = slot;
}

// State and sub-state pairs as used in the command table: 12/12 places a picture, 1/4 cuts a part
// out of the current one. Registration and startCommand must use the same pair, or the start finds
// another row.
constexpr int placementState = 12;
constexpr int placementSubState = 12;
constexpr int cutOutState = 1;
constexpr int cutOutSubState = 4;

}  // namespace

// Hands the lower layers functions to call back, so that they can reach the pictures and this
// window without knowing the window's class. The hook sets are filled locally and then moved into
// place as a whole.
void TTyxMainForm::installPictureHooks()
{
    // The hooks are stored outside the window and may be called after it is gone. The QPointer
    // turns null when the window is destroyed, so the lambdas test it instead of capturing this.
    const QPointer<TTyxMainForm> form(this);
    OpenDataHooks open;
    open.clearPictures = [](bool wmsOnly) { releasePictures(wmsOnly); };
    open.getPictlist = [](const QString &lisName) { getPictlist(lisName); };
    open.loadFotoList = [](const QString &fliName) { return loadFotoList(fliName); };
    setOpenDataHooks(std::move(open));

    PointFileSideFiles side;
    side.picturesInUse = [] { return anyPictureUsed(); };
    side.writePictlist = [](const QString &lisName, QString &error) { return writePictlist(lisName, error); };
    side.photoCount = [] { return int(fotoList.size()); };
    side.writePhotoList = [](const QString &fliName, QString &error) { return writeFotoList(fliName, error); };
    setPointFileSideFiles(std::move(side));

    PictureOpenHooks hooks;
    hooks.startPlacement = [form](int index) {
        if (form)
            form->startPicturePlacement(index);
    };
    hooks.redraw = [form] {
        if (form)
            form->redrawMap();
    };
    hooks.showPicturesChanged = [form] {
        if (form)
            form->menus.setChecked(QStringLiteral("Billeder1"), showPictures);
    };
    setPictureOpenHooks(std::move(hooks));

    // The terrain grid's relief lies in the picture "DHM_Pict"; a grid
    // named in a picture list is loaded as the terrain model.
    showTerrainRelief = [](const QImage &relief, double x1, double y1, double x2, double y2) {
        showReliefPicture(relief, x1, y1, x2, y2);
    };
    // Without a window the loader answers false, the same as for a grid that could not be loaded,
    // because there is no command context to load it with.
    setTerrainGridLoader([form](const QString &gridFile) { return form && getDTMFile(form->commandContext(), gridFile); });

    // Keeps the frame box on the pixels reported for the picture's frame. The box is created in
    // registerPictureCommands, so its pointer is tested as well as the window.
    setPictureFrameListener([form](const QRect &pixels) {
        if (form && form->RectBox2)
            form->RectBox2->setGeometry(pixels);
    });
}

void TTyxMainForm::registerPictureCommands()
{
    // The row is filled in place through the reference. Its name is left to startPicturePlacement,
    // which sets it anew for the picture at hand.
    CommandRow &placement = commandTable.rowFor(placementState, placementSubState);
    placement.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    placement.refusal = Refusal::None;
    placement.cursor = systemCrossCursor;
    placement.popup = MapPopup::None;
    auto placementCorners = newRectanglePick();
    // The row and the click handler hold the same pick object, so the row sees which corner the
    // handler is waiting for.
    placement.picks = placementCorners;
    placement.leftClick = [this, placementCorners](const MapEvent &click) {
        if (!placementCorners->secondPending()) {
            // The first corner is kept twice: as a world position in picks for the placement, and
            // as a snapped pixel in the pick object.
            int px = click.x, py = click.y;
            snapPickPosition(click, px, py, picks.pick1X, picks.pick1Y);
            placementCorners->pickFirst(QPoint(px, py));
            return;
        }
        placementCorners->pickSecond();
        int px = click.x, py = click.y;
        double x2 = 0, y2 = 0;
        snapPickPosition(click, px, py, x2, y2);
        // The picture placed is the current one at the time of the second click. If there is none,
        // or its slot is no longer used, the command ends without touching the table.
        if (curPict < 1 || !pictures[curPict].Used) {
            InfoState();
            return;
        }
        Picture_type &p = pictures[curPict];
        // The picture takes the clicked rectangle before the question is asked, so a "no" leaves
        // it stretched to exactly the two corners.
        placePicture(p, picks.pick1X, picks.pick1Y, x2, y2);
        if (TacceptForm::accept_win(QStringLiteral("Skal Højde/bredde-forhold justeres til bitmap ?"))) {
            adjustPictureAspect(p);
            // RectOrig takes over the adjusted rectangle; otherwise it would differ from the Rect
            // that is drawn.
            p.RectOrig = p.Rect;
        }
        redrawMap();
        updatePictureManager();
        InfoState();
    };

    registerPictureCutOut();
    registerPicturePicks(commandContext());
    registerPictureManager();

    // The box is a child of the map image, so its geometry is in map pixels and can be compared
    // directly with what worldToScreen gives.
    RectBox2 = new TRectBox2(Image1);
    RectBox2->setObjectName(QStringLiteral("RectBox2"));
    RectBox2->setFrameType(TRectBox2::ftMiddle);
    RectBox2->setBoxSize(9);
    RectBox2->setBoxColor(Qt::red);
    RectBox2->setActiveFrameColor(Qt::red);
    RectBox2->setPassiveFrameColor(Qt::gray);
    RectBox2->setGeometry(0, 0, 1, 1);
    RectBox2->hide();
    // The box itself knows only pixels; RectBox1Paint turns its new position into the picture's
    // world rectangle once the drag is over.
    RectBox2->OnDragEnd = [this](TRectBox2 &) { RectBox1Paint(); };

    // An unknown button name yields a null pointer from value(), and the command is then left
    // unconnected.
    if (QToolButton *button = toolButtons.value(QStringLiteral("ToolButton35"))) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this] {
            if (!checkDrawing())
                ToolButton35Click();
        });
    }
}

void TTyxMainForm::registerPictureCutOut()
{
    CommandRow &cutOut = commandTable.rowFor(cutOutState, cutOutSubState);
    cutOut.name = QStringLiteral("Billede udsnit");
    cutOut.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    cutOut.cursor = systemCrossCursor;
    cutOut.popup = MapPopup::None;
    auto cutOutCorners = newRectanglePick();
    cutOut.picks = cutOutCorners;
    // Unlike the placement, both corners are taken as clicked, without snapping. The first goes
    // into picks, the second is used at once.
    cutOut.leftClick = [this, cutOutCorners](const MapEvent &click) {
        if (!cutOutCorners->secondPending()) {
            picks.pick1X = click.worldX;
            picks.pick1Y = click.worldY;
            cutOutCorners->pickFirst(click.pixel());
            return;
        }
        cutOutCorners->pickSecond();
        const double x2 = click.worldX, y2 = click.worldY;
        if (TMapOverlay *overlay = TMapOverlay::of(Image1))
            overlay->clearFigures();
        // The command state is left before the checks, so a flat rectangle or a click beside the
        // picture ends the command too, without saving.
        InfoState();
        const bool flat = cutOutCorners->isFlat(click.pixel());
        if (!flat && isUsedPicture(curPict)) {
            const view_type &r = pictures[std::size_t(curPict)].Rect;
            // The second corner must lie within the picture, edges included: with xmin 0 and xmax
            // 100, x2 = 100 passes and x2 = 101 does not. The first corner is handed on as it was
            // clicked.
            if (x2 >= r.xmin && x2 <= r.xmax && y2 >= r.ymin && y2 <= r.ymax)
                savePictureCutOut(picks.pick1X, picks.pick1Y, x2, y2);
        }
    };
}

// Saves the part of the current picture between two world corners, in two steps: the image under a
// name the user chooses, then a placement file beside it. curPict must be a used picture; the
// click handler checks that before the call.
void TTyxMainForm::savePictureCutOut(double x1, double y1, double x2, double y2)
{
    // Filled by pictureCutOut with the world rectangle of the part. The placement file is written
    // from this and not from the clicked corners, so that it matches the pixels saved.
    view_type area;
    const QImage part = pictureCutOut(pictures[std::size_t(curPict)], x1, y1, x2, y2, area);
    if (part.isNull())
        return;
    const QString file = savePictureAs(part, QString());
    // No file name means that nothing was saved, so there is no image for a placement file to
    // belong to.
    if (file.isEmpty())
        return;
    QString error;
    wr_status(file + QStringLiteral(" gemt..."));
    // A failure here is reported but not undone: the image file stays, without its placement.
    if (!writeAreaWorldFile(file, part.width(), area, &error))
        err_win(QStringLiteral("Placeringsfilen kan ikke gemmes: ") + error);
}

void TTyxMainForm::registerPictureManager()
{
    // One manager window is created here and reused; the menu command at the end shows it again
    // instead of making another.
    auto *manager = new TPictF(this);
    PictureManagerHooks hooks;
    hooks.redraw = [this] { redrawMap(); };
    hooks.openPictures = [this] {
        // The commands that open pictures or start picking on the map are refused while
        // checkDrawing() answers true, so that a running drawing is not broken off.
        if (!checkDrawing())
            bnbillede1Click();
    };
    hooks.listLoaded = [this] {
        menus.setChecked(QStringLiteral("Billeder1"), showPictures);
        InfoState();
    };
    hooks.startCutOut = [this] {
        if (!checkDrawing())
            startCommand(cutOutState, cutOutSubState);
    };
    hooks.zoomTo = [this](int index) { zoomToPicture(index); };
    hooks.fitWindow = [this](int index) { fitWindowToPicture(index); };
    hooks.zoomAll = [] { zoomAll(false); };
    hooks.showFrame = [this](bool on) { showPictureFrame(on); };
    hooks.transformPicture = [this] {
        // The transformation is done in the common-point window, which is switched to picture mode
        // before it is shown. Without that window, or during a drawing, nothing happens.
        TtransFrm *window = commonPointWindow(*this);
        if (!window || checkDrawing())
            return;
        result_function(QStringLiteral("Helmert transformation"));
        window->setPictureMode(true);
        window->show();
        window->raise();
    };
    // Builds the start function for a picking command. The inner lambda copies state and subState,
    // since it is called long after starter and its arguments are gone.
    const auto starter = [this](int state, int subState) {
        return [this, state, subState] {
            if (!checkDrawing())
                startCommand(state, subState);
        };
    };
    hooks.startScale = starter(picturePickState, pictureScaleSubState);
    hooks.startMove = starter(picturePickState, pictureMoveSubState);
    hooks.startChoose = starter(pictureChooseState, 0);
    manager->setHooks(std::move(hooks));
    registerPictureOutputCommands(commandContext(), *manager);
    menus.connect(QStringLiteral("Billede2"), this, [manager] {
        // The list is refilled at each opening, because pictures may have been opened or removed
        // while the window was hidden. Raising and activating it also brings forward a window that
        // is already open.
        manager->UpdateListBox();
        manager->show();
        manager->raise();
        manager->activateWindow();
    });
}

// Sizes the window so that the map area gets the picture's pixel size. A window of 1000 by 800
// with a map of 900 by 650 and a picture of 1200 by 700 becomes 1300 by 850.
void TTyxMainForm::fitWindowToPicture(int index)
{
    if (!isUsedPicture(index))
        return;
    const QSize bitmap = pictureSize(pictures[std::size_t(index)]);
    // The map area grows or shrinks by what it lacks of the picture's size;
    // the window stays within the screen.
    QSize wanted = size() + bitmap - Image1->size();
    QPoint at = pos();
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Width and height are limited separately. A width of 1300 on a screen with room for 1280
        // becomes 1280 and the window moves to the left edge; a height that fits keeps its
        // position.
        if (wanted.width() > room.width()) {
            at.setX(room.left() + 1);
            wanted.setWidth(room.width());
        }
        if (wanted.height() > room.height()) {
            at.setY(room.top() + 1);
            wanted.setHeight(room.height());
        }
    }
    move(at);
    resize(wanted);
    // The zoom comes after the resize, because the view it sets depends on the width and height of
    // the drawing area.
    zoomToPicture(index);
}

// Starts the two-corner placement. The index must be a valid table entry, as it is used unchecked;
// it supplies the name, while the clicks act on curPict.
void TTyxMainForm::startPicturePlacement(int index)
{
    CommandRow &placement = commandTable.rowFor(placementState, placementSubState);
    // The name is put into the row before the start, so that the command starts under it and not
    // under the previous picture's name.
    placement.name = QStringLiteral("Angiv område for: ") + pictures[index].PictName;
    startCommand(placementState, placementSubState);
}

void TTyxMainForm::bnbillede1Click()
{
    // The picture of the folder's list (pict.par) that covers the view's
    // centre is preselected.
    const view_type &view = curView();
    // The centre's x is passed with its sign reversed, y as it is: xmin -300 and xmax -100 give
    // 200.
    const QString covering = pictureCoveringPoint(fileWinFolder(14), -(view.xmin + view.xmax) / 2,
                                                  (view.ymin + view.ymax) / 2);
    bool chosen = false;
    QString file;
    file_win(file, covering, QStringLiteral("Åbn Billede(r)"), 14, 1, 1, chosen, 0, 1);
    if (!chosen)
        return;
    // fileWinFiles holds a multiple choice; when it is empty, the single name from the dialog is
    // used.
    const QStringList files = fileWinFiles.isEmpty() ? QStringList{file} : fileWinFiles;
    for (const QString &name : files) {
        bool geoLoc = false;
        PictureOpenOptions options;
        options.ask = true;
        // The files are opened one by one, and a failure is reported without stopping the rest. A
        // full picture table is the exception, since the files after it would fail in the same
        // way.
        const int result = openPicture(name, options, geoLoc);
        if (result != pictOk) {
            traceLog(pictureOpenMessage(result, name));
            err_win(pictureOpenMessage(result, name));
        }
        if (result == pictNoRoom)
            break;
    }
    // One redraw serves the whole list, after the last file.
    redrawMap();
    updatePictureManager();
}

void TTyxMainForm::ToolButton35Click()
{
    bool chosen = false;
    QString file;
    file_win(file, QString(), QStringLiteral("Åbn Billede"), 14, 1, 0, chosen, 0, 1);
    if (!chosen)
        return;
    bool geoLoc = false;
    PictureOpenOptions options;
    options.ask = true;
    const int result = openPicture(file, options, geoLoc);
    if (result != pictOk) {
        err_win(pictureOpenMessage(result, file));
        return;
    }
    // geoLoc tells that the picture came with its own placement. The zoom ends with a redraw of
    // its own, so just one of the two calls is made.
    if (geoLoc)
        zoomToPicture(curPict);
    else
        redrawMap();
    updatePictureManager();
}

// Centres the view on a picture. The view set is a square whose side is the picture's height when
// the drawing area is wider than high, and otherwise its width.
void TTyxMainForm::zoomToPicture(int index)
{
    if (index < 1 || index > numPict || !pictures[index].Used)
        return;
    const view_type &r = pictures[index].Rect;
    const double dx = r.xmax - r.xmin, dy = r.ymax - r.ymin;
    const double cx = r.xmin + dx / 2, cy = r.ymin + dy / 2;
    // Must come before curView() is written to, or the view being left would be lost.
    saveLastView();
    // The lower limit of 1 keeps the divisions below from dividing by zero when the drawing area
    // has no extent.
    const double w = std::max(drawXMax - drawXMin, 1), h = std::max(drawYMax - drawYMin, 1);
    view_type &v = curView();
    if (w > h) {
        // The square is shifted by half of what the wider screen side shows beyond it. For an area
        // of 800 by 400 and a picture from 0 to 100 both ways, m = 50 + 100 - 50 = 100, so x runs
        // from 50 to 150 and y from 0 to 100.
        const double m = cx + w / h * dy / 2 - dy / 2;
        v.xmin = m - dy / 2;
        v.xmax = m + dy / 2;
        v.ymin = cy - dy / 2;
        v.ymax = cy + dy / 2;
    } else {
        const double m = cy + h / w * dx / 2 - dx / 2;
        v.xmin = cx - dx / 2;
        v.xmax = cx + dx / 2;
        v.ymin = m - dx / 2;
        v.ymax = m + dx / 2;
    }
    redrawMap();
}

// Turns the frame on or off. The flag is set before the redraw and also gates RectBox1Paint; a
// hidden box is shrunk to one pixel so that no old frame position is left in it.
void TTyxMainForm::showPictureFrame(bool on)
{
    pictFrameShown = on;
    if (RectBox2) {
        RectBox2->setVisible(on);
        if (!on)
            RectBox2->setGeometry(0, 0, 1, 1);
    }
    redrawMap();
}

// Carries a dragged frame box over to the current picture's world rectangle. Rect alone is
// changed; RectOrig stays as it was.
void TTyxMainForm::RectBox1Paint()
{
    if (!pictFrameShown || curPict < 1 || curPict > numPict || !pictures[curPict].Used || !RectBox2)
        return;
    view_type &r = pictures[curPict].Rect;
    int ax = 0, ay = 0, bx = 0, by = 0;
    worldToScreen(r.xmin, r.ymin, ax, ay);
    worldToScreen(r.xmax, r.ymax, bx, by);
    const QRect box = RectBox2->geometry();
    // Right and bottom are computed from the size, because QRect::right() is one less: left 10 and
    // width 100 give 110 here, but 109 there.
    const int left = box.left(), top = box.top(), right = left + box.width(), bottom = top + box.height();
    const auto near = [](int a, int b) { return std::abs(a - b) < 3; };
    // A box within 2 pixels of the picture on all four sides counts as not moved. Without this, a
    // mere click on the frame would shift the picture by rounding and mark the data as changed.
    if (near(std::min(ax, bx), std::min(left, right)) && near(std::min(ay, by), std::min(top, bottom)) &&
        near(std::max(ax, bx), std::max(left, right)) && near(std::max(ay, by), std::max(top, bottom)))
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    screenToWorld(left, top, x1, y1);
    screenToWorld(right, bottom, x2, y2);
    // Screen and world axes may run in opposite directions, so the corners are sorted to keep xmin
    // <= xmax and ymin <= ymax.
    r.xmin = std::min(x1, x2);
    r.xmax = std::max(x1, x2);
    r.ymin = std::min(y1, y2);
    r.ymax = std::max(y1, y2);
    dataChanged = true;
    // The map is not redrawn here; Timer2Timer sees the pending state, redraws and then returns to
    // the idle display through InfoState.
    setState(redrawPendingState, 0);
}
