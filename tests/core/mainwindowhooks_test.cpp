/*
 * Checks the calls that reach the main window through a replaceable set of hooks. With no hooks
 * set, the queries answer empty, null, zero or false; with them set, status texts end in the hook
 * on the GUI thread, also when a worker sends them.
 */
#include "core/mainwindowhooks.h"

#include "support/baselayer.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <thread>

namespace {

class MainWindowHooksTest : public qeltest::BaseLayerTest {};

TEST_F(MainWindowHooksTest, WithoutAMainWindowEverythingIsHarmless)
{
    mainwin::wr_status(QStringLiteral("Vent..."));
    EXPECT_TRUE(mainwin::act_funktion().isEmpty());
    EXPECT_EQ(mainwin::window(), nullptr);
    EXPECT_EQ(mainwin::image1Top(), 0);
    EXPECT_EQ(mainwin::shape1(), nullptr);
    EXPECT_FALSE(mainwin::autoAcceptOn());
    EXPECT_FALSE(mainwin::grpLock());
    EXPECT_FALSE(mainwin::drawingOpen());
    QWidget window;
    window.resize(200, 100);
    mainwin::centreOnMainWindow(window);  // on the screen instead
}

TEST_F(MainWindowHooksTest, StatusTextOfAWorkerIsShownOnTheGuiThread)
{
    QStringList shown;
    // One call on another thread turns this false for good.
    bool onGuiThread = true;
    MainWindowHooks hooks;
    hooks.wr_status = [&](const QString &text) {
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        shown << text;
    };
    hooks.act_funktion = [] { return QStringLiteral("Linje"); };
    setMainWindowHooks(hooks);

    mainwin::wr_status(QStringLiteral("Gemt..."));
    std::thread worker([] { mainwin::wr_status(QStringLiteral("WMS hentet")); });
    // The GUI thread is blocked in join, so a status call that waited for it would hang here. The
    // worker's text is shown once qWaitFor runs the event loop.
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_EQ(shown, (QStringList{"Gemt...", "WMS hentet"}));
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(mainwin::act_funktion(), QStringLiteral("Linje"));
}

}  // namespace
