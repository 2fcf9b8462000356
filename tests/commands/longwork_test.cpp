// Commands whose size the user types: each refuses a size beyond its
// stated limit with a message naming the field before it starts, reports
// its progress, and when stopped half-way leaves the document exactly as
// it was, with no undo step; kept, it is one undo step.

#include "measurefixture.h"

#include "calc/selection.h"
#include "calc/selectionoperations.h"
#include "calc/solids.h"
#include "core/radioform.h"
#include "engine/longwork.h"
#include "engine/objectcreation.h"
#include "support/appendpoint.h"
#include "support/documentstate.h"
#include "support/memorylimit.h"
#include "support/scriptedprogress.h"
#include "terrain/triangulationdialog.h"
#include "windows/bufferform.h"
#include "windows/selectionmatrixform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>
#include <numbers>

namespace {

// Vertices of a saw whose square buffer GEOS takes minutes over.
constexpr int sawBufferVertices = 2000;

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

    // "Spiral" asked radius 10, height 10, the turns and not conical.
    void startSpiral(qeltest::ScriptedDialogs &dialogs, const QString &turns, bool conicalAsked = true)
    {
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        qeltest::answerInputWindow(dialogs, turns);
        if (conicalAsked)
            dialogs.onModal([](QDialog &dialog) {
                auto *accept = qobject_cast<TacceptForm *>(&dialog);
                EXPECT_NE(accept, nullptr);
                return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
            });
        start("Spiral1");
    }

    // "&Kopiér parallel" on the line from (200, 80) to (240, 80): distance
    // 5, no buffer, the count.
    void copyParallel(const QString &count)
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
        answerNej(dialogs);
        qeltest::answerInputWindow(dialogs, count);
        click(pixel(200, 80));
        EXPECT_TRUE(dialogs.allAnswered());
    }

    static void answerNej(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
    }

    // "&Kvadratnet" of 100 m cells with its corners picked at (x1, y1) and
    // (x2, y2), in a view that shows both; asked, " Der dannes ... net-celler."
    // is answered yes and " Udskriv liste til fil ?" no.
    void squareGrid(double x1, double y1, double x2, double y2, bool asked)
    {
        const double margin = (x2 - x1) / 10;
        curView() = view_type{x1 - margin, y1 - margin, x2 + margin, y2 + margin, 0.0};
        updateView();
        form->redrawMap();
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(window, nullptr) << "not the radio window";
            if (!window)
                return int(QDialog::Rejected);
            window->setItemIndex(4);
            return qeltest::pressButton(dialog, window->OKButton);
        });
        start("Kvadratnet1");
        ASSERT_EQ(runningCommand.cmdSubState, pickSub::squareGrid);
        if (asked) {
            dialogs.onModal([](QDialog &dialog) {
                auto *accept = qobject_cast<TacceptForm *>(&dialog);
                EXPECT_NE(accept, nullptr) << "not the accept window";
                return accept ? qeltest::pressButton(dialog, accept->JaButton) : int(QDialog::Rejected);
            });
            answerNej(dialogs);
        }
        click(pixel(x1, y1));
        click(pixel(x2, y2));
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }

    // The buffer window with the code, the distance and round ends.
    TBufferFrm1 *bufferWindow(const QString &kode, const QString &distance, bool lines)
    {
        start("Buffer1");
        auto *window = form->findChild<TBufferFrm1 *>();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->ComboBox1->setEditText(kode);
        window->ComboBox2->setEditText(QStringLiteral("NY"));
        window->LinjerBox->setChecked(lines);
        window->Ends[1]->setChecked(true);
        window->AfstandEdit->setText(distance);
        return window;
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

TEST_F(LongWork, SpiralTurnsBeyondWhatOneCommandMakesAreRefusedByName)
{
    measureForm({pointAt("1", "K1.0", 160, 60)});
    const QStringList before = qeltest::documentState();
    qeltest::ScriptedDialogs dialogs;
    resetErrorWindow();
    // 100 000 000 turns would be 3.5 billion points. Refused and then
    // cancelled, the turns keep their preset 1 and the starter goes on.
    startSpiral(dialogs, QStringLiteral("100000000"));
    EXPECT_TRUE(dialogs.allAnswered());
    const int most = (2000000 - 1) / 35;
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Antal vindinger: Der skal indtastes et helt tal fra 1 til %1 - Prøv igen!")
                              .arg(most)});
    EXPECT_EQ(runningCommand.cmdState, spiralState);
    EXPECT_EQ(qeltest::documentState(), before);
    key(Qt::Key_Escape);
    // The most turns are a spiral still, 35 points a turn.
    EXPECT_EQ(spiralPoints({0, 0, 0}, 1, 1, most, false).size(), std::size_t(35 * most + 1));
    EXPECT_TRUE(spiralPoints({0, 0, 0}, 1, 1, most + 1, false).empty());
}

