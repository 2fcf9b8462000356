#pragma once
// Esc typed in a window of the program that a modal window blocks, seen as
// the window system hands it to the program: for a modal window that stops
// work with Esc, so that an Esc typed while the work ran before the window
// showed, or before the window manager gave the window the keyboard, stops
// the work too, though the window it was typed in is blocked (Qt drops its
// keys). Such an Esc goes no further. An Esc for a window above the modal
// one (a message shown meanwhile) is that window's own. On X11 (the X
// server's key events); elsewhere it sees nothing. GUI thread only.

#include <QAbstractNativeEventFilter>

#include <memory>

class QWidget;

namespace platform {

class EscapeWatch : public QAbstractNativeEventFilter {
public:
    // Watches from now on the windows of the program that modal blocks,
    // while it is the modal window on top.
    explicit EscapeWatch(const QWidget &modal);
    ~EscapeWatch() override;
    EscapeWatch(const EscapeWatch &) = delete;
    EscapeWatch &operator=(const EscapeWatch &) = delete;

    // Esc was typed since the watch began.
    bool typed() const { return m_typed; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &m_modal;
    bool m_typed = false;
};

}  // namespace platform
