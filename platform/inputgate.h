#pragma once
// Holds back the user's input while something must not be disturbed: once
// installed on the application (its place among the application's filters,
// applicationfilters.h: ApplicationFilter::InputGate), it swallows
// mouse presses, releases, double clicks and moves, the wheel, keys,
// shortcuts and context-menu requests. A gate for one window swallows
// only what is meant for that window's widgets; one without a window
// swallows every object's. A press watcher sees each swallowed mouse
// press first, with the object it was meant for; an input watcher sees
// every swallowed event so. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEvent;
class QMouseEvent;

namespace platform {

class InputGate : public QObject {
public:
    // Every object's input.
    InputGate() = default;
    // The input of window's widgets.
    explicit InputGate(QWidget *window);

    using PressWatcher = std::function<void(QObject *watched, const QMouseEvent &press)>;
    void setPressWatcher(PressWatcher watcher) { m_pressWatcher = std::move(watcher); }
    using InputWatcher = std::function<void(QObject *watched, const QEvent &event)>;
    void setInputWatcher(InputWatcher watcher) { m_inputWatcher = std::move(watcher); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inScope(QObject *watched) const;

    bool m_windowOnly = false;
    QPointer<QWidget> m_window;
    PressWatcher m_pressWatcher;
    InputWatcher m_inputWatcher;
};

}  // namespace platform
