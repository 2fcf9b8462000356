// What the main window keeps of the background pictures: the hooks through
// which the lower layers open, release and save the pictures with the point
// file, the frame box over the current picture, and the window sized to a
// picture. The commands are commands/imagery/picturecommands.h's.

#include "mainwindow/tyxmainform.h"

#include "commandfacets/commandstate.h"
#include "commands/dhm/dtmcommands.h"
#include "commands/imagery/picturepicks.h"
#include "core/document.h"
#include "engine/opendata.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "mainwindow/mapimage.h"
#include "params/tyxpar.h"
#include "pictures/framebox.h"
#include "pictures/picturelistfile.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "render/picturedraw.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

// The relief of the terrain grid as the picture "DHM_Pict": that entry, else
// the first free slot, else the last; placed on the box and made the
// current picture. A null relief removes the entry.
void showReliefPicture(const QImage &relief, double x1, double y1, double x2, double y2)
{
    int slot = -1;
    for (int i = 1; i <= numPict && slot < 0; ++i) {
        if (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].PictName == terrainReliefName)
            slot = i;
    }
    if (relief.isNull()) {
        if (slot > 0) {
            removePictureSlot(slot);
            if (curPict == slot)
                curPict = -1;
            else if (curPict > slot)
                --curPict;
        }
        return;
    }
    if (slot < 0)
        slot = firstFreePictureSlot();
    if (slot < 0)
        slot = maxPictures;
    Picture_type &entry = pictures[std::size_t(slot)];
    entry = Picture_type{};
    entry.PictName = terrainReliefName;
    entry.FileName = terrainReliefName;
    entry.Bitmap = relief.convertToFormat(pictureBitmapFormat);
    entry.Used = true;
    placePicture(entry, x1, y1, x2, y2);
    curPict = slot;
}

}  // namespace

void TTyxMainForm::installPictureHooks()
{
    const QPointer<TTyxMainForm> form(this);
    OpenDataHooks open;
    open.clearPictures = [](bool wmsOnly) {
        releasePictures(wmsOnly);
        if (!wmsOnly)
            forgetUnopenedListLines();
    };
    open.getPictlist = [](const QString &lisName) { getPictlist(lisName); };
    open.loadFotoList = [](const QString &fliName) { return loadFotoList(fliName); };
    setOpenDataHooks(std::move(open));

    PointFileSideFiles side;
    side.picturesInUse = [] { return pictureListHasEntries(); };
    side.writePictlist = [](const QString &lisName, QString &error) { return writePictlist(lisName, error); };
    side.photoCount = [] { return int(fotoList.size()); };
    side.writePhotoList = [](const QString &fliName, QString &error) { return writeFotoList(fliName, error); };
    setPointFileSideFiles(std::move(side));

    PictureOpenHooks hooks;
    hooks.startPlacement = [form](int index) {
        if (form)
            startPicturePlacement(form->commandContext(), index);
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
    setTerrainGridLoader([form](const QString &gridFile) { return form && getDTMFile(form->commandContext(), gridFile); });

    setPictureFrameListener([form](const QRect &pixels) {
        if (form && form->RectBox2)
            form->RectBox2->setGeometry(pixels);
    });
}

void TTyxMainForm::createPictureFrame()
{
    RectBox2 = new TRectBox2(Image1);
    RectBox2->setObjectName(QStringLiteral("RectBox2"));
    RectBox2->setFrameType(TRectBox2::ftMiddle);
    RectBox2->setBoxSize(9);
    RectBox2->setBoxColor(Qt::red);
    RectBox2->setActiveFrameColor(Qt::red);
    RectBox2->setPassiveFrameColor(Qt::gray);
    RectBox2->setGeometry(0, 0, 1, 1);
    RectBox2->hide();
    RectBox2->OnDragEnd = [this](TRectBox2 &) { RectBox1Paint(); };
}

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

void TTyxMainForm::RectBox1Paint()
{
    if (!pictFrameShown || curPict < 1 || curPict > numPict || !pictures[curPict].Used || !RectBox2)
        return;
    view_type &r = pictures[curPict].Rect;
    int ax = 0, ay = 0, bx = 0, by = 0;
    worldToScreen(r.xmin, r.ymin, ax, ay);
    worldToScreen(r.xmax, r.ymax, bx, by);
    const QRect box = RectBox2->geometry();
    const int left = box.left(), top = box.top(), right = left + box.width(), bottom = top + box.height();
    const auto near = [](int a, int b) { return std::abs(a - b) < 3; };
    if (near(std::min(ax, bx), std::min(left, right)) && near(std::min(ay, by), std::min(top, bottom)) &&
        near(std::max(ax, bx), std::max(left, right)) && near(std::max(ay, by), std::max(top, bottom)))
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    screenToWorld(left, top, x1, y1);
    screenToWorld(right, bottom, x2, y2);
    r.xmin = std::min(x1, x2);
    r.xmax = std::max(x1, x2);
    r.ymin = std::min(y1, y2);
    r.ymax = std::max(y1, y2);
    dataChanged = true;
    setState(redrawPendingState, noSubState);
}
