#include "platform/keyboardhandover.h"

#include "platform/applicationfilters.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

#include <xcb/xcb.h>

namespace platform {

namespace {

// The program's own connection to the X server; none on other platforms.
xcb_connection_t *programXConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool isInput(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
    }
}

bool isKey(const QEvent &event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
           event.type() == QEvent::ShortcutOverride;
}

// The program knows window as the one with the keyboard, its shortcuts
// working, unless a modal window keeps the keyboard from it.
void activateInProgram(QWidget &window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != &window && !modal->isAncestorOf(&window))
        return;
    if (QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
}

// The X server gives window the keyboard, unless the user chose another
// window after time.
void setXFocus(const QWidget &window, xcb_timestamp_t time)
{
    xcb_connection_t *connection = programXConnection();
    if (!connection || !window.internalWinId())
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.internalWinId()), time);
    xcb_flush(connection);
}

// A closed window and the window it handed the keyboard to.
struct HandOver {
    QPointer<QWindow> closed;
    xcb_window_t closedId = XCB_NONE;
    QPointer<QWidget> to;
    // to is yet to be made the program's active window: once closed has
    // let go of being modal, as it reports itself hidden.
    bool toBeActivated = true;
};

// How many closed windows are remembered: keys typed ahead for one come
// right after it closed, before the program has closed many more.
constexpr qsizetype rememberedHandOvers = 8;

class KeyboardHandOver : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;
    ~KeyboardHandOver() override { removeNativeFilter(*this); }

    // The X server's time of the last key or click the program has
    // handled: a request for the keyboard made for that time loses to a
    // choice the user made later.
    xcb_timestamp_t lastInputHandled = XCB_CURRENT_TIME;

    void add(QWidget &closing, QWidget &to)
    {
        m_handOvers.removeIf([&closing](const HandOver &h) { return !h.to || h.closed == closing.windowHandle(); });
        m_handOvers.append({closing.windowHandle(), xcb_window_t(closing.internalWinId()), &to});
        while (m_handOvers.size() > rememberedHandOvers)
            m_handOvers.removeFirst();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const uint8_t type = static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
            keyForClosed(*static_cast<xcb_key_press_event_t *>(message));
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isInput(*event) && event->spontaneous())
            lastInputHandled = xcb_timestamp_t(static_cast<QInputEvent *>(event)->timestamp());
        if (heldPressLosesFocus(watched, *event))
            return true;
        if (!watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Hide) {
            for (HandOver &h : m_handOvers)
                if (h.closed == window && std::exchange(h.toBeActivated, false))
                    if (QWidget *to = receiver(h))
                        activateInProgram(*to);
            return false;
        }
        if (event->type() == QEvent::Show) {
            // Shown again: what is typed for it is its own.
            m_handOvers.removeIf([window](const HandOver &h) { return h.closed == window; });
            return false;
        }
        if (!isKey(*event) || window->isVisible())
            return false;
        // The program still knew the closed window as the one with the
        // keyboard as it read the key.
        for (const HandOver &h : std::as_const(m_handOvers)) {
            if (h.closed != window)
                continue;
            if (const QWidget *to = receiver(h)) {
                QCoreApplication::sendEvent(to->windowHandle(), event);
                return true;
            }
            return false;
        }
        return false;
    }

