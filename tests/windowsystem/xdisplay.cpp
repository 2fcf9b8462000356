/*
 * Opens an XCB connection and steps through the server's screen list to the connection's preferred
 * screen to read its root window.
 */
#include "windowsystem/xdisplay.h"

#include <xcb/xcb.h>

namespace qeltest {

xcb_connection_t *connectToDisplay(uint32_t &root)
{
    root = 0;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Each step lowers rem, so a screen number beyond the list ends with rem at 0 and root keeps
    // its 0.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (screens.rem)
        root = screens.data->root;
    return connection;
}

}  // namespace qeltest
