/*
 * Runs real worker threads through platform::TaskMonitor and platform::postToGuiThread and checks
 * what comes back to the GUI thread, on which the tests themselves run. Recorder stores the
 * monitor's signals as they arrive there, so its vectors need no lock, while flags shared between
 * a test and a running task are atomics. Reports arrive only while this thread handles events, so
 * the tests look at them after waitForAll() or QTest::qWaitFor() has returned.
 */
#include "platform/tasks.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Long enough that a healthy run never reaches it.

bool onGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Blocks a task until the test lets it go or cancels it (never for ever).
bool holdUntil(const std::atomic<bool> &released, const platform::TaskContext &context)
{
    // The deadline makes a release or cancel that does not arrive end in a failed check instead of
    // a hung test program.
    const QDeadlineTimer deadline(qeltest::generousMs);
    while (!released && !context.isCancelled() && !deadline.hasExpired())
        QThread::msleep(1);
    // True for a release and for a cancel alike, false after a timeout; a caller that must tell
    // the first two apart also asks context.isCancelled().
    return !deadline.hasExpired();
}

// One taskMessage signal as received. The thread flag is taken inside the slot, so it tells where
// the signal was delivered, not where the message was posted.
struct Message {
    int taskId;
    int msgId;
    QVariant data;
    bool onGuiThread;
};

// One taskTerminated signal. runningCount is the monitor's count read while the signal is being
// handled, which shows whether the ending task has already been taken off it.
struct Termination {
    int taskId;
    QVariant result;
    QString error;
    bool onGuiThread;
    int runningCount;
};

// Records every signal of a monitor.
class Recorder {
public:
    // The connections name no receiver object, so the lambdas run directly on the emitting thread
    // and onGuiThread() shows where the monitor emits. They also hold this, so a recorder must
    // stay where it was built and no signal may come after it is gone.
    explicit Recorder(platform::TaskMonitor &monitor)
    {
        QObject::connect(&monitor, &platform::TaskMonitor::taskMessage,
                         [this](int taskId, int msgId, const QVariant &data) {
                             messages.push_back({taskId, msgId, data, onGuiThread()});
                         });
        QObject::connect(&monitor, &platform::TaskMonitor::taskTerminated,
                         [this, &monitor](int taskId, const QVariant &result, const QString &error) {
                             terminations.push_back({taskId, result, error, onGuiThread(), monitor.runningCount()});
                         });
        QObject::connect(&monitor, &platform::TaskMonitor::allTerminated, [this] { ++allTerminated; });
    }

    // Gives null when the task has not ended. The pointer goes into the vector, so the next
    // recorded termination may invalidate it.
    const Termination *terminationOf(int taskId) const
    {
        for (const Termination &t : terminations)
            if (t.taskId == taskId)
                return &t;
        return nullptr;
    }

    std::vector<Message> messages;
    std::vector<Termination> terminations;
    int allTerminated = 0;
};

TEST(TaskMonitor, MessagesReachGuiThreadInOrderBeforeTermination)
{
    platform::TaskMonitor monitor;
    Recorder recorder(monitor);
    constexpr int count = 500;
    const int id = monitor.start(QStringLiteral("counter"), {{QStringLiteral("count"), count}},
                                 [](platform::TaskContext &context) {
                                     const int n = context.param(QStringLiteral("count")).toInt();
                                     // The message ids repeat 0, 1, 2 while the data counts up, so
                                     // a lost, doubled or swapped message shows at its index:
                                     // message 7 must carry id 1 and data 7.
                                     for (int i = 0; i < n; ++i)
                                         context.postMessage(i % 3, i);
                                     return QVariant(QStringLiteral("done"));
                                 });
    // No events are handled between this call and the checks, so waitForAll() itself has to
    // deliver every message before it returns.
    ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));

    // Asserted, because the loop below would index past the end of a shorter list.
    ASSERT_EQ(recorder.messages.size(), size_t(count));
    for (int i = 0; i < count; ++i) {
        const Message &m = recorder.messages[size_t(i)];
        EXPECT_EQ(m.taskId, id);
        EXPECT_EQ(m.msgId, i % 3);
        EXPECT_EQ(m.data.toInt(), i);
        EXPECT_TRUE(m.onGuiThread);
    }
    ASSERT_EQ(recorder.terminations.size(), 1u);
    EXPECT_EQ(recorder.terminations[0].result.toString(), QStringLiteral("done"));
    EXPECT_TRUE(recorder.terminations[0].error.isEmpty());
    EXPECT_TRUE(recorder.terminations[0].onGuiThread);
}