// Esc on the last question of "Spiral" ("Konisk ?") keeps its preset, not
// conical, and the starter goes on as after "&Nej": the next click places a
// spiral of the typed radius, height and turns whose first point lies on
// the circle, not at the centre.
TEST_F(LongWork, EscOnTheSpiralsLastQuestionKeepsItsPresetAndGoesOn)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Nej");
        measureForm({pointAt("1", "K1.0", 160, 60)});
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("2"));
        dialogs.onModal([esc](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr);
            if (!accept)
                return int(QDialog::Rejected);
            EXPECT_EQ(accept->Edit2->text(), QStringLiteral("Konisk ?"));
            dialog.show();
            if (esc)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(accept->NejButton, Qt::LeftButton);
            return dialog.result();
        });
        start("Spiral1");
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(runningCommand.cmdState, spiralState);
        const int before = numPkt;
        click(pixel(180, 140));
        ASSERT_EQ(numPkt, before + 71);
        const punkttype *first = pktLast;
        for (int i = 1; i < 71; ++i)
            first = first->prev;
        EXPECT_NEAR(std::hypot(first->xp - pktLast->xp, first->yp - pktLast->yp),
                    2 * 10 * std::sin(20.0 / 2 * std::numbers::pi / 180), 1e-6)
            << "the first and the last point lie 20 degrees apart on the circle";
        key(Qt::Key_Escape);
        TearDown();
        SetUp();
    }
}

TEST_F(LongWork, SpiralStoppedHalfWayLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    measureForm({pointAt("1", "K1.0", 160, 60)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    qeltest::ScriptedDialogs dialogs;
    startSpiral(dialogs, QStringLiteral("5000"));
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, spiralState);
    {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        click(pixel(180, 140));
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().back().total, 35 * 5000 + 1);
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(runningCommand.cmdState, spiralState);
    click(pixel(180, 140));
    EXPECT_EQ(numPkt, 1 + 35 * 5000 + 1);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(LongWork, RandomPointsBeyondWhatOneCommandMakesAreRefusedByName)
{
    measureForm({pointAt("1", "K1.0", 160, 60), pointAt("2", "K1.0", 200, 100)});
    const QStringList before = qeltest::documentState();
    start("Tilfldigepunkter1");
    ASSERT_EQ(runningCommand.cmdState, pickState);
    click(pixel(160, 60));
    click(pixel(200, 100));
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("2000001"));
    resetErrorWindow();
    click(pixel(200, 60));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Antal punkter: Der skal indtastes et helt tal fra 1 til 2000000 - Prøv igen!")});
    EXPECT_EQ(qeltest::documentState(), before);
}

TEST_F(LongWork, BufferWiderThanTenTimesTheDataIsRefusedNamingTheRange)
{
    // A line of 20 m: its extent counts as 100 m, so the buffer may be 1000 m.
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 220, 80)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    for (const char *distance : {"1e11", "100000000000", "1000.01", "-1001"}) {
        TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QString::fromLatin1(distance), false);
        ASSERT_NE(window, nullptr);
        resetErrorWindow();
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        const QStringList shown = errWinShownMessages();
        ASSERT_EQ(shown.size(), 1) << distance;
        EXPECT_EQ(shown.front(), "Afstand: Der skal indtastes et tal fra -1000 til 1000 - Prøv igen! (en buffer må "
                                 "højst være 10 gange så bred som objekterne med koden L er store)")
            << distance;
        EXPECT_EQ(qeltest::documentState(), before) << distance;
        EXPECT_EQ(undoLevel, levels) << distance;
    }
    // The widest is made: a round buffer about the line, one undo step.
    TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("1000"), true);
    ASSERT_NE(window, nullptr);
    resetErrorWindow();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(errWinShownMessages(), QStringList());
    EXPECT_GT(numPkt, 2);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(LongWork, RoundBufferOfMoreThanOneCommandMakesIsRefused)
{
    // 600 short lines over 1200 m: a 10 km buffer with round ends goes round
    // each line on both sides in steps within the arc tolerance.
    QStringList lines;
    for (int i = 0; i < 600; ++i) {
        lines << pointAt(QByteArray::number(2 * i + 1).constData(), "L.1", 2.0 * i, 0)
              << pointAt(QByteArray::number(2 * i + 2).constData(), "L.9", 2.0 * i + 1, 0);
    }
    measureForm(lines);
    const QStringList before = qeltest::documentState();
    const double distance = 10000;
    const double steps = std::numbers::pi / std::acos(1.0 - bufferArcTolerance / distance);
    const qint64 expected = qint64(2.0 * 1200 + 600 * steps * 2.0);
    ASSERT_GT(expected, maxPointsPerCommand);
    TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("10000"), true);
    ASSERT_NE(window, nullptr);
    resetErrorWindow();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Afstand: En buffer på 10000.00 med runde ender giver omkring %1 punkter; der "
                                         "kan højst dannes 2000000 ad gangen. Vælg en mindre afstand eller kantede "
                                         "ender.")
                              .arg(expected)});
    EXPECT_EQ(qeltest::documentState(), before);
}

