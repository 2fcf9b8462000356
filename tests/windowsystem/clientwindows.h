#pragma once
// The windows of another program (a process the test started) as the window
// manager lists them on the display: their titles in its stacking order,
// and the one it made active. Read from an X connection of the test's own.

#include <QList>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

namespace qeltest {

struct ClientWindow {
    uint32_t id = 0;
    QString title;
};

class ClientWindows {
public:
    // Connects to DISPLAY.
    ClientWindows();
    ~ClientWindows();
    ClientWindows(const ClientWindows &) = delete;
    ClientWindows &operator=(const ClientWindows &) = delete;

    // The windows of process pid that the window manager manages, bottom
    // to top (_NET_CLIENT_LIST_STACKING, each window's _NET_WM_PID).
    QList<ClientWindow> of(qint64 pid) const;
    // The window the window manager made active (_NET_ACTIVE_WINDOW); 0
    // when none.
    uint32_t active() const;

private:
    uint32_t atom(const char *name) const;
    QList<uint32_t> windowsOf(uint32_t window, uint32_t property) const;

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
};

}  // namespace qeltest
