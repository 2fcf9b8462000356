#pragma once
// Watches the progress of long work in place of its window
// (platform/progress.h) and stops the work where the test says, as the
// window's "Afbryd" would.

#include "platform/progress.h"

#include <vector>

namespace qeltest {

class ScriptedProgress {
public:
    ScriptedProgress()
    {
        platform::setProgressObserver([this](const platform::ProgressReport &report) {
            m_reports.push_back(report);
            if (m_stopAtReport > 0 && int(m_reports.size()) >= m_stopAtReport) {
                m_stopped = true;
                return true;
            }
            if (m_stopAt >= 0 && report.total > 0 && report.done >= m_stopAt * double(report.total)) {
                m_stopped = true;
                return true;
            }
            return false;
        });
    }
    ~ScriptedProgress() { platform::setProgressObserver({}); }
    ScriptedProgress(const ScriptedProgress &) = delete;
    ScriptedProgress &operator=(const ScriptedProgress &) = delete;

    // Stops the work at the first report with at least this share of its
    // total done (0 to 1); a negative share never stops it.
    void stopAt(double share) { m_stopAt = share; }
    // Stops the work at its n-th report (from 1), for work that does not
    // know its total.
    void stopAtReport(int n) { m_stopAtReport = n; }

    // Every report seen, in order.
    const std::vector<platform::ProgressReport> &reports() const { return m_reports; }
    // The work was told to stop.
    bool stopped() const { return m_stopped; }

private:
    std::vector<platform::ProgressReport> m_reports;
    double m_stopAt = -1.0;
    int m_stopAtReport = 0;
    bool m_stopped = false;
};

}  // namespace qeltest
