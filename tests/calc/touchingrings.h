#pragma once
// Areas whose rings touch: holes that meet the outer ring at a vertex (on
// its side or at its corner), holes that meet each other, an island that
// meets its hole. Each comes with its area and centroid worked out from
// its pieces (squares and triangles, each with its area and centre by
// formula), and is keyed every way it can be: the rings in every order,
// each ring from every one of its vertices and in both directions, so
// that every vertex that lies on another ring starts a ring once.

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace qeltest {

// A piece of an area: a square (its area and centre) or a triangle (half
// the cross product of two sides; the mean of its corners), added or taken
// away.
struct TouchingPiece {
    double area;
    QPointF centre;
    int sign;  // +1 added, -1 taken away
};

inline TouchingPiece touchingSquare(double x0, double y0, double side, int sign)
{
    return {side * side, {x0 + side / 2, y0 + side / 2}, sign};
}

inline TouchingPiece touchingTriangle(QPointF a, QPointF b, QPointF c, int sign)
{
    const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    return {std::abs(cross) / 2, (a + b + c) / 3, sign};
}

struct TouchingRingsCase {
    const char *what;
    std::vector<std::vector<QPointF>> rings;
    std::vector<TouchingPiece> pieces;  // of each ring
    std::vector<int> depths;            // of each ring: how many rings lie around it

    double area() const
    {
        double sum = 0;
        for (const TouchingPiece &p : pieces)
            sum += p.sign * p.area;
        return sum;
    }
    QPointF centroid() const
    {
        QPointF moment;
        for (const TouchingPiece &p : pieces)
            moment += p.sign * p.area * p.centre;
        return moment / area();
    }
};

inline std::vector<QPointF> touchingSquareRing(double x0, double y0, double side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

inline std::vector<TouchingRingsCase> touchingRingsCases()
{
    const QPointF edge[] = {{100, 50}, {60, 65}, {60, 35}};
    const QPointF corner[] = {{100, 100}, {70, 90}, {90, 70}};
    const QPointF island[] = {{80, 50}, {50, 40}, {50, 60}};
    return {
        {"a triangular hole of 600 touching the east side of a 100 x 100 square",
         {touchingSquareRing(0, 0, 100), {edge[0], edge[1], edge[2]}},
         {touchingSquare(0, 0, 100, 1), touchingTriangle(edge[0], edge[1], edge[2], -1)},
         {0, 1}},
        {"a triangular hole of 400 touching the north-east corner of a 100 x 100 square",
         {touchingSquareRing(0, 0, 100), {corner[0], corner[1], corner[2]}},
         {touchingSquare(0, 0, 100, 1), touchingTriangle(corner[0], corner[1], corner[2], -1)},
         {0, 1}},
        {"two square holes touching each other at a corner",
         {touchingSquareRing(0, 0, 100), touchingSquareRing(20, 20, 30), touchingSquareRing(50, 50, 30)},
         {touchingSquare(0, 0, 100, 1), touchingSquare(20, 20, 30, -1), touchingSquare(50, 50, 30, -1)},
         {0, 1, 1}},
        {"an island touching the east side of its hole",
         {touchingSquareRing(0, 0, 100), touchingSquareRing(20, 20, 60), {island[0], island[1], island[2]}},
         {touchingSquare(0, 0, 100, 1), touchingSquare(20, 20, 60, -1),
          touchingTriangle(island[0], island[1], island[2], 1)},
         {0, 1, 2}},
    };
}

// Calls keyed(rings, order, how) for every keying of the case's rings:
// every order of the rings (keyed ring i is the case's ring order[i]), and
// each ring from each of its vertices, forwards and backwards.
using TouchingKeying = std::function<void(const std::vector<std::vector<QPointF>> &rings,
                                          const std::vector<std::size_t> &order, const std::string &how)>;
inline void forEveryKeying(const TouchingRingsCase &c, const TouchingKeying &keyed)
{
    const std::size_t n = c.rings.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    do {
        // One counter per ring: its start vertex and direction.
        std::vector<std::size_t> way(n, 0);
        for (;;) {
            std::vector<std::vector<QPointF>> rings;
            std::string how;
            for (const std::size_t r : order) {
                const std::vector<QPointF> &ring = c.rings[r];
                const std::size_t size = ring.size(), start = way[r] / 2;
                const bool backwards = way[r] % 2 == 1;
                std::vector<QPointF> turned;
                for (std::size_t k = 0; k < size; ++k)
                    turned.push_back(ring[backwards ? (start + size - k) % size : (start + k) % size]);
                rings.push_back(turned);
                how += "ring " + std::to_string(r) + " from vertex " + std::to_string(start) +
                       (backwards ? " backwards; " : " forwards; ");
            }
            keyed(rings, order, how);
            std::size_t r = 0;
            while (r < n && ++way[r] == 2 * c.rings[r].size())
                way[r++] = 0;
            if (r == n)
                break;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace qeltest
