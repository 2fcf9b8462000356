#include "render/fullredraw.h"

#include "core/colors.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/listheads.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/deferredpainting.h"
#include "render/outlinebuffers.h"
#include "render/picturedraw.h"
#include "render/pointsymbols.h"
#include "render/previews.h"
#include "render/redrawinternal.h"

#include <QElapsedTimer>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>

bool abortRedraw = false;
bool abortForInput = false;
bool labelsSelectedOnly = false;
int fillTranslucency = 0;
double viewMapW = 0.0, viewMapH = 0.0;
int redrawDrawnCount = 0;

namespace {

RedrawHooks hooks;
// Whether the map bitmap holds a drawing of a document with objects (the
// last screen drawing that succeeded drew some).
bool mapShowsObjects = false;

void status(int panel, const QString &text)
{
    if (hooks.status)
        hooks.status(panel, text);
}

// What the status line says while the screen is drawn: how to stop it.
const QString redrawStopHint = QStringLiteral("Esc eller højreklik på kortet afbryder");

// Makes the current view square in map units (the screen targets).
void squareCurrentView()
{
    view_type &v = curView();
    const double w = v.xmax - v.xmin, h = v.ymax - v.ymin;
    if (w > h)
        v.ymax = v.ymin + w;
    else
        v.xmax = v.xmin + h;
}

// The scale of the view: the map size it shows, the pixels per map unit and
// the map scale, shown as "1:scale (width x height m)" in status panel 1.
void computeScale()
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    screenToWorldGrid(0, 0, x0, y0);
    screenToWorldGrid(0, drawYMax, x1, y1);
    screenToWorldGrid(drawXMax, 0, x2, y2);
    viewMapH = std::hypot(x1 - x0, y1 - y0);
    viewMapW = std::hypot(x2 - x0, y2 - y0);
    if (viewMapH > 1e-6) {
        pixPerUnit = drawYMax / viewMapH;
        mapScale = pixPerCmY * 100.0 / pixPerUnit;
        status(1, QStringLiteral("1:%1 (%2x%3m)")
                      .arg(std::rint(mapScale), 0, 'f', 0)
                      .arg(std::rint(viewMapW), 0, 'f', 0)
                      .arg(std::rint(viewMapH), 0, 'f', 0));
    } else {
        status(1, QStringLiteral(" "));
    }
}

// The block key common to the view's corners, while block keys are in use.
void computeViewBlock()
{
    if (!useBloknr)
        return;
    const WorldRect view = worldRectOfPixels({drawXMin, drawYMin}, {drawXMax, drawYMax});
    viewBloknr = commonBlock(blockNr(view.y1, view.x1), blockNr(view.y2, view.x2));
}

struct Target {
    QPaintDevice *device = nullptr;
    QRect rect;          // drawing rectangle in device pixels
    int type = 0;        // working update type
    bool square = false; // make the view square (screen)
    const RedrawSettings *settings = nullptr;
    bool shown = false;  // the map of the window: shown as it is drawn
};

// How often the map of the window is shown while it is drawn.
constexpr int partialShowMs = 250;

// Where the picture the map shows lies: the map positions of its top-left,
// top-right and bottom-left corners, its size, and the picture's key, so
// that a picture the window put there itself is not taken for it.
struct ShownFrame {
    bool valid = false;
    std::array<QPointF, 3> corners;
    QSize size;
    qint64 key = 0;
};
ShownFrame shownFrame;
// This redraw showed the last picture moved to its view: it stays until
// the new map is whole.
bool movedPictureShown = false;

// The picture the map shows now lies in the current view.
void noteShownFrame()
{
    if (!hooks.shownPicture)
        return;
    const QImage shown = hooks.shownPicture();
    if (shown.isNull()) {
        shownFrame = {};
        return;
    }
    shownFrame.valid = true;
    shownFrame.size = shown.size();
    shownFrame.key = shown.cacheKey();
    const QPoint pixels[3] = {{0, 0}, {shown.width(), 0}, {0, shown.height()}};
    for (std::size_t i = 0; i < 3; ++i) {
        double x = 0, y = 0;
        screenToWorld(pixels[i].x(), pixels[i].y(), x, y);
        shownFrame.corners[i] = QPointF(x, y);
    }
}

