#pragma once
// Watches the progress of long work through its real window
// (platform/progress.h) and stops the work where the test says, as a user
// at the keyboard does: the window shows at the first advance and looks at
// the events at every one; at each look this notes what the window shows
// and whether it has the keyboard (the program's active window and the
// window system's focus window), and where the test says it types Esc
// where the keyboard is (the window system's focus window). Where the
// progress window does not have the keyboard, the Esc does not reach it
// and the work goes on; the test fails then, as it does when the window
// showed without the keyboard at any look.

#include "platform/progress.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace qeltest {

class ScriptedProgress {
public:
    ScriptedProgress()
    {
        platform::setProgressWindowAtOnce(true);
        platform::setProgressLookHook(
            [this](QWidget &window, const platform::ProgressReport &report) { look(window, report); });
    }
    ~ScriptedProgress()
    {
        platform::setProgressLookHook({});
        platform::setProgressWindowAtOnce(false);
        EXPECT_TRUE(m_keyboardAtEveryLook) << "a progress window showed without the keyboard";
    }
    ScriptedProgress(const ScriptedProgress &) = delete;
    ScriptedProgress &operator=(const ScriptedProgress &) = delete;

    // Stops the work at the first report with at least this share of its
    // total done (0 to 1); a negative share never stops it.
    void stopAt(double share) { m_stopAt = share; }
    // Stops the work at its n-th report (from 1), for work that does not
    // know its total.
    void stopAtReport(int n) { m_stopAtReport = n; }
    // Stops the work while the index step at the end of a load runs: the
    // step looks once as it begins, showing its label, then works without
    // a look, so that the key typed meanwhile is read at the look after.
    void stopInIndexStep() { m_stopInIndexStep = true; }

    // Every report seen, in order, one a look.
    const std::vector<platform::ProgressReport> &reports() const { return m_reports; }
    // Esc was typed to stop the work.
    bool stopped() const { return m_stopped; }
    // The window had the keyboard at every look, and so when Esc was typed.
    bool keyboardAtEveryLook() const { return m_keyboardAtEveryLook; }
    // The report at which Esc was typed.
    const platform::ProgressReport &stoppedAt() const { return m_stoppedAt; }

    static QString indexStepLabel() { return QStringLiteral("Søgeindekset opdateres ..."); }

private:
    void look(QWidget &window, const platform::ProgressReport &report)
    {
        if (m_stopped)
            return;
        m_reports.push_back(report);
        m_keyboardAtEveryLook = m_keyboardAtEveryLook && QApplication::activeWindow() == &window &&
                                QGuiApplication::focusWindow() == window.windowHandle();
        bool stop = (m_stopAtReport > 0 && int(m_reports.size()) >= m_stopAtReport) ||
                    (m_stopAt >= 0 && report.total > 0 && report.done >= m_stopAt * double(report.total));
        if (m_stopInIndexStep) {
            stop = m_indexStepBegun;
            m_indexStepBegun = report.label == indexStepLabel();
        }
        if (!stop)
            return;
        m_stopped = true;
        m_stoppedAt = report;
        if (QWindow *keyboard = QGuiApplication::focusWindow())
            QTest::keyClick(keyboard, Qt::Key_Escape);
    }

    std::vector<platform::ProgressReport> m_reports;
    double m_stopAt = -1.0;
    int m_stopAtReport = 0;
    bool m_stopInIndexStep = false;
    bool m_indexStepBegun = false;
    bool m_stopped = false;
    bool m_keyboardAtEveryLook = true;
    platform::ProgressReport m_stoppedAt;
};

}  // namespace qeltest
