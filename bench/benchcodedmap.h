#pragma once
// What the code-table redraw of bench/redraw_timing checks its picture by
// and hands its peer, worked out from the document, the code table and the
// shown window alone (not from the positions the redraw left):
//  - a plain drawing of the same geometry: every line and area outline as
//    a one-pixel polyline and every lone point as its pixel, by a plain
//    QPainter, for the codes shown at the map's scale; a pixel of it that
//    has nothing drawn within `reach` pixels in the redraw's picture is
//    one the redraw left out;
//  - the files of bench/matplotlib_codedmap.py: the pens, fills, markers
//    and texts of the codes as the redraw's settings give them, and the
//    lines, rings, markers and texts in map units.

#include "core/codetable.h"
#include "core/colors.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "render/areafill.h"
#include "render/drawcontext.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// The map window shown in a picture of width x height pixels: pixel x
// grows as map x falls, pixel y as map y falls.
struct ShownWindow {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int width = 0, height = 0;

    QPointF pixel(double x, double y) const
    {
        return {(xmax - x) * width / (xmax - xmin), (ymax - y) * height / (ymax - ymin)};
    }
};

// Whether the redraw shows the code of this row at the map's scale (the
// table's rule: within its scale range when the scale check is on).
inline bool shownAtScale(const table_type &row)
{
    return row.vis && (!scaleCheck || (mapScale > row.minScale && mapScale < row.maxScale));
}

inline const table_type &rowOf(const punkttype &p)
{
    return kodeTab[std::size_t(p.codeTableIdx > 0 && p.codeTableIdx <= numKode ? p.codeTableIdx : 0)];
}

// The objects of the document: each a run of vertices up to an open or
// closed end, and the lone points, in list order.
struct CodedObject {
    int row = 0;
    bool closed = false, lone = false;
    std::vector<double> xy;
};

inline std::vector<CodedObject> codedObjects()
{
    std::vector<CodedObject> objects;
    CodedObject open;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->gkod == gkLonePoint) {
            objects.push_back({p->codeTableIdx, false, true, {p->xp, p->yp}});
            continue;
        }
        if (open.xy.empty())
            open.row = p->codeTableIdx;
        open.xy.push_back(p->xp);
        open.xy.push_back(p->yp);
        if (p->gkod == gkOpenEnd || p->gkod == gkClosedEnd) {
            open.closed = p->gkod == gkClosedEnd;
            objects.push_back(std::move(open));
            open = CodedObject{};
        }
    }
    return objects;
}

struct PlainCheck {
    long plainPixels = 0;  // pixels of the plain drawing away from the border
    long missed = 0;       // of them, with nothing drawn within reach
};

// The plain drawing of the shown objects against the picture: pixels within
// `border` of the picture's edge are not counted (the line painter leaves a
// line's reach at the border alone).
inline PlainCheck checkAgainstPlainDrawing(const QImage &picture, const std::vector<CodedObject> &objects,
                                           const ShownWindow &window, int reach, int border)
{
    QImage plain(picture.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        painter.setPen(QPen(Qt::black, 1));
        std::vector<QPointF> points;
        for (const CodedObject &o : objects) {
            if (!shownAtScale(kodeTab[std::size_t(o.row)]))
                continue;
            points.clear();
            for (std::size_t i = 0; i + 1 < o.xy.size(); i += 2)
                points.push_back(window.pixel(o.xy[i], o.xy[i + 1]));
            if (o.lone)
                painter.drawPoint(points[0]);
            else if (o.closed)
                painter.drawPolygon(points.data(), int(points.size()));
            else
                painter.drawPolyline(points.data(), int(points.size()));
        }
    }
    const QRgb background = getColorPlain(bgColorNr) & 0xFFFFFFu;
    // Per row, how far left of each column the nearest drawn pixel lies
    // (within reach), over the rows from y - reach to y + reach.
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> drawn(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x)
            drawn[std::size_t(y) * w + x] = (row[x] & 0xFFFFFFu) != background;
    }
    PlainCheck check;
    for (int y = border; y < h - border; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        for (int x = border; x < w - border; ++x) {
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            ++check.plainPixels;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = drawn[std::size_t(y + dy) * w + x + dx] != 0;
            check.missed += !near;
        }
    }
    return check;
}