void showOnMap(const QImage &picture)
{
    hooks.showPartial(picture);
    noteShownFrame();
}

// Where the view of this redraw differs from that of the picture the map
// shows, the picture moved and scaled to this view (the rest background)
// is shown; false, and nothing shown, otherwise.
bool showMovedPicture(const QSize &size)
{
    if (!shownFrame.valid || !hooks.shownPicture || !hooks.showPartial)
        return false;
    const QImage shown = hooks.shownPicture();
    if (shown.isNull() || shown.cacheKey() != shownFrame.key || shown.size() != shownFrame.size)
        return false;
    // Where the picture's corners lie in this view.
    std::array<QPointF, 3> at;
    for (std::size_t i = 0; i < 3; ++i) {
        double fx = 0, fy = 0;
        screen_detail::worldToPixel(shownFrame.corners[i].x(), shownFrame.corners[i].y(), fx, fy);
        at[i] = QPointF(fx, fy);
    }
    const QPointF still[3] = {{0, 0}, {double(shown.width()), 0}, {0, double(shown.height())}};
    constexpr double samePixel = 0.01;
    bool moved = size != shown.size();
    for (std::size_t i = 0; i < 3; ++i)
        moved = moved || std::abs(at[i].x() - still[i].x()) > samePixel || std::abs(at[i].y() - still[i].y()) > samePixel;
    if (!moved)
        return false;
    const double w = shown.width(), h = shown.height();
    QTransform placed((at[1].x() - at[0].x()) / w, (at[1].y() - at[0].y()) / w, (at[2].x() - at[0].x()) / h,
                      (at[2].y() - at[0].y()) / h, at[0].x(), at[0].y());
    // A pan moves the picture by whole pixels, as the new map will lie.
    constexpr double sameScale = 1e-9;
    if (std::abs(placed.m11() - 1.0) < sameScale && std::abs(placed.m22() - 1.0) < sameScale &&
        std::abs(placed.m12()) < sameScale && std::abs(placed.m21()) < sameScale)
        placed = QTransform::fromTranslate(std::rint(placed.dx()), std::rint(placed.dy()));
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    picture.fill(getColorPlain(bgColorNr));
    {
        QPainter painter(&picture);
        painter.setTransform(placed);
        painter.drawImage(0, 0, shown);
    }
    showOnMap(picture);
    return true;
}

// While the lines of a redraw are painted on their threads, the window is
// polled (a right click or Esc stops the redraw once the batch being
// painted is done), and the map of the window is shown as far as it is
// drawn.
DeferredPaintingHooks paintingHooks(const Target &target)
{
    DeferredPaintingHooks painting;
    painting.whileWaiting = redraw::pollAbortHook;
    auto *image = target.device->devType() == QInternal::Image ? static_cast<QImage *>(target.device) : nullptr;
    if (target.shown && image && hooks.showPartial) {
        // The first batch is shown as soon as it is painted.
        auto sinceShown = std::make_shared<QElapsedTimer>();
        painting.allPainted = [image, sinceShown] {
            if (movedPictureShown || (sinceShown->isValid() && sinceShown->elapsed() < partialShowMs))
                return;
            showOnMap(*image);
            sinceShown->start();
        };
    }
    // A map stopped to be drawn again is given up at once: what is kept is
    // dropped, and the batch being painted ends with its bands begun. A
    // stop of the user's own paints what was drawn before it, whole.
    painting.givenUp = [] { return abortRedraw && abortForInput; };
    return painting;
}