TEST_F(LongWork, BufferStoppedLeavesTheDocumentAsItWas)
{
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.1", 220, 80), pointAt("3", "L.8", 210, 100)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("5"), false);
    ASSERT_NE(window, nullptr);
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(1);
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Buffer");
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_GT(numPkt, 3);
    EXPECT_EQ(undoLevel, levels + 1);
}

// Appends lines of code L, `perLine` vertices each, `vertices` in all,
// running to and fro across a band `width` wide as a saw's teeth.
void appendSawLines(int vertices, int perLine, double width)
{
    QString vertex, end;
    makeKode(vertex, QStringLiteral("L"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(end, QStringLiteral("L"), QStringLiteral("9"), QStringLiteral("0"));
    PktAppender appender{std::size_t(vertices)};
    NewPoint point = activeNewPoint();
    for (int i = 0; i < vertices; ++i) {
        point.pktnr = QString::number(1000 + i);
        point.kode = (i + 1) % perLine == 0 || i + 1 == vertices ? end : vertex;
        point.x = 200.0 + 0.5 * (i / 2);
        point.y = 80.0 + (i % 2) * width + 0.01 * (i % 7);
        appender.append(point);
    }
}

// Square and mitred ends are held to what one command may make too: each
// corner one or two points on each side, each line end two more.
TEST_F(LongWork, SquareAndMitredBuffersOfMoreThanOneCommandMakesAreRefused)
{
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 220, 80)});
    appendSawLines(520000, 1000, 3.0);
    const qint64 vertices = 2 + 520000, lines = 1 + 520;
    const qint64 expected = 2 * vertices * 2 + 4 * lines;
    ASSERT_GT(expected, maxPointsPerCommand);
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    for (const int ends : {int(BufferEnds::Kantet), int(BufferEnds::Miter)}) {
        SCOPED_TRACE(ends);
        TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("5"), true);
        ASSERT_NE(window, nullptr);
        window->Ends[std::size_t(ends)]->setChecked(true);
        qeltest::ScriptedProgress progress;
        resetErrorWindow();
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Kode: En buffer om de %1 punkter med koden L giver omkring %2 punkter; "
                                             "der kan højst dannes 2000000 ad gangen. Del objekterne på flere koder.")
                                  .arg(vertices)
                                  .arg(expected)});
        EXPECT_TRUE(progress.reports().empty());
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(undoLevel, levels);
    }
}

