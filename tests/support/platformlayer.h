#pragma once
// The platform layer at its start state for each test case: an empty
// registry (the test main keeps it in a temporary file), the process in the
// folder it was started in, no quit pending, no exception reporter, links
// opened by the desktop, the desktop keyring as the secret store and message
// boxes as Qt makes them. Dialog handlers are not touched: the test main's
// strict handler stays, and ScriptedDialogs puts back what it replaced.
//
// PlatformLayerTest, the fixture base of the platform's own tests, resets
// when each case's fixture is built and again when it is destroyed, so that
// a fixture cannot forget it and its own members are built on a clean
// state. The higher layers have their own fixture bases (baselayer.h,
// guilayer.h), which start with this reset.

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "platform/registry.h"
#include "platform/secretstore.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace qeltest {

// The current folder of the test program when it started.
inline const QString startFolder = QDir::currentPath();

// Every key of the registry deleted.
inline void clearRegistry()
{
    for (const QString &key : platform::Registry(QString()).subKeys())
        platform::Registry::deleteKey(key);
}

inline void resetPlatformLayer()
{
    clearRegistry();
    QDir::setCurrent(startFolder);
    // Closing a case's last window makes Qt post a quit; delivered in a
    // later case, it would end every event loop there before it starts.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    platform::QelApplication::setExceptionReporter(nullptr);
    platform::setOpenUrlHandler(nullptr);
    platform::setSecretStore(nullptr);
    platform::setMessageBoxPreparer({});
    platform::resetProgress();
}

class PlatformLayerTest : public ::testing::Test {
protected:
    PlatformLayerTest() { resetPlatformLayer(); }
    ~PlatformLayerTest() override { resetPlatformLayer(); }
};

}  // namespace qeltest
