// Points deleted from a large document and brought back by undo: the
// document's index follows the list after the delete and again after the
// undo, and the update that does so looks at each item of the list a few
// times at most, however many of them went and came back.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "support/documentfixture.h"
#include "support/listedpieces.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

namespace qeltest {
namespace {

constexpr int documentPoints = 200000;
constexpr int documentColumns = 500;

class SpatialIndexBroughtBackTest : public DocumentTest {
protected:
    static std::vector<punkttype *> addLargeDocument() { return addObjectsDocument(documentPoints, documentColumns); }

    // The whole document, a band across its rows and blocks at its head,
    // middle and tail, each against a walk of the list.
    static void expectAnswersOfTheList(const SpatialIndex &index)
    {
        const double rows = double(documentPoints / documentColumns);
        const std::vector<SpatialRect> rects{{-1e9, -1e9, 1e9, 1e9},
                                             {-1, rows / 2 - 3.5, 1e9, rows / 2 + 2.5},
                                             {-0.5, -0.5, 20.5, 5.5},
                                             {240.5, rows / 2 - 6.5, 260.5, rows / 2 + 6.5},
                                             {480.5, rows - 4.5, 1e9, 1e9}};
        for (const SpatialRect &rect : rects)
            ASSERT_EQ(indexAnswersIn(index, rect), listedPiecesMeeting(rect))
                << "in " << rect.xMin << " " << rect.yMin << " " << rect.xMax << " " << rect.yMax;
    }
};

// Select all, "Slet", the map drawn (the index brought up to the list with
// the points gone), undo and the program idle: the idle update takes the
// points back with a few looks at each item, not a walk over what went for
// each point it looks for (or, where more came back than fit beside the
// grid, builds at once); the same where every other point, the first half,
// the last half or a quarter in the middle went. Its answers then are the
// list's.
TEST_F(SpatialIndexBroughtBackTest, TheUpdateAfterADeleteTakenBackLooksAtEachItemAFewTimes)
{
    struct Case {
        const char *what;
        std::function<bool(int number)> deleted;
    } cases[] = {
        {"every point", [](int) { return true; }},
        {"every other point", [](int i) { return i % 2 == 0; }},
        {"the first half", [](int i) { return i <= documentPoints / 2; }},
        {"the last half", [](int i) { return i > documentPoints / 2; }},
        // Few enough for the update to take them back beside the grid: it
        // steps over the run of stale items they left once.
        {"a quarter in the middle", [](int i) { return i > documentPoints * 3 / 8 && i <= documentPoints * 5 / 8; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        resetUndo();
        resetDocumentSpatialIndex();
        const std::vector<punkttype *> points = addLargeDocument();
        prepareDocumentSpatialIndex(nullptr);
        ASSERT_FALSE(documentSpatialIndexBehind());

        ASSERT_FALSE(copyUndoData(QStringLiteral("Slet valgte")).isRefused());
        beginDeleteAction();
        for (int i = 1; i <= documentPoints; ++i)
            if (c.deleted(i))
                markPktDeleted(points[std::size_t(i)]);
        // The redraw after the delete asks the index.
        prepareDocumentSpatialIndex(nullptr);
        ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));

        const std::size_t before = documentSpatialIndex().updateItemsLookedAt();
        ASSERT_FALSE(undoNewest([](const QString &) { return true; }).isRefused());
        for (int slice = 0; slice < 8 && documentSpatialIndexDueWhileIdle(); ++slice)
            prepareDocumentSpatialIndexWhileIdle();
        ASSERT_FALSE(documentSpatialIndexBehind());

        std::size_t records = 0;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            ++records;
        const SpatialIndex &index = documentSpatialIndex();
        EXPECT_LE(index.updateItemsLookedAt() - before, 4 * records)
            << "the update looked at the items of the list this many times over";
        ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(index));
    }
}

}  // namespace
}  // namespace qeltest
