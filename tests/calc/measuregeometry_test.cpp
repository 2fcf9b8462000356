// The geometry of the measuring and circle commands: circles from points,
// arcs on a chord, circle crossings and tangents (calc/circlegeometry.h),
// areas and lengths of objects with arcs and holes (calc/areameasure.h) and
// the legs of a distance measurement (calc/distancemeasure.h).

#include "calc/areameasure.h"
#include "calc/areasfromlines.h"
#include "calc/circlegeometry.h"
#include "calc/distancemeasure.h"
#include "core/records.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "tests/calc/touchingrings.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace qeltest {
namespace {

constexpr double measurePi = std::numbers::pi;

class MeasureGeometry : public GuiLayerTest {};

MeasureVertex measureVertexAt(double x, double y, int gkod, double z = undefReal) { return {x, y, z, gkod}; }

// The same object turning the other way. A vertex's code says what runs
// from it to the next (an arc from its start over its middle), so each ring
// is walked backwards from its first vertex and every vertex takes the code
// of the one it now runs to; the closing edge is straight and each ring
// keeps its end code on its last vertex. A ring of three that starts with
// an arc vertex is a whole circle and stays one.
std::vector<MeasureVertex> reversedMeasureObject(const std::vector<MeasureVertex> &object)
{
    std::vector<MeasureVertex> reversed;
    std::vector<MeasureVertex> ring;
    for (const MeasureVertex &v : object) {
        ring.push_back(v);
        if (v.gkod != gkRingEnd && v.gkod != gkClosedEnd)
            continue;
        const int end = ring.back().gkod;
        const std::size_t n = ring.size();
        std::vector<MeasureVertex> turned = {ring.front()};
        for (std::size_t i = n - 1; i >= 1; --i)
            turned.push_back(ring[i]);
        for (std::size_t j = 0; j + 1 < n; ++j)
            turned[j].gkod = j == 0 ? (n == 3 ? ring[0].gkod : int(gkVertex)) : ring[n - 1 - j].gkod;
        turned.back().gkod = end;
        reversed.insert(reversed.end(), turned.begin(), turned.end());
        ring.clear();
    }
    return reversed;
}

// --- Independent reference: shoelace of the chords plus circular segments ---

double chordShoelaceArea(const std::vector<QPointF> &ring)
{
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The segment cut off a circle by a chord of the given length at the given
// height of its arc (sagitta): r = (c²/4 + s²) / 2s, θ the arc's angle.
double segmentAreaBySagitta(double chord, double sagitta)
{
    const double r = (chord * chord / 4 + sagitta * sagitta) / (2 * sagitta);
    double theta = 2 * std::asin(std::min(1.0, chord / (2 * r)));
    if (sagitta > r)
        theta = 2 * measurePi - theta;
    return r * r / 2 * (theta - std::sin(theta));
}

TEST_F(MeasureGeometry, TheNumericCasesOfTheCommands)
{
    struct Case {
        const char *what;
        std::function<std::vector<double>()> computed;
        std::vector<double> expected;
    };
    const std::vector<MeasureVertex> square = {measureVertexAt(0, 0, 1), measureVertexAt(10, 0, 3), measureVertexAt(15, 5, 3), measureVertexAt(10, 10, 1), measureVertexAt(0, 10, 8)};
    const std::vector<MeasureVertex> squareInwards = {measureVertexAt(0, 0, 1), measureVertexAt(10, 0, 3), measureVertexAt(5, 5, 3), measureVertexAt(10, 10, 1),
                                                      measureVertexAt(0, 10, 8)};
    const std::vector<MeasureVertex> circle5 = {measureVertexAt(5, 0, 3), measureVertexAt(0, 5, 3), measureVertexAt(-5, 0, 8)};
    const std::vector<Case> cases = {
        {"centre of (0,0) (10,0) (0,10)",
         [] {
             const auto c = circleThrough({0, 0}, {10, 0}, {0, 10});
             return std::vector<double>{c->centre.x(), c->centre.y(), c->radius};
         },
         {5, 5, 7.071}},
        {"arc on (0,0)-(10,0), radius 5: middle",
         [] {
             const auto a = arcOnChord({0, 0}, {10, 0}, 5);
             return std::vector<double>{a->middle.x(), a->middle.y()};
         },
         {5, -5}},
        {"arc on (0,0)-(10,0), radius -5: middle",
         [] {
             const auto a = arcOnChord({0, 0}, {10, 0}, -5);
             return std::vector<double>{a->middle.x(), a->middle.y()};
         },
         {5, 5}},
        {"circles (0,0) r6 and (10,0) r6 cross",
         [] {
             const auto p = circleCrossings({{0, 0}, 6}, {{10, 0}, 6});
             return std::vector<double>{p->first.x(), p->first.y(), p->second.x(), p->second.y()};
         },
         {5, 3.317, 5, -3.317}},
        {"outer tangent, both picks above",
         [] {
             const auto t = commonTangent({{0, 0}, 1}, {{10, 0}, 1}, {0, 1}, {10, 1}).tangent;
             return std::vector<double>{t.onFirst.x(), t.onFirst.y(), t.onSecond.x(), t.onSecond.y()};
         },
         {0, 1, 10, 1}},
        {"inner tangent, second pick below",
         [] {
             const auto t = commonTangent({{0, 0}, 1}, {{10, 0}, 1}, {0, 1}, {10, -1}).tangent;
             return std::vector<double>{t.onFirst.x(), t.onFirst.y(), t.onSecond.x(), t.onSecond.y()};
         },
         {0.2, 0.980, 9.8, -0.980}},
        {"square of picks", [] { return std::vector<double>{polygonArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}})}; },
         {100}},
        {"square with a half circle outwards, both directions",
         [&] {
             return std::vector<double>{measureObject(square, true).area,
                                        measureObject(reversedMeasureObject(square), true).area};
         },
         {139.270, 139.270}},
        {"square with a half circle inwards, both directions",
         [&] {
             return std::vector<double>{measureObject(squareInwards, true).area,
                                        measureObject(reversedMeasureObject(squareInwards), true).area};
         },
         {100 - 12.5 * measurePi, 100 - 12.5 * measurePi}},
        {"circle of radius 5: area and length",
         [&] {
             return std::vector<double>{measureObject(circle5, true).area, measureObject(circle5, false).length};
         },
         {78.540, 31.416}},
    };
    for (const Case &c : cases) {
        const std::vector<double> got = c.computed();
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 5e-4) << c.what << " value " << i;
    }
}

