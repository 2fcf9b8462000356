// The keys every window shares, walked over every window the program
// opens (commands/windowwalkfixture.h), not a list of windows: the
// &-letter of each button presses it, Enter in a number field moves the
// keyboard on to the next field and from the last one to the window's
// button, a window opened takes the keyboard and a dialog closes on Esc.
// The windows of a running command leave Esc to the command; the radius
// window of "Radius" is finished or left from the keyboard alone.

#include "commands/windowwalkfixture.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "windows/constructnewpoint.h"
#include "windows/distancewindow.h"
#include "windows/radiuswindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The widget a user types in for the field's edit.
QWidget &typedIn(QLineEdit &edit)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit.parentWidget()))
        return *spin;
    if (auto *combo = qobject_cast<QComboBox *>(edit.parentWidget()))
        return *combo;
    return edit;
}

// Where a key goes in the window: the widget with its keyboard, else the
// window itself.
QWidget &keyTarget(QWidget &window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == &window ? *focus : window;
}

bool within(const QWidget *widget, const QWidget &window) { return widget && widget->window() == &window; }

// A field the user types in, as the keyboard moves on to it.
bool isField(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget);
}

// How long a button pressed by its letter stays down before it clicks
// (QAbstractButton::animateClick), with a margin.
constexpr qint64 animatedPressMs = 150;
// A button up sooner than this after its letter was let go of early.
constexpr qint64 earlyReleaseMs = 95;

// What the walk found wrong, by window: "how: title: what".
struct KeyWalk {
    std::set<QString> windows;
    QStringList failing;
    int lettersTried = 0;
    int entersTried = 0;

    void fail(const QString &title, const QString &what) { failing << title + QStringLiteral(": ") + what; }

    void look(QWidget &window, const QString &how)
    {
        const QString title = how + QStringLiteral(": ") + window.windowTitle();
        windows.insert(title);
        installNumberFieldWatch();
        resetErrorWindow();
        const QPointer<QWidget> guarded(&window);
        // A window the program opened has the keyboard.
        if (!how.startsWith(QLatin1String("tool window")) && QApplication::activeWindow() != &window)
            fail(title, QStringLiteral("opened without the keyboard"));
        QApplication::setActiveWindow(&window);
        lookAtLetters(window, title);
        if (guarded && guarded->isVisible())
            lookAtEnter(window, title);
        if (guarded && guarded->isVisible())
            lookAtEsc(window, title);
        resetErrorWindow();
    }

    // Each button with an &-letter is pressed by Alt and the letter; what
    // it does is held back (its signals blocked while it is pressed).
    void lookAtLetters(QWidget &window, const QString &title)
    {
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (within(button, window) && button->isVisible() && button->isEnabled() &&
                !QKeySequence::mnemonic(button->text()).isEmpty())
                buttons.emplace_back(button);
        for (const QPointer<QAbstractButton> &button : buttons) {
            if (!button || !button->isVisible() || !window.isVisible())
                continue;
            ++lettersTried;
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            // What the button does is held back: its signals are blocked
            // before the key, and a press shows as the button held down.
            button->blockSignals(true);
            const QStringList toldBefore = errWinShownMessages();
            QApplication::setActiveWindow(&window);
            QElapsedTimer sinceKey;
            sinceKey.start();
            QTest::keyClick(&keyTarget(window), letter[0].key(), letter[0].keyboardModifiers());
            const bool pressed = button && button->isDown();
            // A button that tells a field's refused text is reached too.
            const bool told = errWinShownMessages() != toldBefore;
            if (button) {
                static_cast<void>(QTest::qWaitFor([&button] { return !button || !button->isDown(); }, 1000));
                // A press the button let go of early (it lost the keyboard)
                // still ends in its click when the press's time is up.
                if (pressed && sinceKey.elapsed() < earlyReleaseMs)
                    QTest::qWait(int(std::max<qint64>(0, animatedPressMs - sinceKey.elapsed())));
                if (button)
                    button->blockSignals(false);
            }
            if (!pressed && !told) {
                QStringList sharing;
                for (const QPointer<QAbstractButton> &other : buttons)
                    if (other && other != button && QKeySequence::mnemonic(other->text()) == letter)
                        sharing << other->text();
                fail(title, QStringLiteral("%1 is not pressed by its letter%2")
                                .arg(button ? button->text() : QString(),
                                     sharing.isEmpty() ? QString() : QStringLiteral(" (nor %1, of the same letter)").arg(sharing.join(QStringLiteral(", ")))));
            }
            resetErrorWindow();
        }
    }

