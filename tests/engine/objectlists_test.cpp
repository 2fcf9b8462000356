/*
 * Checks the linked lists that hold a document's points, texts, info lines, orto records and work
 * line, with their counters and cursors. The tests expect to start from empty lists, change them
 * through the insert, append, delete and clear functions, and then read the global first and last
 * pointers, links and counts. Two rules run through them: a deleted record may stay linked while
 * no longer being counted, and an object carries the info block that was current when it was
 * appended. The last test fills the lists and cursors and expects a single clear to reset them.
 */
#include "engine/objectlists.h"

#include "core/pointvalues.h"

#include "support/documentfixture.h"

#include <QDialog>

namespace {

using qeltest::DocumentTest;

class ObjectLists : public DocumentTest {};

// Sets only number and code; the other fields keep what NewPoint gives them, without the active
// values that activeNewPoint() brings.
NewPoint objectListsPoint(const char *pktnr)
{
    NewPoint point;
    point.pktnr = QString::fromLatin1(pktnr);
    point.kode = QStringLiteral("K1.0");
    return point;
}

TEST_F(ObjectLists, InsertAfterTailAppendsAndInnerInsertKeepsLinks)
{
    addPoint("1", "K1.1");
    punkttype *second = addPoint("2", "K1.1");
    addPoint("3", "K1.9");
    EXPECT_EQ(pktLast->pktnr, "3");

    // insertPkt moves the variable it is given on to the new point, so a copy is passed and second
    // stays where it was.
    punkttype *after = second;
    insertPkt(after, objectListsPoint("2a"));
    EXPECT_EQ(after, pktNew);
    EXPECT_EQ(numbersForward(), QStringList({"1", "2", "2a", "3"}));
    EXPECT_EQ(pktLast->pktnr, "3");
    EXPECT_EQ(numPkt, 4);
    expectLinked();

    // Consecutive inserts through the same variable build a chain in order.
    insertPkt(after, objectListsPoint("2b"));
    // Had the variable stayed on point 2, 2b would have landed before 2a.
    EXPECT_EQ(numbersForward(), QStringList({"1", "2", "2a", "2b", "3"}));
    expectLinked();
}

TEST_F(ObjectLists, NewPointTakesTheActiveRotationAndGroupAndDefaults)
{
    // Set before activeNewPoint() is called, while number, code, position and photo are filled in
    // by hand; the finished point must show both kinds.
    curIRot = 450;
    aktGrp = 7;
    NewPoint made = activeNewPoint();
    made.pktnr = QStringLiteral("10");
    made.kode = QStringLiteral("K1.9");
    made.oprind = QStringLiteral("ABC");
    made.x = 5.0;
    made.y = 6.0;
    made.z = 12.5;
    made.photoIdx = 3;
    punkttype *p = pktLast;
    insertPkt(p, made);
    EXPECT_EQ(p->oprind, "ABC");
    EXPECT_DOUBLE_EQ(p->zp, 12.5);
    EXPECT_EQ(p->iRot, 450);
    EXPECT_EQ(p->grp, 7);
    EXPECT_EQ(p->photoIdx, 3);
    // Taken from the digit after the dot in K1.9.
    EXPECT_EQ(p->gkod, 9);
    EXPECT_TRUE(p->vis);
    EXPECT_TRUE(p->scaleOK);
    EXPECT_EQ(p->valuesIdx, 0);
    EXPECT_EQ(p->info, nullptr);
    EXPECT_TRUE(dataChanged);
    // With a single point in the document its own coordinates are both the lower and the upper
    // extents.
    EXPECT_DOUBLE_EQ(extXMin, 5.0);
    EXPECT_DOUBLE_EQ(extYMax, 6.0);
    EXPECT_DOUBLE_EQ(extZMax, 12.5);
}

TEST_F(ObjectLists, NullInsertionPointAppends)
{
    addPoint("1", "K1.0");
    punkttype *after = nullptr;
    insertPkt(after, objectListsPoint("2"));
    EXPECT_EQ(numbersForward(), QStringList({"1", "2"}));
    expectLinked();
}

TEST_F(ObjectLists, InsertIntoListWithoutLivePointsDropsDeletedOnes)
{
    punkttype *a = addPoint("1", "K1.0");
    punkttype *b = addPoint("2", "K1.0");
    // Deleting takes the points out of the count; their records go only when the next point is
    // added.
    deletePkt(a, true);
    deletePkt(b, true);
    ASSERT_EQ(numPkt, 0);

    addPoint("3", "K1.0");
    EXPECT_EQ(numbersForward(), QStringList({"3"}));
    expectLinked();
    EXPECT_FALSE(pktnrExists("1")) << "dropped points no longer hold their numbers";
    // One call for each deletion above. The records are gone by now, so neither call may bring a
    // point back or change the count.
    undoDelete();
    undoDelete();
    EXPECT_EQ(numbersForward(), QStringList({"3"}));
    EXPECT_EQ(numPkt, 1);
}

TEST_F(ObjectLists, InfoLinesFormBlocksThatObjectsCarry)
{
    addInfoLine(2, "first");
    addInfoLine(2, "second");
    punkttype *p1 = addPoint("1", "K1.0");
    punkttype *p2 = addPoint("2", "K1.0");
    addInfoLine(4, "third");
    txt_type *t = addText("T1", "hello");
    punkttype *p3 = addPoint("3", "K1.0");

    ASSERT_EQ(numInfo, 3);
    infotype *first = infoFirst;
    infotype *third = infoLast;
    // Lines added in a row share a block and only its first line has seqStart. The third line
    // comes after points, so it opens a new block, and objects point at the first line of their
    // block, never at the second.
    EXPECT_TRUE(first->seqStart);
    EXPECT_FALSE(first->next->seqStart);
    EXPECT_TRUE(third->seqStart);
    EXPECT_EQ(p1->info, first);
    EXPECT_EQ(p2->info, first);
    EXPECT_EQ(t->info, third);
    EXPECT_EQ(p3->info, third);

    // A point inserted inside the list joins the block of the point before it.
    punkttype *after = p1;
    insertPkt(after, objectListsPoint("1a"));
    // The current block is the third line's by now, so the new point must take its block from its
    // neighbour and not from infoBlock.
    EXPECT_EQ(after->info, first);
}

TEST_F(ObjectLists, InfoLineKeepsOrPrefixesItsRecordType)
{
    struct Case {
        int recType;
        const char *line;
        const char *stored;
        int infoType;
    };
    // A line that already begins with a type such as 8, 85 or 90 is stored unchanged and its own
    // number wins over recType. Otherwise recType and a space go in front: 79 and 91 fall outside
    // the accepted numbers, so "79 x" with type 3 becomes "3 79 x". An empty line still gets its
    // prefix.
    const Case cases[] = {
        {9, "8 comment", "8 comment", 8},
        {9, "HELLO world", "9 HELLO world", 9},
        {3, "85 attribute", "85 attribute", 85},
        {3, "90 x", "90 x", 90},
        {3, "79 x", "3 79 x", 3},
        {3, "91 x", "3 91 x", 3},
        {2, "", "2 ", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        clearInfoLines();
        addInfoLine(c.recType, c.line);
        ASSERT_NE(infoNew, nullptr);
        EXPECT_EQ(infoNew->info, c.stored);
        EXPECT_EQ(infoNew->infoType, c.infoType);
        EXPECT_EQ(infoNew->undoP, nullptr);
    }
}

TEST_F(ObjectLists, ClearingInfoLinesLeavesNoObjectPointingAtThem)
{
    addInfoLine(2, "a");
    punkttype *p = addPoint("1", "K1.0");
    txt_type *t = addText("T1", "x");
    // Points and texts outlive the info lines, so their info pointers must be cleared too or they
    // would point at records that are gone.
    clearInfoLines();
    EXPECT_EQ(numInfo, 0);
    EXPECT_EQ(infoBlock, nullptr);
    EXPECT_EQ(p->info, nullptr);
    EXPECT_EQ(t->info, nullptr);
    EXPECT_EQ(addPoint("2", "K1.0")->info, nullptr);
}

TEST_F(ObjectLists, TextsAppendAndRestartWithoutLiveTexts)
{
    txt_type *a = addText("T1", "a");
    addText("T1", "b");
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(txtFirst, a);
    EXPECT_EQ(a->vis, true);
    EXPECT_EQ(a->codeTableIdx, 0) << "a code outside the table gets the defaults";
    EXPECT_FALSE(dataChanged) << "addTxt leaves the change flag to its callers";

    deleteTxt(txtFirst);
    deleteTxt(txtLast);
    ASSERT_EQ(numTxt, 0);
    txt_type *c = addText("T1", "c");
    // With no live text left the list starts over, so c is both first and last and neither deleted
    // text is chained to it.
    EXPECT_EQ(txtFirst, c);
    EXPECT_EQ(txtLast, c);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(numTxt, 1);
}

TEST_F(ObjectLists, WorkLineReadsOneOneNine)
{
    addWorkPkt("a", 0, 0, 0);
    ASSERT_EQ(numWork, 1);
    EXPECT_EQ(workFirst->gkod, 1);
    addWorkPkt("b", 1, 0, 0);
    addWorkPkt("c", 2, 0, 0);
    std::vector<int> codes;
    for (const punkttype *w = workFirst; w != nullptr; w = w->next)
        codes.push_back(w->gkod);
    // A lone point reads 1, and of several only the last reads 9, so b has to read 1 once c
    // follows it.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 9}));
    // Follows the back links from c over b to a, which the walk along next does not touch.
    EXPECT_EQ(workLast->prev->prev, workFirst);
    EXPECT_EQ(workFirst->pkode, "0");
    clearWorkLine();
    EXPECT_EQ(workFirst, nullptr);
    EXPECT_EQ(workLast, nullptr);
    EXPECT_EQ(numWork, 0);
}

TEST_F(ObjectLists, CustomAppendsForReaders)
{
    punkttype *live = newPktRecord();
    live->pktnr = "1";
    appendPktRecord(live);
    punkttype *gone = newPktRecord();
    gone->pktnr = "2";
    // Must be set before the record is appended, because that is when it is counted or left out.
    gone->slettet = 1;
    appendPktRecord(gone);
    EXPECT_EQ(numPkt, 1) << "a deleted record is linked but not counted";
    expectLinked();
    // A deleted record holds its number for as long as it is linked, unlike the dropped points in
    // the test above.
    EXPECT_TRUE(pktnrExists("2"));

    appendOrto("A", "B", "1");
    appendOrto("A", "B", "2");
    EXPECT_EQ(numOrto, 2);
    EXPECT_EQ(ortoLast->pnr, "2");

    // With no block open, the next info line has to start one.
    infoOpen = false;
    appendInfo(2, "2 raw line");
    EXPECT_EQ(infoLast->info, "2 raw line");
    EXPECT_TRUE(infoLast->seqStart);
}

TEST_F(ObjectLists, ClearingTheDocumentResetsEveryCursor)
{
    int resets = 0;
    // The callback writes to a local variable by reference, so it must be removed before the test
    // returns, or a later clear would write to a variable that no longer exists.
    const int id = addListCursorReset([&resets] { ++resets; });
    addInfoLine(2, "a");
    addPoint("1", "K1.0");
    addText("T1", "x");
    appendOrto("A", "B", "1");
    addWorkPkt("w", 0, 0, 0);
    // Cursors and counters get values other than null and zero first, so that finding them empty
    // afterwards proves a reset.
    pktCur = pktFirst;
    txtCur = txtFirst;
    insAfter = pktLast;
    pktFirst->selected = true;
    numSel = 1;
    deleteLevel = 3;
    const unsigned generation = documentGeneration;

    clearDocumentLists();
    removeListCursorReset(id);
    EXPECT_GT(resets, 0);
    EXPECT_EQ(documentGeneration, generation + 1);
    // The pointers have different types, so they are cast to a common one to fit in a single list.
    for (const void *p : {static_cast<const void *>(pktFirst), static_cast<const void *>(pktLast),
                          static_cast<const void *>(pktCur), static_cast<const void *>(pktNew),
                          static_cast<const void *>(insAfter), static_cast<const void *>(txtFirst),
                          static_cast<const void *>(txtCur), static_cast<const void *>(txtNew),
                          static_cast<const void *>(infoFirst), static_cast<const void *>(infoBlock),
                          static_cast<const void *>(infoNew), static_cast<const void *>(ortoFirst),
                          static_cast<const void *>(workFirst), static_cast<const void *>(workHit)})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(numPkt + numTxt + numInfo + numOrto + numWork + numSel + deleteLevel, 0);
}

}  // namespace