// The files of the peer in the folder: codedmap.txt (the window, one line
// per pen or marker kind, one per text), lines.xy (float64 x, y of every
// vertex), lines.counts and lines.kinds (int32 per line or ring: its
// vertices and its kind), markers.xy and markers.kinds.
inline bool writePeerFiles(const QString &folder, const std::vector<CodedObject> &objects, const ShownWindow &window,
                           bool fillOn, bool markingOn)
{
    QFile text(folder + QStringLiteral("/codedmap.txt"));
    if (!text.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&text);
    out.setRealNumberPrecision(12);
    out << "window " << window.xmin << ' ' << window.ymin << ' ' << window.xmax << ' ' << window.ymax << ' '
        << window.width << ' ' << window.height << '\n';
    const auto hex = [](QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')); };
    const int standard = std::clamp(lineWidthScale, 1, 6) * penBase;
    // Kinds: 3 x row for a line of the row, 3 x row + 1 for a ring, 3 x
    // row + 2 for the marker of a lone point; the marker of vertices is
    // kind -1.
    const int half = pointSize;
    const auto markerRgb = [](int nr) { return getColor(colorsOn == QLatin1String("N") ? blackColorNr : nr); };
    for (int i = 0; i <= numKode; ++i) {
        const table_type &row = kodeTab[std::size_t(i)];
        for (const bool area : {false, true}) {
            const int factor = area ? row.shapeLineWidth : row.lineWidth1;
            const int width = std::max(standard * (showLineWidths ? factor : 1), 1);
            const Qt::PenStyle style =
                showLineTypes ? getPenStyle(area ? row.shapeLineStyle : row.lineStyle1) : Qt::SolidLine;
            const QRgb color = getColor(area ? row.shapeLineColor : row.lineColor1);
            QString fill = QStringLiteral("-");
            if (area && fillOn) {
                const AreaFill f = areaFillOf(row.shapeFillStyle, Qt::SolidPattern, fillMode);
                if (f.brush != Qt::NoBrush)
                    fill = hex(getColor(row.shapeFillColor)) + QLatin1Char(' ') + QString::number(f.translucency);
            }
            const bool noOutline = (area && row.shapeLineWidth == 0) || style == Qt::NoPen;
            out << "pen " << 3 * i + int(area) << ' ' << (noOutline ? QStringLiteral("-") : hex(color)) << ' '
                << width << ' ' << int(style) << ' ' << fill << '\n';
        }
        out << "marker " << 3 * i + 2 << ' ' << hex(markerRgb(row.symbColor)) << ' ' << 2 * half + 1 << ' '
            << penBase << '\n';
    }
    if (markingOn)
        out << "marker -1 " << hex(getColor(pointColor)) << ' ' << 2 * half + 1 << ' ' << penBase << '\n';
    // The texts with their pixel height, as the redraw writes those of more
    // than 6 pixels and less than half the picture.
    const double pixelsPerUnit = window.height / (window.ymax - window.ymin);
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        const table_type &row = kodeTab[std::size_t(t->codeTableIdx > 0 && t->codeTableIdx <= numKode ? t->codeTableIdx : 0)];
        const double heightPx = t->size * 0.01 * pixelsPerUnit;
        if (!shownAtScale(row) || heightPx <= 6.0 || heightPx >= window.height / 2.0)
            continue;
        out << "text " << t->xp << ' ' << t->yp << ' ' << hex(getColor(row.textColor)) << ' ' << heightPx << ' '
            << t->rot - 180.0 << ' ' << t->txt << '\n';
    }
    std::vector<double> lineXy, markerXy;
    std::vector<std::int32_t> counts, kinds, markerKinds;
    for (const CodedObject &o : objects) {
        const table_type &row = kodeTab[std::size_t(o.row)];
        if (!shownAtScale(row))
            continue;
        if (o.lone) {
            markerXy.insert(markerXy.end(), o.xy.begin(), o.xy.end());
            markerKinds.push_back(3 * o.row + 2);
            continue;
        }
        lineXy.insert(lineXy.end(), o.xy.begin(), o.xy.end());
        counts.push_back(std::int32_t(o.xy.size() / 2));
        kinds.push_back(3 * o.row + int(o.closed));
        if (markingOn)
            for (std::size_t i = 0; i + 1 < o.xy.size(); i += 2) {
                markerXy.push_back(o.xy[i]);
                markerXy.push_back(o.xy[i + 1]);
                markerKinds.push_back(-1);
            }
    }
    const auto write = [&](const char *name, const void *data, std::size_t bytes) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) &&
               f.write(static_cast<const char *>(data), qint64(bytes)) == qint64(bytes);
    };
    return write("lines.xy", lineXy.data(), lineXy.size() * sizeof(double)) &&
           write("lines.counts", counts.data(), counts.size() * sizeof(std::int32_t)) &&
           write("lines.kinds", kinds.data(), kinds.size() * sizeof(std::int32_t)) &&
           write("markers.xy", markerXy.data(), markerXy.size() * sizeof(double)) &&
           write("markers.kinds", markerKinds.data(), markerKinds.size() * sizeof(std::int32_t));
}

}  // namespace bench
