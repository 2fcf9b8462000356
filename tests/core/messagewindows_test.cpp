// The windows that show messages show them whole: long lines wrap, the
// window grows with its text up to its share of the screen, and its first
// line is in view as it opens. What the window shows is read from the text
// box's own scroll bars (a range of 0: nothing is out of sight).

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/importedcoordinates.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// What a mesh reader tells of the vertices it left out: the positions and
// heights it could not take, each named by its line, and the faces left.
QString meshLeftOut(const QString &file, int firstLine)
{
    OutsideCoordinates outside;
    for (int i = 0; i < 6; ++i)
        outside.position(OutsideCoordinates::line(firstLine + i), QStringLiteral("1e%1").arg(300 + i));
    for (int i = 0; i < 3; ++i)
        outside.height(OutsideCoordinates::line(firstLine + 10 + i), QStringLiteral("4000000000"));
    outside.object();
    return file + QStringLiteral(": ") + outside.message();
}

// The line of the box at the top of its view.
int firstShownBlock(const QPlainTextEdit &box) { return box.cursorForPosition(QPoint(2, 2)).blockNumber(); }

class MessageWindows : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { errWinCloseDelayMs = 600000; }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// Two meshes with vertices left out, told one after the other, give one
// error window that shows the six lines of both whole, from the first.
TEST_F(MessageWindows, TheErrorWindowShowsTwoReadingsWholeFromTheFirstLine)
{
    err_win(meshLeftOut(QStringLiteral("nord.ply"), 12));
    TerrFrm *window = TerrFrm::current();
    ASSERT_TRUE(window);
    // The second comes while the user reads the first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(50);
    err_win(meshLeftOut(QStringLiteral("syd.ply"), 40));
    ASSERT_EQ(TerrFrm::current(), window);
    ASSERT_EQ(window->lines().size(), 6);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->Memo1->horizontalScrollBar()->maximum(), 0) << "a line runs out of sight to the right";
    EXPECT_EQ(window->Memo1->verticalScrollBar()->maximum(), 0)
        << "lines out of sight in a window of " << window->width() << " x " << window->height();
    EXPECT_EQ(firstShownBlock(*window->Memo1), 0);
    EXPECT_LE(window->width(), screenArea().width() * 2 / 3);
    EXPECT_LE(window->height(), screenArea().height() * 2 / 3);
    EXPECT_LT(window->OKButton->geometry().bottom(), window->height());
}

// "Tyx INFO" wraps its long lines (no sideways scrolling) and grows to
// show them all within its share of the screen: what "Indlæs" of photos
// left out is read whole. A text longer than that scrolls, and only then
// shows a scroll bar; one line takes a box of one line. Either is read from
// its first line.
TEST_F(MessageWindows, TheInformationWindowWrapsItsLinesAndGrowsWithThem)
{
    QStringList overview;
    for (int i = 1; i <= 200; ++i)
        overview << QStringLiteral("Linje %1 af en lang oversigt over hvad indlæsningen fandt i filerne").arg(i);
    const struct {
        const char *what;
        QString text;
        bool scrolls;
    } cases[] = {
        {"photos left out",
         QStringLiteral("Indlæsning afsluttet...#1 GPS-position udenfor det tilladte område (længdegrad fra -180 til "
                        "180, breddegrad fra -90 til 90) er udeladt, billederne er ikke indlæst: a.jpg: breddegrad 91 "
                        "længdegrad 12.\n1 kote udenfor det tilladte område (fra -100000000 til 100000000) er "
                        "udeladt, punkterne er indlæst uden kote: d.jpg: 4000000000."),
         false},
        {"200 lines", overview.join(QLatin1Char('#')), true},
        {"one line", QStringLiteral("Konvertering afsluttet..."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool looked = false;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            auto *window = qobject_cast<TinfoFrm *>(&dialog);
            EXPECT_TRUE(window);
            if (!window)
                return int(QDialog::Rejected);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            looked = true;
            EXPECT_EQ(window->Memo1->horizontalScrollBar()->maximum(), 0) << "a line runs out of sight to the right";
            EXPECT_EQ(window->Memo1->verticalScrollBar()->maximum() > 0, c.scrolls)
                << "lines out of sight in a window of " << window->width() << " x " << window->height();
            EXPECT_EQ(window->Memo1->verticalScrollBar()->isVisible(), c.scrolls);
            if (window->Memo1->blockCount() == 1) {
                // One line: its line spacing, the document's margins above
                // and below and a pixel or two, not a box of blank lines.
                const int line = window->Memo1->fontMetrics().lineSpacing();
                const int margins = int(2 * window->Memo1->document()->documentMargin());
                EXPECT_GE(window->Memo1->height(), line + margins);
                EXPECT_LE(window->Memo1->height(), line + margins + 2 * window->Memo1->frameWidth() + 3);
            }
            EXPECT_EQ(firstShownBlock(*window->Memo1), 0);
            EXPECT_LE(window->width(), screenArea().width() * 2 / 3);
            EXPECT_LE(window->height(), screenArea().height() * 2 / 3);
            EXPECT_LT(window->OKButton->geometry().bottom(), window->height());
            EXPECT_LT(window->Label1->geometry().bottom(), window->OKButton->geometry().top());
            return qeltest::pressButton(dialog, window->OKButton);
        });
        TinfoFrm::info_win(c.text, true);
        EXPECT_TRUE(looked);
    }
}

}  // namespace