TEST_F(MeasureGeometry, RefusedCasesGiveNothing)
{
    EXPECT_FALSE(arcOnChord({0, 0}, {10, 0}, 4.999));  // shorter than half the chord
    EXPECT_TRUE(arcOnChord({0, 0}, {10, 0}, 5.0));     // a half circle
    EXPECT_FALSE(circleCrossings({{0, 0}, 5}, {{10, 0}, 5}));  // touching
    EXPECT_FALSE(circleCrossings({{0, 0}, 5}, {{1, 0}, 1}));   // one inside the other
    EXPECT_FALSE(circleThrough({0, 0}, {5, 5}, {10, 10}));     // on one line
    EXPECT_EQ(commonTangent({{0, 0}, 5}, {{1, 0}, 1}, {0, 5}, {1, 1}).failure, TangentFailure::Nested);
    // Overlapping circles picked on opposite sides: the inner tangent does
    // not exist, so nothing is offered instead of points off the circles.
    EXPECT_EQ(commonTangent({{0, 0}, 3}, {{4, 0}, 3}, {0, 3}, {4, -3}).failure, TangentFailure::NoInnerTangent);
    EXPECT_EQ(commonTangent({{0, 0}, 3}, {{4, 0}, 3}, {0, 3}, {4, 3}).failure, TangentFailure::None);
}

