#include "render/outlinebuffers.h"

#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/splines.h"

#include <algorithm>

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
        const std::span<coord_type> ring(objCoords.data() + from, objCoords.size() - from);
        static OutlinePixels pixels;
        show_spline(ring, showSplines == QLatin1String("J"), pixels, worldToScreen, surfaceSplineSampling());
        if (pixels.restart)
            screenPoly.resize(std::size_t(ringStartPix));
        for (const QPoint &p : pixels.points)
            addScreenPt(p);
        // The room is kept for the next object, unless one object needed
        // far more than usual.
        if (pixels.points.capacity() > keptSplinePixels)
            std::vector<QPoint>().swap(pixels.points);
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
