#pragma once
// Esc typed in any window of the program but one, seen as the window
// system hands it to the program: for a modal window that stops work with
// Esc, so that an Esc typed while the work ran before the window showed,
// or before the window manager gave the window the keyboard, stops the
// work too, though the window it was typed in is blocked. Such an Esc goes
// no further. On X11 (the X server's key events); elsewhere it sees
// nothing. GUI thread only.

#include <QAbstractNativeEventFilter>

#include <memory>

class QWidget;

namespace platform {

class EscapeWatch : public QAbstractNativeEventFilter {
public:
    // Watches from now on every window of the program but except.
    explicit EscapeWatch(const QWidget &except);
    ~EscapeWatch() override;
    EscapeWatch(const EscapeWatch &) = delete;
    EscapeWatch &operator=(const EscapeWatch &) = delete;

    // Esc was typed since the watch began.
    bool typed() const { return m_typed; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &m_except;
    bool m_typed = false;
};

}  // namespace platform
