/*
 * Runs the modal result window against the global protocol that the result_ functions fill, and
 * checks what each way of closing it leaves behind. Each test first registers a handler, then
 * calls showResultFile(), which opens the dialog; the handler inspects or edits SynMemo1 and
 * presses a button. Button2 must give false and an unchanged resultList, OKButton true and the
 * memo's lines in resultList. The line and page counters must stay as they were in both cases.
 */
#include "windows/resultviewer.h"

#include "calc/resultprotocol.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QPushButton>
#include <QTest>

namespace {

TshResFileF &viewer(QDialog &dialog)
{
    auto *window = qobject_cast<TshResFileF *>(&dialog);
    EXPECT_NE(window, nullptr);
    return *window;
}

class ResultViewer : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        result_open();
        result_function("Afstand");
        result_write("Afstand: 12.500");
        // Taken after the writes, so it holds whatever lines they produced; as a QStringList value
        // it does not follow later changes to resultList.
        original = resultList;
        lineCount = resultLineCount;
        pageNo = resultPageNo;
    }

    // The counters are never changed by the window.
    void expectCountersKept() const
    {
        EXPECT_EQ(resultLineCount, lineCount);
        EXPECT_EQ(resultPageNo, pageNo);
    }

    QStringList original;
    int lineCount = 0;
    int pageNo = 0;
};

TEST_F(ResultViewer, ShowsACopyOfTheProtocolInItsWindow)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([this](QDialog &dialog) {
        TshResFileF &window = viewer(dialog);
        EXPECT_EQ(window.windowTitle(), "Resultater");
        EXPECT_EQ(window.SynMemo1->lines(), original);
        EXPECT_EQ(window.SynMemo1->rightEdge, 132);
        EXPECT_TRUE(QFontInfo(window.SynMemo1->font()).fixedPitch());
        EXPECT_EQ(window.OKButton->text(), "&Luk");
        EXPECT_EQ(window.OKButton->toolTip(), "Luk og gem ændringer");
        EXPECT_EQ(window.Button2->text(), "&Afbryd");
        EXPECT_EQ(window.Button2->toolTip(), "Gem ikke evt. ændringer");
        return qeltest::pressButton(dialog, window.Button2);
    });
    EXPECT_FALSE(showResultFile());
    // The expectations in the handler count only if it ran, so this fails the test when no dialog
    // came up.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ResultViewer, AfbrydKeepsTheProtocolAsItWas)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TshResFileF &window = viewer(dialog);
        // With everything selected, the typed text replaces the whole protocol, so an edit that
        // leaked through would show in the comparison below.
        window.SynMemo1->selectAll();
        QTest::keyClicks(window.SynMemo1, "Noget andet");
        return qeltest::pressButton(dialog, window.Button2);
    });
    EXPECT_FALSE(showResultFile());
    EXPECT_EQ(resultList, original);
    expectCountersKept();
}

TEST_F(ResultViewer, LukReplacesTheProtocolByTheEditedLines)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TshResFileF &window = viewer(dialog);
        window.SynMemo1->moveCursor(QTextCursor::End);
        QTest::keyClick(window.SynMemo1, Qt::Key_Return);
        QTest::keyClicks(window.SynMemo1, "       Kontrolleret af JKL");
        return qeltest::pressButton(dialog, window.OKButton);
    });
    EXPECT_TRUE(showResultFile());
    EXPECT_EQ(resultList, original + QStringList{"       Kontrolleret af JKL"});
    expectCountersKept();
    EXPECT_TRUE(resultOpen);
}

TEST_F(ResultViewer, LukWithEveryLineDeletedLeavesAnEmptyProtocolThatGoesOn)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TshResFileF &window = viewer(dialog);
        window.SynMemo1->selectAll();
        QTest::keyClick(window.SynMemo1, Qt::Key_Delete);
        return qeltest::pressButton(dialog, window.OKButton);
    });
    EXPECT_TRUE(showResultFile());
    // An emptied text document still has one empty block; it must come back as no lines, not as
    // one empty string.
    EXPECT_TRUE(resultList.isEmpty());
    expectCountersKept();
    result_write("Videre");
    // The new line stands alone, indented by seven spaces.
    EXPECT_EQ(resultList, QStringList{"       Videre"});
}

TEST_F(ResultViewer, TheRightEdgeIsDrawnBehindColumn132)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TshResFileF &window = viewer(dialog);
        // Wide enough for column 132 to fall within the viewport, which the check of x against the
        // image width confirms.
        window.resize(1600, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        TResultMemo *memo = window.SynMemo1;
        const QImage image = memo->viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // The grabbed image is in device pixels, hence the ratio: a margin of 4, characters 8 wide
        // and a ratio of 2 give (4 + 1056) * 2 = 2120.
        const int x = int((memo->document()->documentMargin()
                           + QFontMetricsF(memo->font()).horizontalAdvance(QLatin1Char('x')) * 132)
                          * ratio);
        const int y = image.height() - 5;  // below the text
        EXPECT_LT(x, image.width());
        EXPECT_EQ(image.pixelColor(x, y), QColor(192, 192, 192));
        // A different colour just to the left shows that the grey is a line and not the
        // background.
        EXPECT_NE(image.pixelColor(x - 4, y), QColor(192, 192, 192));
        return qeltest::pressButton(dialog, window.Button2);
    });
    EXPECT_FALSE(showResultFile());
}

}  // namespace
