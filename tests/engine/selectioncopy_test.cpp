// "Kopier valgte" in the lists: the copies of the selected points and texts,
// every field as it is, moved as they are made, at the ends of the lists in
// the order of their sources, in blocks that a stop comes between.

#include "engine/objectedits.h"

#include "core/records.h"
#include "engine/extents.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"
#include "platform/progress.h"
#include "support/documentfixture.h"
#include "support/listedpieces.h"

#include <QString>

#include <vector>

namespace qeltest {
namespace {

class SelectionCopyTest : public DocumentTest {
protected:
    ~SelectionCopyTest() override { platform::setProgressObserver({}); }

    // n points numbered "P0", "P1", ...: lines of three vertices, every
    // third point with no height, each with a rotation, a group and an
    // origin of its own; every point but each third one selected.
    static void selectedDocument(int n)
    {
        reservePktRecords(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            aktGrp = i % 4;
            curIRot = 10 * i;
            curOprind = QStringLiteral("O%1").arg(i % 5);
            punkttype *p = addPoint(QStringLiteral("P%1").arg(i), i % 3 == 2 ? QStringLiteral("K1.9") : QStringLiteral("K1.1"),
                                    0.5 * (i % 40), 0.25 * (i / 40), i % 3 == 0 ? undefReal : 10.0 + i);
            if (i % 3 != 1) {
                p->selected = true;
                ++numSel;
            }
        }
    }
};

// What a copy must hold: its source's fields, its position moved.
struct ExpectedCopy {
    QString pktnr, pkode, oprind;
    double x, y, z;
    int iRot, grp;
};

TEST_F(SelectionCopyTest, CopiesKeepEveryFieldAndFollowTheLastPointMovedInTheOrderOfTheirSources)
{
    const PktCopyOffset offsets[] = {
        {.dx = 0.5, .dy = -1.25, .dz = 2.0, .moveZ = true},
        {.dx = 30.0, .dy = 40.0, .dz = 2.0, .moveZ = false},
    };
    for (const PktCopyOffset &offset : offsets) {
        SCOPED_TRACE(offset.moveZ ? "heights moved" : "heights kept");
        resetObjectLists();
        resetDocumentSpatialIndex();
        selectedDocument(300);
        txt_type *kept = addText(QStringLiteral("T"), QStringLiteral("kept"));
        txt_type *copied = addText(QStringLiteral("T"), QStringLiteral("copied"));
        copied->xp = 5.0;
        copied->yp = 6.0;
        copied->grp = 3;
        copied->selected = true;
        ++numSel;
        // The index worked out first: the copies come as an end appended.
        ASSERT_EQ(indexAnswersIn(documentSpatialIndex(), {-1e9, -1e9, 1e9, 1e9}),
                  listedPiecesMeeting({-1e9, -1e9, 1e9, 1e9}));

        std::vector<ExpectedCopy> expected;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            if (!p->selected)
                continue;
            const double z = p->zp == undefReal ? undefReal : offset.moveZ ? p->zp + offset.dz : p->zp;
            expected.push_back({p->pktnr, p->pkode, p->oprind, p->xp + offset.dx, p->yp + offset.dy, z, p->iRot, p->grp});
        }
        const punkttype *lastBefore = pktLast;
        const int pointsBefore = numPkt, selectedBefore = numSel, textsBefore = numTxt;

        ASSERT_TRUE(copySelectionBy(offset));

        EXPECT_EQ(numPkt, pointsBefore + int(expected.size()));
        EXPECT_EQ(numSel, selectedBefore);
        expectLinked();
        std::size_t k = 0;
        for (const punkttype *c = lastBefore->next; c != nullptr; c = c->next, ++k) {
            ASSERT_LT(k, expected.size());
            const ExpectedCopy &e = expected[k];
            EXPECT_EQ(c->pktnr, e.pktnr);
            EXPECT_EQ(c->pkode, e.pkode);
            EXPECT_EQ(c->oprind, e.oprind);
            EXPECT_EQ(c->xp, e.x) << e.pktnr.toStdString();
            EXPECT_EQ(c->yp, e.y) << e.pktnr.toStdString();
            EXPECT_EQ(c->zp, e.z) << e.pktnr.toStdString();
            EXPECT_EQ(c->iRot, e.iRot);
            EXPECT_EQ(c->grp, e.grp);
            EXPECT_TRUE(c->selected);
        }
        EXPECT_EQ(k, expected.size());
        for (const punkttype *p = pktFirst; p != lastBefore->next; p = p->next)
            EXPECT_FALSE(p->selected) << p->pktnr.toStdString();

        EXPECT_EQ(numTxt, textsBefore + 1);
        EXPECT_EQ(txtLast->txt, "copied");
        EXPECT_EQ(txtLast->xp, 5.0 + offset.dx);
        EXPECT_EQ(txtLast->yp, 6.0 + offset.dy);
        EXPECT_EQ(txtLast->grp, 3);
        EXPECT_TRUE(txtLast->selected);
        EXPECT_FALSE(copied->selected);
        EXPECT_FALSE(kept->selected);

        // The extents take in the copies; the index answers as the walk.
        EXPECT_GE(extXMax, 0.5 * 39 + offset.dx);
        EXPECT_GE(extYMax, 0.25 * 7 + offset.dy);
        EXPECT_LE(extYMin, offset.dy);
        for (const SpatialRect &rect : std::vector<SpatialRect>{
                 {-1e9, -1e9, 1e9, 1e9}, {offset.dx - 0.1, offset.dy - 0.1, offset.dx + 5, offset.dy + 1}})
            EXPECT_EQ(indexAnswersIn(documentSpatialIndex(), rect), listedPiecesMeeting(rect));
    }
}

// With a progress, a stop comes between two blocks: false, and the copies
// made so far are the caller's rollback's to take back, which leaves the
// document as it was.
TEST_F(SelectionCopyTest, AStopBetweenBlocksLeavesTheRollbackTheDocumentAsItWas)
{
    const int n = int(selectionCopyBlock) * 3 / 2 + 100;
    selectedDocument(n);
    const QStringList numbers = numbersForward();
    const int selectedBefore = numSel;
    std::vector<platform::ProgressReport> reports;
    platform::setProgressObserver([&reports](const platform::ProgressReport &report) {
        reports.push_back(report);
        return report.done > 0;
    });
    {
        DocumentRollback rollback;
        platform::WorkProgress progress(QStringLiteral("Kopier valgte"), QStringLiteral("Kopierer valgte ..."), 0);
        EXPECT_FALSE(copySelectionBy({.dx = 1.0}, &progress));
        EXPECT_EQ(numPkt, n + int(selectionCopyBlock));
        rollback.restore();
    }
    EXPECT_EQ(numbersForward(), numbers);
    EXPECT_EQ(numPkt, n);
    EXPECT_EQ(numSel, selectedBefore);
    expectLinked();
    ASSERT_FALSE(reports.empty());
    // The share: the texts and points to copy.
    EXPECT_EQ(reports.back().total, selectedBefore);
    EXPECT_EQ(reports.back().done, qint64(selectionCopyBlock));
}

}  // namespace
}  // namespace qeltest