// "Afbryd" stops GEOS where it is, also in a buffer of square ends whose
// every corner overlaps a hundred others: the command returns at once,
// the document as it was and no undo step.
TEST_F(LongWork, AfbrydStopsGeosInASquareBuffer)
{
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 220, 80)});
    appendSawLines(sawBufferVertices, sawBufferVertices, 30.0);
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("25"), true);
    ASSERT_NE(window, nullptr);
    window->Ends[std::size_t(BufferEnds::Kantet)]->setChecked(true);
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(5);
        resetErrorWindow();
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Buffer");
    }
    EXPECT_EQ(errWinShownMessages(), QStringList());
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
}

// Appends `count` areas of code L, each a ring of 40 vertices (the last
// with the digit 8) 1 across, 2 apart on rows of 400.
void appendRingAreas(int count)
{
    constexpr int corners = 40;
    QString vertex, end;
    makeKode(vertex, QStringLiteral("L"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(end, QStringLiteral("L"), QStringLiteral("8"), QStringLiteral("0"));
    PktAppender appender{std::size_t(count) * corners};
    NewPoint point = activeNewPoint();
    for (int i = 0; i < count; ++i) {
        const double x = 200.0 + 2.0 * (i % 400), y = 80.0 + 2.0 * (i / 400);
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * std::numbers::pi * k / corners;
            point.pktnr = QString::number(1000 + corners * i + k);
            point.kode = k == corners - 1 ? end : vertex;
            point.x = x + 0.5 * std::cos(a);
            point.y = y + 0.5 * std::sin(a);
            appender.append(point);
        }
    }
}

// A buffer whose memory would pass what the process may still take is
// refused before it starts, naming the count, the memory it needs and the
// memory there is; the document stays as it was. Under an address space
// limit 600 MB beyond what the process holds, in a child process, for
// every end style: 400 000 vertices need some gigabytes.
TEST_F(LongWork, ABufferNeedingMoreMemoryThanThereIsIsRefusedBeforeItStarts)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers reserve address space of their own";
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 220, 80)});
    appendRingAreas(10000);
    const qint64 vertices = 2 + 400000;
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    const QString failure = qeltest::runWithMemoryLimit(qint64(600) << 20, [&] {
        for (const int ends : {int(BufferEnds::Kantet), int(BufferEnds::Rund), int(BufferEnds::Miter)}) {
            TBufferFrm1 *window = bufferWindow(QStringLiteral("L"), QStringLiteral("5"), false);
            if (!window)
                return QStringLiteral("no buffer window");
            window->Ends[std::size_t(ends)]->setChecked(true);
            qeltest::ScriptedProgress progress;
            resetErrorWindow();
            QTest::mouseClick(window->OKButton, Qt::LeftButton);
            const QStringList shown = errWinShownMessages();
            const QRegularExpression expected(
                QStringLiteral("^Kode: Bufferen om de %1 punkter med koden L kræver omkring ([0-9]+\\.[0-9]) GB "
                               "hukommelse; der er ([0-9]+\\.[0-9]) GB ledig\\. Del objekterne på flere koder\\.$")
                    .arg(vertices));
            const QRegularExpressionMatch match = shown.size() == 1 ? expected.match(shown.front())
                                                                    : QRegularExpressionMatch();
            if (!match.hasMatch())
                return QStringLiteral("ends %1: shown %2").arg(ends).arg(shown.join(QStringLiteral(" | ")));
            // Beyond the limit's room, and no more room than the limit left.
            if (!(match.captured(1).toDouble() > match.captured(2).toDouble()) || match.captured(2).toDouble() > 0.6)
                return QStringLiteral("ends %1: the figures of %2").arg(ends).arg(shown.front());
            if (!progress.reports().empty())
                return QStringLiteral("ends %1: the buffer started").arg(ends);
            if (qeltest::documentState() != before || undoLevel != levels)
                return QStringLiteral("ends %1: the document changed").arg(ends);
        }
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST_F(LongWork, ParallelLinesBeyondWhatOneCommandMakesAreRefusedByName)
{
    // Two points a copy: a million copies at most.
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    start("Kopirparallel1");
    ASSERT_EQ(runningCommand.cmdState, parallelCopyState);
    qeltest::ScriptedProgress progress;
    for (const char *count : {"1000001", "2000000000"}) {
        resetErrorWindow();
        copyParallel(QString::fromLatin1(count));
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral(
                      "Antal parallel-linjer: Der skal indtastes et tal fra 1 til 1000000 - Prøv igen!")})
            << count;
        EXPECT_EQ(qeltest::documentState(), before) << count;
        EXPECT_EQ(undoLevel, levels) << count;
    }
    EXPECT_TRUE(progress.reports().empty());
    EXPECT_EQ(runningCommand.cmdState, parallelCopyState);
}