TEST_F(MeasureGeometry, EveryCommonTangentTouchesBothCircles)
{
    // Radii 1 and 3, the second centre all around the first, picks on
    // either side: the tangent is perpendicular to both radii at its ends.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = degrees * measurePi / 180;
        const Circle c1{{0, 0}, 1}, c2{{10 * std::cos(a), 10 * std::sin(a)}, 3};
        const QPointF left(-std::sin(a), std::cos(a)), right = -left;
        for (const auto &[p1, p2] : {std::pair{left, left}, std::pair{right, right}, std::pair{left, right},
                                     std::pair{right, left}}) {
            const TangentResult r = commonTangent(c1, c2, c1.centre + p1, c2.centre + 3 * p2);
            ASSERT_EQ(r.failure, TangentFailure::None) << degrees;
            const QPointF t1 = r.tangent.onFirst, t2 = r.tangent.onSecond, along = t2 - t1;
            EXPECT_NEAR(std::hypot(t1.x() - c1.centre.x(), t1.y() - c1.centre.y()), 1, 1e-9) << degrees;
            EXPECT_NEAR(std::hypot(t2.x() - c2.centre.x(), t2.y() - c2.centre.y()), 3, 1e-9) << degrees;
            EXPECT_NEAR(QPointF::dotProduct(along, t1 - c1.centre), 0, 1e-9) << degrees;
            EXPECT_NEAR(QPointF::dotProduct(along, t2 - c2.centre), 0, 1e-9) << degrees;
            // Each end lies on the side of the line of centres where its circle was picked.
            const auto side = [&](QPointF p) {
                const QPointF d = c2.centre - c1.centre;
                return d.x() * (p.y() - c1.centre.y()) - d.y() * (p.x() - c1.centre.x()) > 0;
            };
            EXPECT_EQ(side(t1), side(c1.centre + p1)) << degrees;
            EXPECT_EQ(side(t2), side(c2.centre + p2)) << degrees;
        }
    }
}

TEST_F(MeasureGeometry, AreasWithArcsAndHolesMatchShoelacePlusSegments)
{
    struct Case {
        const char *what;
        double sagitta;  // of the arc over the top edge of the 20 x 10 rectangle
        bool holesFirst;
    };
    const double holeCircleR = 2;
    for (const Case &c : {Case{"small bulge, holes after", 3, false}, Case{"small bulge, holes first", 3, true},
                          Case{"major arc, holes after", 14, false}, Case{"major arc, holes first", 14, true}}) {
        const std::vector<MeasureVertex> outerOpen = {measureVertexAt(0, 0, 1), measureVertexAt(20, 0, 1), measureVertexAt(20, 10, 3), measureVertexAt(10, 10 + c.sagitta, 3),
                                                      measureVertexAt(0, 10, 1)};
        const std::vector<MeasureVertex> squareHole = {measureVertexAt(2, 2, 1), measureVertexAt(2, 6, 1), measureVertexAt(6, 6, 1), measureVertexAt(6, 2, 1)};
        const std::vector<MeasureVertex> circleHole = {measureVertexAt(14 + holeCircleR, 5, 3), measureVertexAt(14, 5 + holeCircleR, 3),
                                                       measureVertexAt(14 - holeCircleR, 5, 1)};
        std::vector<std::vector<MeasureVertex>> rings = {outerOpen, squareHole, circleHole};
        if (c.holesFirst)
            std::rotate(rings.begin(), rings.begin() + 1, rings.end());
        std::vector<MeasureVertex> object;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            rings[i].back().gkod = i + 1 == rings.size() ? gkClosedEnd : gkRingEnd;
            object.insert(object.end(), rings[i].begin(), rings[i].end());
        }
        const double expected = chordShoelaceArea({{0, 0}, {20, 0}, {20, 10}, {0, 10}}) + segmentAreaBySagitta(20, c.sagitta) -
                                chordShoelaceArea({{2, 2}, {2, 6}, {6, 6}, {6, 2}}) - measurePi * holeCircleR * holeCircleR;
        const ObjectMeasure m = measureObject(object, true);
        ASSERT_EQ(m.refusal, MeasureRefusal::None) << c.what;
        EXPECT_NEAR(m.area, expected, 1e-9) << c.what;
        EXPECT_TRUE(m.hasArc);
        EXPECT_EQ(m.count, 12);
        EXPECT_NEAR(measureObject(reversedMeasureObject(object), true).area, expected, 1e-9) << c.what << " reversed";
    }
}

