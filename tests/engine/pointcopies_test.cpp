#include "engine/objectlists.h"

#include "documentfixture.h"

#include <cstring>
#include <vector>

namespace qeltest {
namespace {

class PointCopiesTest : public DocumentTest {};

// Copies of points are appended as appendPktRecord would append them one by
// one: whatever their number (a few on one thread, many on several), every
// field but the links as in the source, in the order given, linked both
// ways after the old tail, counted (deleted ones not) and in the point-number
// index.
TEST_F(PointCopiesTest, CopiesFollowTheTailFieldForFieldInTheOrderGiven)
{
    for (const int count : {1, 7, 100000}) {
        SCOPED_TRACE(count);
        resetObjectLists();
        std::vector<punkttype *> sources;
        for (int i = 0; i < count; ++i) {
            punkttype *p = addPoint(QString::number(i + 1), i % 5 == 4 ? "K1.9" : "K1.1", i * 0.5, i * 0.25);
            p->zp = i;
            p->oprind = QStringLiteral("GPS");
            p->grp = i % 3;
            p->iRot = i % 3600;
            p->selected = i % 2 == 0;
            if (i % 2 == 0 || i == count - 1)
                sources.insert(sources.begin() + std::ptrdiff_t(sources.size() / 2), p);  // not in list order
        }
        beginDeleteAction();
        markPktDeleted(sources.front());
        ASSERT_TRUE(pktnrExists(sources.back()->pktnr));  // the number index is in use
        const int before = numPkt;
        punkttype *oldTail = pktLast;

        punkttype *copies = appendPktCopies(sources);

        ASSERT_NE(copies, nullptr);
        EXPECT_EQ(oldTail->next, copies);
        EXPECT_EQ(pktLast, copies + sources.size() - 1);
        EXPECT_EQ(numPkt, before + int(sources.size()) - 1) << "the deleted source's copy is not counted";
        expectLinked();
        bool fieldsAsTheSources = true;
        for (std::size_t i = 0; i < sources.size() && fieldsAsTheSources; ++i) {
            punkttype expected = *sources[i];
            expected.prev = copies[i].prev;
            expected.next = copies[i].next;
            const punkttype &copy = copies[i];
            fieldsAsTheSources = std::memcmp(static_cast<const void *>(&expected), static_cast<const void *>(&copy),
                                             punktComparedBytes) == 0 &&
                                 copy.selected == expected.selected && copy.scaleOK == expected.scaleOK &&
                                 copy.inside == expected.inside && copy.xs == expected.xs && copy.ys == expected.ys &&
                                 copy.objekt == expected.objekt && copy.prev == (i == 0 ? oldTail : &copies[i - 1]);
            EXPECT_TRUE(fieldsAsTheSources) << "copy " << i;
        }
        const QString number = sources.back()->pktnr;
        setPktnr(sources.back(), QStringLiteral("moved"));
        EXPECT_TRUE(pktnrExists(number)) << "the copy keeps the number in the index";
    }
}

TEST_F(PointCopiesTest, NoSourcesChangeNothing)
{
    addPoint("1", "K1.0");
    const unsigned edits = pointListEdits;
    EXPECT_EQ(appendPktCopies({}), nullptr);
    EXPECT_EQ(numPkt, 1);
    EXPECT_EQ(pktLast, pktFirst);
    EXPECT_EQ(pointListEdits, edits);
}

}  // namespace
}  // namespace qeltest
