/*
 * Drives TacceptPForm::acceptP_win through scripted answers to its modal window. A test queues a
 * handler with dialogs.onModal and then calls ask(); the handler runs while the window is open,
 * checks it and returns the dialog's result. The fixture stands in for the main window through
 * hooks that read its members when called, so a test sets autoAccept, groupLock or point before
 * ask(). The marker widget is shared state that the window shows, moves and hides again.
 */
#include "windows/acceptpointwindow.h"

#include "core/mainwindowhooks.h"
#include "core/records.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Throws on any other dialog, so a handler stops there instead of using a null pointer.
TacceptPForm &acceptWindow(QDialog &dialog)
{
    auto *window = qobject_cast<TacceptPForm *>(&dialog);
    if (!window)
        throw std::runtime_error("not the accept-point window");
    return *window;
}

// A main window with a map image 30 pixels below its top and the marker.
class AcceptPointWindow : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        QCursor::setPos(10, 10);  // on the first monitor
        // The offset 50, 40 goes into the screen positions expected in the placement test.
        main.setGeometry(50, 40, 600, 400);
        marker = new QWidget(&main);
        // Half of 12 x 10 is the 6 and 5 by which the marker is shifted to centre it on the point.
        marker->setGeometry(0, 0, 12, 10);
        marker->setToolTip("old hint");
        marker->hide();
        MainWindowHooks hooks;
        // The lambdas capture this and not values, so a flag changed after SetUp still counts at
        // the next ask().
        hooks.mainWindow = [this] { return &main; };
        hooks.image1Top = [] { return 30; };
        hooks.shape1 = [this] { return marker; };
        hooks.autoAcceptOn = [this] { return autoAccept; };
        hooks.grpLock = [this] { return groupLock; };
        setMainWindowHooks(hooks);
        // Padded with blanks on purpose: the labels must show "17" and "4101".
        point.pktnr = "  17 ";
        point.pkode = " 4101 ";
    }
    void TearDown() override
    {
        // The expectations sit inside the handlers, so a window that never opened would otherwise
        // let them go unchecked.
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // y1 counts from the top of the map image, which lies 30 pixels down in the main window.
    bool ask(int x1 = 100, int y1 = 200)
    {
        return TacceptPForm::acceptP_win(&point, QStringLiteral(" "), QStringLiteral("Løbenr        3"), x1, y1,
                                         true);
    }

    qeltest::ScriptedDialogs dialogs;
    QWidget main;
    // Owned by main as its child, so it is not deleted here.
    QWidget *marker = nullptr;
    bool autoAccept = false;
    bool groupLock = false;
    punkttype point;
};

TEST_F(AcceptPointWindow, AutoAcceptTakesThePointWithoutAsking)
{
    autoAccept = true;
    EXPECT_TRUE(ask());  // an unexpected window would fail the test
    EXPECT_EQ(marker->toolTip(), QStringLiteral("old hint"));  // the marker was not touched
    EXPECT_TRUE(marker->isHidden());
}

