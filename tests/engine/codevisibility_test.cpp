/*
 * Checks how the rows of the code table decide the visibility and the drawing attributes of points
 * and texts. setKodeVis and setAllKodeVis switch rows and objects together and deselect what they
 * switch, while updateSymbology brings the objects into line after the table itself was edited.
 * Deleted objects stay in the document during all this and must not be changed.
 */
#include "engine/codevisibility.h"

#include "engine/symbology.h"

#include "support/documentfixture.h"

namespace {

using qeltest::DocumentTest;

class CodeVisibility : public DocumentTest {
protected:
    void SetUp() override
    {
        // Rows sorted by code: K1 red, K2 blue.
        numKode = 2;
        // Rows count from 1. Index 0 in an object means that its code has no row, as for the ZZ
        // point further down.
        kodeTab[1].kode = "K1";
        kodeTab[1].vis = true;
        kodeTab[1].color = 4;
        kodeTab[1].lineWidth = 3;
        kodeTab[1].lineStyle = 2;
        kodeTab[2].kode = "K2";
        kodeTab[2].vis = true;
        kodeTab[2].color = 5;
        kodeTab[2].textboks = 1;
    }
};

TEST_F(CodeVisibility, SwitchingOneCodeTouchesOnlyItsLiveObjects)
{
    for (bool vis : {false, true}) {
        SCOPED_TRACE(vis);
        // SetUp runs by itself only once for a test, so the second pass has to reset the document
        // and fill the table again.
        qeltest::resetBaseLayer();
        SetUp();
        // The digit after the dot is not part of the row's code: K1.1 and K1.9 both follow row K1,
        // and the digit ends up in gkod.
        punkttype *k1 = addPoint("1", "K1.1");
        punkttype *k1end = addPoint("2", "K1.9");
        punkttype *k2 = addPoint("3", "K2.0");
        punkttype *gone = addPoint("4", "K1.0");
        txt_type *t1 = addText("K1", "a");
        deletePkt(gone, true);
        k1->selected = k2->selected = t1->selected = true;
        // The flags are set by hand here, so the count has to be set to match them; switching K1
        // then takes two off and leaves 1.
        numSel = 3;

        setKodeVis("K1", vis);
        EXPECT_EQ(kodeTab[1].vis, vis);
        EXPECT_TRUE(kodeTab[2].vis);
        EXPECT_EQ(k1->vis, vis);
        EXPECT_EQ(k1end->vis, vis);
        EXPECT_EQ(t1->vis, vis);
        EXPECT_FALSE(k1->selected) << "switched objects are deselected either way";
        EXPECT_FALSE(t1->selected);
        EXPECT_TRUE(k2->selected);
        EXPECT_EQ(numSel, 1);
        EXPECT_FALSE(gone->vis) << "a deleted point stays hidden";
    }
}

TEST_F(CodeVisibility, SwitchingEveryCode)
{
    punkttype *p = addPoint("1", "K1.0");
    punkttype *gone = addPoint("2", "K2.0");
    // X9 has no row in the table, yet switching every code has to reach it too.
    txt_type *t = addText("X9", "a");
    deletePkt(gone, true);
    // The table has no row 77, so finding the number again afterwards shows that the deleted point
    // was passed over and not given a row.
    gone->codeTableIdx = 77;
    p->selected = t->selected = true;
    numSel = 2;

    setAllKodeVis(false);
    EXPECT_FALSE(kodeTab[1].vis || kodeTab[2].vis);
    EXPECT_FALSE(p->vis || t->vis);
    EXPECT_FALSE(p->selected || t->selected);
    EXPECT_EQ(numSel, 0);
    EXPECT_EQ(gone->codeTableIdx, 77);

    setAllKodeVis(true);
    EXPECT_TRUE(kodeTab[1].vis && kodeTab[2].vis);
    EXPECT_TRUE(p->vis && t->vis);
    EXPECT_FALSE(gone->vis);
}

TEST_F(CodeVisibility, UpdateSymbologyRefreshesLiveObjects)
{
    punkttype *a = addPoint("1", "K1.1");
    punkttype *b = addPoint("2", "K1.1");
    punkttype *gone = addPoint("3", "K2.0");
    punkttype *c = addPoint("4", "K1.9");
    punkttype *unknown = addPoint("5", "ZZ.0");
    txt_type *t = addText("K2", "a");
    txt_type *u = addText("K2", "b");
    deletePkt(gone, true);
    gone->codeTableIdx = 77;
    kodeTab[1].color = 6;  // the table changed after the objects were made
    kodeTab[1].vis = false;
    kodeTab[2].color = 8;

    updateSymbology();
    for (const punkttype *p : {a, b, c}) {
        EXPECT_EQ(pointStyle(*p).color, 6);
        EXPECT_EQ(pointStyle(*p).lineWidth, 3);
        EXPECT_EQ(pointStyle(*p).lineStyle, 2);
        EXPECT_FALSE(p->vis);
        EXPECT_EQ(p->codeTableIdx, 1);
    }
    EXPECT_EQ(a->gkod, 1);
    EXPECT_EQ(c->gkod, 9);
    EXPECT_EQ(gone->codeTableIdx, 77) << "deleted objects are not touched";
    // A code without a row gets fixed attributes, colour 1, width 1 and style 0, and stays visible
    // although K1 is hidden.
    EXPECT_EQ(pointStyle(*unknown).color, 1);
    EXPECT_EQ(pointStyle(*unknown).lineWidth, 1);
    EXPECT_EQ(pointStyle(*unknown).lineStyle, 0);
    EXPECT_TRUE(unknown->vis);
    EXPECT_EQ(unknown->codeTableIdx, 0);
    for (const txt_type *x : {t, u}) {
        EXPECT_EQ(x->pcolor, 8);
        EXPECT_EQ(x->textboks, 1);
        EXPECT_EQ(x->codeTableIdx, 2);
    }
}

TEST_F(CodeVisibility, NeighbourWithTheSameCodeSharesTheFirstOnesAttributes)
{
    // Two points of one code around a deleted point of another: the second
    // takes the first's attributes, not those left in the deleted one.
    punkttype *a = addPoint("1", "K1.0");
    punkttype *gone = addPoint("2", "K2.0");
    punkttype *b = addPoint("3", "K1.0");
    deletePkt(gone, true);
    // Cleared so that the 1 expected below can only come from updateSymbology.
    a->codeTableIdx = b->codeTableIdx = 0;
    gone->codeTableIdx = 77;
    updateSymbology();
    EXPECT_EQ(a->codeTableIdx, 1);
    EXPECT_EQ(b->codeTableIdx, 1);
    EXPECT_EQ(pointStyle(*b).color, 4);
}

}  // namespace
