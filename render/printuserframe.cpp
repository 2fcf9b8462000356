/*
 * Brings the points, texts and pictures of a frame file into the document as map objects, and
 * later moves or removes them by their plotramme mark. Loading appends to the global lists, takes
 * what lies behind the old tails as the frame, measures it, derives one fit from the print area
 * and applies that to points, texts and pictures alike. Before the fit is applied, a failed load
 * or a frame without extent ends the work with the saved views restored.
 */
#include "render/printuserframe.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/picturelistfile.h"
#include "pictures/picturetable.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "render/printarea.h"
#include "render/printframetexts.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double minFrameExtent = 1e-9;

// Gives 0 when no slot is used. Since used slots have no gaps, pictures opened afterwards land
// above this number, which is how read_plotRamme tells them from the document's own.
int highestUsedPicture()
{
    int highest = 0;
    for (int i = 1; i <= numPict; ++i) {
        if (pictures[std::size_t(i)].Used)
            highest = i;
    }
    return highest;
}

// The points and texts after the given list tails.
punkttype *pointsAfter(punkttype *tail) { return tail ? tail->next : pktFirst; }
txt_type *textsAfter(txt_type *tail) { return tail ? tail->next : txtFirst; }

FrameExtent extentOf(punkttype *first)
{
    FrameExtent e;
    constexpr double big = std::numeric_limits<double>::max();
    // The bounds start reversed, so the first point sets both the minimum and the maximum.
    e.minX = e.minY = e.plrMinX = e.plrMinY = big;
    e.maxX = e.maxY = e.plrMaxX = e.plrMaxY = -big;
    for (punkttype *p = first; p; p = p->next) {
        e.minX = std::min(e.minX, p->xp);
        e.maxX = std::max(e.maxX, p->xp);
        e.minY = std::min(e.minY, p->yp);
        e.maxY = std::max(e.maxY, p->yp);
        if (baseKode(p->pkode).trimmed() == QLatin1String("PLR")) {
            e.hasPlr = true;
            e.plrMinX = std::min(e.plrMinX, p->xp);
            e.plrMaxX = std::max(e.plrMaxX, p->xp);
            e.plrMinY = std::min(e.plrMinY, p->yp);
            e.plrMaxY = std::max(e.plrMaxY, p->yp);
        }
    }
    return e;
}

// The objects just loaded go again: a frame that cannot be placed.
void dropLoaded(punkttype *points, txt_type *texts)
{
    // The loops step on through next after marking, so marking must leave the links intact.
    beginDeleteAction();
    for (punkttype *p = points; p; p = p->next)
        markPktDeleted(p);
    for (txt_type *t = texts; t; t = t->next)
        markTxtDeleted(t);
}

}  // namespace

bool fitUserFrame(const FrameExtent &e, bool axisNE, FrameFit &fit)
{
    const double w = e.maxX - e.minX, h = e.maxY - e.minY;
    // Both sides are divisors below. Written as a negated comparison, the test also refuses a NaN
    // extent.
    if (!(w > minFrameExtent) || !(h > minFrameExtent))
        return false;
    fit = FrameFit{};
    // With a half width of 100 and a frame 400 wide, fx is 200 / 400 = 0.5.
    fit.fx = 2.0 * printArea.halfWidth / w;
    fit.fy = 2.0 * printArea.halfHeight / h;
    fit.pictureFx = fit.fx;
    if (e.hasPlr) {
        fit.plr.on = true;
        // A frame from x = 10 to 210 with its leftmost PLR point at 30 gives (30 - 10) / 200 =
        // 0.1. Fractions stay valid however the frame is scaled or moved.
        fit.plr.minX = std::abs((e.plrMinX - e.minX) / w);
        fit.plr.maxX = std::abs((e.plrMaxX - e.minX) / w);
        fit.plr.minY = std::abs((e.plrMinY - e.minY) / h);
        fit.plr.maxY = std::abs((e.plrMaxY - e.minY) / h);
    }
    // Mirrors x for points and texts; pictureFx was copied earlier and keeps its sign, so pictures
    // are placed but not mirrored.
    if (axisNE)
        fit.fx = -fit.fx;
    if (printAreaOn) {
        fit.ox = printArea.corners[3].x;
        fit.oy = printArea.corners[3].y;
    } else {
        fit.ox = -0.5 * fit.fx * e.minX;
        fit.oy = -0.5 * fit.fy * e.maxY;
        const double c1x = fit.ox, c1y = fit.oy;
        const double c4x = 0.5 * fit.fx * e.minX, c4y = 0.5 * fit.fy * e.maxY;
        placePrintArea((c1x + c4x) / 2.0, (c1y + c4y) / 2.0, printArea.halfWidth, printArea.halfHeight,
                       curView().rot);
        if (axisNE)
            fit.ox += printArea.halfWidth;
    }
    return true;
}

