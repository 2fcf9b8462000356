/*
 * Sends mouse, key and status tip events to widgets while an input gate is installed as an
 * application filter, and checks which of them arrive. Qt runs such filters before the receiver's
 * own event(), so what the gate holds back is missing from the widget's log. One test ties the
 * gate to a window, the other gives it none and also watches the presses it stops. The gate works
 * only within the scope of an Installed object, and the logs are read after that scope has closed.
 */
#include "platform/inputgate.h"

#include "platform/applicationfilters.h"
#include "support/platformlayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using InputGate = qeltest::PlatformLayerTest;

// A widget that notes the type of every event that reaches it.
class EventLog : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<QEvent::Type> seen;
    bool saw(QEvent::Type type) const { return std::find(seen.begin(), seen.end(), type) != seen.end(); }

protected:
    // Noted before QWidget handles it, so an event counts as seen even if the widget then ignores
    // it.
    bool event(QEvent *event) override
    {
        seen.push_back(event->type());
        return QWidget::event(event);
    }
};

void pressOn(QWidget &widget, Qt::MouseButton button)
{
    // sendEvent returns only after delivery, so the event can live on the stack and the log can be
    // read at once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void keyOn(QWidget &widget)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&widget, &key);
}

void otherEventOn(QWidget &widget)
{
    QEvent tip(QEvent::StatusTip);
    QApplication::sendEvent(&widget, &tip);
}

// Installed on the application for the life of the scope.
struct Installed {
    // Keeps only a reference: the gate must be declared outside the scope, so that it is still
    // alive when the destructor removes it.
    explicit Installed(platform::InputGate &gate) : gate(gate)
    {
        platform::installApplicationFilter(platform::ApplicationFilter::InputGate, gate);
    }
    ~Installed() { platform::removeApplicationFilter(gate); }
    platform::InputGate &gate;
};

TEST_F(InputGate, AWindowsGateHoldsBackOnlyTheInputOfThatWindowsWidgets)
{
    QWidget window;
    // Owned by its parent window, which deletes it; being a child also makes it one of the
    // window's widgets for the gate.
    auto *inside = new EventLog(&window);
    EventLog otherWindow;
    platform::InputGate gate(&window);
    {
        Installed installed(gate);
        pressOn(*inside, Qt::LeftButton);
        keyOn(*inside);
        otherEventOn(*inside);
        pressOn(otherWindow, Qt::LeftButton);
        keyOn(otherWindow);
    }
    EXPECT_FALSE(inside->saw(QEvent::MouseButtonPress));
    EXPECT_FALSE(inside->saw(QEvent::KeyPress));
    EXPECT_TRUE(inside->saw(QEvent::StatusTip));  // not input: through
    EXPECT_TRUE(otherWindow.saw(QEvent::MouseButtonPress));
    EXPECT_TRUE(otherWindow.saw(QEvent::KeyPress));

    // Taken away, the window's input reaches it again.
    pressOn(*inside, Qt::LeftButton);
    EXPECT_TRUE(inside->saw(QEvent::MouseButtonPress));
}

TEST_F(InputGate, AGateWithoutAWindowHoldsBackEveryInputAndShowsItsPresses)
{
    EventLog first, second;
    // Declared before the gate, whose watcher writes into it by reference.
    std::vector<std::pair<QObject *, Qt::MouseButton>> presses;
    platform::InputGate gate;
    gate.setPressWatcher([&presses](QObject *watched, const QMouseEvent &press) {
        presses.emplace_back(watched, press.button());
    });
    {
        Installed installed(gate);
        pressOn(first, Qt::RightButton);
        pressOn(second, Qt::LeftButton);
        keyOn(second);
        otherEventOn(first);
    }
    EXPECT_FALSE(first.saw(QEvent::MouseButtonPress));
    EXPECT_FALSE(second.saw(QEvent::MouseButtonPress));
    EXPECT_FALSE(second.saw(QEvent::KeyPress));
    EXPECT_TRUE(first.saw(QEvent::StatusTip));
    // Each press, and only the presses, with the widget it was meant for.
    const std::vector<std::pair<QObject *, Qt::MouseButton>> expected = {{&first, Qt::RightButton},
                                                                         {&second, Qt::LeftButton}};
    // The order counts too: the right press on first, then the left on second. The key and the
    // status tip add no entry.
    EXPECT_EQ(presses, expected);
}

}  // namespace
