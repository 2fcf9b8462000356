#pragma once
// Timing programs that draw run offscreen unless the environment names a
// platform (QT_QPA_PLATFORM); called before the application is made.

#include <QtGlobal>

namespace bench {

inline void offscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace bench
