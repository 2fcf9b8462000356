// What the user types and clicks right after he closed a message with
// Enter reaches the window he typed it for, also on a busy machine where
// the program and the window manager come to it late: the keys are typed
// as a user types ahead, through the X server, while the test and the
// program share two processors with children that spin on them.

#include "windowsystem/busycpus.h"
#include "windowsystem/programwindowfixture.h"
#include "windowsystem/xdesktop.h"

#include "core/errorwindow.h"
#include "editor/redkodform.h"
#include "platform/windowplace.h"
#include "windows/selectgroupform.h"
#include "windows/txtparform.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QStringList>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// How long after Enter the user goes on typing: a moment, before a busy
// program has read the Enter.
constexpr int typeAfterMs = 200;
// How long a hand holds the mouse button down in a click.
constexpr int clickHoldMs = 100;

// A window that asks for values, as the program shows it modally, and the
// field of it that is typed into.
struct AskingWindow {
    std::unique_ptr<QDialog> dialog;
    QLineEdit *field = nullptr;
};

QLineEdit *lineEditOfSpin(QAbstractSpinBox &spin) { return spin.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly); }

// What a button and its window had of the mouse and the keyboard, in order.
class EventTrail : public QObject {
public:
    explicit EventTrail(QWidget &button) : m_button(button)
    {
        m_button.installEventFilter(this);
        m_button.window()->installEventFilter(this);
    }
    ~EventTrail() override
    {
        m_button.removeEventFilter(this);
        m_button.window()->removeEventFilter(this);
    }
    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool button = watched == &m_button;
        switch (event->type()) {
        case QEvent::MouseButtonPress: events << QStringLiteral("press"); break;
        case QEvent::MouseButtonRelease: events << QStringLiteral("release"); break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (button)
                events << QStringLiteral("%1 (%2)")
                              .arg(event->type() == QEvent::FocusIn ? QStringLiteral("focus in") : QStringLiteral("focus out"))
                              .arg(int(static_cast<QFocusEvent *>(event)->reason()));
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (!button)
                events << (event->type() == QEvent::WindowActivate ? QStringLiteral("window active")
                                                                   : QStringLiteral("window not active"));
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget &m_button;
};

class KeysAfterMessage : public qeltest::ProgramWindowTest {
protected:
    // Opens the window modally over the main window, types text into its
    // field and Enter, and waits for the message that refuses it, with the
    // keyboard.
    TerrFrm *refused(TTyxMainForm &main, AskingWindow &asking, const QString &text)
    {
        QDialog &dialog = *asking.dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        platform::openInFront(dialog, &main);
        dialog.show();
        if (!framed(dialog) || !settled(dialog))
            return nullptr;
        clickInto(*asking.field);
        asking.field->selectAll();
        desktop.type(text);
        if (!QTest::qWaitFor([&] { return asking.field->text() == text; }, waitMs))
            return nullptr;
        resetErrorWindow();
        errWinCloseDelayMs = 10 * waitMs;  // the user closes it
        desktop.key(returnKey);
        if (!QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs))
            return nullptr;
        TerrFrm *error = TerrFrm::current();
        if (!framed(*error) || !settled(*error) || !keyboardIn(*error))
            return nullptr;
        return error;
    }

    // Closes the message with Enter as the user does, while the program
    // is at work on something else for a moment (it reads no key and no
    // click meanwhile, as on a busy machine): what the user types and
    // clicks next comes before the program has read the Enter.
    void closeWithEnter()
    {
        desktop.key(returnKey);
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < typeAfterMs) {
        }
    }
};

