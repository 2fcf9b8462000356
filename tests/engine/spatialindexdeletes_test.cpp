#include "engine/spatialindex.h"

#include "support/documentfixture.h"
#include "support/listedpieces.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace qeltest {
namespace {

class SpatialIndexDeleteTest : public DocumentTest {};

// Points deleted at the head, in the middle and at the tail of a list long
// enough for the update to read its tail on a second thread: the index
// follows them without being built anew, and answers what a walk over the
// list finds, also when a later change lies further down the tail or a
// second deletion follows the first.
TEST_F(SpatialIndexDeleteTest, AnIndexFollowingDeletionsFindsWhatAWalkOverTheListFinds)
{
    using Points = std::vector<punkttype *>;
    auto remove = [](std::initializer_list<int> list) {
        return [numbers = std::vector<int>(list)](Points &p, SpatialIndex &) {
            beginDeleteAction();
            for (int i : numbers)
                markPktDeleted(p[std::size_t(i)]);
        };
    };
    struct Case {
        const char *what;
        std::function<void(Points &, SpatialIndex &)> edit;
    } cases[] = {
        {"the head's point", remove({1})},
        {"the first vertex of the second object", remove({2})},
        {"a point in the head's share of the list", remove({101})},
        {"a vertex in the middle of the list", remove({400})},
        {"the end of an object in the middle: it runs on into the next", remove({391})},
        {"the first point of an object in the middle", remove({392})},
        {"a lone point in the middle", remove({393})},
        {"a whole object in the middle", remove({394, 395, 396})},
        {"two points a few objects apart", remove({350, 380})},
        {"the tail's point", remove({600})},
        {"the last two points", remove({599, 600})},
        {"points at the head, in the middle and at the tail", remove({1, 300, 600})},
        {"a point in the middle and one moved further down",
         [](Points &p, SpatialIndex &) {
             deletePkt(p[300], true);
             p[500]->xp += 0.4;
         }},
        {"a point in the middle after an earlier deletion was taken in",
         [](Points &p, SpatialIndex &index) {
             deletePkt(p[410], true);
             ASSERT_TRUE(index.update());
             deletePkt(p[412], true);
         }},
        {"the deleted point brought back",
         [](Points &p, SpatialIndex &index) {
             deletePkt(p[410], true);
             ASSERT_TRUE(index.update());
             undoDelete();
         }},
    };
    const std::vector<SpatialRect> rects = deleteCaseRects();
    for (const bool twoThreads : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (twoThreads ? ", tail read by a second thread" : ""));
            resetObjectLists();
            Points points = addDeleteCaseDocument();
            SpatialIndex index;
            if (twoThreads)
                index.setTwoThreadsFrom(1);
            index.build();
            c.edit(points, index);
            ASSERT_TRUE(index.update()) << "a few deletions are taken in, not built anew";
            for (const SpatialRect &rect : rects)
                ASSERT_EQ(indexAnswersIn(index, rect), listedPiecesMeeting(rect))
                    << "in " << rect.xMin << " " << rect.yMin << " " << rect.xMax << " " << rect.yMax;
            EXPECT_EQ(std::size_t(listedPiecesMeeting(rects.front()).size()), index.size());
        }
    }
}

}  // namespace
}  // namespace qeltest