    // Enter in each number field that holds a text it takes moves the
    // keyboard on, to a field or, from the last one, to a button that does
    // not cancel the window.
    void lookAtEnter(QWidget &window, const QString &title)
    {
        std::vector<NumberField> fields = watchedFieldsOf(window);
        for (const NumberField &spin : spinBoxFieldsOf(window))
            fields.push_back(spin);
        for (const NumberField &field : fields) {
            if (!window.isVisible())
                return;
            QWidget &typed = typedIn(*field.edit);
            if (!typed.isVisible() || !typed.isEnabled() || field.edit->isReadOnly() || !numberFieldTaken(field) ||
                numberFieldSwitchedOff(typed))
                continue;
            ++entersTried;
            QApplication::setActiveWindow(&window);
            typed.setFocus(Qt::OtherFocusReason);
            const QStringList toldBefore = errWinShownMessages();
            QTest::keyClick(&typed, Qt::Key_Return);
            QCoreApplication::processEvents();
            // The field's own work on Enter told something: the keyboard
            // stays where the message put it.
            if (errWinShownMessages() != toldBefore) {
                resetErrorWindow();
                continue;
            }
            const QWidget *now = QApplication::focusWidget();
            // A window beside the main window without a button of its own
            // gives the keyboard back there.
            const QWidget *besides = !qobject_cast<QDialog *>(&window) && window.parentWidget()
                                         ? window.parentWidget()->window()
                                         : nullptr;
            if (besides && !goOnButtonOf(window) && within(now, *besides))
                continue;
            if (!window.isVisible())
                fail(title, QStringLiteral("Enter in %1 closed the window").arg(field.name));
            else if (!within(now, window) || now == &typed || typed.isAncestorOf(now))
                fail(title, QStringLiteral("Enter in %1 left the keyboard there").arg(field.name));
            else if (auto *button = qobject_cast<const QAbstractButton *>(now); button && cancelsWindow(*button))
                fail(title, QStringLiteral("Enter in %1 went to %2").arg(field.name, button->text()));
            else if (!button && !isField(now))
                fail(title, QStringLiteral("Enter in %1 went to no field nor button but %2 %3")
                                .arg(field.name, QLatin1String(now->metaObject()->className()), now->objectName()));
        }
    }

    // A dialog closes on Esc; another window leaves Esc to the main window
    // (the command running, tried on its own).
    void lookAtEsc(QWidget &window, const QString &title)
    {
        if (!qobject_cast<QDialog *>(&window))
            return;
        // A window that deletes itself as it closes is gone after the key.
        const QPointer<QWidget> guarded(&window);
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&keyTarget(window), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (guarded && guarded->isVisible())
            fail(title, QStringLiteral("Esc did not close it"));
    }
};

class WindowKeys : public qeltest::WindowWalkTest {};

TEST_F(WindowKeys, InEveryWindowTheLettersPressTheButtonsAndEnterMovesOn)
{
    installNumberFieldWatch();
    KeyWalk walk;
    walkEveryWindow([&walk](QWidget &window, const QString &how) { walk.look(window, how); });
    // A walk that found nothing would pass by finding nothing wrong.
    EXPECT_GE(walk.windows.size(), 100u);
    EXPECT_GE(walk.lettersTried, 200);
    EXPECT_GE(walk.entersTried, 50);
    std::printf("walked %zu windows, %d letters, %d fields entered\n", walk.windows.size(), walk.lettersTried,
                walk.entersTried);
    EXPECT_TRUE(walk.failing.isEmpty()) << walk.failing.size() << " failing:\n"
                                        << walk.failing.join(QLatin1Char('\n')).toStdString();
}