// Everything of one redraw once its target is prepared: the view transform,
// scale and block key, then points, vertex markers, direction arrows and
// point labels, the mesh, the texts and, on the screen, the selection marks.
void drawLayers(DrawCanvas &cv, const Target &target)
{
    // The list of drawn points keeps its room from one redraw to the next.
    // Room for every point is taken at once: pages are only used as the
    // list fills them, and a list that outgrows its room would copy itself
    // in one go in the middle of the passes, without the window answering.
    static std::vector<redraw::ShownPoint> shownRoom;
    redraw::Context ctx;
    shownRoom.clear();
    shownRoom.reserve(std::size_t(std::max(numPkt, 0)));
    ctx.shown.swap(shownRoom);
    struct GiveBack {
        redraw::Context &c;
        ~GiveBack() { c.shown.swap(shownRoom); }
    } giveBack{ctx};
    const RedrawSettings &settings = *target.settings;
    ctx.settings = &settings;
    ctx.canvas = &cv;
    ctx.type = target.type;
    ctx.screen = target.type == 0;
    ctx.antialias = target.type != 1 && settings.antialias;
    ctx.linesOn = !isNej(showLines);
    ctx.fillOn = !isNej(fillAreas);
    ctx.markingOn = showPointMarks;
    // Smoothed lines and outlines are the line painter's (see
    // render/redrawobjects.cpp); the canvas smooths texts only, so markers
    // and fills keep their sharp pixels.

    traceLog(QStringLiteral("init_trans"));
    updateView();
    traceLog(QStringLiteral("show_pict"));
    computeScale();
    computeViewBlock();
    if (target.shown)
        movedPictureShown = showMovedPicture(target.rect.size());
    restoreStandardPenWidth(cv);
    status(0, ctx.screen ? QStringLiteral("Vent ... ") + redrawStopHint : QStringLiteral("Vent ..."));
    show_pict(cv, target.type, true);

    if (numPkt > 0) {
        if (settings.rebuildBlocks) {
            traceLog(QStringLiteral("cr_blokke start"));
            redraw::buildBlockKeys();
            traceLog(QStringLiteral("cr_blokke slut"));
        }
        traceLog(QStringLiteral("Plotpunkter punkter start"));
        if (useBloknr)
            traceLog(QStringLiteral("blokke=yes"));
        if (ctx.linesOn)
            traceLog(QStringLiteral("ktolk=yes"));
        if (ctx.fillOn)
            traceLog(QStringLiteral("ftolk=yes"));
        if (!ctx.markingOn)
            traceLog(QStringLiteral("small_punkt=yes"));
        redraw::drawMassPoints(ctx);
        redraw::drawPointPasses(ctx);
        traceLog(QStringLiteral("Plotpunkter punkter slut"));
        cv.setPenStyle(Qt::SolidLine);
        restoreStandardPenWidth(cv);
        redraw::drawVertexMarkers(ctx);
        traceLog(QStringLiteral("plot_point slut"));
        redraw::drawDirectionArrows(ctx);
        traceLog(QStringLiteral("Plot pile slut"));
        redraw::drawPointLabels(ctx);
    }
    traceLog(QStringLiteral("Punkt-tekster slut"));
    redraw::drawMesh(ctx);
    traceLog(QStringLiteral("Bitmaps over map slut"));
    redraw::drawTexts(ctx);
    traceLog(QStringLiteral("Plot Tekster slut"));
    show_pict(cv, target.type, false);
    if (ctx.screen) {
        redraw::drawSelectionMarks(ctx);
        traceLog(QStringLiteral("Plot valgte slut"));
        mark_sel_line(cv, standardPenWidth(), getColor(highlightColor));
    }
    redraw::drawPrintArea(ctx);
    redraw::drawGrid(ctx);
}