TEST(TaskMonitor, EachTaskSeesItsOwnIdNameAndParams)
{
    platform::TaskMonitor monitor;
    Recorder recorder(monitor);
    const auto describe = [](platform::TaskContext &context) {
        // ASSERT_ macros cannot be used in this lambda: they return without a value, and it
        // returns a QVariant.
        EXPECT_FALSE(onGuiThread());
        return QVariant(QStringList{QString::number(context.id()), context.name(),
                                    context.param(QStringLiteral("file")).toString(),
                                    context.param(QStringLiteral("absent"), QStringLiteral("fallback")).toString()});
    };
    const QStringList files{QStringLiteral("a.pkt"), QStringLiteral("b.pkt"), QStringLiteral("c.pkt")};
    std::vector<int> ids;
    for (const QString &file : files)
        ids.push_back(monitor.start(QStringLiteral("read ") + file, {{QStringLiteral("file"), file}}, describe));
    // A short task may already have returned by now, so the count may fall only when its end is
    // handled on this thread.
    EXPECT_EQ(monitor.runningCount(), 3);
    ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));

    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(files[qsizetype(i)].toStdString());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]);
        const Termination *t = recorder.terminationOf(ids[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->result.toStringList(),
                  (QStringList{QString::number(ids[i]), QStringLiteral("read ") + files[qsizetype(i)],
                               files[qsizetype(i)], QStringLiteral("fallback")}));
    }
    EXPECT_EQ(monitor.runningCount(), 0);
}

// What a task threw reaches the user in Danish: the task's name and the
// reason in the program's words, the library's English text only after
// them, whole, in brackets.
TEST(TaskMonitor, ExceptionBecomesDanishErrorNamingTheTask)
{
    // Some of these types are related: std::system_error derives from std::runtime_error, so a
    // translation that tried the general type first would lose the more exact words. The text of
    // the system error is fetched at run time because it differs between platforms. An empty text
    // must leave no empty brackets behind.
    const struct {
        const char *what;
        std::function<void()> fail;
        QString expectedError;
    } cases[] = {
        {"std::out_of_range", [] { throw std::out_of_range("unordered_map::at"); },
         QStringLiteral("Opgaven \"import\" mislykkedes: der er en fejl i programmet (unordered_map::at)")},
        {"std::bad_alloc", [] { throw std::bad_alloc(); },
         QStringLiteral("Opgaven \"import\" mislykkedes: der er ikke hukommelse nok (std::bad_alloc)")},
        {"std::system_error",
         [] { throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "write"); },
         QStringLiteral("Opgaven \"import\" mislykkedes: systemet meldte en fejl (write: ") +
             QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message()) + u')'},
        {"std::runtime_error", [] { throw std::runtime_error("point file is damaged"); },
         QStringLiteral("Opgaven \"import\" mislykkedes: der opstod en uventet fejl (point file is damaged)")},
        {"an exception without a text", [] { throw std::runtime_error(""); },
         QStringLiteral("Opgaven \"import\" mislykkedes: der opstod en uventet fejl")},
        {"not a std::exception", [] { throw 42; },
         QStringLiteral("Opgaven \"import\" mislykkedes: en ukendt fejl")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::TaskMonitor monitor;
        Recorder recorder(monitor);
        const int id = monitor.start(QStringLiteral("import"), {}, [&c](platform::TaskContext &context) {
            // Posted before the throw, so it must still arrive although the task fails.
            context.postMessage(1, QStringLiteral("before"));
            c.fail();
            // None of the cases gets this far; the line gives the lambda its return type.
            return QVariant(1);
        });
        ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));
        ASSERT_EQ(recorder.messages.size(), 1u);
        ASSERT_EQ(recorder.terminations.size(), 1u);
        EXPECT_EQ(recorder.terminations[0].taskId, id);
        // A failed task leaves an invalid result, not a default value.
        EXPECT_FALSE(recorder.terminations[0].result.isValid());
        EXPECT_EQ(recorder.terminations[0].error, c.expectedError);
        EXPECT_EQ(recorder.allTerminated, 1);
    }
}