bool read_plotRamme(const QString &frameFile)
{
    // A frame with a PLR window must be removed with sletPlotramme, which clears plrWindow.on,
    // before another can be loaded.
    if (frameFile.isEmpty() || plrWindow.on || standardFrame)
        return false;
    const QString file = platform::findFileNoCase(frameFile);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    traceLog(QStringLiteral("get_file ") + file);
    // Each return from here on must be preceded by restoreViews().
    saveViews();
    // The old tails are the only border between the document's objects and the frame's. A null
    // tail means the list was empty, and then the whole list is new.
    punkttype *pointTail = pktLast;
    txt_type *textTail = txtLast;
    const int selBefore = numSel;
    traceLog(QStringLiteral("get_data"));
    const QString loadBefore = loadFileName;
    loadFileName = file;
    DocumentLoad load;
    bool stoppedAtEnd = false;
    {
        platform::WorkProgress progress(QStringLiteral("Plotramme"), QString(), QFileInfo(file).size());
        load = get_data(true, false, {&progress});
        // The frame is kept from here on: a stop asked up to now drops it.
        stoppedAtEnd = load.done && !progress.finish();
    }
    loadFileName = loadBefore;
    punkttype *newPoints = pointsAfter(pointTail);
    txt_type *newTexts = textsAfter(textTail);
    if (stoppedAtEnd) {
        // The result is replaced too, so that a stop at the very end takes the same failure path
        // as one during the load.
        dropLoaded(newPoints, newTexts);
        load = DocumentLoad{};
        load.stopped = true;
    }
    err_win_list(load.told(), load.toldWaits());
    if (load.stopped)
        mainwin::wr_status(loadStoppedMessage());
    const bool read = load.done;
    if (!read) {
        restoreViews();
        return false;
    }
    // The frame is no selection of the user's.
    for (punkttype *p = newPoints; p; p = p->next)
        p->selected = false;
    for (txt_type *t = newTexts; t; t = t->next)
        t->selected = false;
    // The count goes back together with the flags cleared above, so the two keep agreeing.
    numSel = selBefore;

    FrameFit fit;
    if (newPoints) {
        if (!fitUserFrame(extentOf(newPoints), axisOrder == QLatin1String("NE"), fit)) {
            dropLoaded(newPoints, newTexts);
            restoreViews();
            err_win(QStringLiteral("Plotrammen i ") + file + QStringLiteral(" har ingen udstrækning og kan ikke placeres"));
            return false;
        }
        plrWindow = fit.plr;
    } else if (printAreaOn) {
        // A file with texts but no points has no extent to scale from: the factors stay 1 and its
        // objects are only shifted to corner 4.
        fit.ox = printArea.corners[3].x;
        fit.oy = printArea.corners[3].y;
    }
    for (punkttype *p = newPoints; p; p = p->next) {
        // With fx 0.5 and ox 1000, x = 200 becomes 1100; mirrored, with fx -0.5, it becomes 900.
        p->xp = p->xp * fit.fx + fit.ox;
        p->yp = p->yp * fit.fy + fit.oy;
        p->plotramme = true;
        addToExtents(p->xp, p->yp, p->zp);
    }
    for (txt_type *t = newTexts; t; t = t->next) {
        t->xp = t->xp * fit.fx + fit.ox;
        t->yp = t->yp * fit.fy + fit.oy;
        // Text size follows the y factor and is rounded half away from zero: 25 at 0.5 gives 12.5,
        // stored as 13.
        t->size = int(std::lround(t->size * fit.fy));
        t->plotramme = true;
        addToExtents(t->xp, t->yp, 0.0);
    }
    notePointListChanged();

    traceLog(QStringLiteral("Picture"));
    const QFileInfo info(file);
    const QString listFile =
        platform::findFileNoCase(info.path() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".lis"));
    if (!listFile.isEmpty() && QFileInfo(listFile).isFile()) {
        // Must be read before getPictlist fills further slots, or the frame's pictures could not
        // be told apart.
        const int before = highestUsedPicture();
        getPictlist(listFile);
        for (int i = before + 1; i <= numPict; ++i) {
            Picture_type &p = pictures[std::size_t(i)];
            if (!p.Used)
                continue;
            p.Rect.xmin = p.Rect.xmin * fit.pictureFx + fit.ox;
            p.Rect.xmax = p.Rect.xmax * fit.pictureFx + fit.ox;
            p.Rect.ymin = p.Rect.ymin * fit.fy + fit.oy;
            p.Rect.ymax = p.Rect.ymax * fit.fy + fit.oy;
            // Keeps xmin the smaller side if scaling or the list itself turned the two round.
            if (p.Rect.xmin > p.Rect.xmax)
                std::swap(p.Rect.xmin, p.Rect.xmax);
            p.plotramme = true;
        }
    }
    dataChanged = true;
    traceLog(QStringLiteral("read_plotRamme original"));
    restoreViews();
    traceLog(QStringLiteral("subst_txt"));
    replace_title_texts();
    // Set only once everything is in place; the early returns leave it unchanged.
    userFrameOn = true;
    return true;
}

void sletPlotramme()
{
    // Lets read_plotRamme accept a new frame again.
    plrWindow.on = false;
    beginDeleteAction();
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->plotramme)
            markTxtDeleted(t);
    }
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->plotramme)
            markPktDeleted(p);
    }
    // The table keeps its used slots without gaps.
    for (int i = numPict; i >= 1; --i) {
        // Counting down matters because a removal closes the gap. Counting up with frame pictures
        // in 4 and 5, removing 4 would move 5 into its place, and the next step would miss it.
        if (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].plotramme)
            removePictureSlot(i);
    }
}

// A plain shift, so text sizes and the fractions in plrWindow stay valid and need no update.
void flytPlotramme(double dx, double dy)
{
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->plotramme) {
            t->xp += dx;
            t->yp += dy;
        }
    }
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->plotramme) {
            p->xp += dx;
            p->yp += dy;
        }
    }
    notePointListChanged();
    for (int i = 1; i <= numPict; ++i) {
        Picture_type &p = pictures[std::size_t(i)];
        if (p.Used && p.plotramme) {
            p.Rect.xmin += dx;
            p.Rect.xmax += dx;
            p.Rect.ymin += dy;
            p.Rect.ymax += dy;
        }
    }
}