// Calls the window's hooks and restores the drawing state on every way out
// of a redraw.
class RedrawScope {
public:
    RedrawScope(int type, const RedrawSettings &settings) : m_type(type), m_statusText(settings.statusText)
    {
        traceLog(QStringLiteral("Plotpunkter start"));
        errSuppress = false;
        if (hooks.begin)
            hooks.begin();
        if (!settings.rebuildBlocks && type == 0)
            status(0, QStringLiteral("Vent ... ") + redrawStopHint);
        if (!isZero(curView().rot))
            useBloknr = false;
        printing = false;
        movedPictureShown = false;
        resetPointSymbolCache();
        traceLog(QString::number(type));
    }
    ~RedrawScope()
    {
        if (m_type == 1)
            printBlack = false;
        printing = false;
        useBloknr = numPkt > manyPointsLimit && useBlocks;
        abortRedraw = false;
        abortForInput = false;
        movedPictureShown = false;
        if (hooks.finish)
            hooks.finish(m_show);
        if (m_show && m_ownPicture)
            noteShownFrame();
        else if (m_show)
            shownFrame = {};
        status(0, m_statusText);
        traceLog(QStringLiteral("Inde: %1").arg(redrawDrawnCount));
        traceLog(QStringLiteral("Plotpunkter slut"));
    }
    // show: the map bitmap is shown at the end; ownPicture: it holds this
    // redraw's map (not the one from before, given back).
    void succeeded(bool show, bool ownPicture = true)
    {
        m_show = show;
        m_ownPicture = ownPicture;
    }

private:
    int m_type;
    QString m_statusText;
    bool m_show = false;
    bool m_ownPicture = true;
};

void drawOnCanvas(DrawCanvas &cv, const Target &target)
{
    // drawCanvas never outlives the canvas, whatever way the drawing ends.
    struct CanvasInUse {
        explicit CanvasInUse(DrawCanvas &c) { drawCanvas = &c; }
        ~CanvasInUse() { drawCanvas = nullptr; }
    } inUse(cv);
    drawXMin = target.rect.left();
    drawYMin = target.rect.top();
    drawXMax = target.rect.left() + target.rect.width();
    drawYMax = target.rect.top() + target.rect.height();
    pixOffset = target.rect.topLeft();
    if (target.square) {
        squareCurrentView();
        viewPixW = viewPixH = std::min(target.rect.width(), target.rect.height());
    } else {
        viewPixW = target.rect.width();
        viewPixH = target.rect.height();
    }
    // A printer's resolution is set by the print command; a page without
    // one takes the device's.
    if (target.type != 1 || pixPerCmY <= 0)
        setDeviceResolution(target.device->logicalDpiX(), target.device->logicalDpiY());
    penBase = target.type == 0 ? 1 : std::max(printPenBase, 1);
    printing = target.type == 1;
    if (printing)
        useBloknr = false;
    // Lines and point marks on a map image are painted band by band on
    // several threads; what was kept is painted before the canvas is handed
    // back. A drawing that fails (no memory) drops what it kept instead:
    // its picture is given up, and the way out takes no memory.
    struct KeptPainting {
        KeptPainting(QImage *image, DeferredPaintingHooks painting)
        {
            deferPaintingOn(image);
            setDeferredPaintingHooks(std::move(painting));
        }
        ~KeptPainting()
        {
            setDeferredPaintingHooks({});
            dropDeferred();
            deferPaintingOn(nullptr);
        }
    } kept(cv.image(), paintingHooks(target));
    drawLayers(cv, target);
    paintDeferred();
}

void runRedraw(const Target &target)
{
    DrawCanvas cv;
    if (!cv.begin(*target.device))
        return;
    drawOnCanvas(cv, target);
    cv.end();
}

void prepareImage(QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.fill(getColorPlain(bgColorNr));
}

}  // namespace

namespace redraw {
void pollAbortHook()
{
    if (hooks.pollAbort)
        hooks.pollAbort();
}

void showPassProgress(Context &ctx, long long done, long long total)
{
    if (!ctx.screen || total <= 0)
        return;
    const int percent = int(std::min<long long>(100, done * 100 / total));
    if (percent == ctx.shownPercent)
        return;
    ctx.shownPercent = percent;
    // Short enough for the status panel to show whole, 100 % too.
    status(0, QStringLiteral("Vent ... %1 % - Esc eller højreklik afbryder").arg(percent));
}
}  // namespace redraw

