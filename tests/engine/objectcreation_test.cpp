/*
 * Checks functions that append whole objects to the document's global point list, and functions
 * that answer questions about objects already in it. The creation tests set the active code and
 * oprind, call an appender, then walk the list from pktFirst and compare numbers, codes and
 * positions exactly. Objects are told apart only by the digit after the dot in each point's code,
 * where 8 ends a closed shape and 9 an open one, so most expectations are about that digit. The
 * question tests build objects with fixed codes, then move or hide single vertices to see the
 * answer change.
 */
#include "engine/objectcreation.h"

#include "core/codetable.h"
#include "core/records.h"
#include "support/documentfixture.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "params/tyxpar.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// One vertex as appended: number, code, position.
using Row = std::tuple<QString, QString, double, double, double>;

std::vector<Row> pointRows()
{
    std::vector<Row> rows;
    // An empty list gives an empty vector, so comparing whole vectors also catches missing, extra
    // or misordered points.
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        rows.emplace_back(p->pktnr, p->pkode, p->xp, p->yp, p->zp);
    return rows;
}

class ObjectCreation : public qeltest::DocumentTest {
protected:
    void SetUp() override
    {
        // The active code has no digit of its own: each appender adds one, so K4 shows up as K4.1,
        // K4.8 and so on. The oprind expected on the new points is the GPS text set here.
        aktKode = QStringLiteral("K4");
        oprindMode = 3;
        specialOprind = QStringLiteral("GPS");
    }
};