private:
    // A button the user presses in the window the keyboard was handed to,
    // right after the closed window went, is released on as pressed,
    // though the window system's word on which window has the keyboard
    // goes to and fro meanwhile (the window manager gave the keyboard to
    // the closed window for a click read together with the Enter that
    // closed it): the widget pressed on hears that it lost the keyboard
    // once the button is released, if it has not got it back by then.
    bool heldPressLosesFocus(QObject *watched, const QEvent &event)
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event.type() == QEvent::MouseButtonPress && event.spontaneous()) {
            // The widget under the mouse has it first; a widget that
            // ignores it hands it on to the one it stands in.
            if (!m_held || !widget->isAncestorOf(m_held)) {
                m_held = isHandedTo(*widget->window()) ? widget : nullptr;
                m_focusLostWhileHeld = false;
            }
            return false;
        }
        if (event.type() == QEvent::MouseButtonRelease && m_held) {
            const QPointer<QWidget> pressed = std::exchange(m_held, nullptr);
            if (std::exchange(m_focusLostWhileHeld, false))
                QMetaObject::invokeMethod(this, [pressed] { tellFocusLost(pressed); }, Qt::QueuedConnection);
            return false;
        }
        if (event.type() != QEvent::FocusOut || widget != m_held ||
            static_cast<const QFocusEvent &>(event).reason() != Qt::ActiveWindowFocusReason)
            return false;
        m_focusLostWhileHeld = true;
        return true;
    }

    static void tellFocusLost(QWidget *widget)
    {
        if (!widget || widget->hasFocus())
            return;
        QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(widget, &lost);
    }

    // window is the one a closed window handed the keyboard to.
    bool isHandedTo(const QWidget &window) const
    {
        for (const HandOver &h : m_handOvers)
            if (h.to == &window && !(h.closed && h.closed->isVisible()))
                return true;
        return false;
    }

    // The hand-over of a closed window the X server knows by id, while
    // the window is not on the screen again.
    const HandOver *closedWith(xcb_window_t id) const
    {
        for (const HandOver &h : m_handOvers)
            if (h.closedId == id)
                return h.closed && h.closed->isVisible() ? nullptr : &h;
        return nullptr;
    }

    // Keys the X server gave a closed window go to the window it handed
    // the keyboard to, also when the closed window is gone already.
    void keyForClosed(xcb_key_press_event_t &key)
    {
        if (const HandOver *h = closedWith(key.event))
            if (const QWidget *to = receiver(*h))
                key.event = xcb_window_t(to->internalWinId());
    }

    // The window handed the keyboard to, while it is on the screen.
    static QWidget *receiver(const HandOver &h)
    {
        QWidget *to = h.to ? h.to->window() : nullptr;
        return to && to->isVisible() && to->windowHandle() && to->internalWinId() ? to : nullptr;
    }

    QList<HandOver> m_handOvers;
    // The widget a mouse button is held down on, pressed in a window the
    // keyboard was handed to, and whether it lost the keyboard meanwhile.
    QPointer<QWidget> m_held;
    bool m_focusLostWhileHeld = false;
};

QPointer<KeyboardHandOver> installed;

// Whether the window system has put window on the screen: shown a moment
// ago, it has yet to map it (the window manager frames it first), and the
// X server gives no keyboard to a window off the screen.
bool onTheScreen(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && handle->isExposed();
}

// The X server (else the window system) gives window the keyboard.
void giveKeyboardInWindowSystem(QWidget &window)
{
    if (programXConnection() && window.internalWinId())
        setXFocus(window, installed ? installed->lastInputHandled : XCB_CURRENT_TIME);
    else
        window.activateWindow();
}

}  // namespace

void returnKeyboardTo(QWidget &window)
{
    QWidget *top = window.window();
    if (!top->isVisible() || top->isMinimized())
        return;
    if (programXConnection() && !onTheScreen(*top)) {
        // Asked of the window manager, which hands it over once the window
        // is on the screen; the program knows it then.
        top->activateWindow();
        return;
    }
    giveKeyboardInWindowSystem(*top);
    activateInProgram(*top);
}

void showWithKeyboard(QWidget &window)
{
    QWidget *top = window.window();
    top->show();
    top->raise();
    returnKeyboardTo(*top);
}

void handKeyboardOver(QWidget &closing, QWidget &to)
{
    QWidget *top = to.window();
    if (!top->isVisible() || top->isMinimized())
        return;
    installKeyboardHandOver();
    if (installed && closing.windowHandle())
        installed->add(closing, *top);
    giveKeyboardInWindowSystem(*top);
}

void installKeyboardHandOver()
{
    if (installed || !QCoreApplication::instance())
        return;
    installed = new KeyboardHandOver(QCoreApplication::instance());
    installApplicationFilter(ApplicationFilter::KeyboardHandOver, *installed);
    installNativeFilter(NativeFilter::KeyboardHandOver, *installed);
}

}  // namespace platform