TEST(TaskMonitor, CancelAllStopsRunningAndSkipsWaitingTasks)
{
    platform::TaskMonitor monitor;
    // With a single thread the second task has to queue behind the first, which holds the thread
    // until it is cancelled.
    monitor.setMaxThreadCount(1);
    Recorder recorder(monitor);
    const std::atomic<bool> never{false};
    std::atomic<bool> waitingTaskRan{false};

    const int running = monitor.start(QStringLiteral("running"), {}, [&](platform::TaskContext &context) {
        context.postMessage(0);
        // After a timeout holdUntil() gives false, so the result is true only if the cancel ended
        // the wait in time.
        return QVariant(holdUntil(never, context) && context.isCancelled());
    });
    const int waiting = monitor.start(QStringLiteral("waiting"), {}, [&](platform::TaskContext &) {
        waitingTaskRan = true;
        return QVariant(true);
    });
    // The message proves that the first task is inside its function. Cancelled any earlier, it
    // could be skipped like the second and would have no result to check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.empty(); }, qeltest::generousMs));
    // A task still waiting for a thread counts as running too.
    EXPECT_EQ(monitor.runningCount(), 2);

    monitor.cancelAll();
    ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));

    EXPECT_FALSE(waitingTaskRan);
    const Termination *stopped = recorder.terminationOf(running);
    ASSERT_NE(stopped, nullptr);
    EXPECT_TRUE(stopped->result.toBool());
    const Termination *skipped = recorder.terminationOf(waiting);
    // A skipped task is still reported once, with neither a result nor an error, so whoever counts
    // terminations gets one for each task started.
    ASSERT_NE(skipped, nullptr);
    EXPECT_FALSE(skipped->result.isValid());
    EXPECT_TRUE(skipped->error.isEmpty());
    EXPECT_EQ(recorder.allTerminated, 1);
}

TEST(TaskMonitor, CancelOneLeavesOthersRunning)
{
    platform::TaskMonitor monitor;
    // Both tasks must hold a thread at the same time, or started would not reach 2 below.
    monitor.setMaxThreadCount(2);
    Recorder recorder(monitor);
    std::atomic<bool> released{false};
    std::atomic<int> started{0};
    const auto hold = [&](platform::TaskContext &context) {
        ++started;
        holdUntil(released, context);
        return QVariant(context.isCancelled());
    };
    const int first = monitor.start(QStringLiteral("first"), {}, hold);
    const int second = monitor.start(QStringLiteral("second"), {}, hold);
    // The first task must have begun before it is cancelled: if skipped, its invalid result would
    // read as false where true is expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started == 2; }, qeltest::generousMs));

    monitor.cancel(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.isRunning(first); }, qeltest::generousMs));
    EXPECT_TRUE(monitor.isRunning(second));
    EXPECT_EQ(recorder.allTerminated, 0);

    // Only now can the second task return. It was released and not cancelled, so its result is
    // false while the first one's is true.
    released = true;
    ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));
    EXPECT_TRUE(recorder.terminationOf(first)->result.toBool());
    EXPECT_FALSE(recorder.terminationOf(second)->result.toBool());
}

