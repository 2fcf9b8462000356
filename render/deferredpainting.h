#pragma once
// Deferred painting of one image: while it is on, the segments every line
// painter (render/ezline.h) paints onto that image, the stamps, pixels
// and filled polygons a canvas sets down on it, and the translucent fills
// blended into it, are kept in their order instead of painted. Kept work
// is painted in batches: the image is cut into bands of rows, and the
// bands are painted on several threads (render/bandthreads.h),
// each painting in its band everything kept in the order it was kept. A
// pixel therefore comes out as if everything had been painted at once, and
// a band stays in the processor's cache while it is painted. Segments far
// outside the image are clipped to the rows and columns where they can
// paint.
//
// When kept work reaches a limit, it is handed to the band threads and the
// caller goes on keeping the next batch while they paint; the next batch
// waits for the one before it. Everything kept is painted, and waited for,
// when anything else is drawn on the image (every other drawing call of a
// DrawCanvas on it paints what is kept first) and when deferral ends; kept
// work that costs little to paint (the few lines before the canvas writes
// a label) is then painted on the caller's thread at
// once, so that the canvas waits for the band threads only after a batch
// large enough to be worth handing over. The band threads are started once
// and kept for the life of the program: handing a batch over only wakes
// them; the room of the batches is kept from one drawing to the next. The
// caller touches the image's pixels only when nothing is being
// painted (hasDeferredPainting false, or in
// DeferredPaintingHooks::allPainted). Called on the GUI thread (the bands
// are painted on threads of their own).

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cstddef>
#include <functional>
#include <span>

class PixelStamp;
struct BlendMask;
class QBrush;
class QPainter;
class QPainterPath;
class QPen;
struct PreparedSegment;

// Starts deferring on the image (nullptr: stops), painting what was kept
// for another image first.
void deferPaintingOn(QImage *image);
// Whether deferPaintingOn defers at all (on unless switched off). Off,
// every segment, stamp and pixel is painted on the caller's thread the
// moment it is drawn: the plain painter whose pixels the band painting is
// held to.
void allowDeferredPainting(bool allowed);
bool deferredPaintingAllowed();
// Kept work that costs less than this to paint (about so many pixel
// visits) is painted on the caller's thread rather than handed to the band
// painters: a small map is painted as one such batch. Tests lower it to
// have small pictures painted band by band.
inline constexpr std::size_t defaultCallerPaintsBelow = std::size_t(1) << 20;
void setCallerPaintsBelow(std::size_t cost);
// Paints everything kept and waits for it (deferral stays on).
void paintDeferred();
// Drops everything kept that is not being painted yet, and waits for the
// batch being painted; calls no hook and takes no memory, so a drawing
// that failed (for want of memory, say) can end its deferral on the way
// out. Deferral stays on.
void dropDeferred() noexcept;
// Drops what is kept (as dropDeferred) and gives back the room kept for
// batches, which is otherwise kept from one drawing to the next (a drawing
// that ran out of memory gives it back).
void releaseDeferredRoom() noexcept;
// Whether work for some image is kept or being painted; for this image.
bool hasDeferredPainting();
bool hasDeferredPaintingFor(const QImage &image);
// What the caller of the deferred painting is told while it waits for the
// band threads.
struct DeferredPaintingHooks {
    // Called every few hundredths of a second while the caller waits (a
    // batch begun is always painted whole).
    std::function<void()> whileWaiting;
    // Called when a batch is done and nothing is being painted: the image
    // may be read (shown as far as it is drawn).
    std::function<void()> allPainted;
    // True once the drawing is given up (a redraw stopped): what is kept
    // is dropped instead of painted, and a batch being painted ends once
    // the bands begun are painted (allPainted is not called for it), so
    // that the caller is back within a band's time.
    std::function<bool()> givenUp;
};
// Installs the hooks (empty: none). What a hook throws comes out of the
// call that waited, once the batch it waited for is painted; so does what
// a band painter throws (the batch then ends unpainted).
void setDeferredPaintingHooks(DeferredPaintingHooks hooks);
// Keeps the stamp set down at (x, y), or its one pixel: true when the image
// is the one deferred and the stamp lies wholly on it (as PixelStamp::setDown
// would set it down); false, and nothing kept, otherwise.
bool deferStamp(const QImage &image, const PixelStamp &stamp, int x, int y);
bool deferPixel(const QImage &image, int x, int y, QRgb color);
// Keeps the segment (rows to paint) when it paints into the pixels of the
// image deferred on; false, and nothing kept, otherwise.
bool deferSegment(const PreparedSegment &segment);
// Draws a polygon (rings false: one ring of all points) or a ring set
// (rings one after another, sizes in ringSizes) odd-even filled with the
// painter's pen and brush: the one way a canvas draws them, whether at
// once or kept. path is room for the rings.
void drawPolygonSet(QPainter &painter, std::span<const QPoint> points, std::span<const int> ringSizes, bool rings,
                    QPainterPath &path);
// Keeps the polygon or ring set that a canvas draws on the image with the
// pen and brush (as drawPolygonSet draws it, with a painter on the image
// that has no transform, clip, anti-aliasing or opacity, in its first
// composition mode): true when the image is the one deferred on (it is
// drawn in its order among the rest, band by band, each band's painter
// clipped to its rows); false, and nothing kept, otherwise.
bool deferShape(const QImage &image, std::span<const QPoint> points, std::span<const int> ringSizes, bool rings,
                const QPen &pen, const QBrush &brush);
// Keeps the blend of a translucent fill (render/maskblend.h) into the
// image when it is the one deferred on and the mask's box lies on it;
// false, and the blend left as it was, otherwise.
bool deferBlend(const QImage &image, BlendMask &&blend);
