#include "platform/progress.h"

#include "platform/besidejob.h"
#include "platform/escapewatch.h"
#include "platform/keyboardhandover.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

namespace platform {

namespace {

ProgressObserver progressObserver;
std::function<void(bool)> progressBusyHook;
bool windowAtOnce = false;
std::function<void(QWidget &, const ProgressReport &)> progressLookHook;

// The work runs this long before the window shows.
constexpr qint64 progressShowAfterMs = 500;
// Between two looks at the events while the window shows.
constexpr qint64 progressLookEveryMs = 50;
// The window's scale: the share done in thousandths.
constexpr int progressScale = 1000;
// How long a window just shown waits for the window system to put it on
// the screen, so that it can take the keyboard before the work goes on.
constexpr qint64 progressOnScreenWithinMs = 250;

bool onScreen(const QWidget &window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

}  // namespace

void setProgressObserver(ProgressObserver observer) { progressObserver = std::move(observer); }

void setProgressBusyHook(std::function<void(bool)> hook) { progressBusyHook = std::move(hook); }

void setProgressWindowAtOnce(bool atOnce) { windowAtOnce = atOnce; }

void setProgressLookHook(std::function<void(QWidget &, const ProgressReport &)> hook)
{
    progressLookHook = std::move(hook);
}

void resetProgress()
{
    progressObserver = nullptr;
    progressBusyHook = nullptr;
    windowAtOnce = false;
    progressLookHook = nullptr;
}

WorkProgress::WorkProgress(const QString &title, const QString &label, qint64 total, QWidget *parent)
    : m_parent(parent)
{
    m_report.title = title;
    m_report.label = label;
    m_report.total = std::max<qint64>(total, 0);
    m_clock.start();
}

WorkProgress::~WorkProgress() { close(); }

void WorkProgress::handKeyboardBack()
{
    // Keys typed for the window from now on, and those it was given but
    // not yet read, go to the window that had the keyboard before it.
    QWidget *back = m_keyboardBefore ? m_keyboardBefore->window() : windowInFront(m_parent, m_window.get());
    if (back && back != m_window.get() && back->isVisible())
        handKeyboardOver(*m_window, *back);
}

void WorkProgress::close()
{
    if (!m_window)
        return;
    handKeyboardBack();
    m_escapes.reset();
    m_window->hide();
    m_window.reset();
    if (progressBusyHook)
        progressBusyHook(false);
}

void WorkProgress::setLabel(const QString &label)
{
    m_report.label = label;
    if (m_window) {
        m_window->setLabelText(label);
        m_lookDue = true;
    }
}

void WorkProgress::setTotal(qint64 total)
{
    m_report.total = std::max<qint64>(total, 0);
    if (m_window)
        m_window->setRange(0, m_report.total > 0 ? progressScale : 0);
}

void WorkProgress::show()
{
    m_keyboardBefore = QApplication::activeWindow();
    QWidget *parent = m_parent ? m_parent : m_keyboardBefore.data();
    m_window = std::make_unique<QProgressDialog>(m_report.label, QStringLiteral("Afbryd"), 0,
                                                 m_report.total > 0 ? progressScale : 0, parent);
    m_window->setObjectName(QStringLiteral("WorkProgress"));
    m_window->setWindowTitle(m_report.title);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    m_window->setMinimumDuration(0);
    // Its button, its close box and Esc (which rejects the window, as it
    // does every dialog): the window hides itself, and the keyboard goes
    // back at once, while the work puts back what it changed.
    const auto stop = [this] {
        m_cancelled = true;
        handKeyboardBack();
    };
    QObject::connect(m_window.get(), &QProgressDialog::canceled, stop);
    QObject::connect(m_window.get(), &QDialog::rejected, stop);
    if (progressBusyHook)
        progressBusyHook(true);
    openInFront(*m_window, parent);
    m_window->show();
    // The keys the user typed while the work ran have waited for now: an
    // Esc among them, typed for the window below, stops the work as well.
    m_escapes = std::make_unique<EscapeWatch>(*m_window);
    // The window takes the keyboard once on the screen (the window system
    // refuses it before), so that Esc typed from now on stops the work,
    // also where a long step follows before the next look.
    QElapsedTimer shown;
    shown.start();
    letEventsThrough();
    while (!onScreen(*m_window) && shown.elapsed() < progressOnScreenWithinMs) {
        QThread::msleep(5);
        letEventsThrough();
    }
    if (onScreen(*m_window)) {
        returnKeyboardTo(*m_window);
        // The window system's word that it has the keyboard, before the
        // work goes on.
        letEventsThrough();
    }
}

void WorkProgress::letEventsThrough()
{
    // The window is modal: the user reaches its button, not the windows
    // whose data the work changes.
    QCoreApplication::processEvents();
    if (m_escapes && m_escapes->typed())
        m_cancelled = true;
}

void WorkProgress::look()
{
    m_lastLook = m_clock.elapsed();
    m_lookDue = false;
    if (m_report.total > 0)
        m_window->setValue(int(std::min<qint64>(progressScale, m_report.done * progressScale / m_report.total)));
    if (progressLookHook)
        progressLookHook(*m_window, m_report);
    letEventsThrough();
}

bool WorkProgress::advance(qint64 done)
{
    m_report.done = done;
    if (m_cancelled)
        return false;
    if (m_finished)
        return true;
    if (progressObserver) {
        if (progressObserver(m_report))
            m_cancelled = true;
        return !m_cancelled;
    }
    if (!m_window) {
        if ((!windowAtOnce && m_clock.elapsed() < progressShowAfterMs) || QCoreApplication::instance() == nullptr)
            return true;
        show();
    } else if (!windowAtOnce && !m_lookDue && m_clock.elapsed() - m_lastLook < progressLookEveryMs) {
        return true;
    }
    if (m_window)
        look();
    return !m_cancelled;
}

bool WorkProgress::finish()
{
    if (!m_finished && !m_cancelled) {
        if (progressObserver) {
            if (progressObserver(m_report))
                m_cancelled = true;
        } else if (m_window) {
            look();
        }
    }
    m_finished = true;
    close();
    return !m_cancelled;
}

void WorkProgress::runAside(const std::function<void()> &work, const std::function<void()> &stop,
                            const std::atomic<qint64> *done)
{
    const auto doneNow = [&] { return done ? done->load(std::memory_order_relaxed) : m_report.done; };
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
        if (!advance(doneNow()) && !stopAsked) {
            stopAsked = true;
            if (stop)
                stop();
        }
    } while (aside.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
    m_report.done = doneNow();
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
