#pragma once
// The full redraw of the map (plotpunkter): in one fixed order of layers it
// paints the mass points, every point, line, area, symbol, vertex marker,
// direction arrow and point label of the point list, the text objects and
// the selection marks onto its target, and leaves the derived state that
// the commands read: each point's scaleOK, inside, xs/ys, objekt and prev,
// the block keys when the settings ask for them, each text's scaleOK and
// txtExtend, pixPerUnit, mapScale, viewMapW/viewMapH and viewBloknr.
//
// The main window's switches come in one RedrawSettings value that the
// caller takes before the redraw (render/redrawsettings.h); the redraw
// writes nothing of the main window's state. On the screen the caller
// clears the work line before the redraw unless a drawing keeps it.
//
// Targets (update types): 0 the map bitmap of the main window, shown when
// done; 1 a printer page; 2 a picture of a given pixel size; 3 as 0 but not
// shown (positions and text extents only). Targets 0 and 3 make the current
// view square in map units.
//
// The redraw is never re-entered: the main window's hooks mark the window
// busy and stop its timers while it runs; every exit, an exception
// included, calls the hooks' finish and restores the map image.
// GUI thread only.

#include "render/redrawsettings.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class DrawCanvas;
class QPaintDevice;

// A right click while a long redraw runs sets it; the loops over points,
// vertex markers, direction arrows, point labels, texts and selection marks
// stop at their next element; what was drawn before the stop is painted
// whole. Cleared at the end.
extern bool abortRedraw;
// Set with abortRedraw by input that stops the redraw to be handed on
// after it (the map is drawn again): what is kept for the band painters is
// dropped, a batch being painted ends once its bands begun are painted,
// and the window goes on showing what it showed (the last picture moved
// to the view, or the map as far as it was shown) rather than the
// unfinished map. Cleared at the end.
extern bool abortForInput;
// Point labels and direction arrows only for selected points.
extern bool labelsSelectedOnly;
// Per cent of the background that the area being filled keeps (0 opaque).
extern int fillTranslucency;
// Size of the view in map units, left by each redraw.
extern double viewMapW, viewMapH;
// Points drawn in the last priority pass of the last redraw.
extern int redrawDrawnCount;

// What the redraw needs of the main window, installed at start-up.
struct RedrawHooks {
    // The map bitmap (the window's Bitmap) and the size of the map image.
    std::function<QImage *()> mapBitmap;
    std::function<QSize()> mapSize;
    // Before drawing: the window busy (no hover, no resize handling), both
    // timers stopped, hourglass cursor. After (also after a failure): the
    // window's flags back (hover allowed, the block keys current, not busy),
    // default cursor, the periodic timer started, and, when show is set,
    // the map bitmap shown.
    std::function<void()> begin;
    std::function<void(bool show)> finish;
    // A text in a status panel (0 to 2); repaint the status bar at once.
    std::function<void(int panel, const QString &text)> status;
    // Called now and then while a redraw runs (also while it waits for
    // the threads painting its lines), so that the window can answer and a
    // right click on the map or Esc can set abortRedraw.
    std::function<void()> pollAbort;
    // The map as far as it is drawn, now and then while a redraw of the
    // screen runs (a copy is the hook's to take); also the last picture
    // moved to a new view.
    std::function<void(const QImage &partial)> showPartial;
    // The picture the map shows now (null without one).
    std::function<QImage()> shownPicture;
};
void setRedrawHooks(RedrawHooks hooks);

// The full redraw. update_type_in 0 or 3 draws into the hooks' map bitmap
// at the map image's size; 1 and 2 need a target and go through
// redrawPage and redrawPicture. Nothing without a map bitmap. Where the
// memory for the drawing runs out, its picture is given up: the map shows
// what it showed before, the document is untouched, and
// redrawNoMemoryMessage shows in the error window. Where the map showed
// nothing of a document before (the first drawing after start-up, or the
// one before drew an empty document) the user is left an empty map:
// redrawNoMemoryEmptyMapMessage says so in a window that waits for OK.
//
// Where update_type_in 0 draws a view other than that of the picture the
// map shows (after a pan, a zoom, "Tilpas"), that picture is shown at
// once moved and scaled to the new view, and stays until the new map is
// whole; otherwise the map is shown as far as it is drawn, now and then.
// The window's own pictures (a stored view's preview, say) are not moved.
void plotpunkter(int update_type_in, const RedrawSettings &settings);
inline const QString redrawNoMemoryMessage =
    QStringLiteral("Der er ikke hukommelse nok til at tegne kortet: kortet viser det, der var tegnet før, "
                   "og dokumentet er uændret.");
inline const QString redrawNoMemoryEmptyMapMessage =
    QStringLiteral("Der er ikke hukommelse nok til at tegne kortet: kortet er tomt, og dokumentet er uændret.");

// The redraw into an image of its own size: update type 0 or 3 as on the
// screen (view squared, penBase 1, selection marks), 2 as a picture (view
// not squared, penBase the print line-width factor). The image is filled
// with the background colour first and converted to Format_RGB32.
// False when the drawing was stopped before it was whole (Esc, a right
// click, or a key or click the window took while it drew): a picture or a
// print made of it would hold part of the map.
bool redrawImage(QImage &image, int update_type_in, const RedrawSettings &settings);

// The redraw onto a printer page (update type 1) inside the page rectangle
// in device pixels; the page is not filled and the view not squared.
// False when stopped, as above.
bool redrawPage(QPaintDevice &page, const QRect &pageRect, const RedrawSettings &settings);
// The same on a canvas already drawing on the page, which stays open: a
// printer page takes one painter for the whole sheet, so the print command
// draws its clip, frame and title block on the same canvas.
bool redrawPage(DrawCanvas &canvas, const QRect &pageRect, const RedrawSettings &settings);

// The flags above cleared, the hooks empty, the band painting allowed.
// For tests.
void resetFullRedraw();