TEST(TaskMonitor, AllTerminatedFiresOnceAfterLastTask)
{
    platform::TaskMonitor monitor;
    Recorder recorder(monitor);
    std::atomic<bool> released{false};
    for (int i = 0; i < 4; ++i)
        monitor.start(QStringLiteral("task"), {}, [&](platform::TaskContext &context) {
            holdUntil(released, context);
            return QVariant();
        });
    // A task started while the others still run does not count as a new round.
    QObject::connect(&monitor, &platform::TaskMonitor::taskTerminated, [&](int taskId) {
        // Relies on one of the four tasks having id 1; without it there would be four
        // terminations, not five. This slot was connected after the recorder's, so the recorder
        // has noted the termination before the follow-up starts.
        if (taskId == 1)
            monitor.start(QStringLiteral("follow-up"), {}, [](platform::TaskContext &) { return QVariant(); });
    });
    released = true;
    ASSERT_TRUE(monitor.waitForAll(qeltest::generousMs));
    // A second allTerminated still in the queue would arrive here and be counted.
    QCoreApplication::processEvents();

    EXPECT_EQ(recorder.terminations.size(), 5u);
    EXPECT_EQ(recorder.allTerminated, 1);
    // The last task is taken off the count before its termination is signalled, so a slot can rely
    // on zero there.
    EXPECT_EQ(recorder.terminations.back().runningCount, 0);
    EXPECT_EQ(monitor.runningCount(), 0);
}

TEST(TaskMonitor, WaitForAllTimesOutWhileTaskRuns)
{
    platform::TaskMonitor monitor;
    std::atomic<bool> released{false};
    monitor.start(QStringLiteral("held"), {}, [&](platform::TaskContext &context) {
        holdUntil(released, context);
        return QVariant();
    });
    EXPECT_FALSE(monitor.waitForAll(50));
    // A timeout neither cancels the task nor spoils the monitor, and the same wait can be repeated
    // after the release.
    EXPECT_EQ(monitor.runningCount(), 1);
    released = true;
    EXPECT_TRUE(monitor.waitForAll(qeltest::generousMs));
    // With nothing left to wait for, even a zero timeout succeeds.
    EXPECT_TRUE(monitor.waitForAll(0));
}

TEST(TaskMonitor, DestroyingMonitorStopsTasksAndDropsReports)
{
    int reports = 0;
    // Declared outside the scope below so that it outlives the monitor and the task that writes to
    // it.
    std::atomic<bool> started{false};
    {
        platform::TaskMonitor monitor;
        QObject::connect(&monitor, &platform::TaskMonitor::taskMessage, [&] { ++reports; });
        QObject::connect(&monitor, &platform::TaskMonitor::taskTerminated, [&] { ++reports; });
        monitor.start(QStringLiteral("chatty"), {}, [&](platform::TaskContext &context) {
            started = true;
            const QDeadlineTimer deadline(qeltest::generousMs);
            // Posting without a pause makes it likely that reports are still queued when the
            // monitor is destroyed.
            while (!context.isCancelled() && !deadline.hasExpired())
                context.postMessage(0);
            return QVariant();
        });
        const QDeadlineTimer begun(qeltest::generousMs);
        // Sleeps instead of using QTest::qWaitFor(), which would handle events, deliver the
        // messages and raise the count that must stay zero.
        while (!started && !begun.hasExpired())
            QThread::msleep(1);
        ASSERT_TRUE(started) << "the task did not begin";
    }
    // Gives any report that outlived the monitor its chance to be delivered.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 0);
}

TEST(PostToGuiThread, RunsFunctionsFromWorkerOnGuiThreadInOrder)
{
    std::vector<int> order;
    std::vector<bool> onGui;
    std::thread worker([&] {
        // The posted function takes i by value, since the loop variable is gone when it runs; the
        // two vectors outlive it and are taken by reference.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(platform::postToGuiThread([&order, &onGui, i] {
                order.push_back(i);
                onGui.push_back(onGuiThread());
            }));
    });
    // This thread handles no events while it joins, so postToGuiThread() must return without
    // waiting for the function to run; otherwise both threads would block each other.
    worker.join();
    // Nothing ran on the worker itself.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, qeltest::generousMs));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onGui, (std::vector<bool>{true, true, true}));
}

TEST(PostToGuiThread, DoesNotRunAtOnceOnGuiThread)
{
    bool ran = false;
    EXPECT_TRUE(platform::postToGuiThread([&ran] { ran = true; }));
    // Even a call from the GUI thread is queued, so the caller finishes its own work before the
    // function runs.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, qeltest::generousMs));
}

}  // namespace
