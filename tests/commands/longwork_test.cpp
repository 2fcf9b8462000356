// Commands whose size the user types: each refuses a size beyond its
// stated limit with a message naming the field before it starts, reports
// its progress, and when stopped half-way leaves the document exactly as
// it was, with no undo step; kept, it is one undo step.

#include "measurefixture.h"

#include "calc/selection.h"
#include "calc/selectionmatrixform.h"
#include "calc/selectionoperations.h"
#include "engine/longwork.h"
#include "support/appendpoint.h"
#include "support/documentstate.h"
#include "support/scriptedprogress.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace {

class LongWork : public qeltest::MeasureCommandTest {
protected:
    // Five points of a line and the text "T", all selected, beside two
    // points that are not.
    TTyxMainForm &matrixForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 210, 80),
                                          pointAt("3", "K1.1", 220, 90), pointAt("4", "K1.1", 230, 80),
                                          pointAt("5", "K1.9", 240, 80), pointAt("8", "P.0", 220, 60),
                                          pointAt("9", "P.0", 220, 140)});
        newTxt = txt_type{};
        newTxt.txt = QStringLiteral("T");
        newTxt.pkode = QStringLiteral("T.0");
        newTxt.xp = 205;
        newTxt.yp = 90;
        newTxt.size = 100;
        addTxt();
        for (const char *nr : {"1", "2", "3", "4", "5"})
            setSelected(*pkt(nr), true);
        setSelected(*txtFirst, true);
        dataChanged = false;
        return main;
    }

    // "&Matrix" with these counts (first row, second row, height), the
    // distances 10, 5 and 2.
    static void answerMatrix(qeltest::ScriptedDialogs &dialogs, int first, int second, int height)
    {
        dialogs.onModal([=](QDialog &dialog) {
            auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
            EXPECT_NE(matrix, nullptr) << "not the matrix dialog";
            if (!matrix)
                return int(QDialog::Rejected);
            matrix->RzNumericEdit2->setValue(10);
            matrix->RzNumericEdit3->setValue(5);
            matrix->RzNumericEdit4->setValue(2);
            matrix->RzSpinEdit2->setValue(first);
            matrix->RzSpinEdit3->setValue(second);
            matrix->RzSpinEdit4->setValue(height);
            return qeltest::pressButton(dialog, matrix->OKButton);
        });
    }
};

TEST_F(LongWork, MatrixStoppedHalfWayLeavesTheDocumentAsItWas)
{
    matrixForm();
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    progress.stopAt(0.5);
    qeltest::ScriptedDialogs dialogs;
    answerMatrix(dialogs, 20, 10, 3);
    start("Matrix1");
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_TRUE(progress.stopped());
    // It had made copies when it was stopped.
    EXPECT_GT(progress.reports().back().done, progress.reports().back().total / 2 - 1);
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(errWinShownMessages(), QStringList());
}

TEST_F(LongWork, MatrixRunToItsEndIsOneUndoStepWithItsProgressReported)
{
    matrixForm();
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    answerMatrix(dialogs, 20, 10, 3);
    start("Matrix1");
    ASSERT_TRUE(dialogs.allAnswered());
    // 600 instances of five points and a text.
    EXPECT_EQ(numPkt, 7 + 599 * 5);
    EXPECT_EQ(numTxt, 600);
    ASSERT_FALSE(progress.reports().empty());
    EXPECT_EQ(progress.reports().back().done, progress.reports().back().total);
    EXPECT_EQ(progress.reports().front().title, "Kopier valgte i matrice");
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numPkt, 7);
    EXPECT_EQ(numTxt, 1);
    // The undo keeps no selection; the records are those of before.
    select_all(false);
    QStringList unselected = before;
    for (QString &line : unselected)
        line.replace(QLatin1String("|s1"), QLatin1String("|s0"));
    unselected[0] = qeltest::documentState()[0];
    EXPECT_EQ(qeltest::documentState(), unselected);
}

TEST_F(LongWork, MatrixBeyondTheTotalIsRefusedNamingTheCounts)
{
    matrixForm();
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    // 1000 x 100 x 1000 instances of six records: 6e8 new ones.
    answerMatrix(dialogs, 1000, 100, 1000);
    start("Matrix1");
    ASSERT_TRUE(dialogs.allAnswered());
    const qint64 made = (1000LL * 100 * 1000 - 1) * 6;
    ASSERT_EQ(errWinShownMessages().size(), 1);
    const QString message = errWinShownMessages().front();
    EXPECT_TRUE(message.startsWith("Antal: 1000 x 100 x 1000 kopier af 6 valgte punkter og tekster giver " +
                                   QString::number(made) + " nye."))
        << message.toStdString();
    EXPECT_TRUE(message.contains("højst dannes " + QString::number(maxPointsPerCommand) + " ad gangen"));
    EXPECT_TRUE(message.contains("højst være " + QString::number(maxPointsPerCommand / 6 + 1)));
    EXPECT_TRUE(progress.reports().empty());
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
}

TEST_F(LongWork, MatrixWorkGrowsWithTheCopiesNotWithTheDocumentTimesTheCopies)
{
    // A document of 20 000 points of which one is selected: the copies of
    // n instances read the document once and make n - 1 records, so twice
    // the instances cost the extra copies only.
    auto work = [this](int instances) {
        matrixForm();
        select_all(false);
        for (int i = 0; i < 20000; ++i)
            qeltest::appendPoint(QString::number(100 + i), QStringLiteral("P.0"), i, 0);
        setSelected(*pkt("1"), true);
        const qint64 records = numPkt + numTxt;
        const MatrixCopyResult result = matrix_selected(instances, 1, 1, 1.0, 0.0, 0.0);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(numPkt, records - numTxt + instances - 1);
        form.reset();
        return std::pair(result.recordsVisited, records);
    };
    const auto [once, records] = work(500);
    const auto [twice, same] = work(1000);
    EXPECT_EQ(records, same);
    EXPECT_EQ(twice - once, 500);
    EXPECT_LE(once, records + 499);
}

}  // namespace
