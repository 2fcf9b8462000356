/*
 * Opens picture files and fits the map view to a picture, and wires these actions to menu items, a
 * tool button and the picture manager. The handlers hold no state of their own: they meet in the
 * picture table and curPict, which is read when a command runs, not when it is registered. Opening
 * goes through openPicture, and the view is changed only by zoomToPicture, which redraws the map
 * itself. The manager must be created before the output commands are registered, since they look
 * up its menu items.
 */
#include "commands/imagery/picturecommands.h"

#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/exchange/transformcommands.h"
#include "commands/imagery/pictureoutputcommands.h"
#include "commands/imagery/picturepicks.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/extents.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefolderdialog.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/keyboardhandover.h"
#include "windows/commonpointwindow.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

// The view fitted to the picture's rectangle, its centre in the middle.
void zoomToPicture(CommandContext &context, int index)
{
    // Index 0 is refused too, so a zoom while curPict names no picture leaves the view and the
    // saved last view untouched.
    if (index < 1 || index > numPict || !pictures[index].Used)
        return;
    const view_type &r = pictures[index].Rect;
    const double dx = r.xmax - r.xmin, dy = r.ymax - r.ymin;
    const double cx = r.xmin + dx / 2, cy = r.ymin + dy / 2;
    saveLastView();
    // At least one pixel each way, so the divisions below can't be by zero.
    const double w = std::max(drawXMax - drawXMin, 1), h = std::max(drawYMax - drawYMin, 1);
    view_type &v = curView();
    if (w > h) {
        // The view becomes a square with the picture's height as its side, shifted so that xmax
        // lies half a map width right of the centre. With a map of 800 by 400 pixels, dy 100 and
        // cx 500, m is 550 and the view runs from 500 to 600 in x. The other branch does the same
        // upwards with the width.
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
    context.redrawMap();
}

// The window sized so that the map shows the picture's pixels one to one
// (within the screen), then zoomed to the picture.
void fitWindowToPicture(CommandContext &context, int index)
{
    if (!isUsedPicture(index))
        return;
    // The size comes first because zoomToPicture computes the view from the map's pixel bounds.
    context.setMapSize(pictureSize(pictures[std::size_t(index)]));
    zoomToPicture(context, index);
}

// "Åbn Billede(r)": the chosen pictures opened in turn, one redraw.
void bnbillede1Click(CommandContext &context)
{
    // The picture of the folder's list (pict.par) that covers the view's
    // centre is preselected.
    const view_type &view = curView();
    const EastNorth centre = toEastNorth((view.xmin + view.xmax) / 2, (view.ymin + view.ymax) / 2);
    const QString covering = pictureCoveringPoint(fileWinFolder(14), centre.east, centre.north);
    bool chosen = false;
    QString file;
    file_win(file, covering, QStringLiteral("Åbn Billede(r)"), 14, 1, 1, chosen, 0, 1);
    if (!chosen)
        return;
    // A list left empty by the dialog falls back to the single name it returned.
    const QStringList files = fileWinFiles.isEmpty() ? QStringList{file} : fileWinFiles;
    for (const QString &name : files) {
        bool geoLoc = false;
        PictureOpenOptions options;
        options.ask = true;
        const int result = openPicture(name, options, geoLoc);
        if (result != pictOk) {
            traceLog(pictureOpenMessage(result, name));
            err_win(pictureOpenMessage(result, name));
        }
        // Without room the remaining files are not tried; after other failures the loop goes on
        // with the next file.
        if (result == pictNoRoom)
            break;
    }
    context.redrawMap();
    updatePictureManager();
}

// "Åbn Billede (Baggrundskort)": one picture; the view zooms to it when it
// placed itself.
void ToolButton35Click(CommandContext &context)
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
    // zoomToPicture ends in a redraw, so only the other branch asks for one. It relies on curPict
    // being the picture just opened.
    if (geoLoc)
        zoomToPicture(context, curPict);
    else
        context.redrawMap();
    updatePictureManager();
}

// Creates the manager window once and connects the commands to it. The connections keep the plain
// pointer, so the window must live as long as the menu items do.
void registerPictureManager(CommandContext &context)
{
    auto *manager = new TPictF(context, context, context, context.dialogParent());
    context.connectMenuItem(QLatin1String(pictureOpenCommand), [&context] {
        if (!context.checkDrawing())
            bnbillede1Click(context);
    });
    context.connectMenuItem(QLatin1String(pictureZoomCommand), [&context] { zoomToPicture(context, curPict); });
    context.connectMenuItem(QLatin1String(pictureFitWindowCommand),
                            [&context] { fitWindowToPicture(context, curPict); });
    context.connectMenuItem(QLatin1String(pictureTransformCommand), [&context] {
        TtransFrm *window = commonPointWindow(*context.dialogParent());
        if (!window || context.checkDrawing())
            return;
        result_function(QStringLiteral("Helmert transformation"));
        window->setPictureMode(true);
        window->show();
        window->raise();
    });
    registerPictureOutputCommands(context, *manager);
    context.connectMenuItem(QStringLiteral("Billede2"), [manager] {
        manager->UpdateListBox();
        platform::showWithKeyboard(*manager);
    });
}

}  // namespace

// The tool button handler returns true even when checkDrawing has refused the command.
void registerPictureCommands(CommandContext &context)
{
    registerPictureManager(context);
    context.connectToolButton(QStringLiteral("ToolButton35"), [&context] {
        if (!context.checkDrawing())
            ToolButton35Click(context);
        return true;
    });
}
