// The triangle mesh of the full redraw: the imported mesh drawn with the
// area symbology of its code, over the points and under the texts.

#include "core/codetable.h"
#include "core/colors.h"
#include "core/tracelog.h"
#include "engine/mesharrays.h"
#include "engine/screentransform.h"
#include "render/pointmarkers.h"
#include "render/redrawinternal.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <vector>

namespace redraw {

namespace {

bool validVertex(int i, std::size_t count) { return i >= 0 && std::size_t(i) < count; }

// The face's corners; false when it names a vertex the mesh does not have.
bool faceCorners(const TriangleType &face, const std::vector<QPoint> &pixels, std::array<QPoint, 4> &corners,
                 int &count)
{
    const std::size_t n = pixels.size();
    if (!validVertex(face.i, n) || !validVertex(face.j, n) || !validVertex(face.k, n))
        return false;
    corners[0] = pixels[std::size_t(face.i)];
    corners[1] = pixels[std::size_t(face.j)];
    corners[2] = pixels[std::size_t(face.k)];
    count = 3;
    if (face.n != -1) {
        if (!validVertex(face.n, n))
            return false;
        corners[3] = pixels[std::size_t(face.n)];
        count = 4;
    }
    return true;
}

// The box of the first three corners overlaps the drawing rectangle.
bool overlapsDrawing(const std::array<QPoint, 4> &c)
{
    const int left = std::min({c[0].x(), c[1].x(), c[2].x()});
    const int right = std::max({c[0].x(), c[1].x(), c[2].x()});
    const int top = std::min({c[0].y(), c[1].y(), c[2].y()});
    const int bottom = std::max({c[0].y(), c[1].y(), c[2].y()});
    return drawXMin < right && left < drawXMax && drawYMin < bottom && top < drawYMax;
}

// The row of the mesh's code when the mesh is to be drawn at this scale.
const table_type *meshRow()
{
    int idx = 0;
    bool found = false;
    findKode(meshCode, idx, found);
    if (!found)
        return nullptr;
    traceLog(QStringLiteral("tab_found"));
    const table_type &row = rowAt(idx);
    if (!row.vis)
        return nullptr;
    traceLog(QStringLiteral("vis"));
    if (!inScale(row))
        return nullptr;
    traceLog(QStringLiteral("scaleOK"));
    return &row;
}

}  // namespace

void drawMesh(Context &ctx)
{
    traceLog(QStringLiteral("Mesh/triangles ") + QString::number(qsizetype(meshFaces.size()) - 1));
    if (meshFaces.size() <= 1 && meshVertices.size() <= 1)
        return;
    const table_type *row = meshRow();
    if (!row)
        return;
    DrawCanvas &cv = *ctx.canvas;
    std::vector<QPoint> pixels(meshVertices.size());
    for (std::size_t i = 0; i < meshVertices.size(); ++i) {
        int x = 0, y = 0;
        worldToScreen(meshVertices[i].x, meshVertices[i].y, x, y);
        pixels[i] = QPoint(x, y);
        plot_point(x, y, row->symbColor, 0, cv, false);
    }
    setAreaOutlinePen(cv, *row, getColor(row->shapeLineColor));
    if (ctx.fillOn) {
        cv.setBrushColor(getColor(row->shapeFillColor));
        cv.setBrushStyle(Qt::SolidPattern);
    } else {
        cv.setBrushStyle(Qt::NoBrush);
    }
    std::array<QPoint, 4> corners;
    int count = 0;
    for (const TriangleType &face : meshFaces) {
        if (aborted(ctx))
            break;
        if (faceCorners(face, pixels, corners, count) && overlapsDrawing(corners))
            cv.polygon(std::span<const QPoint>(corners.data(), std::size_t(count)));
    }
    cv.setPenStyle(Qt::SolidLine);
    cv.setBrushStyle(Qt::SolidPattern);
    restoreStandardPenWidth(cv);
}

}  // namespace redraw
