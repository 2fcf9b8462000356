// Where windows stand, which is in front and which has the keyboard, as the
// window manager made it: the frames, their order and the X keyboard focus
// are read from the X server, and the clicks and keys go through it as a
// user's do.

#include "windowsystem/desktopwatch.h"

#include "core/errorwindow.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"
#include "support/baselayer.h"
#include "support/modalopeners.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

class WindowSystem : public qeltest::BaseLayerTest, protected qeltest::DesktopWatch {
protected:
    WindowSystem() : m_previous(&platform::dialogHandler()) { platform::setDialogHandler(&m_qtDialogs); }
    ~WindowSystem() override { platform::setDialogHandler(m_previous); }

    void SetUp() override { expectWindowManager(); }

    // The program's own window.
    void showMain(QWidget &main, const QRect &geometry)
    {
        main.setWindowTitle(QStringLiteral("Qel"));
        main.setGeometry(geometry);
        main.show();
        ASSERT_TRUE(framed(main));
        // The program knows its frame (the window manager's frame extents):
        // the frames of the windows to come are reckoned by it.
        ASSERT_TRUE(QTest::qWaitFor([&main] { return main.frameGeometry() != main.geometry(); }, waitMs));
    }
    // A window that stays on top, as the program's tool windows and lists
    // do, shown; a field fills it.
    void showOnTop(QWidget &window, const QRect &geometry, const QString &caption)
    {
        window.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        window.setWindowTitle(caption);
        window.setGeometry(geometry);
        if (!window.layout())
            (new QVBoxLayout(&window))->addWidget(new QLineEdit(&window));
        window.show();
        ASSERT_TRUE(framed(window));
    }
    // Gives window the keyboard with a click into its field.
    void clickInto(QWidget &window)
    {
        auto *field = window.findChild<QLineEdit *>();
        ASSERT_TRUE(field);
        DesktopWatch::clickInto(*field);
    }

    // The error window of a refused field, waiting for the user, shown for
    // the window that has the keyboard and closed with its OK once the
    // window manager placed it.
    void refuseAndClickOk()
    {
        err_win_waiting(QStringLiteral("Min skala: tal fra 0 til 100000000 - Prøv igen!"));
        QPointer<TerrFrm> error = TerrFrm::current();
        ASSERT_TRUE(error);
        ASSERT_TRUE(framed(*error));
        ASSERT_TRUE(settled(*error));
        ASSERT_TRUE(desktop.click(*error->OKButton));
        ASSERT_TRUE(QTest::qWaitFor([&error] { return !error || !error->isVisible(); }, waitMs));
    }

private:
    platform::DialogHandler m_qtDialogs;  // Qt's own windows, shown for real
    platform::DialogHandler *m_previous;
};

// What the window manager made of a modal window: whether it is above the
// window on top it must cover, has the keyboard and lies whole on the
// screen, and whether the Escape key a user types then closes it.
class ModalWatch : public QObject {
public:
    ModalWatch(qeltest::XDesktop &desktop, const QWidget &onTop) : m_desktop(desktop), m_onTop(onTop)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(20);
        m_clock.start();
    }

    QString caption;
    bool above = false;
    bool keyboard = false;
    QRect frame;
    // The window went when Escape was typed: the program did not have to
    // close it.
    bool closedByEscape() const { return m_escapeSent && !m_forced; }

private:
    void look()
    {
        if (m_escapeSent) {
            if (!m_modal || !m_modal->isVisible())
                m_poll.stop();
            else if (m_clock.elapsed() > 3000) {
                closeIt();
            }
            return;
        }
        if (!m_modal)
            m_modal = QApplication::activeModalWidget();
        if (!m_modal || !m_desktop.isFramed(*m_modal)) {
            if (m_clock.elapsed() > qeltest::DesktopWatch::waitMs)
                closeIt();
            return;
        }
        // The window manager may stack and focus it a moment after it
        // framed it.
        keyboard = m_desktop.hasKeyboard(*m_modal);
        above = m_desktop.isAbove(*m_modal, m_onTop);
        if (!(keyboard && above) && m_clock.elapsed() < 3000)
            return;
        caption = m_modal->windowTitle();
        frame = m_desktop.frameOf(*m_modal);
        m_desktop.key(qeltest::DesktopWatch::escapeKey);
        m_escapeSent = true;
        m_clock.restart();
    }
    void closeIt()
    {
        m_forced = true;
        m_poll.stop();
        for (QWidget *modal = QApplication::activeModalWidget(); modal; modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            QCoreApplication::processEvents();
        }
    }

    qeltest::XDesktop &m_desktop;
    const QWidget &m_onTop;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_modal;
    bool m_escapeSent = false;
    bool m_forced = false;
};

