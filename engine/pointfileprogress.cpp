/*
 * Turns line and byte counts into status text and window progress. A false answer from the
 * window's advance or from the last step sets m_stopped, which nothing here clears, so fileRead
 * and lastStep then return false without asking the window again.
 */
#include "engine/pointfileprogress.h"

#include "core/mainwindowhooks.h"
#include "engine/longwork.h"
#include "platform/progress.h"

#include <QFileInfo>

PointFileProgress::PointFileProgress(const LoadProgress &progress, const QString &fileName) : m_progress(progress)
{
    if (m_progress.window != nullptr)
        m_progress.window->setLabel(QStringLiteral("Indlæser ") + QFileInfo(fileName).fileName()
                                    + QStringLiteral(" ..."));
}

bool PointFileProgress::fileRead(qint64 bytes) { return !m_stopped && advance(bytes); }

bool PointFileProgress::lastStep()
{
    if (!m_stopped && m_progress.window != nullptr && !finishWithSpatialIndex(*m_progress.window))
        m_stopped = true;
    return !m_stopped;
}

bool PointFileProgress::report(qint64 bytes)
{
    mainwin::wr_status(QString::number(lineCount) + QStringLiteral(" læst ..."));
    return advance(bytes);
}

bool PointFileProgress::advance(qint64 bytes)
{
    // Without a window this never stops the load; with 300 bytes before and 50 read, the window
    // gets 350.
    if (m_progress.window != nullptr && !m_progress.window->advance(m_progress.before + bytes))
        m_stopped = true;
    return !m_stopped;
}