// "Tekst attrib." with the angle -45: the digit typed a moment after the
// message closed goes into the angle, and replaces what it held: the
// keyboard came back into the field with its text selected.
TEST_F(KeysAfterMessage, AKeyTypedRightAfterTheMessageClosedGoesIntoTheRefusedField)
{
    const qeltest::BusyCpus busy;
    ASSERT_EQ(busy.cpus(), 2);
    AskingWindow asking;
    TTyxMainForm &main = mainWindow();
    auto *window = new TtxtParF(&main);
    asking.dialog.reset(window);
    asking.field = lineEditOfSpin(*window->VinkelEdit);
    TerrFrm *error = refused(main, asking, QStringLiteral("-45"));
    ASSERT_TRUE(error);
    EXPECT_EQ(errWinShownMessages(), QStringList{"Vinkel: Der skal indtastes et tal fra 0 til 360 - Prøv igen!"});
    const QString expected = QStringLiteral("9");
    closeWithEnter();
    desktop.keyAhead('9');
    EXPECT_TRUE(QTest::qWaitFor([&] { return asking.field->text() == expected; }, waitMs))
        << qPrintable(asking.field->text()) << " instead of " << qPrintable(expected);
    EXPECT_TRUE(keyboardStaysIn(*window));
    EXPECT_EQ(window->focusWidget(), window->VinkelEdit);
}

// "Ny gruppe" with "abc": Ctrl+A, 7, Enter (which moves on from the
// field to "&OK") and Enter typed right after the message closed choose
// group 7, with no second message.
TEST_F(KeysAfterMessage, KeysAndEnterTypedRightAfterTheMessageClosedAnswerTheWindow)
{
    const qeltest::BusyCpus busy;
    ASSERT_EQ(busy.cpus(), 2);
    AskingWindow asking;
    TTyxMainForm &main = mainWindow();
    auto *window = new TselGrpF(&main);
    asking.dialog.reset(window);
    asking.field = window->ComboBox1->lineEdit();
    ASSERT_TRUE(asking.field);
    TerrFrm *error = refused(main, asking, QStringLiteral("abc"));
    ASSERT_TRUE(error);
    const QStringList told = errWinShownMessages();
    ASSERT_EQ(told.size(), 1);
    closeWithEnter();
    desktop.chordAhead(controlKey, 'a');
    desktop.keyAhead('7');
    // Enter takes the keyboard from the field to the window's button, and
    // Enter again presses it.
    desktop.keyAhead(returnKey);
    desktop.keyAhead(returnKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, waitMs)) << qPrintable(asking.field->text());
    EXPECT_EQ(window->result(), int(QDialog::Accepted));
    EXPECT_EQ(window->group(), 7);
    QTest::qWait(300);
    EXPECT_EQ(errWinShownMessages(), told);
}

// "Redigér kode" with the priority "abc": the first click on "Afbryd",
// pressed right after the Enter that closes the message, before the busy
// program has read the Enter (the message is still on the screen as the
// X server and the window manager have the press), closes the window.
TEST_F(KeysAfterMessage, AClickRightAfterTheMessageClosedReachesItsButton)
{
    const qeltest::BusyCpus busy;
    ASSERT_EQ(busy.cpus(), 2);
    table_type row;
    row.kode = QStringLiteral("K7");
    row.beskriv = QStringLiteral("Brønd");
    row.maxScale = 10000000.0;
    AskingWindow asking;
    TTyxMainForm &main = mainWindow();
    auto *window = new TredKodfrm(row, &main);
    asking.dialog.reset(window);
    asking.field = lineEditOfSpin(*window->PrioritySpin);
    auto *cancel = window->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    ASSERT_TRUE(cancel);
    TerrFrm *error = refused(main, asking, QStringLiteral("abc"));
    ASSERT_TRUE(error);
    const EventTrail trail(*cancel);
    closeWithEnter();
    desktop.clickAhead(*cancel, clickHoldMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, waitMs))
        << "the button had: " << qPrintable(trail.events.join(QStringLiteral(", ")))
        << "; the program's window with the keyboard: "
        << qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"));
    EXPECT_EQ(window->result(), int(QDialog::Rejected));
}

}  // namespace