TEST_F(ObjectCreation, WholeObjectsGetTheirDigitsAndFollowingNumbers)
{
    struct Case {
        const char *what;
        std::function<void()> append;
        std::vector<Row> rows;
    };
    // A triangle makes four points and a quadrilateral five, because the first corner is appended
    // again at the end. Open and closed quadrilaterals share all positions and differ only in the
    // last digit, 9 or 8. For addPkt the code "-" stands for the active one, so digit 0 gives
    // K4.0, while a named code such as K9 is used instead of it.
    const Case cases[] = {
        {"line of two", [] { addLine2(1, 2, 3, 4, 5, 6); },
         {{"1", "K4.1", 1, 2, 3}, {"2", "K4.9", 4, 5, 6}}},
        {"line of four", [] { addLine4(1, 1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0); },
         {{"1", "K4.1", 1, 1, 0}, {"2", "K4.1", 2, 2, 0}, {"3", "K4.1", 3, 3, 0}, {"4", "K4.9", 4, 4, 0}}},
        {"triangle", [] { addTriangle(0, 0, 1, 10, 0, 2, 0, 10, 3); },
         {{"1", "K4.1", 0, 0, 1}, {"2", "K4.1", 10, 0, 2}, {"3", "K4.1", 0, 10, 3}, {"4", "K4.8", 0, 0, 1}}},
        {"closed quadrilateral", [] { addQuad(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, true); },
         {{"1", "K4.1", 0, 0, 0}, {"2", "K4.1", 1, 0, 0}, {"3", "K4.1", 1, 1, 0}, {"4", "K4.1", 0, 1, 0},
          {"5", "K4.8", 0, 0, 0}}},
        {"open quadrilateral", [] { addQuad(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, false); },
         {{"1", "K4.1", 0, 0, 0}, {"2", "K4.1", 1, 0, 0}, {"3", "K4.1", 1, 1, 0}, {"4", "K4.1", 0, 1, 0},
          {"5", "K4.9", 0, 0, 0}}},
        {"lone point of the active code", [] { addPkt(7, 8, 9, QStringLiteral("0"), QStringLiteral("-")); },
         {{"1", "K4.0", 7, 8, 9}}},
        {"point of another code", [] { addPkt(7, 8, 9, QStringLiteral("1"), QStringLiteral("K9")); },
         {{"1", "K9.1", 7, 8, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers go on from the last point, so without this each case would start after the
        // points of the case before and not at 1.
        clearDocumentLists();
        c.append();
        EXPECT_EQ(pointRows(), c.rows);
        EXPECT_EQ(pktLast->oprind, QStringLiteral("GPS"));
        EXPECT_TRUE(dataChanged);
        expectLinked();
    }
}

TEST_F(ObjectCreation, NumbersGoOnFromTheLastPoint)
{
    addPoint("12", "K1", 0, 0);
    // Set away from the end of the list, so that a change by an appender would show.
    insAfter = pktFirst;
    addLine2(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(insAfter, pktFirst);  // a line of two leaves it
    EXPECT_EQ(newKode, QStringLiteral("K4.9"));
    addTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    // The triangle moved insAfter to the point that was last before it: 12 was there, the line
    // took 13 and 14, and the triangle took 15 to 18.
    EXPECT_EQ(insAfter->pktnr, QStringLiteral("14"));
    EXPECT_EQ(numbersForward(), (QStringList{"12", "13", "14", "15", "16", "17", "18"}));
    addPkt(5, 5, 5, QStringLiteral("0"), QStringLiteral("-"));
    EXPECT_EQ(newKode, QStringLiteral("K4.8"));  // a point leaves it
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("19"));
}

// Everything a point gets from its making, for comparing two ways of
// making the same points.
struct MadePoint {
    QString pktnr, pkode, oprind;
    double x, y, z;
    int gkod, codeTableIdx, photoIdx, grp;
    bool vis, scaleOK;
    // Held as a flag and not as a pointer, since each run makes its own info record and the
    // addresses could not be compared.
    bool inInfoBlock;  // carries the current info block
    // Compares every member, doubles exactly. A member added to the struct is compared too, but
    // madePoints() must also fill it.
    bool operator==(const MadePoint &) const = default;
};

// The points after the first.
std::vector<MadePoint> madePoints()
{
    std::vector<MadePoint> made;
    // Needs at least one point in the list, the seed that the test adds before the new ones.
    for (const punkttype *p = pktFirst->next; p != nullptr; p = p->next)
        made.push_back({p->pktnr, p->pkode, p->oprind, p->xp, p->yp, p->zp, p->gkod, p->codeTableIdx,
                        p->photoIdx, p->grp, p->vis, p->scaleOK, p->info != nullptr && p->info == infoBlock});
    return made;
}

TEST_F(ObjectCreation, AnAppenderMakesThePointsThatOneAtATimeMakes)
{
    // K2 is in the table and switched off, K7 is not in it; the photo goes
    // to the first new point only, the info block to all of them.
    ++numKode;
    // Entry 1 starts as a copy of entry 0, so only the code and visibility differ.
    kodeTab[1] = kodeTab[0];
    kodeTab[1].kode = QStringLiteral("K2");
    kodeTab[1].vis = false;
    const QString codes[] = {QStringLiteral("K2.2"), QStringLiteral("K2.9"), QStringLiteral("K7.1")};
    // Both runs start from the same cleared lists, seed point, info line and group, so a
    // difference can only come from the way of appending.
    auto make = [&codes](bool appender) {
        clearDocumentLists();
        addPoint("A.9", "K1", 0, 0);
        appendInfo(80, QStringLiteral("80 info"));
        aktGrp = 3;
        PktAppender bulk(2);  // fewer than come
        for (int i = 0; i < 7; ++i) {
            NewPoint point = activeNewPoint();
            point.kode = codes[i % 3];
            point.oprind = QStringLiteral("GPS");
            point.x = i;
            point.y = 2.0 * i;
            point.z = 10.0 + i;
            if (i == 0)
                point.photoIdx = 5;
            if (appender)
                appendNumberedPoint(bulk, point);
            else
                appendNumberedPoint(point);
        }
        // The result is built before bulk is destroyed, so the appender must have its points
        // linked in the list while it still exists.
        return madePoints();
    };
    const std::vector<MadePoint> oneAtATime = make(false);
    double xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
    // Read before the second run clears the lists, so that the extents of both ways can be
    // compared.
    getExtents(xmin, ymin, zmin, xmax, ymax, zmax);
    const std::vector<MadePoint> appended = make(true);
    EXPECT_EQ(appended, oneAtATime);
    ASSERT_EQ(appended.size(), 7u);
    // The number counts on from the seed's A.9: the prefix stays and 9 becomes 10.
    EXPECT_EQ(appended[0].pktnr, QStringLiteral("A.10"));
    EXPECT_EQ(appended[0].codeTableIdx, 1);
    EXPECT_EQ(appended[0].gkod, 2);
    EXPECT_EQ(appended[1].gkod, 9);
    EXPECT_EQ(appended[0].photoIdx, 5);
    EXPECT_EQ(appended[1].photoIdx, undefInt);
    EXPECT_TRUE(appended[6].inInfoBlock);
    EXPECT_EQ(numPkt, 8);
    double bxmin = 0, bymin = 0, bzmin = 0, bxmax = 0, bymax = 0, bzmax = 0;
    getExtents(bxmin, bymin, bzmin, bxmax, bymax, bzmax);
    EXPECT_EQ(std::tie(bxmin, bymin, bzmin, bxmax, bymax, bzmax), std::tie(xmin, ymin, zmin, xmax, ymax, zmax));
    EXPECT_TRUE(dataChanged);
    expectLinked();
}

TEST_F(ObjectCreation, ArrowHeadsAreOrtoPointsOnTheirBaseLine)
{
    punkttype *base1 = addPoint("1", "K1", 0, 0);
    punkttype *base2 = addPoint("2", "K1", 10, 0);
    arrowLength = 2.0;
    arrowWidth = 0.5;
    for (const auto &[filled, twice, ends] :
         {std::tuple{true, false, QStringList{"K4.1", "K4.1", "K4.8"}},
          std::tuple{false, true, QStringList{"K4.1", "K4.1", "K4.9", "K4.1", "K4.1", "K4.9"}}}) {
        SCOPED_TRACE(twice);
        // The base points go with the lists, so both pointers have to be taken anew before the
        // arrow is added.
        clearDocumentLists();
        base1 = addPoint("1", "K1", 100, 100);
        base2 = addPoint("2", "K1", 110, 100);
        arrowFilled = filled;
        arrowDouble = twice;
        // Taken after the base points are in, so that only the arrow head could change them. An
        // offset of -0.5 read as a position would pull extXMin down from 100.
        const double extents[4] = {extXMin, extXMax, extYMin, extYMax};
        addArrowHead(base1, base2, QStringLiteral("GPS"), 4.0);
        EXPECT_EQ(extXMin, extents[0]);  // offsets and stations are no positions
        EXPECT_EQ(extXMax, extents[1]);
        EXPECT_EQ(extYMin, extents[2]);
        EXPECT_EQ(extYMax, extents[3]);
        QStringList codes;
        std::vector<std::pair<double, double>> offsetStation;
        for (const punkttype *p = base2->next; p != nullptr; p = p->next) {
            EXPECT_TRUE(p->orto);
            EXPECT_EQ(p->zp, 4.0);
            codes << p->pkode;
            offsetStation.emplace_back(p->xp, p->yp);
        }
        EXPECT_EQ(codes, ends);
        // The x value is the offset and y the station. The head runs from one side through the tip
        // at (0, 0) to the other; arrowWidth counts on each side, so 0.5 gives offsets of 0.5 and
        // -0.5.
        EXPECT_EQ(offsetStation[0], std::make_pair(0.5, 2.0));
        EXPECT_EQ(offsetStation[1], std::make_pair(0.0, 0.0));
        EXPECT_EQ(offsetStation[2], std::make_pair(-0.5, 2.0));
        // One orto record goes with each arrow point, three for a single head and six for a double
        // one.
        ASSERT_EQ(numOrto, int(codes.size()));
        EXPECT_EQ(ortoFirst->pnr1, QStringLiteral("1"));
        EXPECT_EQ(ortoFirst->pnr2, QStringLiteral("2"));
        EXPECT_EQ(ortoFirst->pnr, QStringLiteral("3"));
        if (twice) {
            EXPECT_EQ(ortoLast->pnr1, QStringLiteral("2"));  // the second head's tip is base2
            EXPECT_EQ(ortoLast->pnr, QStringLiteral("8"));
        }
    }
}

class ObjectQuestions : public qeltest::DocumentTest {};

TEST_F(ObjectQuestions, PolygonVertexCount)
{
    const auto square = addObject("K1", {"1", "2", "3", "4", "5"}, "8");
    const double corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        square[std::size_t(i)]->xp = corners[i][0];
        square[std::size_t(i)]->yp = corners[i][1];
    }
    EXPECT_EQ(polygonVertexCount(square[0]), 4);  // the last vertex repeats the first
    // Moved off the first corner, the fifth vertex now counts as one of its own.
    square[4]->xp = 5.0;
    EXPECT_EQ(polygonVertexCount(square[0]), 5);
    const auto line = addObject("K2", {"6", "7"}, "9");
    EXPECT_EQ(polygonVertexCount(line[0]), 0);
    // Has to stay the last object, since the count walks on through the list until it meets an
    // ending code.
    const auto open = addObject("K2", {"8", "9"}, "1");
    EXPECT_EQ(polygonVertexCount(open[0]), 2);  // the list ends before an 8
}

TEST_F(ObjectQuestions, ObjectNumbersCountOverShownVertices)
{
    punkttype *lone = addPoint("1", "K1", 0, 0);
    const auto line = addObject("K2", {"2", "3", "4"}, "9");
    const auto area = addObject("K3", {"5", "6", "7"}, "8");
    EXPECT_EQ(objectNr(lone), 1);
    EXPECT_EQ(objectNr(line[1]), 2);
    EXPECT_EQ(objectNr(area[2]), 3);
    // Without its 9 the line runs on into the next visible points, so 2, 3, 5, 6 and 7 read as one
    // object ending in 8.
    line[2]->vis = false;  // the line's end hidden: the area joins it
    EXPECT_EQ(objectNr(area[0]), 2);
    EXPECT_EQ(objectNr(line[2]), 0);
    // Unlike objectNr, sameObject still places the hidden vertex in its line and keeps the area
    // apart.
    EXPECT_TRUE(sameObject(line[2], line[0]));
    EXPECT_FALSE(sameObject(area[0], line[0]));
    EXPECT_FALSE(sameObject(lone, line[0]));
}

TEST_F(ObjectQuestions, AnObjectPassesAPointWithinTheCoincidenceTolerance)
{
    const auto line = addObject("K2", {"2", "3", "4"}, "9");  // (1, 2), (2, 4), (3, 6)
    // Both points are level with the vertex (2, 4), at distances 0.009 and 0.011, so the tolerance
    // must lie between the two.
    punkttype *near = addPoint("9", "K1", 2.009, 4.0);
    punkttype *far = addPoint("10", "K1", 2.011, 4.0);
    EXPECT_TRUE(objectNearPkt(near, line[0]));
    EXPECT_FALSE(objectNearPkt(far, line[0]));
    EXPECT_FALSE(objectNearPkt(near, line[2]));  // from the end vertex on
}

}  // namespace
