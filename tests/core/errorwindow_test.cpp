#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Long enough that a window stays open while a test looks at it.
constexpr int stayOpenMs = 600000;

class ErrorWindow : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { errWinCloseDelayMs = stayOpenMs; }

    static TerrFrm &openWindow()
    {
        TerrFrm *window = TerrFrm::current();
        if (!window)
            throw std::runtime_error("no error window is open");
        return *window;
    }
};

TEST_F(ErrorWindow, HashStartsANewLineAndTheWindowClosesByItself)
{
    errWinCloseDelayMs = 50;
    err_win(QStringLiteral("Filen zupo.par#kan ikke gemmes !"), false);
    TerrFrm &window = openWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Qel Fejl !"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lines(), (QStringList{"Filen zupo.par", "kan ikke gemmes !"}));
    EXPECT_TRUE(window.CheckBox1->isHidden());
    EXPECT_EQ(errWinShownMessages(), QStringList{"Filen zupo.par#kan ikke gemmes !"});
    EXPECT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() == nullptr; }, 10000));
}

TEST_F(ErrorWindow, EmptyMessageShowsAnEmptyWindow)
{
    err_win(QString(), false);
    EXPECT_EQ(openWindow().lines(), QStringList{QString()});
}

TEST_F(ErrorWindow, OkClosesTheWindow)
{
    err_win(QStringLiteral("Objekt ikke fundet !"), false);
    TerrFrm &window = openWindow();
    EXPECT_EQ(window.OKButton->text(), QStringLiteral("&OK"));
    QTest::mouseClick(window.OKButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() == nullptr; }, 10000));
}

TEST_F(ErrorWindow, SuppressCheckBoxStopsFurtherMessagesUntilCleared)
{
    err_win(QStringLiteral("Punkt ikke fundet"), true);
    QCheckBox *check = openWindow().CheckBox1;
    EXPECT_FALSE(check->isHidden());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("Vis ikke flere fejlmeddelelser for funktion"));

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(errSuppress);
    err_win(QStringLiteral("Punkt ikke fundet"), true);
    err_win(QStringLiteral("Linje ikke fundet"), false);
    EXPECT_EQ(openWindow().lines(), QStringList{"Punkt ikke fundet"});
    EXPECT_EQ(errWinShownMessages().size(), 1);

    QTest::mouseClick(check, Qt::LeftButton);  // unticking lets messages through again
    EXPECT_FALSE(errSuppress);
    err_win(QStringLiteral("Linje ikke fundet"), false);
    EXPECT_EQ(errWinShownMessages().size(), 2);
}

TEST_F(ErrorWindow, MessagesOfABurstGatherInOneWindow)
{
    err_win(QStringLiteral("Fejl 1"), false);
    TerrFrm *first = TerrFrm::current();
    err_win(QStringLiteral("Fejl 2#detaljer"), true);
    EXPECT_EQ(TerrFrm::current(), first);
    EXPECT_EQ(first->lines(), (QStringList{"Fejl 1", "Fejl 2", "detaljer"}));
    EXPECT_FALSE(first->CheckBox1->isHidden());
}

TEST_F(ErrorWindow, WorkerThreadHandsItsMessageToTheGuiThread)
{
    std::thread worker([] { err_win(QStringLiteral("WMS: ingen forbindelse"), false); });
    worker.join();  // returns without the GUI thread having shown anything
    EXPECT_EQ(TerrFrm::current(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, 10000));
    EXPECT_EQ(openWindow().lines(), QStringList{"WMS: ingen forbindelse"});
}

TEST_F(ErrorWindow, CentresOnTheMainWindow)
{
    QWidget main;
    main.setGeometry(100, 50, 800, 600);
    MainWindowHooks hooks;
    hooks.mainWindow = [&main] { return &main; };
    setMainWindowHooks(hooks);
    err_win(QStringLiteral("Afbryd først [Linje] funktion (højreklik)"), false);
    const QRect frame = openWindow().frameGeometry();
    EXPECT_NEAR(frame.x() + frame.width() / 2, 100 + 800 / 2, 10);  // frame margins aside
    EXPECT_NEAR(frame.y() + frame.height() / 2, 50 + 600 / 2, 10);
}

class MessageBox : public qeltest::BaseLayerTest {};

TEST_F(MessageBox, PlainBoxWithOk)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    msgBox(QStringLiteral("Filen zupo.par kan ikke åbnes !"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Filen zupo.par kan ikke åbnes !"));
    EXPECT_EQ(dialogs.messages()[0].buttons, QMessageBox::Ok);
}

}  // namespace
