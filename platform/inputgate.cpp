/*
 * Sorts each event by kind, then by scope, and only then calls the watchers, so they hear of
 * nothing that is let through.
 */
#include "platform/inputgate.h"

#include <QEvent>
#include <QMouseEvent>

namespace platform {

InputGate::InputGate(QWidget *window) : m_windowOnly(true), m_window(window) {}

bool InputGate::inScope(QObject *watched) const
{
    // The flag is separate from m_window, which turns null once its window is destroyed: the gate
    // then matches no widget, instead of everything.
    if (!m_windowOnly)
        return true;
    return watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window;
}

bool InputGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    if (!inScope(watched))
        return false;
    // A press goes to both watchers, this one first.
    if (event->type() == QEvent::MouseButtonPress && m_pressWatcher)
        m_pressWatcher(watched, *static_cast<QMouseEvent *>(event));
    if (m_inputWatcher)
        m_inputWatcher(watched, *event);
    return true;
}

}  // namespace platform
