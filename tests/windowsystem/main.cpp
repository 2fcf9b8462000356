// The window-system tests run on the X display that tools/with-window-manager.sh
// starts with a window manager (QEL_WM_DISPLAY), on Qt's X11 platform; a
// run without that display fails at once and says so.

#include "support/testrun.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

int main(int argc, char **argv)
{
    const QByteArray display = qgetenv("QEL_WM_DISPLAY");
    if (display.isEmpty()) {
        std::fprintf(stderr, "windowsystem_tests: QEL_WM_DISPLAY names no display of a window manager; "
                             "run it as tools/with-window-manager.sh build/bin/windowsystem_tests\n");
        return 1;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return qeltest::runTests(argc, argv);
}
