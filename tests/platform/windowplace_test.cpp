// Where windows open and which is in front, seen through the window system:
// the window handles' flags and owners (the transient parent the window
// manager reads as the window is mapped), the window that has the keyboard
// and the frames on the screen.

#include "platform/applicationfilters.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "platform/windowplace.h"
#include "support/modalopeners.h"
#include "support/platformlayer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The place rule on rectangles, against places worked out by hand on a
// 1920 x 1080 screen whose panel takes the bottom 40 pixels.
TEST(WindowPlaceRule, WholeOnTheScreenAndBesideWhatItMustNotCover)
{
    const QRect area(0, 0, 1920, 1040);
    const struct {
        const char *name;
        QSize frame;
        QPoint wanted;
        QList<QRect> keepClear;
        QPoint expected;
    } cases[] = {
        {"room where it wants to be", {300, 200}, {100, 100}, {}, {100, 100}},
        // The info window of a refused WMS login, wanted at (1211, 597):
        // its bottom would lie 15 pixels below the screen (plus the panel).
        {"below the screen's bottom", {711, 523}, {1211, 597}, {}, {1209, 517}},
        {"left of the screen", {300, 200}, {-50, 10}, {}, {0, 10}},
        {"larger than the screen", {2500, 1200}, {300, 300}, {}, {0, 0}},
        // Over its owner, which lies in the middle: the nearest place
        // beside it, here below it, 8 pixels from it.
        {"over its owner", {200, 100}, {900, 500}, {{800, 400, 300, 200}}, {900, 608}},
        // Owner at the right edge: below it, pushed left onto the screen.
        {"owner at the right edge", {200, 100}, {1800, 500}, {{1700, 400, 220, 200}}, {1720, 608}},
        // A window on top below the owner: the place below the owner would
        // cover it, so the window goes right of the owner.
        {"owner and a window on top below it",
         {200, 100},
         {900, 500},
         {{800, 400, 300, 200}, {850, 600, 400, 300}},
         {1108, 500}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = platform::placeFrame(c.frame, area, c.wanted, c.keepClear);
        EXPECT_EQ(at, c.expected) << at.x() << "," << at.y();
        EXPECT_TRUE(area.contains(QRect(at, c.frame)) || c.frame.width() > area.width());
        for (const QRect &clear : c.keepClear)
            EXPECT_FALSE(QRect(at, c.frame).intersects(clear));
    }
}

class WindowPlace : public qeltest::PlatformLayerTest {
protected:
    WindowPlace() : m_previous(&platform::dialogHandler()) { platform::setDialogHandler(&m_qtDialogs); }
    ~WindowPlace() override { platform::setDialogHandler(m_previous); }

    // The program's own window, shown at geometry.
    static void showMain(QWidget &main, const QRect &geometry)
    {
        main.setWindowTitle(QStringLiteral("Qel"));
        main.setGeometry(geometry);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // A window that stays on top, as the program's tool windows and lists
    // do, shown with the keyboard.
    static void showOnTopWindow(QWidget &window, const QRect &geometry)
    {
        window.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        window.setWindowTitle(QStringLiteral("WFS liste"));
        window.setGeometry(geometry);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 5000));
    }

private:
    platform::DialogHandler m_qtDialogs;  // Qt's own windows, shown for real
    platform::DialogHandler *m_previous;
};

// What the window system was told of the modal window as it was shown, and
// whether it had the keyboard then; the window is closed once seen.
class ModalSeen : public QObject {
public:
    ModalSeen() { platform::installApplicationFilter(platform::ApplicationFilter::TestLook, *this); }
    ~ModalSeen() override { platform::removeApplicationFilter(*this); }

    bool shown = false;
    bool onTop = false;
    const QWindow *owner = nullptr;
    bool hadKeyboard = false;
    int width = 0;
    QString caption;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || shown || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || window->windowModality() == Qt::NonModal)
            return false;
        shown = true;
        QWindow *handle = window->windowHandle();
        onTop = handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
        owner = handle ? handle->transientParent() : nullptr;
        caption = window->windowTitle();
        QPointer<QWidget> seen(window);
        auto *poll = new QTimer(this);
        auto *started = new QElapsedTimer;
        started->start();
        connect(poll, &QTimer::timeout, this, [this, seen, poll, started] {
            if (!seen) {
                poll->stop();
                return;
            }
            hadKeyboard = QGuiApplication::focusWindow() == seen->windowHandle();
            if (!hadKeyboard && started->elapsed() < 3000)
                return;
            width = seen->frameGeometry().width();
            poll->stop();
            delete started;
            if (auto *dialog = qobject_cast<QDialog *>(seen.data()))
                dialog->reject();
            else
                seen->close();
        });
        poll->start(10);
        return false;
    }
};

