#include "render/outlinebuffers.h"

#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/polylineclip.h"
#include "render/splines.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

std::vector<QPoint> screenPoly;
QPoint screenPolyMin, screenPolyMax;
std::vector<int> ringSizes;
int ringCount = 0;
bool hasHoles = false;
bool hasSplineVertex = false;

namespace {
int ringStartPix = 0;
std::size_t ringVertexStart = 0;
// Spline pixels of one object kept for the next (a few hundred kB).
constexpr std::size_t keptSplinePixels = std::size_t(1) << 16;
// How far beyond the drawing an outline is cut: farther than any pen
// reaches, so that where the cut runs along the edge nothing shows.
constexpr double clipMargin = 2048.0;

// The pixel positions of a ring, unrounded and not limited: straight
// segments through the vertices' exact positions, curves through the
// pixels show_spline samples on them (without the limit of the pixel range).
void ringPositions(std::span<coord_type> ring, std::vector<QPointF> &positions)
{
    positions.clear();
    const bool splinesOn = showSplines == QLatin1String("J");
    const bool curved = std::any_of(ring.begin(), ring.end(), [splinesOn](const coord_type &c) {
        return c.kod == gkArcVertex || (c.kod == gkSplineVertex && splinesOn);
    });
    if (!curved) {
        for (const coord_type &c : ring) {
            double fx = 0, fy = 0;
            screen_detail::worldToPixel(c.xp, c.yp, fx, fy);
            positions.emplace_back(fx, fy);
        }
        return;
    }
    static OutlinePixels pixels;
    show_spline(ring, splinesOn, pixels, worldToScreenNoClip, surfaceSplineSampling());
    if (!pixels.restart) {
        int px = 0, py = 0;
        worldToScreenNoClip(ring.front().xp, ring.front().yp, px, py);
        positions.emplace_back(px, py);
    }
    for (const QPoint &p : pixels.points)
        positions.emplace_back(p);
    // The room is kept for the next object, unless one object needed far
    // more than usual.
    if (pixels.points.capacity() > keptSplinePixels)
        std::vector<QPoint>().swap(pixels.points);
}
}

void restartScreenPoly(const QPoint &first)
{
    screenPoly.clear();
    screenPoly.push_back(first);
    screenPolyMin = screenPolyMax = first;
    objCoords.clear();
    ringSizes.clear();
    ringCount = 0;
    ringStartPix = 0;
    ringVertexStart = 0;
    hasSplineVertex = false;
}

void addScreenPt(const QPoint &p)
{
    if (!screenPoly.empty() && screenPoly.back() == p && int(screenPoly.size()) > ringStartPix)
        return;
    screenPoly.push_back(p);
    screenPolyMin.rx() = std::min(screenPolyMin.x(), p.x());
    screenPolyMin.ry() = std::min(screenPolyMin.y(), p.y());
    screenPolyMax.rx() = std::max(screenPolyMax.x(), p.x());
    screenPolyMax.ry() = std::max(screenPolyMax.y(), p.y());
}

void appendObjCoord(int kod, double x, double y, double z)
{
    coord_type c;
    c.kod = kod;
    c.xp = x;
    c.yp = y;
    c.zp = z;
    objCoords.push_back(std::move(c));
    ++ringCount;
}

int currentRingStart() { return ringStartPix; }

void closeRingSize()
{
    ringSizes.push_back(int(screenPoly.size()) - ringStartPix);
    ringStartPix = int(screenPoly.size());
    ringCount = 0;
}

void beginRing(const QPoint &first)
{
    ringVertexStart = objCoords.size();
    addScreenPt(first);
}

void finishRingPixels(bool closed)
{
    const std::size_t from = std::min(ringVertexStart, objCoords.size());
    if (objCoords.size() > from) {
        // The ring's pixels replace the pixel of its first vertex, which was
        // limited to the pixel range: the ring is cut to the drawing first.
        const std::span<coord_type> ring(objCoords.data() + from, objCoords.size() - from);
        static std::vector<QPointF> positions, cut;
        ringPositions(ring, positions);
        const QRectF box(QPointF(drawXMin - clipMargin, drawYMin - clipMargin),
                         QPointF(drawXMax + clipMargin, drawYMax + clipMargin));
        clipToBox(positions, box, closed, cut);
        screenPoly.resize(std::size_t(ringStartPix));
        for (const QPointF &p : cut)
            addScreenPt(QPoint(int(std::rint(p.x())), int(std::rint(p.y()))));
    }
    if (closed && int(screenPoly.size()) > ringStartPix) {
        // A copy: appending may move the buffer the ring's first pixel is in.
        const QPoint first = screenPoly[std::size_t(ringStartPix)];
        addScreenPt(first);
    }
    closeRingSize();
    ringVertexStart = objCoords.size();
}

bool screenPolyOverlapsDrawing()
{
    return drawXMin < screenPolyMax.x() && screenPolyMin.x() < drawXMax && drawYMin < screenPolyMax.y() &&
           screenPolyMin.y() < drawYMax;
}

void resetOutlineBuffers()
{
    objCoords.clear();
    screenPoly.clear();
    screenPolyMin = screenPolyMax = QPoint();
    ringSizes.clear();
    ringCount = 0;
    ringStartPix = 0;
    ringVertexStart = 0;
    hasHoles = false;
    hasSplineVertex = false;
}
