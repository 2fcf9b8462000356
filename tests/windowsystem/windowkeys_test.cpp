// The keyboard in the windows that ask the user for a value, as the window
// manager hands it on: keys go through the X server as a user's do. The
// radius window of "Radius" is finished by Enter twice or its letter and
// left by Esc; "Print Sideopsætning" takes the keyboard as it opens, so
// that a scale typed at once goes to its scale; "Punkt-tekster" closes on
// Esc.

#include "windowsystem/programwindowfixture.h"
#include "windowsystem/xdesktop.h"

#include "calc/resultprotocol.h"
#include "commandfacets/commandstates.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "platform/dialogs.h"
#include "render/printsetupdialog.h"
#include "support/scripteddialogs.h"
#include "windows/pkttextform.h"
#include "windows/radiuswindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {


class WindowKeysOnTheDesktop : public qeltest::ProgramWindowTest {
protected:
    // Modal windows shown for real, unless a case answers them.
    void useRealDialogs()
    {
        m_previous = &platform::dialogHandler();
        platform::setDialogHandler(&m_shown);
    }
    void TearDown() override
    {
        if (m_previous)
            platform::setDialogHandler(std::exchange(m_previous, nullptr));
        ProgramWindowTest::TearDown();
    }

    static int pointCount()
    {
        int count = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            ++count;
        return count;
    }

private:
    platform::DialogHandler m_shown;  // Qt's own modal windows
    platform::DialogHandler *m_previous = nullptr;
};

// The centre clicked on the map, 25 typed at once (the window has the
// keyboard): Enter in the field and Enter on "&Gem", Alt+G, or Tab to
// "&Gem" and Space make the circle of radius 25 (three new points); Esc in
// the window ends the command without one.
TEST_F(WindowKeysOnTheDesktop, TheRadiusWindowIsFinishedOrLeftByKeys)
{
    const struct {
        const char *name;
        std::vector<std::pair<uint32_t, uint32_t>> keys;  // (modifier or 0, key)
        bool circle;
    } rows[] = {
        {"Enter, Enter", {{0, returnKey}, {0, returnKey}}, true},
        {"Alt+G", {{altKey, 'g'}}, true},
        {"Tab, Space", {{0, 0xff09}, {0, ' '}}, true},
        {"Esc", {{0, escapeKey}}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TTyxMainForm &main = mainWindow();
        result_open();
        keyboardInTheMap(main);
        const int before = pointCount();
        main.menus.item(QStringLiteral("Radius1"))->trigger();
        ASSERT_TRUE(desktop.click(*main.Image1, QPoint(300, 300)));
        TradFrm &window = TradFrm::of(&main);
        ASSERT_TRUE(framed(window));
        ASSERT_TRUE(keyboardStaysIn(window));
        desktop.type(QStringLiteral("25"));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Edit1->text() == QStringLiteral("25"); }, waitMs))
            << qPrintable(window.Edit1->text());
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? qeltest::pressButton(dialog, accept->JaButton) : int(QDialog::Rejected);
        });
        for (const auto &[modifier, key] : row.keys) {
            if (modifier)
                desktop.chord(modifier, key);
            else
                desktop.key(key);
            QTest::qWait(50);
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return runningCommand.cmdState == idleState; }, waitMs))
            << qPrintable(main.statusPanelText(1));
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, waitMs));
        EXPECT_EQ(dialogs.allAnswered(), row.circle);
        EXPECT_EQ(pointCount(), before + (row.circle ? 3 : 0));
        EXPECT_EQ(resultList.filter(QStringLiteral("Radius = 25.000 m")).size(), row.circle ? 1 : 0);
        TearDown();
        SetUp();
    }
}

// Ctrl+P with the keyboard in the map: "Print Sideopsætning" takes it, in
// its scale, so that the scale typed at once replaces the one shown.
TEST_F(WindowKeysOnTheDesktop, PrintSetupTakesTheKeyboardForItsScale)
{
    TTyxMainForm &main = mainWindow();
    keyboardInTheMap(main);
    desktop.chord(controlKey, 'p');
    ASSERT_TRUE(QTest::qWaitFor([] { return pageSetupDialog() != nullptr; }, waitMs));
    QPointer<TprintFrm1> setup = pageSetupDialog();
    ASSERT_TRUE(framed(*setup));
    EXPECT_TRUE(keyboardStaysIn(*setup)) << "the keyboard stayed in the map";
    desktop.type(QStringLiteral("500"));
    EXPECT_TRUE(QTest::qWaitFor([&setup] { return setup && setup->scaleCombo->currentText() == QStringLiteral("500"); },
                                waitMs))
        << qPrintable(setup ? setup->scaleCombo->currentText() : QString());
    if (setup)
        setup->close();
}