class CommandWindowKeys : public qeltest::MeasureCommandTest {
protected:
    void SetUp() override
    {
        MeasureCommandTest::SetUp();
        installNumberFieldWatch();
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 230, 150)});
    }

    // "Radius" after the centre, 25 typed in its field with the keyboard
    // there.
    TradFrm &radiusTyped()
    {
        start("Radius1");
        click(pixel(230, 150));
        TradFrm &window = TradFrm::of(form.get());
        EXPECT_TRUE(window.isVisible());
        QApplication::setActiveWindow(&window);
        window.Edit1->setFocus();
        window.Edit1->selectAll();
        QTest::keyClicks(window.Edit1, QStringLiteral("25"));
        return window;
    }

    static QStringList pointsAfter(int count)
    {
        QStringList items;
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (++n > count)
                items << QStringLiteral("%1 %2 %3").arg(p->pkode).arg(p->xp, 0, 'f', 3).arg(p->yp, 0, 'f', 3);
        return items;
    }
};

// Enter twice (in the field, then on "&Gem"), keypad Enter, Alt+G and Tab
// then Space make the circle of radius 25 about the centre (230, 150):
// its vertices at (255, 150), (230, 175) and (205, 150); Esc ends the
// command without one.
TEST_F(CommandWindowKeys, TheRadiusIsFinishedOrLeftFromTheKeyboard)
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const struct {
        const char *name;
        std::vector<Key> keys;
        bool circle;
    } rows[] = {
        {"Enter, Enter", {{Qt::Key_Return, {}}, {Qt::Key_Return, {}}}, true},
        {"keypad Enter twice", {{Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}, true},
        {"Alt+G", {{Qt::Key_G, Qt::AltModifier}}, true},
        {"Tab, Space", {{Qt::Key_Tab, {}}, {Qt::Key_Space, {}}}, true},
        {"Esc", {{Qt::Key_Escape, {}}}, false},
    };
    const QStringList circle{"K1.3 255.000 150.000", "K1.3 230.000 175.000", "K1.8 205.000 150.000"};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TradFrm &window = radiusTyped();
        qeltest::ScriptedDialogs dialogs;
        if (row.circle)
            answerJa(dialogs);
        for (const Key &key : row.keys) {
            QApplication::setActiveWindow(&window);
            QTest::keyClick(&keyTarget(window), Qt::Key(key.key), key.modifiers);
        }
        // A button pressed by a key is clicked a moment later.
        EXPECT_TRUE(QTest::qWaitFor([] { return runningCommand.cmdState == idleState; }, 2000))
            << form->statusPanelText(1).toStdString();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(pointsAfter(3), row.circle ? circle : QStringList{});
        if (row.circle)
            undoOnce();
        EXPECT_TRUE(pointsAfter(3).isEmpty());
    }
}

// Esc with the keyboard in the window of a running command ends the
// command, as Esc on the map does.
TEST_F(CommandWindowKeys, EscInTheWindowOfARunningCommandEndsTheCommand)
{
    createToolWindows(*form);
    const struct {
        const char *name;
        std::function<QWidget *()> open;
    } rows[] = {
        {"Radius", [this]() -> QWidget * { return &radiusTyped(); }},
        {"Afstand",
         [this]() -> QWidget * {
             start("Afstand1");
             return &TafstFrm::of(form.get());
         }},
        {"Cirk./Cirk. 1",
         [this]() -> QWidget * {
             start("CirkCirk11");
             click(pixel(200, 80));
             click(pixel(240, 80));
             return form->findChild<TaddPktFrm *>(QStringLiteral("TaddPktFrm"));
         }},
        {"Udvælg, over a running Radius",
         [this]() -> QWidget * {
             start("Radius1");
             auto *tools = form->findChild<QWidget *>(QStringLiteral("TUdvTFrm"));
             if (tools)
                 tools->show();
             return tools;
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget *window = row.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_NE(runningCommand.cmdState, idleState);
        QApplication::setActiveWindow(window);
        if (QWidget *first = window->nextInFocusChain(); first && first->window() == window)
            first->setFocus();
        QTest::keyClick(&keyTarget(*window), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(runningCommand.cmdState, idleState);
        window->hide();
    }
}

}  // namespace