// Every way the program shows something modally opens above the window in
// front, a window that stays on top, and takes the keyboard: the undo
// question and the other windows of runModal (Qt's print dialog too), the
// message boxes, the file dialogs and the progress window.
TEST_F(WindowPlace, ModalWindowsOpenAboveTheWindowsOnTopWithTheKeyboard)
{
    QWidget main;
    showMain(main, {0, 0, 700, 500});
    QWidget list;
    showOnTopWindow(list, {500, 300, 200, 150});

    std::vector<qeltest::ModalOpener> cases = qeltest::modalOpeners(main);
    cases.push_back(
        {"progress window",
         [&main] {
             platform::WorkProgress progress(QStringLiteral("Vent"), QStringLiteral("Arbejder"), 10, &main);
             QElapsedTimer clock;
             clock.start();
             while (clock.elapsed() < 5000 && QApplication::activeModalWidget() == nullptr)
                 progress.advance(1);
             QTest::qWait(100);
             QCoreApplication::processEvents();
         }});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == &list; }, 5000));
        ModalSeen seen;
        c.show();
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.width > 0; }, 5000));
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.onTop) << "stays on top as the windows it must be above do";
        EXPECT_EQ(seen.owner, list.windowHandle()) << "transient for the window in front";
        EXPECT_TRUE(seen.hadKeyboard);
    }
}

// A click into a field of a window that does not have the keyboard gives
// it the keyboard at once: the keys typed next go to the field.
TEST_F(WindowPlace, AClickIntoAFieldGivesItsWindowTheKeyboard)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("Qel"));
    main.resize(600, 400);
    auto *mainField = new QLineEdit(&main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QWidget tool(&main);
    auto *field = new QLineEdit(&tool);
    showOnTopWindow(tool, {650, 100, 200, 60});
    main.activateWindow();
    mainField->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }, 5000));

    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&tool] { return QApplication::activeWindow() == &tool; }, 5000));
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClicks(focus, QStringLiteral("12"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_TRUE(mainField->text().isEmpty());
}

// The width a title bar needs for a caption, worked out apart from the
// program's rule: the caption in bold and at least 100 pixels of buttons.
int leastCaptionWidth(const QString &caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + 100;
}

// Narrow windows show their caption whole: a window of a fixed size, one
// its layout keeps at its contents' size, a tool window and a message box
// with a short text.
TEST_F(WindowPlace, CaptionsAreWhole)
{
    QDialog accept;
    accept.setWindowTitle(QStringLiteral("Accepter Punkt"));
    accept.setFixedSize(175, 121);
    accept.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&accept));
    EXPECT_GE(accept.width(), leastCaptionWidth(accept.windowTitle()));
    accept.close();

    QDialog method;
    method.setWindowTitle(QStringLiteral("Udvælg-metode"));
    auto *layout = new QVBoxLayout(&method);
    layout->addWidget(new QLabel(QStringLiteral("Valg"), &method));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    method.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&method));
    EXPECT_GE(method.width(), leastCaptionWidth(method.windowTitle()));
    method.close();

    QWidget rotation(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    rotation.setWindowTitle(QStringLiteral("Symbol rotation"));
    rotation.resize(150, 30);
    rotation.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rotation));
    EXPECT_GE(rotation.width(), leastCaptionWidth(rotation.windowTitle()));
    rotation.close();

    ModalSeen seen;
    platform::messageBox(QMessageBox::NoIcon, QStringLiteral("Omfangs-objekt"), QStringLiteral("OK"));
    ASSERT_TRUE(seen.shown);
    EXPECT_GE(seen.width, leastCaptionWidth(seen.caption));
}

// A window placed beside its owner lies whole on the owner's screen and
// leaves the owner readable.
TEST_F(WindowPlace, BesideItsOwnerWholeOnItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Snap Linie"));
    owner.setGeometry(area.center().x() - 120, area.center().y() - 90, 240, 180);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const QSize size : {QSize(200, 120), QSize(area.width() / 3, area.height() / 2)}) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Qel Fejl !"));
        window.resize(size);
        platform::placeBeside(window, &owner);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.windowHandle()->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_FALSE(frame.intersects(owner.windowHandle()->frameGeometry()));
    }
}