// "Punkt Tekster" opened from the menu by keys (Alt+V, P) with the
// keyboard in the map takes the keyboard and closes on Esc.
TEST_F(WindowKeysOnTheDesktop, PointLabelsOpenedByKeysCloseOnEsc)
{
    TTyxMainForm &main = mainWindow();
    useRealDialogs();
    keyboardInTheMap(main);
    bool looked = false;
    bool closedByEsc = false;
    // The window runs its own loop: it is looked at from there.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &main, [&] {
        auto *labels = main.findChild<TPkttextF *>();
        if (looked || !labels || !labels->isVisible())
            return;
        looked = true;
        if (framed(*labels) && keyboardStaysIn(*labels)) {
            desktop.key(escapeKey);
            closedByEsc = QTest::qWaitFor([labels] { return !labels->isVisible(); }, waitMs);
        } else {
            ADD_FAILURE() << "Punkt-tekster opened without the keyboard";
        }
        if (labels->isVisible())
            labels->reject();
    });
    poll.start(50);
    desktop.chord(altKey, 'v');
    QTest::qWait(200);
    desktop.key('p');
    EXPECT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 3 * waitMs)) << "Punkt-tekster did not open";
    EXPECT_TRUE(closedByEsc);
    poll.stop();
}

// "Punkt Tekster" closes on Esc after a window over it closed: its font
// window ("&Skrifttype...", Alt+S) closed with Esc or with Enter, the
// message that refuses "abc" in "Drejning" (Tab) closed with Enter. The
// keyboard is back in it.
TEST_F(WindowKeysOnTheDesktop, PointLabelsCloseOnEscAfterAWindowOverThemClosed)
{
    TTyxMainForm &main = mainWindow();
    useRealDialogs();
    enum class Over { Font, Message };
    const struct {
        const char *how;
        Over over;
        uint32_t key;
    } closings[] = {{"the font window closed with Esc", Over::Font, escapeKey},
                    {"the font window closed with Enter", Over::Font, returnKey},
                    {"the message closed with Enter", Over::Message, returnKey}};
    for (const auto &closing : closings) {
        SCOPED_TRACE(closing.how);
        keyboardInTheMap(main);
        resetErrorWindow();
        errWinCloseDelayMs = 10 * waitMs;  // the user closes it
        enum class Step { Opening, OverOpening, OverClosing, Done } step = Step::Opening;
        bool closedByEsc = false;
        // The windows run their own loops: they are looked at from there.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &main, [&] {
            auto *labels = main.findChild<TPkttextF *>();
            if (step == Step::Done || !labels || !labels->isVisible())
                return;
            QWidget *over = closing.over == Over::Font ? static_cast<QWidget *>(labels->findChild<QFontDialog *>())
                                                       : TerrFrm::current();
            const bool overShown = over && over->isVisible();
            const auto giveUp = [&](const char *why) {
                ADD_FAILURE() << why;
                step = Step::Done;
                if (overShown)
                    over->close();
                labels->reject();
            };
            switch (step) {
            case Step::Opening:
                if (!framed(*labels) || !keyboardStaysIn(*labels))
                    return giveUp("Punkt-tekster opened without the keyboard");
                step = Step::OverOpening;
                if (closing.over == Over::Font) {
                    desktop.chord(altKey, 's');
                    return;
                }
                if (!desktop.click(*labels->Drejning) || !QTest::qWaitFor([labels] { return labels->Drejning->hasFocus(); }, waitMs))
                    return giveUp("Drejning did not get the keyboard");
                labels->Drejning->selectAll();
                desktop.type(QStringLiteral("abc"));
                desktop.key(tabKey);
                return;
            case Step::OverOpening:
                if (!overShown)
                    return;
                if (!framed(*over) || !keyboardStaysIn(*over))
                    return giveUp("the window over Punkt-tekster opened without the keyboard");
                step = Step::OverClosing;
                desktop.key(closing.key);
                return;
            case Step::OverClosing:
                if (overShown)
                    return;
                if (!keyboardStaysIn(*labels))
                    return giveUp("the keyboard did not come back to Punkt-tekster");
                step = Step::Done;
                desktop.key(escapeKey);
                closedByEsc = QTest::qWaitFor([labels] { return !labels->isVisible(); }, waitMs);
                if (labels->isVisible())
                    labels->reject();
                return;
            case Step::Done: return;
            }
        });
        poll.start(50);
        desktop.chord(altKey, 'v');
        QTest::qWait(200);
        desktop.key('p');
        EXPECT_TRUE(QTest::qWaitFor([&step] { return step == Step::Done; }, 6 * waitMs)) << "stopped at step " << int(step);
        EXPECT_TRUE(closedByEsc);
        poll.stop();
        if (auto *labels = main.findChild<TPkttextF *>(); labels && labels->isVisible())
            labels->reject();
    }
}

}  // namespace