// A hole or island that touches another ring at a vertex lies inside or
// outside it as a whole, whichever vertex either ring is keyed from: every
// keying of every case measures the area its pieces give.
TEST_F(MeasureGeometry, RingsThatTouchAreHolesOrIslandsFromEveryStartingVertex)
{
    for (const TouchingRingsCase &c : touchingRingsCases()) {
        const double expected = c.area();
        int keyings = 0, wrong = 0;
        forEveryKeying(c, [&](const std::vector<std::vector<QPointF>> &rings, const std::vector<std::size_t> &,
                              const std::string &how) {
            std::vector<MeasureVertex> object;
            for (std::size_t r = 0; r < rings.size(); ++r) {
                for (std::size_t k = 0; k < rings[r].size(); ++k) {
                    const bool last = k + 1 == rings[r].size();
                    const int gkod = !last ? gkVertex : r + 1 == rings.size() ? gkClosedEnd : gkRingEnd;
                    object.push_back(measureVertexAt(rings[r][k].x(), rings[r][k].y(), gkod));
                }
            }
            ++keyings;
            const ObjectMeasure m = measureObject(object, true);
            if (m.refusal != MeasureRefusal::None || std::abs(m.area - expected) > 1e-9) {
                if (++wrong <= 3)
                    ADD_FAILURE() << c.what << ": " << how << "measures " << m.area << ", not " << expected;
            }
        });
        EXPECT_EQ(wrong, 0) << c.what << ": " << wrong << " of " << keyings << " keyings measure wrong";
        EXPECT_GE(keyings, 2 * 8 * 6);
    }
}

TEST_F(MeasureGeometry, AnAreaOfManyVerticesIsMeasuredWhole)
{
    // Far beyond the 999 vertices of the old buffer.
    const int n = 5000;
    std::vector<MeasureVertex> ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * measurePi * i / n;
        ring.push_back(measureVertexAt(100 * std::cos(a), 100 * std::sin(a), i + 1 == n ? gkClosedEnd : gkVertex, 0));
    }
    const ObjectMeasure m = measureObject(ring, true);
    EXPECT_EQ(m.count, n);
    EXPECT_NEAR(m.area, n / 2.0 * 100 * 100 * std::sin(2 * measurePi / n), 1e-6);
    EXPECT_NEAR(m.length, n * 2 * 100 * std::sin(measurePi / n), 1e-6);
}

TEST_F(MeasureGeometry, LengthsCountArcsAlongTheirCirclesAndHeightsIn3D)
{
    // A line (0,0,0) (3,0,4) then a half circle (3,0) (8,5) (13,0) of r = 5
    // at the height 4, ending the line.
    const std::vector<MeasureVertex> line = {measureVertexAt(0, 0, 1, 0), measureVertexAt(3, 0, 3, 4), measureVertexAt(8, 5, 3, 4), measureVertexAt(13, 0, 9, 4)};
    const ObjectMeasure m = measureObject(line, false);
    ASSERT_EQ(m.refusal, MeasureRefusal::None);
    EXPECT_EQ(m.count, 4);
    EXPECT_NEAR(m.length, 3 + 5 * measurePi, 1e-9);
    EXPECT_NEAR(m.length3D, 5 + 5 * measurePi, 1e-9);
    // A leg without a height counts in the plane.
    const ObjectMeasure noHeight = measureObject({measureVertexAt(0, 0, 1), measureVertexAt(3, 4, 9, 7)}, false);
    EXPECT_NEAR(noHeight.length3D, 5, 1e-9);
}

