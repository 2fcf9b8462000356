/*
 * Checks the routines that recode one object in the point list and that write the selected points
 * as a coordinate list, first as text lines and then as text objects on the map. The tests append
 * records straight to the global list and set the global selection and decimals themselves, so
 * each must prepare that state before its call.
 */
#include "commands/objects/objectlistroutines.h"

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/recordlines.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/guilayer.h"

#include <gtest/gtest.h>

namespace {

class ObjectListRoutines : public qeltest::GuiLayerTest {
protected:
    punkttype *add(const QString &pnr, const QString &code, int gkod, double x, double y, double z = 5.0)
    {
        punkttype *p = newPktRecord();
        p->pktnr = pnr;
        p->pkode = code;
        p->gkod = gkod;
        p->xp = x;
        p->yp = y;
        p->zp = z;
        appendPktRecord(p);
        return p;
    }
};

TEST_F(ObjectListRoutines, RecodesOnlyTheNthObjectAndKeepsGeometryDigits)
{
    punkttype *a1 = add("1", "L1.1", 1, 0, 0);
    punkttype *a2 = add("2", "L1.9", 9, 1, 0);
    punkttype *b1 = add("3", "L1.1", 1, 5, 5);
    punkttype *b2 = add("4", "L1.9", 9, 6, 5);
    // Objects count from 1 and a point with the digit 9 ends one, so object 2 is the points 3 and
    // 4.
    curObjNr = 2;
    setKodeNthObject(QStringLiteral("VEJ"));
    EXPECT_EQ(a1->pkode, "L1.1");
    EXPECT_EQ(a2->pkode, "L1.9");
    EXPECT_EQ(b1->pkode, "VEJ.1");
    EXPECT_EQ(b2->pkode, "VEJ.9");
    EXPECT_EQ(b2->gkod, 9);
}

TEST_F(ObjectListRoutines, CoordinateListLinesAndColumn)
{
    coordDecimals = 2;
    heightDecimals = 2;
    add("7", "K1.0", 0, 12.5, 300.25)->selected = true;
    add("8", "K1.0", 0, 1, 2, undefReal)->selected = true;
    add("9", "K1.0", 0, 1, 2);
    const QStringList lines = coordListLines(CoordListTitles{});
    ASSERT_EQ(lines.size(), 3);
    // The columns are 12 + 11 + 11 + 8 = 42 characters wide, with the second coordinate before the
    // first.
    EXPECT_EQ(lines[0].size(), 42);
    EXPECT_EQ(lines[1], QStringLiteral("7           ") + QStringLiteral("     300.25") +
                            QStringLiteral("      12.50") + QStringLiteral("    5.00"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("       1.00 "))) << "no height: a blank";

    // The points were flagged directly, so the count is set to match.
    numSel = 2;
    double x = 10, y = 100;
    coordListToTexts(x, y, CoordListTitles{}, 200, 50);
    EXPECT_EQ(numTxt, 3);
    EXPECT_DOUBLE_EQ(txtFirst->yp, 100.0);
    // The line step is 200 * 0.0125 + 0.5 = 3, which puts the second line at 97.
    EXPECT_DOUBLE_EQ(txtFirst->next->yp, 100.0 - (200 * 0.0125 + 0.5));
}

TEST_F(ObjectListRoutines, CoordinateListWithoutSelectionWarns)
{
    double x = 0, y = 0;
    coordListToTexts(x, y, CoordListTitles{}, 200, 50);
    EXPECT_EQ(numTxt, 0);
    EXPECT_TRUE(errWinShownMessages().contains(QStringLiteral("Der er ikke valgt punkter !")));
}

}  // namespace