TEST_F(LongWork, ParallelLinesStoppedHalfWayLeaveTheDocumentAsItWasAndKeptAreOneStep)
{
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    start("Kopirparallel1");
    {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        copyParallel(QStringLiteral("3000"));
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Kopiér parallel");
        EXPECT_EQ(progress.reports().back().total, 3000);
        EXPECT_EQ(progress.reports().back().done, 1500);
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, parallelCopyState);
    copyParallel(QStringLiteral("3000"));
    EXPECT_EQ(numPkt, 2 + 2 * 3000);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(qeltest::documentState(), before);
}

TEST_F(LongWork, ASquareGridOfMoreCellsThanOneCommandMakesIsRefusedBeforeItsQuestion)
{
    // 100 m cells over 180 km: more than 3 million cells.
    measureForm({pointAt("1", "K1.0", 160, 60)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    const int group = aktGrp;
    qeltest::ScriptedProgress progress;
    resetErrorWindow();
    squareGrid(-90000, -90000, 90000, 90000, false);
    ASSERT_EQ(errWinShownMessages().size(), 1);
    const QString message = errWinShownMessages().front();
    EXPECT_TRUE(message.startsWith("Kvadratnet: Området giver 3")) << message.toStdString();
    EXPECT_TRUE(message.contains(" net-celler af 100m med 1")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("der kan højst dannes 2000000 ad gangen, dvs. 500000 net-celler. Vælg en større "
                                 "celle eller et mindre område."))
        << message.toStdString();
    EXPECT_TRUE(progress.reports().empty());
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(aktGrp, group);
}

TEST_F(LongWork, ASquareGridStoppedHalfWayLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    // 100 m cells over 5 km: about 2700 cells.
    measureForm({pointAt("1", "K1.0", 160, 60)});
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    const int group = aktGrp;
    {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        squareGrid(0, 0, 5000, 5000, true);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Kvadratnet");
        EXPECT_GT(progress.reports().back().total, 2500);
        EXPECT_GE(progress.reports().back().done, progress.reports().back().total / 2);
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(aktGrp, group);
    EXPECT_FALSE(dataChanged);
    {
        qeltest::ScriptedProgress progress;
        squareGrid(0, 0, 5000, 5000, true);
        ASSERT_FALSE(progress.reports().empty());
        EXPECT_EQ(numPkt, 1 + 4 * progress.reports().back().total);
        EXPECT_EQ(numTxt, progress.reports().back().total);
    }
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(qeltest::documentState(), before);
}

TEST_F(LongWork, HatchingStoppedHalfWayLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    // The square of side 20, all selected: 2000 lines 0.01 apart.
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80), pointAt("3", "K1.1", 220, 100),
                 pointAt("4", "K1.8", 200, 100)});
    aktKode = QStringLiteral("NY");
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    dataChanged = false;
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    auto hatch = [this] {
        qeltest::ScriptedDialogs dialogs;
        for (const char *answer : {"0.01", "100", "0.005"})
            qeltest::answerInputWindow(dialogs, QString::fromLatin1(answer));
        start("Skravr1");
        EXPECT_TRUE(dialogs.allAnswered());
    };
    {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.25);
        hatch();
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Skravér flade");
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_FALSE(dataChanged);
    hatch();
    EXPECT_EQ(numPkt, 4 + 2 * 2000);
    EXPECT_EQ(undoLevel, levels + 1);
}