TEST_F(MeasureGeometry, ThreeVerticesWithAnArcAreACircleOnlyWhenClosed)
{
    // Through (0,0), (50,20), (100,0): chord c = 100 and rise s = 20 give
    // r = (c²/4 + s²) / 2s and the central angle 2·asin(c / 2r).
    const double c = 100, s = 20;
    const double r = (c * c / 4 + s * s) / (2 * s);
    const double arc = r * 2 * std::asin(c / (2 * r));
    const double riseHalf = 10;  // the middle 10 higher than both ends
    struct Case {
        const char *what;
        int endCode;
        bool asArea;
        double length, length3D, area;
    };
    const Case cases[] = {
        {"open: the arc", gkOpenEnd, false, arc, 2 * std::hypot(arc / 2, riseHalf), -1},
        {"closed: the circle", gkClosedEnd, false, 2 * measurePi * r, 2 * measurePi * r, -1},
        {"closed, as area", gkClosedEnd, true, 2 * measurePi * r, 2 * measurePi * r, measurePi * r * r},
    };
    for (const Case &k : cases) {
        const ObjectMeasure m = measureObject(
            {measureVertexAt(0, 0, 3, 5), measureVertexAt(50, 20, 3, 5 + riseHalf), measureVertexAt(100, 0, k.endCode, 5)},
            k.asArea);
        ASSERT_EQ(m.refusal, MeasureRefusal::None) << k.what;
        EXPECT_NEAR(m.length, k.length, 1e-9) << k.what;
        EXPECT_NEAR(m.length3D, k.length3D, 1e-9) << k.what;
        if (k.area >= 0) {
            EXPECT_NEAR(m.area, k.area, 1e-9) << k.what;
        }
    }
    EXPECT_NEAR(arc, 110.347, 5e-4);

    // The perimeter of the square with a half circle of r = 5 for its east
    // side runs along the half circle.
    const std::vector<MeasureVertex> square = {measureVertexAt(0, 0, 1), measureVertexAt(10, 0, 3), measureVertexAt(15, 5, 3),
                                               measureVertexAt(10, 10, 1), measureVertexAt(0, 10, 8)};
    EXPECT_NEAR(measureObject(square, false).length, 30 + 5 * measurePi, 1e-9);
    EXPECT_NEAR(measureObject(reversedMeasureObject(square), false).length, 30 + 5 * measurePi, 1e-9);
}

TEST_F(MeasureGeometry, ARingBetweenAnArcAndItsChordIsInsideOrOutsideByTheArc)
{
    // 100 x 60 with its east side an arc of r = 50 through (100 ± 10, 30):
    // bulging out, a ring between the chord x = 100 and the arc lies inside
    // the area and is a hole; bulging in, a ring there lies outside and is
    // an area of its own. The segment has the chord 60 and the rise 10.
    const double segment = segmentAreaBySagitta(60, 10);
    struct Case {
        const char *what;
        double middleX;
        double ringX;  // the ring's west side; it is 0.4 wide, 2 high, from y = 3
        double area;
    };
    const Case cases[] = {
        {"a hole in the bulge", 110, 101.5, 6000 + segment - 0.4 * 2},
        {"an island where the arc bulges in", 90, 98.5, 6000 - segment + 0.4 * 2},
    };
    for (const Case &c : cases) {
        for (const bool ringFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (ringFirst ? ", ring first" : ""));
            std::vector<MeasureVertex> outer = {measureVertexAt(0, 0, 1), measureVertexAt(100, 0, 3), measureVertexAt(c.middleX, 30, 3),
                                                measureVertexAt(100, 60, 1), measureVertexAt(0, 60, 1)};
            std::vector<MeasureVertex> ring = {measureVertexAt(c.ringX, 3, 1), measureVertexAt(c.ringX + 0.4, 3, 1),
                                               measureVertexAt(c.ringX + 0.4, 5, 1), measureVertexAt(c.ringX, 5, 1)};
            std::vector<MeasureVertex> object;
            for (std::vector<MeasureVertex> *part : ringFirst ? std::vector{&ring, &outer} : std::vector{&outer, &ring}) {
                part->back().gkod = part == (ringFirst ? &outer : &ring) ? gkClosedEnd : gkRingEnd;
                object.insert(object.end(), part->begin(), part->end());
            }
            EXPECT_NEAR(measureObject(object, true).area, c.area, 1e-9);
            EXPECT_NEAR(measureObject(reversedMeasureObject(object), true).area, c.area, 1e-9);
        }
    }
    EXPECT_NEAR(cases[0].area, 6407.953, 5e-4);
}

