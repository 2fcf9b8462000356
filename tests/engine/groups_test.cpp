/*
 * Checks counting, sorting, selecting and assigning the group numbers of points and texts. New
 * objects take their group from the global aktGrp, so the tests set it before each object they
 * add. Results come back through globals too: countGroups fills groupPairs and numGroups, and
 * selecting moves numSel. Deleted objects stay in the lists and must be passed over by each
 * operation.
 */
#include "engine/groups.h"

#include "support/documentfixture.h"

#include <utility>

namespace {

class Groups : public qeltest::DocumentTest {
protected:
    // Leaves aktGrp at grp, so a text added afterwards would join the same group unless aktGrp is
    // set again.
    static punkttype *pointOfGroup(int grp)
    {
        aktGrp = grp;
        return addPoint(QString::number(numPkt + 1), "K1.0");
    }
    static std::vector<std::pair<int, int>> pairs()
    {
        std::vector<std::pair<int, int>> result;
        // The pairs are counted from 1; slot 0 is unused.
        for (int i = 1; i <= numGroups; ++i)
            result.emplace_back(groupPairs[size_t(i)].grp, groupPairs[size_t(i)].count);
        return result;
    }
};

TEST_F(Groups, CountingSkipsDeletedObjectsAndSortsByGroup)
{
    pointOfGroup(5);
    pointOfGroup(0);
    pointOfGroup(5);
    deletePkt(pointOfGroup(9), true);
    aktGrp = 2;
    addText("T1", "a");
    countGroups();
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {5, 2}}));

    clearDocumentLists();
    // An empty document must reset the count left by the call before.
    countGroups();
    EXPECT_EQ(numGroups, 0);
}

TEST_F(Groups, ManyGroupsAreAllCounted)
{
    // Added from the highest group down, so the sort has to turn the whole order round.
    for (int g = 12000; g >= 1; --g)
        pointOfGroup(g);
    countGroups();
    ASSERT_EQ(numGroups, 12000);
    EXPECT_EQ(groupPairs[1].grp, 1);
    EXPECT_EQ(groupPairs[12000].grp, 12000);
}

TEST_F(Groups, SortGroupsOrdersARange)
{
    // Sorting slots 2 to 4 reorders 3, 9, 1 to 1, 3, 9 and leaves the 7 in slot 1 alone.
    groupPairs = {{}, {7, 1}, {3, 2}, {9, 3}, {1, 4}};
    numGroups = 4;
    sortGroups(2, 4);
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{7, 1}, {1, 4}, {3, 2}, {9, 3}}));
}

TEST_F(Groups, SelectingAGroup)
{
    struct Case {
        int grp;
        int newlySelected;
    };
    // Group 4 adds one point and one text, as its other point is selected already. Group 0 selects
    // nothing although a point has it, 9 has only a deleted point and 7 has no object.
    const Case cases[] = {{9, 0}, {0, 0}, {4, 2}, {7, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grp);
        qeltest::resetBaseLayer();
        pointOfGroup(0);
        pointOfGroup(4);
        punkttype *already = pointOfGroup(4);
        deletePkt(pointOfGroup(9), true);
        aktGrp = 4;
        addText("T1", "a");
        already->selected = true;
        numSel = 1;
        selectGroup(c.grp);
        EXPECT_EQ(numSel, 1 + c.newlySelected);
    }
    EXPECT_FALSE(pktLast->selected) << "a deleted point is never selected";
}

TEST_F(Groups, SetGroupOfTheSelection)
{
    punkttype *a = pointOfGroup(1);
    punkttype *b = pointOfGroup(1);
    punkttype *gone = pointOfGroup(1);
    txt_type *t = addText("T1", "x");
    a->selected = true;
    t->selected = true;
    deletePkt(gone, true);
    gone->selected = true;  // stale flag: deleted objects are left alone
    setGroupSelected(6);
    EXPECT_EQ(a->grp, 6);
    EXPECT_EQ(t->grp, 6);
    EXPECT_EQ(b->grp, 1);
    EXPECT_EQ(gone->grp, 1);
    setGroupSelected(0);
    EXPECT_EQ(a->grp, 0);
}

TEST_F(Groups, HighestGroup)
{
    // Starts at -1 to show that 0 is really written for an empty document.
    int n = -1;
    maxGroup(n);
    EXPECT_EQ(n, 0);
    pointOfGroup(3);
    deletePkt(pointOfGroup(8), true);
    aktGrp = 5;
    addText("T1", "x");
    maxGroup(n);
    // The deleted 8 does not count, and the text's 5 beats the point's 3.
    EXPECT_EQ(n, 5);
}

TEST_F(Groups, GroupOfTheNthObjectSkipsHiddenPoints)
{
    // Digit 9 ends an object, so object 2 is the third to fifth point. The hidden fourth keeps
    // group 0.
    const char *codes[] = {"K.1", "K.9", "K.1", "K.1", "K.9", "P.0"};
    std::vector<punkttype *> points;
    for (const char *code : codes)
        points.push_back(addPoint(QString::number(points.size() + 1), code));
    points[3]->vis = false;  // hidden inside object 2
    curObjNr = 2;
    setGroupNthObject(7);
    std::vector<int> groups;
    for (const punkttype *p : points)
        groups.push_back(p->grp);
    EXPECT_EQ(groups, (std::vector<int>{0, 0, 7, 0, 7, 0}));
}

}  // namespace