// A modal window without a parent, shown while no window of the program
// has the keyboard (the moment between two questions), is transient for
// the program's own window, not for a tool window that stays on top: a
// window it were transient for would be lifted above the other tool
// windows.
TEST_F(WindowPlace, AModalWindowWithoutAnOwnerBelongsToTheProgramsWindowNotToAToolWindow)
{
    QWidget main;
    showMain(main, {0, 0, 700, 500});
    QWidget height(&main);
    showOnTopWindow(height, {100, 100, 200, 40});
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    ModalSeen seen;
    QDialog question;
    question.setWindowTitle(QStringLiteral("Indtast"));
    platform::runModal(question);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.owner, main.windowHandle());
    EXPECT_TRUE(seen.onTop);
}

// A window the program closes while it has the keyboard gives the keyboard
// back to the window it was opened for, a tool window too: the error
// window of a refused field and a dialog shown modally for a list.
TEST_F(WindowPlace, AWindowThatClosesGivesTheKeyboardBackToItsOwner)
{
    QWidget main;
    showMain(main, {0, 0, 700, 500});
    QWidget list(&main);
    showOnTopWindow(list, {720, 100, 300, 200});

    const struct {
        const char *name;
        std::function<void()> showAndClose;
    } cases[] = {
        {"error window beside its owner",
         [&main, &list] {
             QDialog error(&main);
             error.setWindowTitle(QStringLiteral("Qel Fejl !"));
             error.winId();
             error.windowHandle()->setTransientParent(list.windowHandle());
             error.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&error));
             error.activateWindow();
             ASSERT_TRUE(QTest::qWaitFor([&error] { return QApplication::activeWindow() == &error; }, 5000));
             error.accept();
         }},
        {"modal dialog of the list",
         [&main] {
             QDialog settings(&main);
             settings.setWindowTitle(QStringLiteral("WMS Indstillinger"));
             QTimer::singleShot(0, &settings, [&settings] {
                 if (QTest::qWaitFor([&settings] { return QApplication::activeWindow() == &settings; }, 5000))
                     settings.reject();
                 else
                     settings.done(2);
             });
             ASSERT_NE(platform::runModal(settings), 2) << "the dialog never had the keyboard";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == &list; }, 5000));
        c.showAndClose();
        EXPECT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == &list; }, 2000))
            << "the keyboard went to " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->windowTitle()) : "no window");
    }
}

// A window that stays on top and that nothing placed (a dialog Qt would
// put in the middle of its parent) opens beside the program's windows on
// top that are already shown, whole on the screen; one placed by its own
// rule keeps its place.
TEST_F(WindowPlace, AWindowOnTopThatNothingPlacedOpensBesideTheWindowsOnTop)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    showMain(main, {area.left() + 40, area.top() + 40, area.width() - 80, area.height() - 80});
    QWidget height(&main);
    const QRect middle(main.geometry().center() - QPoint(100, 20), QSize(200, 40));
    showOnTopWindow(height, middle);
    const QRect heightFrame = height.windowHandle()->frameGeometry();

    QDialog import(&main);
    import.setWindowTitle(QStringLiteral("GIS --> Qel"));
    import.setWindowFlag(Qt::WindowStaysOnTopHint);
    import.resize(300, 160);
    import.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&import));
    const QRect frame = import.windowHandle()->frameGeometry();
    EXPECT_FALSE(frame.intersects(heightFrame)) << frame.x() << "," << frame.y();
    EXPECT_TRUE(area.contains(frame));
    import.close();

    QDialog placed(&main);
    placed.setWindowTitle(QStringLiteral("Qel Fejl !"));
    placed.setWindowFlag(Qt::WindowStaysOnTopHint);
    placed.resize(300, 160);
    placed.move(heightFrame.topLeft());
    placed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
    EXPECT_EQ(placed.windowHandle()->frameGeometry().topLeft(), heightFrame.topLeft());
}

// A window stands where it was placed, its frame at the place asked for,
// whether its handle was made before it was placed (the error window is
// made transient for its owner first) or only as it is shown.
TEST_F(WindowPlace, AWindowsFrameStandsWhereItWasPlaced)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Qel"));
    owner.setGeometry(area.left() + 300, area.top() + 200, 200, 150);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const bool handleFirst : {true, false}) {
        SCOPED_TRACE(handleFirst ? "handle made first" : "handle made as it is shown");
        QWidget window;
        window.setWindowTitle(QStringLiteral("Qel Fejl !"));
        window.resize(280, 120);
        if (handleFirst)
            window.winId();
        const QPoint wanted(area.left() + 40, area.top() + 60);
        platform::placeWindow(window, &owner, wanted);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.windowHandle()->frameGeometry();
        EXPECT_EQ(frame.topLeft(), wanted) << frame.x() << "," << frame.y();
        EXPECT_EQ(frame.size(), owner.windowHandle()->frameGeometry().size() - owner.size() + window.size());
    }
}

}  // namespace