void setRedrawHooks(RedrawHooks newHooks) { hooks = std::move(newHooks); }

// The stop is read before the scope ends, which clears it.
bool redrawImage(QImage &image, int update_type_in, const RedrawSettings &settings)
{
    const int type = update_type_in == 3 ? 0 : update_type_in;
    RedrawScope scope(type, settings);
    if (image.isNull())
        return true;
    traceLog(QStringLiteral("update_type = %1").arg(type));
    prepareImage(image);
    runRedraw({&image, image.rect(), type, type == 0, &settings});
    return !abortRedraw;
}

bool redrawPage(QPaintDevice &page, const QRect &pageRect, const RedrawSettings &settings)
{
    RedrawScope scope(1, settings);
    traceLog(QStringLiteral("update_type = 1"));
    runRedraw({&page, pageRect, 1, false, &settings});
    return !abortRedraw;
}

bool redrawPage(DrawCanvas &canvas, const QRect &pageRect, const RedrawSettings &settings)
{
    RedrawScope scope(1, settings);
    if (!canvas.isActive() || !canvas.device())
        return true;
    traceLog(QStringLiteral("update_type = 1"));
    drawOnCanvas(canvas, {canvas.device(), pageRect, 1, false, &settings});
    return !abortRedraw;
}

void plotpunkter(int update_type_in, const RedrawSettings &settings)
{
    if (!hooks.mapBitmap || !hooks.mapSize || update_type_in == 1 || update_type_in == 2)
        return;
    QImage *bitmap = hooks.mapBitmap();
    if (!bitmap)
        return;
    const QImage before = *bitmap;
    const bool emptyBefore = before.isNull() || !mapShowsObjects;
    const QSize size = hooks.mapSize().expandedTo(QSize(1, 1));
    bool noMemory = false;
    {
        RedrawScope scope(0, settings);
        try {
            traceLog(QStringLiteral("update_type = 0"));
            QImage image(size, QImage::Format_RGB32);
            if (image.isNull())
                throw std::bad_alloc();
            prepareImage(image);
            runRedraw({&image, image.rect(), 0, true, &settings, update_type_in == 0});
            *bitmap = image;
            mapShowsObjects = numPkt > 0 || numTxt > 0;
            traceLog(QStringLiteral("update_type = 0 - 1"));
            // A map stopped to be drawn again leaves the window showing
            // what it showed.
            scope.succeeded(update_type_in == 0 && !(abortRedraw && abortForInput));
            traceLog(QStringLiteral("update_type = 0 - 2"));
        } catch (const std::bad_alloc &) {
            // The picture is given up; the map shows what it showed, and
            // the room the band painters keep between drawings goes back.
            traceLog(QStringLiteral("update_type = 0: no memory"));
            releaseDeferredRoom();
            *bitmap = before;
            scope.succeeded(true, false);
            noMemory = true;
        } catch (...) {
            *bitmap = before;
            scope.succeeded(true, false);
            throw;
        }
    }
    // Once the window is back from the redraw. An empty map with a word
    // that goes by itself looks like a document without objects.
    if (noMemory && emptyBefore)
        err_win_waiting(redrawNoMemoryEmptyMapMessage);
    else if (noMemory)
        err_win(redrawNoMemoryMessage);
}

void resetFullRedraw()
{
    hooks = {};
    mapShowsObjects = false;
    shownFrame = {};
    movedPictureShown = false;
    abortRedraw = false;
    abortForInput = false;
    plotFramePass = false;
    labelsSelectedOnly = false;
    fillTranslucency = 0;
    viewMapW = viewMapH = 0.0;
    redrawDrawnCount = 0;
    resetOutlineBuffers();
    allowDeferredPainting(true);
    setCallerPaintsBelow(defaultCallerPaintsBelow);
}
