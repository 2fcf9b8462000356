/*
 * Runs named tasks on threads of their own, up to a limit, and reports their messages and ends as
 * signals on the monitor's thread. start queues a task, startWaiting moves it to a thread when
 * there is room, and the thread's last step posts finish, which frees the place, starts the next
 * task and emits the signals. The monitor's thread therefore needs a running event loop.
 * Cancelling just sets a flag that the work must look at itself.
 */
#include "tasks.h"

#include "besidejob.h"
#include "platform/failurereason.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace platform {

bool postToGuiThread(std::function<void()> function)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // True means the function is queued, not that it has run.
    return QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

TaskContext::TaskContext(TaskMonitor *monitor, int id, QString name, QVariantMap params,
                         std::shared_ptr<std::atomic<bool>> cancelled)
    : m_monitor(monitor), m_id(id), m_name(std::move(name)), m_params(std::move(params)),
      m_cancelled(std::move(cancelled))
{
}

void TaskContext::postMessage(int msgId, const QVariant &data)
{
    // Copied out because the report runs later, when this context may already be gone.
    TaskMonitor *monitor = m_monitor;
    const int id = m_id;
    monitor->post([monitor, id, msgId, data] { emit monitor->taskMessage(id, msgId, data); });
}

bool TaskContext::isCancelled() const { return m_cancelled->load(); }

TaskMonitor::TaskMonitor(QObject *parent) : QObject(parent), m_maxThreads(std::max(1, QThread::idealThreadCount())) {}

TaskMonitor::~TaskMonitor()
{
    // Work that never asks isCancelled holds the destructor up until it returns by itself.
    cancelAll();
    m_waiting.clear();
    // No task may post to this object once it is gone; the reports already
    // posted are dropped with it.
    for (const auto &thread : std::as_const(m_threads))
        thread->wait();
}

void TaskMonitor::setMaxThreadCount(int count)
{
    m_maxThreads = std::max(1, count);
    // A higher limit takes effect at once. A lower one stops nothing: going from 4 to 2 with 4
    // running, the next task starts when one is left.
    startWaiting();
}

int TaskMonitor::start(const QString &name, const QVariantMap &params, Work work)
{
    Q_ASSERT(QThread::currentThread() == thread());
    const int id = ++m_lastId;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared with the task, so cancel reaches it both while it waits and while it
    // runs.
    m_running.insert(id, cancelled);
    m_waiting.push_back(Waiting{id, name, params, std::move(cancelled), std::move(work)});
    startWaiting();
    return id;
}

void TaskMonitor::startWaiting()
{
    while (!m_waiting.empty() && m_threads.size() < m_maxThreads) {
        Waiting task = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Copied before task is moved into the thread's function, as the reports below still need
        // them.
        const int id = task.id;
        const QString name = task.name;
        if (task.cancelled->load()) {
            // Cancelled before its turn: not run.
            post([this, id] { finish(id, {}, {}); });
            continue;
        }
        std::future<void> ended = startBeside([this, task = std::move(task)] {
            QVariant result;
            QString error;
            // Looked at again, since a cancel may arrive between the start of the thread and this
            // point; the task then ends with neither result nor error.
            if (!task.cancelled->load()) {
                TaskContext context(this, task.id, task.name, task.params, task.cancelled);
                try {
                    result = task.work(context);
                } catch (...) {
                    try {
                        error = taskFailureMessage(task.name, std::current_exception());
                    } catch (...) {
                        // Not even the memory for the message.
                        error = QStringLiteral("Opgaven mislykkedes: der er ikke hukommelse nok");
                    }
                }
            }
            post([this, id = task.id, result, error] { finish(id, result, error); });
        });
        if (!ended.valid()) {
            post([this, id, name] {
                finish(id, {},
                       QStringLiteral("Opgaven \"%1\" kunne ikke startes: systemet gav den ingen tråd").arg(name));
            });
            continue;
        }
        // The thread's finish cannot come before this insert: it is queued to the very thread that
        // is running this loop.
        m_threads.insert(id, std::make_shared<std::future<void>>(std::move(ended)));
    }
}

void TaskMonitor::cancel(int taskId)
{
    // An unknown or ended id gives a null flag and is ignored.
    if (const auto flag = m_running.value(taskId))
        flag->store(true);
}

void TaskMonitor::cancelAll()
{
    for (const auto &flag : std::as_const(m_running))
        flag->store(true);
}

bool TaskMonitor::waitForAll(int timeoutMs)
{
    if (m_running.isEmpty())
        return true;
    QEventLoop loop;
    connect(this, &TaskMonitor::allTerminated, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Handlers run inside this loop, and tasks they start are waited for too. A negative timeout
    // waits without limit; when time runs out the tasks go on and the result is false.
    loop.exec();
    return m_running.isEmpty();
}

void TaskMonitor::post(std::function<void()> report)
{
    // Queued even from the monitor's own thread, so start has returned the id before any signal
    // about that task, and a task's messages arrive ahead of its end.
    QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
}

void TaskMonitor::finish(int taskId, const QVariant &result, const QString &error)
{
    // Its thread has posted this as its last step: it ends at once.
    if (const auto ended = m_threads.take(taskId))
        ended->wait();
    startWaiting();
    // Removed before the signal, so a handler that calls waitForAll does not wait for the task it
    // is being told about.
    m_running.remove(taskId);
    emit taskTerminated(taskId, result, error);
    // A handler may have started the next task; then not all have ended.
    if (m_running.isEmpty())
        emit allTerminated();
}

}  // namespace platform
