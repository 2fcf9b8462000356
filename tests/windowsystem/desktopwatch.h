#pragma once
// What the window-system tests share: the X display seen from the test's
// own connection (xdesktop.h), and waits for what the window manager does
// a moment after the program asked.

#include "windowsystem/xdesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace qeltest {

// Whether a mouse button was let go over a widget since this was made.
class ReleaseSeen : public QObject {
public:
    explicit ReleaseSeen(QWidget &widget) : m_widget(widget) { m_widget.installEventFilter(this); }
    ~ReleaseSeen() override { m_widget.removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            seen = true;
        return false;
    }

private:
    QWidget &m_widget;
};

class DesktopWatch {
public:
    static constexpr int waitMs = 5000;
    static constexpr uint32_t escapeKey = 0xff1b;
    static constexpr uint32_t returnKey = 0xff0d;
    static constexpr uint32_t altKey = 0xffe9;
    static constexpr uint32_t controlKey = 0xffe3;
    static constexpr uint32_t tabKey = 0xff09;

    // Fails the case unless the program runs on a display that a window
    // manager manages.
    void expectWindowManager()
    {
        const QString missing = desktop.whatIsMissing();
        ASSERT_TRUE(missing.isEmpty()) << qPrintable(missing) << ": run under tools/with-window-manager.sh";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    bool framed(const QWidget &window)
    {
        return QTest::qWaitFor([&] { return desktop.isFramed(window); }, waitMs);
    }
    // True once window's frame has stood still for a moment: the window
    // manager has placed it and the program knows where.
    bool settled(const QWidget &window)
    {
        QRect last;
        int still = 0;
        return QTest::qWaitFor(
            [&] {
                const QRect now = desktop.frameOf(window);
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 5;
            },
            waitMs);
    }
    bool keyboardIn(const QWidget &window)
    {
        return QTest::qWaitFor([&] { return desktop.hasKeyboard(window); }, waitMs);
    }
    // True once window has had the keyboard, in the X server and in the
    // program, for a moment as long as a user takes to type after a window
    // closed: the window manager may hand the keyboard on once more first.
    bool keyboardStaysIn(const QWidget &window)
    {
        QElapsedTimer held;
        return QTest::qWaitFor(
            [&] {
                if (!desktop.hasKeyboard(window) || QApplication::activeWindow() != &window) {
                    held.invalidate();
                    return false;
                }
                if (!held.isValid())
                    held.start();
                return held.elapsed() >= 200;
            },
            waitMs);
    }

    // Gives field's window the keyboard with a click into the field, as a
    // user does, and waits until the program knows it too and the click
    // itself reached the field (it may come after the keyboard).
    void clickInto(QLineEdit &field)
    {
        QWidget &window = *field.window();
        ReleaseSeen released(field);
        ASSERT_TRUE(desktop.click(field)) << "another window stands over " << qPrintable(window.windowTitle());
        ASSERT_TRUE(keyboardIn(window)) << qPrintable(window.windowTitle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window && released.seen; }, waitMs))
            << "the program's window with the keyboard: "
            << qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"))
            << (released.seen ? "" : "; the click did not reach the field")
            << (QApplication::activeModalWidget() ? "; a modal window is open" : "");
    }

    static QString rectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    XDesktop desktop;
};

}  // namespace qeltest
