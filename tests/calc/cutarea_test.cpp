// Cutting an area or a line by a straight cut line: the new vertices where
// it crosses the edges, and the new lines inside the area.

#include "calc/cutarea.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QStringList>

namespace qeltest {
namespace {

class CutArea : public GuiLayerTest {
protected:
    CutArea() { aktKode = QStringLiteral("S"); }

    static punkttype *add(const char *nr, const char *kode, double x, double y, double z = 10.0)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y, z);
    }

    // The square (0,0) (10,0) (10,10) (0,10), closed by its first corner
    // again, heights 10, 20, 30, 40, 10.
    static punkttype *square()
    {
        punkttype *first = add("1", "A.1", 0, 0, 10);
        add("2", "A.1", 10, 0, 20);
        add("3", "A.1", 10, 10, 30);
        add("4", "A.1", 0, 10, 40);
        add("5", "A.8", 0, 0, 10);
        return first;
    }

    // Number, code and position of every point, in list order.
    static QStringList listing()
    {
        QStringList items;
        for (const punkttype *p = pktFirst; p; p = p->next)
            items << QStringLiteral("%1 %2 %3,%4").arg(p->pktnr, p->pkode).arg(p->xp).arg(p->yp);
        return items;
    }
};

TEST_F(CutArea, ALineAcrossTheAreaAddsTwoVerticesAndOneLineInside)
{
    punkttype *start = square();
    const CutResult cut = cut_area_by_line(start, 5, -5, 5, 15);
    EXPECT_EQ(cut.newVertices, 2);
    EXPECT_EQ(cut.newLines, 1);
    EXPECT_EQ(listing(), (QStringList{"1 A.1 0,0", "2.1 A.1 5,0", "2 A.1 10,0", "3 A.1 10,10", "4.1 A.1 5,10",
                                      "4 A.1 0,10", "5 A.8 0,0", "6 S.1 5,0", "7 S.9 5,10"}));
    // The heights of the new vertices lie between those of their edge.
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->pktnr == QLatin1String("2.1")) {
            EXPECT_DOUBLE_EQ(p->zp, 15.0);
        }
        if (p->pktnr == QLatin1String("4.1")) {
            EXPECT_DOUBLE_EQ(p->zp, 35.0);
        }
    }
    EXPECT_EQ(numPkt, 9);
}

TEST_F(CutArea, WhereTheCutLineBeginsAndEndsDecidesThePiecesInside)
{
    struct Case {
        const char *what;
        double x1, y1, x2, y2;
        int vertices, lines;
        QString lastLine;  // the last point of the last new line
    };
    const Case cases[] = {
        {"from inside across one edge", 5, 5, 5, 15, 1, 1, "7 S.9 5,10"},
        {"from outside to inside", 5, 15, 5, 5, 1, 1, "7 S.9 5,5"},
        {"wholly inside", 2, 2, 8, 8, 0, 0, ""},
        {"wholly outside", 20, 0, 20, 10, 0, 0, ""},
        {"through a corner and across", -5, -5, 15, 15, 0, 1, "7 S.9 10,10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetGuiLayer();
        aktKode = QStringLiteral("S");
        punkttype *start = square();
        const CutResult cut = cut_area_by_line(start, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(cut.newVertices, c.vertices);
        EXPECT_EQ(cut.newLines, c.lines);
        if (c.lines > 0)
            EXPECT_EQ(listing().constLast(), c.lastLine);
        else
            EXPECT_EQ(numPkt, 5 + c.vertices);
    }
}

TEST_F(CutArea, ACrossingOnTheClosingEdgeStaysInItsRing)
{
    // A ring closed at its last corner, without the first corner again.
    punkttype *start = add("1", "A.1", 0, 0);
    add("2", "A.1", 10, 0);
    add("3", "A.1", 10, 10);
    add("4", "A.8", 0, 10);
    add("9", "L.0", 50, 50);  // the next object
    const CutResult cut = cut_area_by_line(start, -5, 5, 15, 5);
    EXPECT_EQ(cut.newVertices, 2);
    EXPECT_EQ(cut.newLines, 1);
    EXPECT_EQ(listing().mid(0, 7), (QStringList{"1 A.1 0,0", "2 A.1 10,0", "3.1 A.1 10,5", "3 A.1 10,10",
                                                "4 A.1 0,10", "5 A.8 0,5", "9 L.0 50,50"}));
}

TEST_F(CutArea, ALineGetsItsCrossingsButNoPieces)
{
    punkttype *start = add("1", "V.1", 0, 0, undefReal);
    add("2", "V.1", 10, 0, 5);
    add("3", "V.9", 10, 10, 5);
    const CutResult cut = cut_area_by_line(start, 5, -5, 5, 5);
    EXPECT_EQ(cut.newVertices, 1);
    EXPECT_EQ(cut.newLines, 0);
    EXPECT_EQ(listing(), (QStringList{"1 V.1 0,0", "2.1 V.1 5,0", "2 V.1 10,0", "3 V.9 10,10"}));
    EXPECT_TRUE(isUndef(pktFirst->next->zp));  // one end without a height
}

TEST_F(CutArea, DeletedVerticesAndAnAreaWithAHoleAreWalkedAsTheyAreDrawn)
{
    // An outer square 0..10 and a hole 4..6, then a cut along y = 5.
    punkttype *start = add("1", "A.1", 0, 0);
    add("2", "A.1", 10, 0);
    add("3", "A.1", 10, 10);
    add("4", "A.1", 0, 10);
    add("5", "A.6", 0, 0);
    add("6", "A.1", 4, 4);
    punkttype *gone = add("6x", "A.1", 5, 0);
    add("7", "A.1", 6, 4);
    add("8", "A.1", 6, 6);
    add("9", "A.1", 4, 6);
    add("10", "A.8", 4, 4);
    beginDeleteAction();
    markPktDeleted(gone);
    const CutResult cut = cut_area_by_line(start, -1, 5, 11, 5);
    EXPECT_EQ(cut.newVertices, 4);
    // Two pieces inside: from the outer edge to the hole on either side.
    EXPECT_EQ(cut.newLines, 2);
    EXPECT_EQ(listing().mid(numPkt + 1 - 4),  // the deleted vertex stays listed
              (QStringList{"11 S.1 0,5", "12 S.9 4,5", "13 S.1 6,5", "14 S.9 10,5"}));
}

}  // namespace
}  // namespace qeltest
