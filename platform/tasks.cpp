#include "tasks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>

namespace platform {

bool postToGuiThread(std::function<void()> function)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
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
    TaskMonitor *monitor = m_monitor;
    const int id = m_id;
    monitor->post([monitor, id, msgId, data] { emit monitor->taskMessage(id, msgId, data); });
}

bool TaskContext::isCancelled() const { return m_cancelled->load(); }

TaskMonitor::TaskMonitor(QObject *parent) : QObject(parent) {}

TaskMonitor::~TaskMonitor()
{
    cancelAll();
    // No task may post to this object once it is gone; the reports already
    // posted are dropped with it.
    m_pool.waitForDone();
}

void TaskMonitor::setMaxThreadCount(int count) { m_pool.setMaxThreadCount(count); }

int TaskMonitor::start(const QString &name, const QVariantMap &params, Work work)
{
    Q_ASSERT(QThread::currentThread() == thread());
    const int id = ++m_lastId;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_running.insert(id, cancelled);
    m_pool.start([this, id, name, params, cancelled, work = std::move(work)] {
        QVariant result;
        QString error;
        if (!cancelled->load()) {
            TaskContext context(this, id, name, params, cancelled);
            try {
                result = work(context);
            } catch (const std::exception &e) {
                error = QString::fromLocal8Bit(e.what());
            } catch (...) {
                error = QStringLiteral("Task \"%1\" failed with an unknown exception").arg(name);
            }
        }
        post([this, id, result, error] { finish(id, result, error); });
    });
    return id;
}

void TaskMonitor::cancel(int taskId)
{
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
    loop.exec();
    return m_running.isEmpty();
}

void TaskMonitor::post(std::function<void()> report)
{
    QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
}

void TaskMonitor::finish(int taskId, const QVariant &result, const QString &error)
{
    m_running.remove(taskId);
    emit taskTerminated(taskId, result, error);
    // A handler may have started the next task; then not all have ended.
    if (m_running.isEmpty())
        emit allTerminated();
}

}  // namespace platform
