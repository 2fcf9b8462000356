/*
 * Questions about the windows on the screen are put to the X server as xcb requests whose replies
 * are awaited at once, so an answer describes the server at that moment and may be outdated by the
 * next call. Widgets are matched to frames through topLevelOf, which climbs from a widget's X
 * window to the child of the root that holds it. Input goes out as XTEST events on the same
 * connection. The waiting forms first run programDone, while the Ahead forms skip it and share the
 * same press helpers. The connection and root window set up in the constructor serve every method,
 * and whatIsMissing tells whether they can be used.
 */
#include "windowsystem/xdesktop.h"
#include "windowsystem/xdisplay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace qeltest {

namespace {

// How long a hand rests between moving to a place and pressing there.
constexpr unsigned long moveToPressMs = 30;

// An xcb reply, freed as xcb asks.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The deleter is not run for a null pointer, so a failed request gives an empty owner that callers
// test like a plain pointer.
template <typename Reply>
Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

}  // namespace

XDesktop::XDesktop() { m_connection = connectToDisplay(m_root); }

XDesktop::~XDesktop() { xcb_disconnect(m_connection); }

QString XDesktop::whatIsMissing() const
{
    // This comes first because the later checks send requests on this connection and read from
    // this root.
    if (xcb_connection_has_error(m_connection) || !m_root)
        return QStringLiteral("no X display (DISPLAY=%1)").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it already exists, so a name no client has used gives
    // XCB_ATOM_NONE instead of being created. The length leaves out the terminating null: 25 bytes
    // of array, 24 of name.
    auto atom = owned(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 1, sizeof name - 1, name), nullptr));
    bool managed = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        auto property = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // The length is in bytes: one 32-bit window id is 4. A property that is absent or of
        // another type gives 0.
        managed = property && xcb_get_property_value_length(property.get()) == 4;
    }
    if (!managed)
        return QStringLiteral("no window manager on the display");
    // This reply belongs to xcb's own cache for the connection and must not be freed, so it is not
    // wrapped in owned().
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!xtest || !xtest->present)
        return QStringLiteral("no XTEST extension on the display");
    return {};
}

QRect XDesktop::screen() const
{
    auto geometry = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

uint32_t XDesktop::topLevelOf(uint32_t window) const
{
    // With client in frame in root, the first round moves from client to frame and the second
    // returns frame. A window directly under the root returns itself; 0, the root, or a window
    // destroyed during the climb gives 0.
    while (window && window != m_root) {
        auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == m_root)
            return window;
        window = tree->parent;
    }
    return 0;
}

bool XDesktop::isFramed(const QWidget &window) const
{
    // internalWinId() gives 0 while the widget has no X window; winId() would create one, and a
    // mere question would change the program.
    const auto client = uint32_t(window.internalWinId());
    const uint32_t top = topLevelOf(client);
    // A top level equal to the client means that the window still sits directly under the root,
    // with no frame around it.
    if (!client || !top || top == client)
        return false;
    auto attributes = owned(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, top), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect XDesktop::frameOf(const QWidget &window) const
{
    if (!isFramed(window))
        return {};
    const uint32_t top = topLevelOf(uint32_t(window.internalWinId()));
    auto geometry = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, top), nullptr));
    if (!geometry)
        return {};
    // X reports the size without the border but the position of the border's outer corner, so only
    // the size grows: 300 x 200 with a border of 1 becomes 302 x 202.
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

bool XDesktop::isAbove(const QWidget &upper, const QWidget &lower) const
{
    const uint32_t upperTop = topLevelOf(uint32_t(upper.internalWinId()));
    const uint32_t lowerTop = topLevelOf(uint32_t(lower.internalWinId()));
    auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree || !upperTop || !lowerTop)
        return false;
    // The root's children run from the bottom of the stack to its top.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // -1 marks a window not found among the root's children. Two widgets in the same frame get
    // equal positions, and neither is above the other.
    int upperAt = -1;
    int lowerAt = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == upperTop)
            upperAt = i;
        if (children[i] == lowerTop)
            lowerAt = i;
    }
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool XDesktop::hasKeyboard(const QWidget &window) const
{
    const auto client = uint32_t(window.internalWinId());
    auto focus = owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!client || !focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    // The focus may be on a window inside the client, so the search climbs from it. Focus on the
    // frame itself does not count, as the climb then starts above the client.
    for (uint32_t at = focus->focus; at && at != m_root;) {
        if (at == client)
            return true;
        auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
        if (!tree)
            return false;
        at = tree->parent;
    }
    return false;
}