// Every way the program shows something modally opens above the window in
// front, a window that stays on top where the modal window opens, whole on
// the screen, and has the keyboard: Escape typed at once closes it.
TEST_F(WindowSystem, ModalWindowsOpenAboveTheWindowsOnTopWithTheKeyboard)
{
    QWidget main;
    showMain(main, {0, 0, 900, 700});
    QWidget list(&main);
    showOnTop(list, {200, 150, 500, 400}, QStringLiteral("WFS liste"));

    const QRect screen = desktop.screen();
    for (const qeltest::ModalOpener &c : qeltest::modalOpeners(main)) {
        SCOPED_TRACE(c.name);
        clickInto(list);
        ModalWatch watch(desktop, list);
        c.show();
        EXPECT_FALSE(watch.caption.isEmpty()) << "no modal window was framed";
        EXPECT_TRUE(watch.above) << "under the window on top";
        EXPECT_TRUE(watch.keyboard) << "without the keyboard";
        EXPECT_TRUE(screen.contains(watch.frame)) << qPrintable(rectText(watch.frame));
        EXPECT_TRUE(watch.closedByEscape());
    }
}

// The error window of a refused field opens whole on the screen beside the
// window it belongs to, wherever that stands on the screen, above it and
// clear of (or above) the program's other windows on top; a long message
// gives a large window.
TEST_F(WindowSystem, AnErrorWindowOpensWholeOnTheScreenBesideItsOwner)
{
    QWidget main;
    showMain(main, {0, 0, 900, 700});
    const QRect screen = desktop.screen();
    QWidget other(&main);
    showOnTop(other, {screen.width() - 700, screen.height() - 300, 300, 200}, QStringLiteral("WFS liste"));
    QStringList lines;
    for (int i = 1; i <= 24; ++i)
        lines << QStringLiteral("Linie %1: serveren svarede med en fejl, som skal læses hel og uden at rulle").arg(i);
    const QString longMessage = lines.join(QLatin1Char('#'));

    const struct {
        const char *name;
        QRect owner;
        QString message;
    } cases[] = {
        {"bottom right corner, short message", {screen.width() - 260, screen.height() - 220, 240, 160}, QStringLiteral("Ugyldig værdi")},
        {"bottom right corner, long message", {screen.width() - 260, screen.height() - 220, 240, 160}, longMessage},
        {"right edge, long message", {screen.width() - 320, 300, 300, 200}, longMessage},
        {"top left corner, long message", {0, 0, 300, 200}, longMessage},
        {"bottom left corner, long message", {0, screen.height() - 220, 240, 160}, longMessage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner(&main);
        showOnTop(owner, c.owner, QStringLiteral("WMS liste"));
        clickInto(owner);
        err_win_over(owner, c.message);
        QPointer<TerrFrm> error = TerrFrm::current();
        ASSERT_TRUE(error);
        ASSERT_TRUE(framed(*error));
        QTest::qWait(100);  // the window manager's last moves
        const QRect frame = desktop.frameOf(*error);
        const QRect ownerFrame = desktop.frameOf(owner);
        EXPECT_TRUE(screen.contains(frame)) << qPrintable(rectText(frame));
        EXPECT_FALSE(frame.intersects(ownerFrame)) << qPrintable(rectText(frame) + " over " + rectText(ownerFrame));
        EXPECT_TRUE(desktop.isAbove(*error, owner));
        const QRect otherFrame = desktop.frameOf(other);
        EXPECT_TRUE(!frame.intersects(otherFrame) || desktop.isAbove(*error, other))
            << qPrintable(rectText(frame) + " under " + rectText(otherFrame));
        resetErrorWindow();
    }
}

// A window placed clear of the windows on top right after one of them was
// shown (before the window manager framed it) leaves that one's frame,
// title bar included, whether its handle was made before it was placed (as
// the error window's is) or as it was shown, and whether the new window
// goes above or below it.
TEST_F(WindowSystem, AWindowPlacedClearOfOneShownAMomentAgoLeavesItsFrame)
{
    QWidget main;
    showMain(main, {0, 0, 1200, 900});
    const struct {
        const char *name;
        bool handleFirst;
        int wantedAbove;  // how far above the first window the second wants its top
    } cases[] = {
        {"handle as shown, second below", false, -60},
        {"handle first, second below", true, -60},
        {"handle as shown, second above", false, 170},
        {"handle first, second above", true, 170},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget first(&main);
        first.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        first.setWindowTitle(QStringLiteral("Kote"));
        first.resize(300, 200);
        if (c.handleFirst)
            first.winId();
        platform::placeWindow(first, &main, {400, 400});
        first.show();

        QWidget second(&main);
        second.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        second.setWindowTitle(QStringLiteral("WFS liste"));
        second.resize(300, 150);
        platform::placeWindow(second, &main, {400, 400 - c.wantedAbove}, platform::framesOnTop(&second));
        second.show();

        ASSERT_TRUE(framed(first));
        ASSERT_TRUE(framed(second));
        QTest::qWait(100);
        const QRect firstFrame = desktop.frameOf(first);
        const QRect secondFrame = desktop.frameOf(second);
        EXPECT_FALSE(firstFrame.intersects(secondFrame)) << qPrintable(rectText(secondFrame) + " over " + rectText(firstFrame));
    }
}

// A click into a field of a window on top gives that window the keyboard:
// the keys typed once it has it go to the field, not to the window that
// had the keyboard. (Keys sent in the same instant as the click may still
// reach the window that had the keyboard: the window manager holds the
// click back while it changes the keyboard over, and lets keys through.)
TEST_F(WindowSystem, AClickIntoAFieldGivesItsWindowTheKeyboard)
{
    QWidget main;
    auto *mainField = new QLineEdit(&main);
    showMain(main, {0, 0, 700, 500});
    ASSERT_TRUE(desktop.click(*mainField));
    ASSERT_TRUE(keyboardIn(main));

    QWidget height(&main);
    showOnTop(height, {760, 100, 240, 80}, QStringLiteral("Kote"));
    ASSERT_TRUE(desktop.click(*mainField));
    ASSERT_TRUE(keyboardIn(main));

    auto *field = height.findChild<QLineEdit *>();
    ASSERT_TRUE(desktop.click(*field));
    EXPECT_TRUE(keyboardIn(height));
    desktop.type(QStringLiteral("12"));
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->text() == QStringLiteral("12"); }, waitMs)) << qPrintable(field->text());
    EXPECT_TRUE(mainField->text().isEmpty()) << qPrintable(mainField->text());
}