TEST_F(MeasureGeometry, ASmallArcIsMeasuredAlongItsCircle)
{
    // A 1 cm square whose east side bulges 2 mm out to (0.012, 0.005): the
    // square plus the segment of chord 1 cm and rise 2 mm (1.1375e-4 m²),
    // its perimeter three sides and the arc r·θ.
    const std::vector<MeasureVertex> square = {measureVertexAt(0, 0, 1), measureVertexAt(0.01, 0, 3), measureVertexAt(0.012, 0.005, 3),
                                               measureVertexAt(0.01, 0.01, 1), measureVertexAt(0, 0.01, 8)};
    const double r = (0.01 * 0.01 / 4 + 0.002 * 0.002) / (2 * 0.002);
    const double theta = 2 * std::asin(0.01 / (2 * r));
    const double area = 1e-4 + segmentAreaBySagitta(0.01, 0.002);
    EXPECT_NEAR(area, 1.1375e-4, 1e-8);
    const ObjectMeasure m = measureObject(square, true);
    EXPECT_NEAR(m.area, area, 1e-15);
    EXPECT_TRUE(m.hasArc);
    EXPECT_NEAR(measureObject(reversedMeasureObject(square), true).area, area, 1e-15);
    EXPECT_NEAR(measureObject(square, false).length, 0.03 + r * theta, 1e-15);
    // Far from the origin too.
    std::vector<MeasureVertex> far = square;
    for (MeasureVertex &v : far) {
        v.x += 6123456.0;
        v.y += 712345.0;
    }
    EXPECT_NEAR(measureObject(far, true).area, area, 1e-6 * area);
}

TEST_F(MeasureGeometry, ArcsAreReadAsTheDrawingReadsThem)
{
    // The area 0,10 0,0 10,0 closed by "3,3,8" through (15, 5) to (10, 10):
    // a half circle of r = 5 on the east side, not the circle through the
    // last three vertices.
    const std::vector<MeasureVertex> closing = {measureVertexAt(0, 10, 1), measureVertexAt(0, 0, 1), measureVertexAt(10, 0, 3),
                                                measureVertexAt(15, 5, 3), measureVertexAt(10, 10, 8)};
    const ObjectMeasure m = measureObject(closing, true);
    ASSERT_EQ(m.refusal, MeasureRefusal::None);
    EXPECT_NEAR(m.area, 100 + measurePi * 25 / 2, 1e-9);
    EXPECT_NEAR(measureObject(closing, false).length, 30 + 5 * measurePi, 1e-9);

    // Two arcs in a row: half circles of r = 5 above (0..10) and below
    // (10..20) the axis, closed straight back: the two halves cancel.
    const std::vector<MeasureVertex> twoArcs = {measureVertexAt(0, 0, 3), measureVertexAt(5, 5, 3), measureVertexAt(10, 0, 3),
                                                measureVertexAt(15, -5, 3), measureVertexAt(20, 0, 9)};
    const ObjectMeasure s = measureObject(twoArcs, false);
    ASSERT_EQ(s.refusal, MeasureRefusal::None);
    EXPECT_NEAR(s.length, 2 * 5 * measurePi, 1e-9);
    // The same S closed by a line 10 below: the upper half circle and the
    // 20 x 10 rectangle below the axis minus the lower half circle.
    std::vector<MeasureVertex> sArea = {measureVertexAt(0, -10, 1)};
    sArea.insert(sArea.end(), twoArcs.begin(), twoArcs.end());
    sArea.back().gkod = gkVertex;
    sArea.push_back(measureVertexAt(20, -10, 8));
    sArea[0].gkod = gkVertex;
    EXPECT_NEAR(measureObject(sArea, true).area, 200.0, 1e-9);

    // A lone arc vertex is a corner: the triangle 0,0 10,5 20,0 and no arc.
    const ObjectMeasure lone = measureObject({measureVertexAt(0, 0, 1), measureVertexAt(10, 5, 3), measureVertexAt(20, 0, 8)}, true);
    EXPECT_NEAR(lone.area, 50.0, 1e-12);
    EXPECT_FALSE(lone.hasArc);
}