void XDesktop::flush() const
{
    // A round trip: the server has done what was sent before it answers.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void XDesktop::programDone() const
{
    // The program's own requests (a window closed a moment ago is unmapped
    // by one) may still wait in its connection's buffer: a user's click or
    // key comes after what the screen showed them.
    QCoreApplication::processEvents();
    // The server keeps the order of requests within one connection only, so the round trip must be
    // made on the program's connection; one on m_connection would not wait for the program's
    // requests.
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t *program = x11->connection())
            std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
}

uint32_t XDesktop::topLevelAt(const QPoint &at) const
{
    // Translating from the root to itself leaves the point as it is; the useful part is the
    // reply's child, the mapped top level showing there, or 0 over the bare root.
    auto under = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_root, m_root, int16_t(at.x()), int16_t(at.y())), nullptr));
    return under ? under->child : 0;
}

bool XDesktop::click(const QWidget &widget) { return click(widget, widget.rect().center()); }

bool XDesktop::click(const QWidget &widget, const QPoint &local)
{
    const QPoint at = widget.mapToGlobal(local);
    const uint32_t window = uint32_t(widget.window()->internalWinId());
    programDone();
    // The wait keeps handling the program's events, so it can still map or close windows
    // meanwhile. The point was computed before it and does not follow a widget that moves.
    if (!QTest::qWaitFor([&] { return window && topLevelAt(at) == topLevelOf(window); }, 5000))
        return false;
    pressAt(at);
    return true;
}

void XDesktop::clickAhead(const QWidget &widget, int holdMs)
{
    pressAt(widget.mapToGlobal(widget.rect().center()), holdMs);
}

void XDesktop::pressAt(const QPoint &at, int holdMs)
{
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
    // A hand moves to a place and then presses, a moment later. A press
    // sent together with the move was lost at times: right after a window
    // closed, its window was never told of it (the window manager gave
    // that window the keyboard, though).
    flush();
    QThread::msleep(moveToPressMs);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (holdMs > 0) {
        // Without this the press could stay in the connection's buffer during the hold and arrive
        // together with the release. qWait, unlike msleep, lets the program handle the press while
        // the button is down.
        flush();
        QTest::qWait(holdMs);
    }
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    flush();
}

uint8_t XDesktop::keycodeOf(uint32_t keysym) const
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // Keycodes 8 to 255, for example, make 248 rows.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto mapping = owned(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    // The symbols lie in one flat table, a row per keycode. With 7 symbols per code and a lowest
    // keycode of 8, row 3 starts at index 21 and stands for keycode 11.
    const int perCode = mapping->keysyms_per_keycode;
    // The key's own symbol, the one typed without shift.
    for (int code = 0; code < count; ++code)
        if (symbols[code * perCode] == keysym)
            return uint8_t(setup->min_keycode + code);
    // X keycodes start at 8, so 0 is free to mean that no key has this symbol unshifted.
    return 0;
}

void XDesktop::key(uint32_t keysym)
{
    programDone();
    press(keysym);
}

void XDesktop::keyAhead(uint32_t keysym) { press(keysym); }

void XDesktop::press(uint32_t keysym)
{
    const uint8_t code = keycodeOf(keysym);
    if (!code)
        return;
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    flush();
}

void XDesktop::chord(uint32_t modifier, uint32_t keysym)
{
    programDone();
    pressHolding(modifier, keysym);
}

void XDesktop::chordAhead(uint32_t modifier, uint32_t keysym) { pressHolding(modifier, keysym); }

void XDesktop::pressHolding(uint32_t modifier, uint32_t keysym)
{
    const uint8_t held = keycodeOf(modifier);
    const uint8_t code = keycodeOf(keysym);
    // Both keys are looked up before anything is sent, so an unknown symbol cannot leave the
    // modifier held down. The modifier goes down first and comes up last, enclosing the other key.
    if (!held || !code)
        return;
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    flush();
}

void XDesktop::type(const QString &text)
{
    // Digits and small letters have the symbols of their Latin-1 codes.
    for (const QChar c : text)
        key(c.unicode());
}

void XDesktop::typeAhead(const QString &text)
{
    // No wait for the program falls between the characters; one without an unshifted key is
    // skipped and the rest still go out.
    for (const QChar c : text)
        keyAhead(c.unicode());
}

}  // namespace qeltest
