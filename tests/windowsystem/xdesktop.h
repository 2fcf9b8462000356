#pragma once
// The X display as the window manager made it, seen and driven from a
// connection of the test's own (not the program's): where the frames the
// window manager put around the program's windows stand, their order from
// bottom to top, which window has the keyboard, and a mouse and keyboard
// that go through the X server as a user's do (XTEST), so that the window
// manager sees them first. A click or key is sent once the X server has
// done what the program asked of it before.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

struct xcb_connection_t;
class QWidget;

namespace qeltest {

class XDesktop {
public:
    // Connects to DISPLAY.
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    // What keeps the tests from running here: no X display, no window
    // manager, no XTEST; empty when nothing does.
    QString whatIsMissing() const;

    // The root window's size: the screen.
    QRect screen() const;

    // The frame the window manager put around window's X window (its top
    // level under the root), in root coordinates; an empty rectangle while
    // the window is not framed and shown.
    QRect frameOf(const QWidget &window) const;
    // True once window is shown in a frame of the window manager.
    bool isFramed(const QWidget &window) const;
    // True when upper's frame is above lower's in the stacking order.
    bool isAbove(const QWidget &upper, const QWidget &lower) const;
    // True when the X keyboard focus is in window's X window.
    bool hasKeyboard(const QWidget &window) const;

    // A click of the left button into widget (at its middle, else at a
    // point of it), once the window on the screen there is widget's own: a
    // user clicks on what the screen shows, and a window closed a moment
    // ago may still stand there in the window manager's frame. False when
    // widget's window did not come to the top there.
    [[nodiscard]] bool click(const QWidget &widget);
    [[nodiscard]] bool click(const QWidget &widget, const QPoint &at);
    // Presses and lets go of the key of an X key symbol (0x30 for "0",
    // 0xff1b for Escape, 0xff0d for Return).
    void key(uint32_t keysym);
    // A key pressed while a modifier key is held (0xffe9 for the left Alt).
    void chord(uint32_t modifier, uint32_t keysym);
    // The keys of a text of digits and plain letters.
    void type(const QString &text);

    // As key, chord, type and click, but at once, as a user types and
    // clicks ahead of a busy program: what the program asked of the X
    // server before is not waited for, and the click goes where the
    // widget stands whatever window the screen shows there.
    void keyAhead(uint32_t keysym);
    void chordAhead(uint32_t modifier, uint32_t keysym);
    void typeAhead(const QString &text);
    // The button is held for holdMs, as a hand holds it; the program
    // reads what comes meanwhile.
    void clickAhead(const QWidget &widget, int holdMs);

private:
    // Waits until the X server has done what the program asked of it so far.
    void programDone() const;
    uint32_t topLevelOf(uint32_t window) const;
    uint32_t topLevelAt(const QPoint &at) const;
    uint8_t keycodeOf(uint32_t keysym) const;
    void flush() const;
    void press(uint32_t keysym);
    void pressHolding(uint32_t modifier, uint32_t keysym);
    void pressAt(const QPoint &at, int holdMs = 0);

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
};

}  // namespace qeltest