// The hatch angle is 50 or 100 gon: another whole number is refused by
// name and asked again, and the hatching then runs with the answer given.
TEST_F(LongWork, AHatchAngleOtherThan50Or100IsRefusedAndAskedAgain)
{
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80), pointAt("3", "K1.1", 220, 100),
                 pointAt("4", "K1.8", 200, 100)});
    aktKode = QStringLiteral("NY");
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    resetErrorWindow();
    qeltest::ScriptedDialogs dialogs;
    for (const char *answer : {"1", "75", "0", "100", "0.005"})
        qeltest::answerInputWindow(dialogs, QString::fromLatin1(answer));
    start("Skravr1");
    EXPECT_TRUE(dialogs.allAnswered());
    const QString refusal = QStringLiteral("Linie-vinkel: Der skal indtastes 50 eller 100 - Prøv igen!");
    EXPECT_EQ(errWinShownMessages(), (QStringList{refusal, refusal}));
    // Lines 1 m apart across the square of side 20 at 100 gon, as 0.01 m
    // apart give 2000: 20 lines of two new points each.
    EXPECT_EQ(numPkt, 4 + 2 * 20);
}

TEST_F(LongWork, SimplifyStoppedLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    measureForm({pointAt("1", "K1.0", 200, 80)});
    aktGrp = 2;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            addTriangle(200 + i, 80 + j, 0, 201 + i, 80 + j, 0, 201 + i, 81 + j, 0);
            addTriangle(200 + i, 80 + j, 0, 201 + i, 81 + j, 0, 200 + i, 81 + j, 0);
        }
    dataChanged = false;
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    // Kept: one undo step; the reports of the simplification counted.
    int simplifying = 0;
    {
        qeltest::ScriptedProgress progress;
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("2"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("9"));
        start("Simplificr1");
        EXPECT_TRUE(dialogs.allAnswered());
        for (const platform::ProgressReport &report : progress.reports())
            simplifying += report.label == QStringLiteral("Simplificerer trekanter ...") ? 1 : 0;
    }
    EXPECT_GT(numPkt, 1 + 200 * 4);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(qeltest::documentState(), before);
    const int undone = undoLevel;
    aktGrp = 2;  // an undo leaves the active group
    {
        // Stopped among the new triangles, after the group was asked.
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(simplifying + 20);
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("2"));
        qeltest::answerInputWindow(dialogs, QStringLiteral("9"));
        start("Simplificr1");
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().back().label, "Danner trekanter ...");
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(aktGrp, 2);
    EXPECT_EQ(undoLevel, undone);
}

// Appends `count` lines of code L, each four corners of a square 1 across
// whose last vertex lies 0.05 from its first, 2 apart on rows of 400.
void appendNearlyClosedLines(int count)
{
    QString vertex, end;
    makeKode(vertex, QStringLiteral("L"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(end, QStringLiteral("L"), QStringLiteral("9"), QStringLiteral("0"));
    PktAppender appender{std::size_t(count) * 5};
    NewPoint point = activeNewPoint();
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.05, 0}};
    for (int i = 0; i < count; ++i) {
        const double x = 200.0 + 2.0 * (i % 400), y = 80.0 + 2.0 * (i / 400);
        for (int k = 0; k < 5; ++k) {
            point.pktnr = QString::number(1000 + 5 * i + k);
            point.kode = k == 4 ? end : vertex;
            point.x = x + corners[k][0];
            point.y = y + corners[k][1];
            appender.append(point);
        }
    }
}

