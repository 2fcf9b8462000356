/*
 * Catches an X11 key press of Esc aimed at one of the program's visible top-level windows while a
 * given modal widget is the active one, and swallows it. The constructor looks up the key codes
 * for Esc and installs the object as a native event filter; the destructor removes it. In between,
 * nativeEventFilter() sets m_typed, which then stays set. Without an X11 connection no filter is
 * installed.
 */
#include "platform/escapewatch.h"

#include "platform/applicationfilters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr xcb_keysym_t escapeKeysym = 0xff1b;

xcb_connection_t *programXConnection()
{
    // nativeInterface() gives null where Qt runs on a platform other than X11; the callers take
    // null as nothing to watch.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The key codes the X server gives Esc, read once.
const std::vector<xcb_keycode_t> &escapeKeycodes(xcb_connection_t *connection)
{
    static const std::vector<xcb_keycode_t> codes = [connection] {
        std::vector<xcb_keycode_t> found;
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!mapping)
            return found;
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perCode = mapping->keysyms_per_keycode;
        // The reply holds perCode keysyms for each key code, one code after another: with perCode
        // 7 and min_keycode 8, entries 7 to 13 belong to code 9.
        for (int code = 0; code < count; ++code)
            for (int i = 0; i < perCode; ++i)
                if (keysyms[code * perCode + i] == escapeKeysym)
                    found.push_back(xcb_keycode_t(setup->min_keycode + code));
        std::free(mapping);
        return found;
    }();
    return codes;
}

// One of the program's own windows, shown, by the X server's id.
bool programWindow(xcb_window_t id)
{
    // handle() is asked before winId(), which would create a native window for one that has none.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->handle() && window->winId() == WId(id))
            return true;
    return false;
}

}  // namespace

EscapeWatch::EscapeWatch(const QWidget &modal) : m_modal(modal)
{
    if (xcb_connection_t *connection = programXConnection()) {
        escapeKeycodes(connection);
        installNativeFilter(NativeFilter::EscapeWatch, *this);
    }
}

EscapeWatch::~EscapeWatch() { removeNativeFilter(*this); }

bool EscapeWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event made with SendEvent, so it is masked off.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    xcb_connection_t *connection = programXConnection();
    // An Esc sent to the modal window itself passes on, so that the window handles it as usual.
    if (!connection || QApplication::activeModalWidget() != &m_modal || WId(key->event) == m_modal.internalWinId() ||
        !programWindow(key->event))
        return false;
    for (const xcb_keycode_t code : escapeKeycodes(connection))
        if (code == key->detail) {
            m_typed = true;
            return true;
        }
    return false;
}

}  // namespace platform
