#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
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
    resetErrorWindow();

    errWinCloseDelayMs = 50;
    err_win(QStringLiteral("Objekt ikke fundet !"), false);
    EXPECT_FALSE(openWindow().waitsForUser());
    EXPECT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() == nullptr; }, 10000));
}

// Only a short message, one line that the window shows whole, closes by
// itself; every other waits for the user and is shown from its first line.
TEST_F(ErrorWindow, OnlyAShortMessageClosesByItself)
{
    // Longer than the window may grow for one line (two thirds of the
    // screen).
    const QString longLine = QStringLiteral("Tjenesten svarede ikke på forespørgslen om kortet, prøv igen senere. ").repeated(4);
    const QString manyLines =
        QStringLiteral("Linje 1#Linje 2#Linje 3#Linje 4#Linje 5#Linje 6#Linje 7#Linje 8#Linje 9#Linje 10");
    const struct {
        const char *name;
        std::function<void()> show;
        bool waits;
    } cases[] = {
        {"one short line", [] { err_win(QStringLiteral("Objekt ikke fundet !")); }, false},
        {"one line too long for the window", [&] { err_win(longLine); }, true},
        {"lines split by #", [&] { err_win(manyLines); }, true},
        {"lines split by CR LF",
         [] { err_win(QStringLiteral("Parameterfiler findes ikke i mappen /x\r\n\r\nTyx afsluttes.")); }, true},
        {"a reason from outside", [] { err_win_reason(QStringLiteral("Fejl"), QStringLiteral("404")); }, true},
        {"asked to wait", [] { err_win_waiting(QStringLiteral("Fejl")); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetErrorWindow();
        errWinCloseDelayMs = 50;
        c.show();
        QPointer<TerrFrm> window = TerrFrm::current();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->waitsForUser(), c.waits);
        EXPECT_EQ(window->Timer1->isActive(), !c.waits);
        EXPECT_EQ(window->firstShownLine(), 0) << "shown from its first line";
        if (c.waits) {
            QTest::qWait(200);  // four times the close delay
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            // Through the window system, as a user's click comes, so that a window
    // blocked by the modal one does not get it.
    const QPoint ok = window->OKButton->mapTo(window.data(), window->OKButton->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, ok);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
    }
}

TEST_F(ErrorWindow, ReasonFollowsTheMessage)
{
    err_win_reason(QStringLiteral("Tjenestens beskrivelse kan ikke hentes"), QStringLiteral(" HTTP 404 "));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Tjenestens beskrivelse kan ikke hentes: HTTP 404"});
    err_win_reason(QStringLiteral("Fejl"), QString());
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Fejl"));
}

// A message added to an open window is shown from its own first line, and
// once one message waits, the window waits.
TEST_F(ErrorWindow, ABurstShowsTheNewestMessageFromItsFirstLine)
{
    // More lines than the window grows to show.
    QStringList first;
    for (int line = 1; line <= 60; ++line)
        first << QString::number(line);
    errWinCloseDelayMs = 50;
    err_win(first.join(u'#'));
    TerrFrm &window = openWindow();
    EXPECT_EQ(window.firstShownLine(), 0);
    EXPECT_TRUE(window.waitsForUser());
    err_win(QStringLiteral("Ny fejl#a#b#c#d#e#f#g#h") + QStringLiteral("#x").repeated(60));
    EXPECT_EQ(window.firstShownLine(), 60);
    EXPECT_EQ(window.lines().at(60), QStringLiteral("Ny fejl"));
    err_win(QStringLiteral("Kort"));
    EXPECT_TRUE(window.waitsForUser());
    EXPECT_FALSE(window.Timer1->isActive());
}

// The messages of one piece of work come as one message: the window shows
// the first from its first line, the others below it, and waits; an empty
// list shows nothing.
TEST_F(ErrorWindow, AListOfMessagesIsShownFromTheFirst)
{
    err_win_list({});
    EXPECT_EQ(TerrFrm::current(), nullptr);
    errWinCloseDelayMs = 50;
    err_win(QStringLiteral("Før"));
    err_win_list({QStringLiteral("Der er fejl i data ...\nFørste fejl i linje 2: x#3 linjer er ikke læst"),
                  QStringLiteral("Højden kan ikke bruges i 1 linje (linje 5)")});
    TerrFrm &window = openWindow();
    EXPECT_EQ(window.lines(), (QStringList{"Før", "Der er fejl i data ...", "Første fejl i linje 2: x",
                                           "3 linjer er ikke læst", "Højden kan ikke bruges i 1 linje (linje 5)"}));
    // The window grows to its text: the list's first line is in view
    // (at the top, or below what came before it when all of it fits).
    EXPECT_LE(window.firstShownLine(), 1);
    EXPECT_TRUE(window.waitsForUser());
    EXPECT_EQ(errWinShownMessages().size(), 2);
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

// A message given right after the window was closed, before it is gone
// (the next step of the work that the OK let go on, the end of its timer),
// is shown in a window of its own: the closed one is never shown again.
TEST_F(ErrorWindow, AMessageGivenAsTheWindowClosesIsShownInANewOne)
{
    const std::function<void(TerrFrm &)> closes[] = {
        [](TerrFrm &window) { QTest::mouseClick(window.OKButton, Qt::LeftButton); },
        [](TerrFrm &window) { window.accept(); },  // what its timer does
    };
    for (const auto &close : closes) {
        resetErrorWindow();
        err_win(QStringLiteral("Første fejl"), false);
        QPointer<TerrFrm> first = &openWindow();
        close(*first);
        err_win(QStringLiteral("Anden fejl"), false);  // before the event loop turns
        TerrFrm &second = openWindow();
        EXPECT_NE(&second, first.data());
        EXPECT_TRUE(second.isVisible());
        EXPECT_EQ(second.lines(), QStringList{"Anden fejl"});
    }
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

// A refused login, told with the service's own words, is read whole
// without scrolling, in a window that lies whole on the screen.
TEST_F(ErrorWindow, ALongMessageIsReadWithoutScrolling)
{
    const QString refused = QStringLiteral(
        "WMS-kortet kan ikke hentes: Forkert brugernavn eller adgangskode (Login og Password i tjenestens "
        "indstillinger). Tjenesten svarede HTTP/1.1 401 Unauthorized: 401 Unauthorized - adgang kræver login");
    err_win_reason(QStringLiteral("Hentning af WMS-kort"), refused);
    TerrFrm &window = openWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.Memo1->verticalScrollBar()->maximum(), 0) << window.width() << "x" << window.height();
    EXPECT_EQ(window.Memo1->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(window.OKButton->geometry().bottom() < window.height());
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.windowHandle()->frameGeometry()));
}

// A message that belongs to a dialog ("Snap Linie" asking while a command
// runs) opens beside it, whole on the screen, and leaves it readable; a
// message of one line that it shows whole closes by itself.
TEST_F(ErrorWindow, OpensBesideTheDialogItBelongsTo)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(area);
    main.show();
    MainWindowHooks hooks;
    hooks.mainWindow = [&main] { return &main; };
    setMainWindowHooks(hooks);
    QDialog dialog(&main);
    dialog.setWindowTitle(QStringLiteral("Snap Linie"));
    dialog.setGeometry(area.center().x() - 115, area.center().y() - 90, 230, 180);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    err_win(QStringLiteral("Afbryd først [Afstandsberegning] funktion (højreklik)"), false);
    TerrFrm &window = openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.windowHandle()->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_FALSE(frame.intersects(dialog.windowHandle()->frameGeometry()))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_FALSE(window.waitsForUser()) << "one line that the window shows whole";
    window.close();
    dialog.close();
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

// A number refused by a modal window (a dialog's check on OK) is told in
// the error window while that dialog is still open: the error window takes
// the mouse there, so its OK closes it, and the dialog answers again after.
TEST_F(ErrorWindow, AMessageOverAModalWindowIsClosedByItsOk)
{
    QDialog dialog(mainwin::window());
    auto *field = new QLineEdit(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    err_win(QStringLiteral("Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"), false);
    QPointer<TerrFrm> window = &openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // Through the window system, as a user's click comes, so that a window
    // blocked by the modal one does not get it.
    const QPoint ok = window->OKButton->mapTo(window.data(), window->OKButton->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, ok);
    QTest::qWait(50);
    EXPECT_TRUE(!window || !window->isVisible()) << "the error window's OK did not close it";
    if (window)
        window->close();
    QTest::keyClicks(field, QStringLiteral("12"));
    EXPECT_EQ(field->text(), QStringLiteral("12")) << "the dialog takes the keyboard again";
    dialog.close();
}

}  // namespace
