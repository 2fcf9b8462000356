#include "render/polylineclip.h"

#include <utility>

namespace {

// One side of the box: the points with inside(p) are kept, and where a
// segment crosses the side its crossing cut(p, q) takes the place of the
// part outside.
template <class Inside, class Cut>
void clipSide(const std::vector<QPointF> &in, bool closed, Inside inside, Cut cut, std::vector<QPointF> &out)
{
    out.clear();
    if (in.empty())
        return;
    const std::size_t n = in.size();
    if (!closed && inside(in.front()))
        out.push_back(in.front());
    // A ring takes its closing segment (last to first) first.
    for (std::size_t i = closed ? 0 : 1; i < n; ++i) {
        const QPointF &p = in[i == 0 ? n - 1 : i - 1];
        const QPointF &q = in[i];
        const bool pIn = inside(p), qIn = inside(q);
        if (pIn != qIn)
            out.push_back(cut(p, q));
        if (qIn)
            out.push_back(q);
    }
}

// The crossing of segment p-q with the vertical line x (p and q on either
// side), and with the horizontal line y.
QPointF crossX(const QPointF &p, const QPointF &q, double x)
{
    const double t = (x - p.x()) / (q.x() - p.x());
    return {x, p.y() + t * (q.y() - p.y())};
}

QPointF crossY(const QPointF &p, const QPointF &q, double y)
{
    const double t = (y - p.y()) / (q.y() - p.y());
    return {p.x() + t * (q.x() - p.x()), y};
}

}  // namespace

void clipToBox(std::span<const QPointF> points, const QRectF &box, bool closed, std::vector<QPointF> &out)
{
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    // Nothing to cut: the common case costs one pass over the points.
    bool allInside = true;
    for (const QPointF &p : points)
        allInside = allInside && p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    out.assign(points.begin(), points.end());
    if (allInside)
        return;
    std::vector<QPointF> other;
    const auto side = [&](auto inside, auto cut) {
        clipSide(out, closed, inside, cut, other);
        std::swap(out, other);
    };
    side([left](const QPointF &p) { return p.x() >= left; },
         [left](const QPointF &p, const QPointF &q) { return crossX(p, q, left); });
    side([right](const QPointF &p) { return p.x() <= right; },
         [right](const QPointF &p, const QPointF &q) { return crossX(p, q, right); });
    side([top](const QPointF &p) { return p.y() >= top; },
         [top](const QPointF &p, const QPointF &q) { return crossY(p, q, top); });
    side([bottom](const QPointF &p) { return p.y() <= bottom; },
         [bottom](const QPointF &p, const QPointF &q) { return crossY(p, q, bottom); });
}
