// Rows added to and taken from the code table while the document holds
// objects: every point, vertex and text keeps the row of its own code, also
// where the new row sorts before the rows the objects had, for deleted
// objects an undo brings back, and across an undo of the document.

#include "engine/coderows.h"

#include "engine/codevisibility.h"
#include "engine/undo.h"
#include "support/documentfixture.h"
#include "tests/engine/ownrows.h"

namespace {

using qeltest::DocumentTest;

class CodeRows : public DocumentTest {
protected:
    void SetUp() override
    {
        // Rows in code order: "1000" < "1010" < "1020" < "5000".
        const char *codes[] = {"1000", "1010", "1020", "5000"};
        numKode = 0;
        for (const char *code : codes) {
            table_type &row = kodeTab[std::size_t(++numKode)];
            row.kode = QString::fromLatin1(code);
            row.vis = true;
            row.beskriv = QStringLiteral("række ") + row.kode;
        }
        kodeTabChanged = false;
        for (const char *code : codes) {
            const QString kode = QString::fromLatin1(code);
            addObject(kode, {"1", "2"});
            addText(kode, kode);
        }
        addPoint("9", "102.0");
        deletePkt(addPoint("8", "1020.0"), true);
        deleteTxt(addText("5000", "væk"));
        qeltest::expectEveryRecordOnItsOwnRow();
    }

    static table_type row(const char *code)
    {
        table_type made = kodeTab[0];
        made.kode = QString::fromLatin1(code);
        made.vis = true;
        return made;
    }
};

TEST_F(CodeRows, ARowThatSortsBeforeTheOthersMovesEveryRecordWithItsRow)
{
    // "102" sorts between "1010" and "1020": the rows of 1020 and 5000 move.
    EXPECT_EQ(addCodeRow(row("102")), 3);
    EXPECT_EQ(kodeTab[3].kode, "102");
    EXPECT_EQ(kodeTab[4].kode, "1020");
    EXPECT_EQ(kodeTab[5].kode, "5000");
    EXPECT_TRUE(kodeTabChanged);
    qeltest::expectEveryRecordOnItsOwnRow();
    // The points of 102 had no row and have the new one now.
    EXPECT_EQ(pktLast->prev->codeTableIdx, 3);

    // Before every row, with blanks around its code.
    EXPECT_EQ(addCodeRow(row(" 0 ")), 1);
    EXPECT_EQ(kodeTab[1].kode, "0");
    qeltest::expectEveryRecordOnItsOwnRow();
}

TEST_F(CodeRows, ARowTakenOutMovesTheRowsAfterItAndLeavesItsObjectsWithoutARow)
{
    removeCodeRow(2);  // 1010
    EXPECT_EQ(numKode, 3);
    EXPECT_EQ(kodeTab[2].kode, "1020");
    qeltest::expectEveryRecordOnItsOwnRow();
}

TEST_F(CodeRows, ARowIsNotAddedToAFullTable)
{
    while (numKode < maxKodeRows)
        ASSERT_GT(addCodeRow(row("9")), 0);
    EXPECT_EQ(addCodeRow(row("0")), 0);
    EXPECT_EQ(numKode, maxKodeRows);
    qeltest::expectEveryRecordOnItsOwnRow();
}

TEST_F(CodeRows, ABatchGivesTheRecordsTheirRowsOnceWhenItEnds)
{
    {
        const CodeRowBatch outer;
        {
            const CodeRowBatch inner;
            addCodeRow(row("102"));
        }
        addCodeRow(row("0"));
        EXPECT_EQ(pktFirst->codeTableIdx, 1) << "the row it had, until the outer batch ends";
    }
    qeltest::expectEveryRecordOnItsOwnRow();
}

TEST_F(CodeRows, AnUndoBringsBackRecordsWithTheRowsOfTheTableAsItIsNow)
{
    ASSERT_TRUE(copyUndoData(QStringLiteral("Slet")));
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0)
            deletePkt(p, true);
    keepUndoStep();
    addCodeRow(row("102"));
    qeltest::expectEveryRecordOnItsOwnRow();
    ASSERT_TRUE(undoNewest([](const QString &) { return true; }));
    ASSERT_NE(pktFirst, nullptr);
    EXPECT_EQ(pktFirst->slettet, 0);
    qeltest::expectEveryRecordOnItsOwnRow();
}

// A table read anew (another file, rows in other places) is followed by
// updateSymbology, which leaves deleted objects as they are: they get the
// row of their own code when they come back.
TEST_F(CodeRows, ObjectsThatComeBackAfterTheTableWasReadAnewHaveTheirOwnRows)
{
    const char *read[] = {"0", "1", "1000", "1020", "5000"};  // 1020 and 5000 one row further on
    numKode = 0;
    for (const char *code : read)
        kodeTab[std::size_t(++numKode)].kode = QString::fromLatin1(code);
    updateSymbology();
    undoDelete();  // the text of 5000
    undoDelete();  // the point of 1020
    ASSERT_EQ(deleteLevel, 0);
    qeltest::expectEveryRecordOnItsOwnRow();
}

}  // namespace
