// One job off the GUI thread (platform/besidejob.h, platform/progress.h):
// the job's result or what it threw comes back to the caller; a stop asked
// through the progress reaches the job once; the events are served while
// runServingEvents waits; and where the system can start no thread the job
// runs on the calling thread instead of being lost or hanging, and a
// background task ends with its error told.

#include "platform/besidejob.h"
#include "platform/progress.h"
#include "platform/tasks.h"

#include "support/scriptedprogress.h"
#include "support/waits.h"
#include "support/withoutthreads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

bool runsOnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Until flag is set, or the generous time has passed (false).
bool waitUntilSet(const std::atomic<bool> &flag)
{
    const QDeadlineTimer deadline(qeltest::generousMs);
    while (!flag && !deadline.hasExpired())
        QThread::msleep(1);
    return flag;
}

TEST(BesideJob, TheResultOrWhatTheJobThrewComesOutOfGetOnTheCaller)
{
    std::future<bool> onOther = platform::startBeside([] { return !runsOnGuiThread(); });
    ASSERT_TRUE(onOther.valid());
    EXPECT_TRUE(onOther.get());
    std::future<int> failing = platform::startBeside([]() -> int { throw std::bad_alloc(); });
    ASSERT_TRUE(failing.valid());
    EXPECT_THROW(failing.get(), std::bad_alloc);
}

// What the work throws comes out of both ways of waiting for it, on the
// calling thread, once the work has ended.
TEST(RunAside, WhatTheWorkThrowsComesOutOnceItHasEnded)
{
    const struct {
        const char *what;
        std::function<void(const std::function<void()> &)> run;
    } ways[] = {
        {"runAside", [](const std::function<void()> &work) {
             platform::WorkProgress progress(QStringLiteral("Test"), QStringLiteral("arbejder"), 0);
             progress.runAside(work);
         }},
        {"runServingEvents", [](const std::function<void()> &work) { platform::runServingEvents(work); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        std::atomic<bool> ended = false;
        try {
            way.run([&] {
                QThread::msleep(20);
                ended = true;
                throw std::runtime_error("no room");
            });
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "no room");
            EXPECT_TRUE(ended);
        }
    }
}

// "Afbryd" pressed while the work runs aside calls stop once, on the
// calling thread, and the work ends early; cancelled() tells it.
TEST(RunAside, AStopAskedReachesTheWorkOnceOnTheCallingThread)
{
    qeltest::ScriptedProgress scripted;
    scripted.stopAtReport(3);
    platform::WorkProgress progress(QStringLiteral("Test"), QStringLiteral("arbejder"), 0);
    std::atomic<bool> stopped = false;
    int stops = 0;
    bool stopOnCaller = false;
    bool endedByStop = false;
    progress.runAside([&] { endedByStop = waitUntilSet(stopped); },
                      [&] {
                          ++stops;
                          stopOnCaller = runsOnGuiThread();
                          stopped = true;
                      });
    EXPECT_TRUE(endedByStop);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(stopOnCaller);
    EXPECT_TRUE(progress.cancelled());
}

// While a download runs aside the GUI thread serves its events: a timer
// set before fires while the work waits for it.
TEST(RunAside, RunServingEventsServesTheEventsMeanwhile)
{
    std::atomic<bool> fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    bool sawTimer = false;
    platform::runServingEvents([&] { sawTimer = waitUntilSet(fired); });
    EXPECT_TRUE(sawTimer);
}

// Where the system can start no thread, the job is not lost and nothing
// waits for a thread that never came: startBeside says so, the ways of
// waiting run the work on the calling thread, and a background task ends
// with its error told.
TEST(RunAside, WhereNoThreadCanStartTheWorkRunsOnTheCallingThread)
{
    if (!qeltest::whereNoThreadCanStart())
        return;
    EXPECT_FALSE(platform::startBeside([] { return 1; }).valid());
    bool ranOnCaller = false;
    platform::WorkProgress progress(QStringLiteral("Test"), QStringLiteral("arbejder"), 0);
    progress.runAside([&] { ranOnCaller = runsOnGuiThread(); });
    EXPECT_TRUE(ranOnCaller);
    ranOnCaller = false;
    platform::runServingEvents([&] { ranOnCaller = runsOnGuiThread(); });
    EXPECT_TRUE(ranOnCaller);
    // A background task ends at once with its error told, and the monitor
    // waits for no thread.
    platform::TaskMonitor monitor;
    QString error;
    QObject::connect(&monitor, &platform::TaskMonitor::taskTerminated,
                     [&](int, const QVariant &, const QString &text) { error = text; });
    bool taskRan = false;
    monitor.start(QStringLiteral("opgave"), {}, [&](platform::TaskContext &) {
        taskRan = true;
        return QVariant();
    });
    EXPECT_TRUE(monitor.waitForAll(qeltest::generousMs));
    EXPECT_FALSE(taskRan);
    EXPECT_TRUE(error.contains(QStringLiteral("kunne ikke startes"))) << error.toStdString();
}

}  // namespace