TEST_F(AcceptPointWindow, ShowsThePointAndItsHeadings)
{
    dialogs.onModal([](QDialog &dialog) {
        TacceptPForm &window = acceptWindow(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Accepter Punkt"));
        EXPECT_EQ(window.Label2->text(), headPktnr.trimmed());
        EXPECT_EQ(window.Label3->text(), headKode.trimmed());
        EXPECT_EQ(window.Label4->text(), QStringLiteral("Løbenr        3"));
        EXPECT_EQ(window.Label5->text(), QStringLiteral("17"));
        EXPECT_EQ(window.Label6->text(), QStringLiteral("4101"));
        EXPECT_EQ(window.Label1->text(), QString());
        return qeltest::pressButton(dialog, window.JaButton);
    });
    EXPECT_TRUE(ask());
}

TEST_F(AcceptPointWindow, GroupLineTellsTheGroupLock)
{
    struct Case {
        int grp;
        bool lock;
        QString expected;
    };
    // Group 0 means no group: the line stays empty even with the lock on.
    const std::vector<Case> cases = {
        {0, true, QString()},
        {7, true, QStringLiteral("7 - Gruppe lås er til")},
        {7, false, QStringLiteral("7 - Gruppe lås er fra")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        point.grp = c.grp;
        groupLock = c.lock;
        dialogs.onModal([&c](QDialog &dialog) {
            EXPECT_EQ(acceptWindow(dialog).Label1->text(), c.expected);
            return int(QDialog::Rejected);
        });
        ask();
    }
}

TEST_F(AcceptPointWindow, AnswersAndTheAbortFlag)
{
    struct Case {
        const char *button;
        bool accepted;
        bool aborted;
    };
    const std::vector<Case> cases = {
        {"JaButton", true, false},
        {"NejButton", false, false},
        {"AfbrydButton", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts from a fresh state, so an abort flag left by an earlier answer cannot
        // decide the result.
        resetAcceptPointWindow();
        dialogs.onModal([&c](QDialog &dialog) {
            return qeltest::pressButton(dialog, dialog.findChild<QPushButton *>(QLatin1String(c.button)));
        });
        EXPECT_EQ(ask(), c.accepted);
        EXPECT_EQ(acceptAborted, c.aborted);
    }
    // The flag stays until a caller clears it.
    dialogs.onModal([](QDialog &dialog) { return qeltest::pressButton(dialog, acceptWindow(dialog).JaButton); });
    // No reset after the loop: the flag set by the last case, AfbrydButton, must survive this
    // accepted answer.
    EXPECT_TRUE(ask());
    EXPECT_TRUE(acceptAborted);
}

TEST_F(AcceptPointWindow, MarkerRingsThePointWhileTheWindowIsOpen)
{
    dialogs.onModal([this](QDialog &dialog) {
        // isHidden() and not isVisible(), since the main window itself is never shown here and its
        // children would not count as visible.
        EXPECT_FALSE(marker->isHidden());
        EXPECT_EQ(marker->geometry(), QRect(100 - 6, 200 + 30 - 5, 12, 10));
        EXPECT_TRUE(marker->toolTip().isEmpty());
        return qeltest::pressButton(dialog, acceptWindow(dialog).NejButton);
    });
    ask(100, 200);
    EXPECT_TRUE(marker->isHidden());
}

TEST_F(AcceptPointWindow, PlacedBesideThePointAndKeptOnTheScreen)
{
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    struct Case {
        const char *what;
        int x1, y1;
        QPoint expected;
    };
    // First case: 170, 144. In the second the same sum gives y = 40 + 10 - 126 + 30 = -46, which
    // is held at 0. In the third x would be screenWidth + 10, beyond the right edge.
    const std::vector<Case> cases = {
        {"right of and above the point", 100, 200, QPoint(50 + 100 + 20, 40 + 200 - 126 + 30)},
        {"not above the screen", 100, 10, QPoint(170, 0)},
        // Pushed back onto the screen, where it would cover the point: it
        // stays flush with the right edge and leaves the point in sight.
        {"flush with the right edge", screenWidth - 60, 200, QPoint()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.onModal([this, &c, screenWidth](QDialog &dialog) {
            // A null point marks the edge case, so 0, 0 cannot serve as an exact expected
            // position.
            if (!c.expected.isNull()) {
                EXPECT_EQ(dialog.pos(), c.expected);
            } else {
                const QRect frame = dialog.frameGeometry();
                // QRect::right() is left + width - 1, hence the last pixel column is screenWidth -
                // 1.
                EXPECT_EQ(frame.right(), screenWidth - 1);
                // The marker is centred on the point, so its middle gives the point's place on the
                // screen.
                EXPECT_FALSE(frame.contains(marker->mapToGlobal(marker->rect().center())))
                    << frame.x() << "," << frame.y();
            }
            return int(QDialog::Rejected);
        });
        ask(c.x1, c.y1);
    }
}

// A fixture of its own, because AcceptPointWindow's SetUp would install the main window hooks.
class AcceptPointWindowAlone : public qeltest::GuiLayerTest {};

TEST_F(AcceptPointWindowAlone, WorksWithoutAMainWindow)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) { return qeltest::pressButton(dialog, acceptWindow(dialog).JaButton); });
    punkttype point;
    EXPECT_TRUE(TacceptPForm::acceptP_win(&point, QString(), QString(), 10, 300, false));
}

}  // namespace
