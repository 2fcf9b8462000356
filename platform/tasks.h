#pragma once
// Background tasks. A task runs a function on a thread of its own
// (platform/besidejob.h) with named parameters; it reports back through
// messages that reach the GUI thread in the order they were posted, and
// through one termination report, whatever happens: what the function
// throws (std::bad_alloc where memory runs short among it) and a thread
// the system cannot start end the task with an error text, a cancel with
// what the function returns. Document data stays on the GUI thread: a task
// works on copies it got as parameters.

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>

namespace platform {

// Runs a function on the GUI thread later, without waiting for it. May be
// called from any thread. Returns false when there is no application.
bool postToGuiThread(std::function<void()> function);

class TaskMonitor;

// What a running task knows about itself. Only the task's own thread uses it.
class TaskContext {
public:
    int id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QVariantMap &params() const { return m_params; }
    QVariant param(const QString &key, const QVariant &fallback = {}) const
    {
        return m_params.value(key, fallback);
    }

    // Sends a message to the monitor's taskMessage signal on the GUI thread.
    void postMessage(int msgId, const QVariant &data = {});
    // True once the monitor asked the task to stop; the task should return soon.
    bool isCancelled() const;

private:
    friend class TaskMonitor;
    TaskContext(TaskMonitor *monitor, int id, QString name, QVariantMap params,
                std::shared_ptr<std::atomic<bool>> cancelled);

    TaskMonitor *m_monitor;
    int m_id;
    QString m_name;
    QVariantMap m_params;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

// Starts tasks on threads of their own and reports on them. Create it, and
// call it, on the GUI thread; its signals are emitted there.
class TaskMonitor : public QObject {
    Q_OBJECT
public:
    using Work = std::function<QVariant(TaskContext &)>;

    explicit TaskMonitor(QObject *parent = nullptr);
    // Cancels the tasks, waits until their threads have ended and drops
    // their pending reports.
    ~TaskMonitor() override;

    // At most this many tasks run at once; the others wait their turn.
    void setMaxThreadCount(int count);

    // Starts the work on a copy of the parameters; returns the task's id.
    int start(const QString &name, const QVariantMap &params, Work work);

    // Asks tasks to stop (see TaskContext::isCancelled). A cancelled task that
    // had not begun yet is not run; it terminates with no result and no error.
    void cancel(int taskId);
    void cancelAll();

    int runningCount() const { return int(m_running.size()); }
    bool isRunning(int taskId) const { return m_running.contains(taskId); }

    // Processes events until every task has terminated. A negative timeout
    // waits for ever. Returns false on timeout.
    bool waitForAll(int timeoutMs);

signals:
    void taskMessage(int taskId, int msgId, const QVariant &data);
    // result is what the work returned; error, where it threw, the Danish
    // message naming the task and why, the exception's own text after it
    // (platform/failurereason.h; then result is empty).
    void taskTerminated(int taskId, const QVariant &result, const QString &error);
    // The last running task has terminated.
    void allTerminated();

private:
    friend class TaskContext;
    struct Waiting {
        int id;
        QString name;
        QVariantMap params;
        std::shared_ptr<std::atomic<bool>> cancelled;
        Work work;
    };
    void post(std::function<void()> report);
    // Starts waiting tasks while fewer than the most run.
    void startWaiting();
    void finish(int taskId, const QVariant &result, const QString &error);

    int m_maxThreads;
    int m_lastId = 0;
    QHash<int, std::shared_ptr<std::atomic<bool>>> m_running;  // id -> cancel flag
    std::deque<Waiting> m_waiting;                              // their turn not yet come
    QHash<int, std::shared_ptr<std::future<void>>> m_threads;   // id -> its thread's end
};

}  // namespace platform
