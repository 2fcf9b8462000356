// The error messages held at start-up until the program's window is shown:
// kept in their order, shown then as one message that waits for the user,
// above that window; a message given in a modal window is read there at
// once.

#include "core/errorwindow.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <thread>

namespace {

class HeldErrors : public qeltest::BaseLayerTest {
protected:
    // Short, so that a window that would close by itself is gone at once.
    void SetUp() override { errWinCloseDelayMs = 50; }

    static bool windowShown() { return TerrFrm::current() && TerrFrm::current()->isVisible(); }
};

TEST_F(HeldErrors, KeptUntilTheWindowIsShownThenShownTogetherAndWaiting)
{
    holdErrorsUntilShown();
    err_win(QStringLiteral("Kodetabel: mangler.kod eksisterer ikke!"));
    err_win(QStringLiteral("Fejl ved filen: skrift.tab"), true);
    // The same message twice in a row is kept once, as an open window shows it.
    err_win(QStringLiteral("Fejl ved filen: skrift.tab"));
    // A worker's message comes through the GUI thread and is kept too.
    std::thread([] { err_win_reason(QStringLiteral("Filen kan ikke læses"), QStringLiteral("Permission denied")); })
        .join();
    QTest::qWait(100);
    EXPECT_FALSE(TerrFrm::current());

    QWidget main;
    main.resize(400, 300);
    main.show();
    showHeldErrors(&main);
    ASSERT_TRUE(windowShown());
    TerrFrm &window = *TerrFrm::current();
    EXPECT_EQ(window.lines(), (QStringList{"Kodetabel: mangler.kod eksisterer ikke!", "Fejl ved filen: skrift.tab",
                                           "Filen kan ikke læses: Permission denied"}));
    EXPECT_FALSE(window.CheckBox1->isHidden());
    EXPECT_TRUE(window.waitsForUser());
    EXPECT_EQ(window.firstShownLine(), 0);
    ASSERT_TRUE(window.windowHandle());
    EXPECT_EQ(window.windowHandle()->transientParent(), main.windowHandle());
    QTest::qWait(200);
    EXPECT_TRUE(windowShown());
    window.OKButton->click();
    EXPECT_FALSE(windowShown());
    EXPECT_TRUE(QTest::qWaitFor([] { return !TerrFrm::current(); }, 2000));

    // The hold is over: a message is shown at once, and closes by itself.
    err_win(QStringLiteral("Ingen punkter valgt"));
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(QTest::qWaitFor([] { return !windowShown(); }, 2000));
}

TEST_F(HeldErrors, AMessageGivenInAModalWindowIsShownThereAtOnce)
{
    holdErrorsUntilShown();
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeModalWidget() == &dialog; }, 2000));
    err_win(QStringLiteral("Mappe findes ikke"));
    EXPECT_TRUE(windowShown());
    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !windowShown(); }, 2000));
    // Nothing was kept for later.
    showHeldErrors();
    EXPECT_FALSE(windowShown());
}

TEST_F(HeldErrors, NothingHeldShowsNothing)
{
    holdErrorsUntilShown();
    showHeldErrors();
    EXPECT_FALSE(TerrFrm::current());
    err_win(QStringLiteral("Ingen punkter valgt"));
    EXPECT_TRUE(windowShown());
}

}  // namespace
