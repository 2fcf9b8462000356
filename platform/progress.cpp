#include "platform/progress.h"

#include "platform/besidejob.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

namespace platform {

namespace {

ProgressObserver progressObserver;
std::function<void(bool)> progressBusyHook;

// The work runs this long before the window shows.
constexpr qint64 progressShowAfterMs = 500;
// Between two looks at the events while the window shows.
constexpr qint64 progressLookEveryMs = 50;
// The window's scale: the share done in thousandths.
constexpr int progressScale = 1000;

}  // namespace

void setProgressObserver(ProgressObserver observer) { progressObserver = std::move(observer); }

void setProgressBusyHook(std::function<void(bool)> hook) { progressBusyHook = std::move(hook); }

void resetProgress()
{
    progressObserver = nullptr;
    progressBusyHook = nullptr;
}

WorkProgress::WorkProgress(const QString &title, const QString &label, qint64 total, QWidget *parent)
    : m_parent(parent)
{
    m_report.title = title;
    m_report.label = label;
    m_report.total = std::max<qint64>(total, 0);
    m_clock.start();
}

WorkProgress::~WorkProgress()
{
    if (m_window) {
        m_window->hide();
        m_window.reset();
        if (progressBusyHook)
            progressBusyHook(false);
    }
}

void WorkProgress::setLabel(const QString &label)
{
    m_report.label = label;
    if (m_window)
        m_window->setLabelText(label);
}

void WorkProgress::setTotal(qint64 total)
{
    m_report.total = std::max<qint64>(total, 0);
    if (m_window)
        m_window->setRange(0, m_report.total > 0 ? progressScale : 0);
}

void WorkProgress::show()
{
    QWidget *parent = m_parent ? m_parent : QApplication::activeWindow();
    m_window = std::make_unique<QProgressDialog>(m_report.label, QStringLiteral("Afbryd"), 0,
                                                 m_report.total > 0 ? progressScale : 0, parent);
    m_window->setObjectName(QStringLiteral("WorkProgress"));
    m_window->setWindowTitle(m_report.title);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    m_window->setMinimumDuration(0);
    QObject::connect(m_window.get(), &QProgressDialog::canceled, [this] { m_cancelled = true; });
    if (progressBusyHook)
        progressBusyHook(true);
    openInFront(*m_window, parent);
    m_window->show();
}

bool WorkProgress::advance(qint64 done)
{
    m_report.done = done;
    if (m_cancelled)
        return false;
    if (progressObserver) {
        if (progressObserver(m_report))
            m_cancelled = true;
        return !m_cancelled;
    }
    const qint64 now = m_clock.elapsed();
    if (!m_window) {
        if (now < progressShowAfterMs || QCoreApplication::instance() == nullptr)
            return true;
        show();
    } else if (now - m_lastLook < progressLookEveryMs) {
        return true;
    }
    m_lastLook = now;
    if (m_report.total > 0)
        m_window->setValue(int(std::min<qint64>(progressScale, done * progressScale / m_report.total)));
    // The window is modal: the user reaches its button, not the windows
    // whose data the work changes.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

void WorkProgress::runAside(const std::function<void()> &work, const std::function<void()> &stop)
{
    std::future<void> aside = startBeside(work);
    if (!aside.valid()) {
        // No thread to be had: the work runs here, the window as it was.
        advance(m_report.done);
        work();
        return;
    }
    // The work is reported at least once, however soon it ends.
    bool stopAsked = false;
    do {
        if (!advance(m_report.done) && !stopAsked) {
            stopAsked = true;
            if (stop)
                stop();
        }
    } while (aside.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
    aside.get();
}

void runServingEvents(const std::function<void()> &work)
{
    QEventLoop loop;
    std::atomic<bool> ended = false;
    std::future<void> aside = startBeside([&] {
        // Told to the loop however the work ends.
        struct EndTold {
            QEventLoop &loop;
            std::atomic<bool> &ended;
            ~EndTold()
            {
                ended = true;
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        } endTold{loop, ended};
        work();
    });
    if (!aside.valid()) {
        work();  // no thread to be had: the events wait
        return;
    }
    if (!ended)
        loop.exec();
    aside.get();
}

}  // namespace platform