// "Dan flader" and "Dan linjefølger" walk every point: they report their
// progress under their own names, and stopped half-way leave the document
// as it was with no undo step; run to their end, each is one undo step.
TEST_F(LongWork, AreasFromLinesAndBackShowTheirProgressAndStopLeavingTheDocumentAsItWas)
{
    constexpr int lines = 4000;
    struct Command {
        const char *item;
        const char *title;
        const char *label;
        bool asks;            // the tolerance and "Opret flader J/N ?"
        int endsIn;           // the geometry digit of the objects' last vertex afterwards
    } commands[] = {
        {"Danflader1", "Dan flader", "Danner flader ...", true, 8},
        {"Danlinieflger1", "Dan linjefølger", "Danner linjefølger ...", false, 9},
    };
    measureForm({pointAt("1", "P.0", 190, 70)});
    appendNearlyClosedLines(lines);
    const auto run = [this](const Command &command) {
        qeltest::ScriptedDialogs dialogs;
        if (command.asks) {
            qeltest::answerInputWindow(dialogs, QStringLiteral("0.1"));
            answerJa(dialogs);
        }
        start(command.item);
        EXPECT_TRUE(dialogs.allAnswered());
    };
    const auto endsIn = [](int digit) {
        int ends = 0;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            ends += p->slettet == 0 && p->gkod == digit ? 1 : 0;
        return ends;
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.item);
        select_all(true);
        const QStringList before = qeltest::documentState();
        const int levels = undoLevel;
        {
            qeltest::ScriptedProgress progress;
            progress.stopAt(0.5);
            run(command);
            ASSERT_TRUE(progress.stopped());
            EXPECT_EQ(progress.reports().front().title, QString::fromUtf8(command.title));
            EXPECT_EQ(progress.reports().front().label, QString::fromUtf8(command.label));
        }
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(undoLevel, levels);
        {
            qeltest::ScriptedProgress progress;
            run(command);
            EXPECT_FALSE(progress.stopped());
            EXPECT_FALSE(progress.reports().empty());
        }
        EXPECT_EQ(endsIn(command.endsIn), lines);
        EXPECT_EQ(undoLevel, levels + 1);
    }
}

// "Dan trekanter" over a selected grid of 7 x 5 points, 2 apart.
class LongWorkTriangles : public LongWork {
protected:
    static constexpr int columns = 7, rows = 5;
    void gridForm()
    {
        QStringList lines;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                lines << pointAt(QByteArray::number(100 + i * rows + j).constData(), "P.0", 200 + 2 * i, 80 + 2 * j);
        measureForm(lines);
        select_all(true);
        dataChanged = false;
    }
    // The triangulation dialog: no jitter, no centroids, sides up to 100.
    static void answerTriangles(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
            EXPECT_NE(window, nullptr) << "not the triangulation dialog";
            if (!window)
                return int(QDialog::Rejected);
            window->CheckBox1->setChecked(false);
            window->CheckBox4->setChecked(false);
            window->Edit4->setText(QStringLiteral("100"));
            return qeltest::pressButton(dialog, window->OKButton);
        });
    }
};

TEST_F(LongWorkTriangles, StoppedLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    struct Stop {
        const char *where;
        double share;  // of the triangles written; below 0: at the first report
    } stops[] = {
        {"while the model is built", -1.0},
        {"once the model is built", 0.0},
        {"once the triangles are written", 1.0},
    };
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.where);
        gridForm();
        const int group = aktGrp;
        const QStringList before = qeltest::documentState();
        const int levels = undoLevel;
        qeltest::ScriptedProgress progress;
        if (stop.share < 0.0)
            progress.stopAtReport(1);
        else
            progress.stopAt(stop.share);
        qeltest::ScriptedDialogs dialogs;
        answerTriangles(dialogs);
        start("Dantrekanter1");
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Dan trekanter");
        if (stop.share < 0.0)
            EXPECT_EQ(progress.reports().back().total, 0);
        else
            EXPECT_EQ(progress.reports().back().label, "Danner trekanter ...");
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(undoLevel, levels);
        EXPECT_EQ(aktGrp, group);
        EXPECT_FALSE(dataChanged);
    }
    // Kept: a grid of m x n points gives 2 (m - 1)(n - 1) triangles, four
    // records each, as one undo step.
    gridForm();
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    answerTriangles(dialogs);
    start("Dantrekanter1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(progress.stopped());
    const int triangles = 2 * (columns - 1) * (rows - 1);
    ASSERT_FALSE(progress.reports().empty());
    EXPECT_EQ(progress.reports().back().total, triangles);
    EXPECT_EQ(progress.reports().back().done, triangles);
    EXPECT_EQ(numPkt, columns * rows + 4 * triangles);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    select_all(true);
    EXPECT_EQ(qeltest::documentState(), before);
}

}  // namespace