TEST_F(MeasureGeometry, ObjectsThatCannotBeMeasuredAreRefused)
{
    struct Case {
        const char *what;
        std::vector<MeasureVertex> object;
        bool asArea;
        MeasureRefusal refusal;
    };
    const std::vector<Case> cases = {
        {"an open line as area", {measureVertexAt(0, 0, 1), measureVertexAt(1, 0, 1), measureVertexAt(1, 1, 9)}, true, MeasureRefusal::NotAnArea},
        {"two vertices as area", {measureVertexAt(0, 0, 1), measureVertexAt(1, 0, 8)}, true, MeasureRefusal::TooFewPoints},
        {"a spline as area", {measureVertexAt(0, 0, 1), measureVertexAt(1, 0, 2), measureVertexAt(1, 1, 2), measureVertexAt(0, 1, 8)}, true, MeasureRefusal::Spline},
        {"a spline as length", {measureVertexAt(0, 0, 2), measureVertexAt(1, 0, 2), measureVertexAt(1, 1, 9)}, false, MeasureRefusal::Spline},
    };
    for (const Case &c : cases)
        EXPECT_EQ(measureObject(c.object, c.asArea).refusal, c.refusal) << c.what;
    EXPECT_EQ(measureRefusalText(MeasureRefusal::NotAnArea), "Areal skal være en flade !");
}

TEST_F(MeasureGeometry, DistanceLegsAddUpAndSkipMissingHeightsIn3D)
{
    zupoPar[2].value = QStringLiteral("LOKAL");  // no projection: the ground is the plane
    paramsToGlobals();
    const MeasuredPosition a{0, 0, 10}, b{3, 4, 10}, c{3, 10, undefReal}, d{9, 18, 5};
    DistanceSums sums;
    const DistanceLeg ab = measureLeg(a, b, false), bc = measureLeg(b, c, false), cd = measureLeg(c, d, false);
    for (const DistanceLeg &leg : {ab, bc, cd})
        sums.add(leg);
    EXPECT_NEAR(ab.plane, 5, 1e-12);
    EXPECT_NEAR(*ab.space, 5, 1e-12);
    EXPECT_FALSE(bc.space);
    EXPECT_FALSE(cd.space);
    EXPECT_NEAR(sums.plane, 5 + 6 + 10, 1e-12);
    EXPECT_NEAR(sums.ground, 5 + 6 + 10, 1e-12);
    EXPECT_NEAR(sums.space, 5, 1e-12);
    // North along the second axis: 0 from the first axis, a quarter less
    // with the axis order "NE", brought into [0, 2π).
    EXPECT_NEAR(measureLeg({0, 0, 0}, {0, 5, 0}, false).bearing, measurePi / 2, 1e-12);
    EXPECT_NEAR(measureLeg({0, 0, 0}, {0, 5, 0}, true).bearing, 0, 1e-12);
    EXPECT_NEAR(measureLeg({0, 0, 0}, {5, 0, 0}, true).bearing, 1.5 * measurePi, 1e-12);
}