// Keeps the program busy for a while each time window is activated, as a
// slow redraw does.
class SlowActivation : public QObject {
public:
    SlowActivation(QWidget &window, unsigned long busyMs) : m_busyMs(busyMs) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && m_busyMs)
            QThread::msleep(m_busyMs);
        return false;
    }

private:
    unsigned long m_busyMs;
};

// A window the program closes while it has the keyboard gives the keyboard
// back to the window it was opened for, a tool window on top too: the
// error window of a refused field, closed with its OK, and a dialog shown
// modally for a list, closed with Escape. The next keys go to the list's field.
TEST_F(WindowSystem, AWindowThatClosesGivesTheKeyboardBackToItsOwner)
{
    QWidget main;
    showMain(main, {0, 0, 700, 500});
    QWidget list(&main);
    showOnTop(list, {760, 100, 300, 200}, QStringLiteral("WFS liste"));
    auto *field = list.findChild<QLineEdit *>();

    const struct {
        const char *name;
        std::function<void()> showAndClose;
    } cases[] = {
        {"error window of a refused field",
         [&] {
             refuseAndClickOk();
         }},
        {"modal dialog of the list",
         [&] {
             QDialog settings(&list);
             settings.setWindowTitle(QStringLiteral("WFS Indstillinger"));
             settings.resize(300, 200);
             ModalWatch watch(desktop, list);
             platform::runModal(settings);
             EXPECT_TRUE(watch.closedByEscape());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        field->clear();
        clickInto(list);
        c.showAndClose();
        EXPECT_TRUE(keyboardStaysIn(list)) << "the keyboard went elsewhere";
        desktop.type(QStringLiteral("7"));
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->text() == QStringLiteral("7"); }, waitMs)) << qPrintable(field->text());
    }
}

// A click into another window right after a window closed (as the
// window manager may still be handing the keyboard about) keeps the
// keyboard in the window clicked into: the owner the closed window gave
// the keyboard back to does not take it from there, also when the program
// is busy a moment as the window clicked into is activated (a map that
// takes its time to draw), so that the click reaches it later than usual.
TEST_F(WindowSystem, AClickRightAfterAWindowClosedKeepsTheKeyboardWhereItWent)
{
    const struct {
        const char *name;
        unsigned long busyMs;
    } cases[] = {
        {"a quick program", 0},
        // Whether the window manager activates the window before or after
        // its owner took the keyboard back varies: three rounds.
        {"a program busy as the window is activated, round 1", 400},
        {"a program busy as the window is activated, round 2", 400},
        {"a program busy as the window is activated, round 3", 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        auto *mainField = new QLineEdit(&main);
        showMain(main, {0, 0, 700, 500});
        QWidget list(&main);
        showOnTop(list, {760, 100, 300, 200}, QStringLiteral("WFS liste"));
        auto *listField = list.findChild<QLineEdit *>();
        clickInto(list);

        refuseAndClickOk();
        SlowActivation slow(main, c.busyMs);
        ASSERT_TRUE(desktop.click(*mainField));
        EXPECT_TRUE(keyboardStaysIn(main)) << "the keyboard went back to the list";
        desktop.type(QStringLiteral("5"));
        EXPECT_TRUE(QTest::qWaitFor([mainField] { return mainField->text() == QStringLiteral("5"); }, waitMs))
            << qPrintable(mainField->text());
        EXPECT_TRUE(listField->text().isEmpty()) << qPrintable(listField->text());
    }
}

}  // namespace
