#pragma once
// Progress of long work done on the GUI thread, and the user's way out of
// it. The work reports how far it has come (advance); once it has run for
// half a second a modal progress window shows the share done and an
// "Afbryd" button, and from then on the events are let through a few times
// a second, so the window paints and the button answers. The window takes
// the keyboard as it shows, and Esc in it is its "Afbryd", as is an Esc
// typed in a window of the program it blocks while the work runs (before
// the window showed, or before it had the keyboard: platform/escapewatch.h);
// as it goes, the keyboard goes back to the window that had it. advance returns false once
// the user pressed "Afbryd" or Esc (or closed the window): the work then
// stops and puts back what it changed. Work that keeps what it did calls
// finish first: the window looks at the events a last time, so that a stop
// asked up to then is honoured to the work's last step, and goes before
// the work is kept, so that no "Afbryd" shows for what cannot be taken
// back. Every command that can run for more than about a second reports
// through one of these.
//
// A test drives the real window (setProgressWindowAtOnce,
// setProgressLookHook; tests/support/scriptedprogress.h types Esc at a
// look), or installs an observer (setProgressObserver) where no window
// is wanted: every advance then reaches the observer, and the observer's
// true stops the work as the button would.

#include <QString>
#include <QtGlobal>

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QProgressDialog;

namespace platform {

class EscapeWatch;

// What a progress shows: the caption (the command's name), what is done
// now, and how far it has come (total 0: not known, a busy indicator).
struct ProgressReport {
    QString title;
    QString label;
    qint64 done = 0;
    qint64 total = 0;
};

// Sees every advance instead of the window; true stops the work. Empty
// puts the window back. For tests.
using ProgressObserver = std::function<bool(const ProgressReport &)>;
void setProgressObserver(ProgressObserver observer);

// Called with true when a progress window shows and with false when it
// goes, so that the program can hold its timers meanwhile (the main window
// installs it at start-up). Empty for none.
void setProgressBusyHook(std::function<void(bool)> hook);

// With true the window shows at the first advance and looks at the events
// at every one, so that a test drives the real window through each step
// of small work. For tests.
void setProgressWindowAtOnce(bool atOnce);
// Called with the window and what it shows at each look it takes at the
// events, before they are let through: a test acts there as a user would
// while the window shows. Empty for none. For tests.
void setProgressLookHook(std::function<void(QWidget &window, const ProgressReport &report)> hook);

// No observer, no hooks, the window at its usual pace. For tests.
void resetProgress();

class WorkProgress {
public:
    // total: the units of work to do (0 when not known); parent: the window
    // the progress window centres on (none: the active window).
    WorkProgress(const QString &title, const QString &label, qint64 total, QWidget *parent = nullptr);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // The work has done `done` units of the total; false once it is to stop.
    // After finish, true unless the user stopped the work before.
    bool advance(qint64 done);
    // One more unit (or `units` more).
    bool step(qint64 units = 1) { return advance(m_report.done + units); }
    // What is done now (shown at the next advance), and the units of the
    // whole work.
    void setLabel(const QString &label);
    void setTotal(qint64 total);

    // Runs work on a thread of its own (platform/besidejob.h) while the
    // window stays alive (the share done unchanged), and returns once the
    // work has ended. For work that touches no document data, such as a
    // library's computation: a stop asked meanwhile shows in cancelled()
    // when it returns, and calls stop (when given) once, on this thread, at
    // once, so that it can tell the work to end early. What the work threw
    // (std::bad_alloc where memory ran short) is thrown again here. Where
    // no thread can be had the work runs here, and cannot be stopped. With
    // done, the work counts there (any thread) how many units of the total
    // it has done, and the window shows it.
    void runAside(const std::function<void()> &work, const std::function<void()> &stop = {},
                  const std::atomic<qint64> *done = nullptr);

    // The work is done and is about to be kept: false when the user stopped
    // it up to now, the window's events looked at once more (the work then
    // puts back what it changed). Either way the window goes, the keyboard
    // back where it was.
    bool finish();

    bool cancelled() const { return m_cancelled; }
    // finish was called: the window is gone.
    bool finished() const { return m_finished; }
    const ProgressReport &report() const { return m_report; }

private:
    void show();
    // Lets the events through: the window paints, its button and keys
    // answer.
    void look();
    void letEventsThrough();
    // The keyboard goes back to the window that had it.
    void handKeyboardBack();
    // The window goes, the keyboard back to the window that had it.
    void close();

    ProgressReport m_report;
    QWidget *m_parent;
    QElapsedTimer m_clock;
    qint64 m_lastLook = 0;  // ms on the clock at the last look at the events
    bool m_lookDue = false;  // a new label waits to be shown
    std::unique_ptr<QProgressDialog> m_window;
    // Esc typed in the program's other windows while this one shows.
    std::unique_ptr<EscapeWatch> m_escapes;
    // The window that had the keyboard as the progress window showed.
    QPointer<QWidget> m_keyboardBefore;
    bool m_cancelled = false;
    bool m_finished = false;
};

// runAside for work whose caller serves every event meanwhile (windows
// paint, and the user may stop the work elsewhere, through a flag it
// reads): work runs on a thread of its own while this thread runs an event
// loop, and this returns once the work has ended, throwing again what it
// threw. Where no thread can be had the work runs here, the events waiting.
void runServingEvents(const std::function<void()> &work);

}  // namespace platform
