/*
 * Finds managed windows by reading properties over an X connection held for the object's life.
 * Nothing is cached: each call fetches the window manager's list from the root window again and
 * waits for the replies, so the result is a snapshot that may already be out of date. A failed
 * reply counts as an empty answer.
 */
#include "windowsystem/clientwindows.h"
#include "windowsystem/xdisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qeltest {

namespace {

// An xcb reply, freed as xcb asks.
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply propertyOf(xcb_connection_t *connection, uint32_t window, uint32_t property, uint32_t type)
{
    // The length is in units of four bytes, so up to 262144 bytes are read; a failed request gives
    // an empty pointer.
    return PropertyReply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1 << 16), nullptr),
        &std::free);
}

}  // namespace

// Assigned in the body because m_root is initialised after m_connection: in an initialiser list
// its default 0 would overwrite the root found here.
ClientWindows::ClientWindows() { m_connection = connectToDisplay(m_root); }

ClientWindows::~ClientWindows() { xcb_disconnect(m_connection); }

uint32_t ClientWindows::atom(const char *name) const
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const uint32_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
}

QList<uint32_t> ClientWindows::windowsOf(uint32_t window, uint32_t property) const
{
    QList<uint32_t> windows;
    const PropertyReply reply = propertyOf(m_connection, window, property, XCB_ATOM_WINDOW);
    // A property that is not set comes back with format 0 and so gives an empty list.
    if (!reply || reply->format != 32)
        return windows;
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        windows << values[i];
    return windows;
}

QList<ClientWindow> ClientWindows::of(qint64 pid) const
{
    QList<ClientWindow> found;
    if (xcb_connection_has_error(m_connection) || !m_root)
        return found;
    const uint32_t pidAtom = atom("_NET_WM_PID");
    const uint32_t nameAtom = atom("_NET_WM_NAME");
    const uint32_t utf8 = atom("UTF8_STRING");
    for (const uint32_t window : windowsOf(m_root, atom("_NET_CLIENT_LIST_STACKING"))) {
        const PropertyReply owner = propertyOf(m_connection, window, pidAtom, XCB_ATOM_CARDINAL);
        // A window without a process number has length 0, and one closed since the listing gives
        // no reply; both are skipped.
        if (!owner || xcb_get_property_value_length(owner.get()) != 4
            || *static_cast<const uint32_t *>(xcb_get_property_value(owner.get())) != uint32_t(pid))
            continue;
        const PropertyReply name = propertyOf(m_connection, window, nameAtom, utf8);
        // The bytes need not end in a zero, so the length is passed along.
        const QString title = name ? QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                                                       xcb_get_property_value_length(name.get()))
                                   : QString();
        found << ClientWindow{window, title};
    }
    return found;
}

uint32_t ClientWindows::active() const
{
    if (xcb_connection_has_error(m_connection) || !m_root)
        return 0;
    return windowsOf(m_root, atom("_NET_ACTIVE_WINDOW")).value(0);
}

}  // namespace qeltest