TEST_F(MeasureGeometry, DimensionLinesAndTheirTexts)
{
    const DimensionLine plain = dimensionLine({0, 0}, {10, 0}, false, 2);
    EXPECT_EQ(plain.from, QPointF(0, 0));
    EXPECT_EQ(plain.to, QPointF(10, 0));
    const DimensionLine left = dimensionLine({0, 0}, {10, 0}, true, 2);
    EXPECT_NEAR(left.from.y(), 2, 1e-12);
    EXPECT_NEAR(left.to.x(), 10, 1e-12);
    EXPECT_NEAR(dimensionLine({0, 0}, {10, 0}, true, -2).to.y(), -2, 1e-12);
    // Texts read from left to right whichever way the line runs.
    EXPECT_NEAR(dimensionTextRotation({0, 0}, {10, 0}), 180, 1e-9);
    EXPECT_NEAR(dimensionTextRotation({10, 0}, {0, 0}), 180, 1e-9);
    EXPECT_NEAR(dimensionTextRotation({0, 0}, {0, 10}), 90, 1e-9);
    EXPECT_EQ(typedNumber(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_FALSE(typedNumber(QStringLiteral("2,5")));
    EXPECT_FALSE(typedNumber(QStringLiteral("Edit1")));
}

}  // namespace
}  // namespace qeltest

namespace qeltest {
namespace {

// The squares (0,0)-(10,10) and (10,0)-(20,10) sharing the edge x = 10, as
// segments of lines drawn either way.
std::vector<NetworkSegment> twoSquareNetwork()
{
    return {{{0, 0}, {10, 0}},   {{10, 0}, {20, 0}}, {{20, 0}, {20, 10}}, {{20, 10}, {10, 10}},
            {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}},  {{10, 0}, {10, 10}}};
}

TEST_F(MeasureGeometry, TheLinesAroundASeedCloseItsPolygon)
{
    struct Case {
        const char *what;
        std::vector<NetworkSegment> segments;
        QPointF seed;
        TraceFailure failure;
        double area;
    };
    std::vector<NetworkSegment> dangling = twoSquareNetwork();
    dangling.pop_back();
    dangling.push_back({{10, 0}, {10, 6}});  // the middle line stops short
    std::vector<NetworkSegment> doubled = twoSquareNetwork();
    doubled.push_back({{10, 10}, {10, 0}});
    const std::vector<Case> cases = {
        {"left square", twoSquareNetwork(), {5, 5}, TraceFailure::None, 100},
        {"right square", twoSquareNetwork(), {15, 3}, TraceFailure::None, 100},
        {"seed level with a corner", twoSquareNetwork(), {15, 10 - 1e-9}, TraceFailure::None, 100},
        {"seed outside", twoSquareNetwork(), {25, 5}, TraceFailure::SeedOutside, 0},
        {"seed above everything", twoSquareNetwork(), {5, 50}, TraceFailure::SeedOutside, 0},
        {"a line that ends in the open", dangling, {12, 8}, TraceFailure::DanglingLine, 0},
        {"a line registered twice", doubled, {3, 5}, TraceFailure::DoubleLine, 0},
    };
    for (const Case &c : cases) {
        const TracedPolygon polygon = tracePolygonAround(c.segments, c.seed);
        EXPECT_EQ(polygon.failure, c.failure) << c.what;
        EXPECT_NEAR(polygon.area, c.area, 1e-9) << c.what;
        if (c.failure == TraceFailure::None) {
            EXPECT_EQ(polygon.corners.size(), 4u) << c.what;
        }
    }
    EXPECT_EQ(traceFailureText(TraceFailure::SeedOutside, "7a"), " Idnr. ligger ikke i polygon: 7a");
}

}  // namespace
}  // namespace qeltest
