#pragma once
// The test's own connection to the X display (DISPLAY), shared by what
// looks at the display from it.

#include <cstdint>

struct xcb_connection_t;

namespace qeltest {

// Connects to DISPLAY and gives the root window of its screen (0 without
// one); the connection is always given, to be checked with
// xcb_connection_has_error and ended with xcb_disconnect.
xcb_connection_t *connectToDisplay(uint32_t &root);

}  // namespace qeltest
