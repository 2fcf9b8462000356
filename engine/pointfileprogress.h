#pragma once
// The progress of one point-file load (engine/pointfileread.h): every
// progressLines lines the status line shows the lines read ("N læst ..."),
// and the progress window of the command that loads (LoadProgress,
// platform/progress.h), when it has one, the bytes of the file read after
// those of the files the command read before it. The window's "Afbryd"
// stops the load.

#include "engine/pointfileread.h"

#include <QString>
#include <QtGlobal>

class PointFileProgress {
public:
    PointFileProgress(const LoadProgress &progress, const QString &fileName);

    // After each line; bytesRead() gives the bytes of the file behind the
    // lines read, asked for only when the progress is shown. False once the
    // user stopped the load.
    template <class BytesRead>
    bool lineRead(const BytesRead &bytesRead)
    {
        return lineCount % progressLines != 0 || report(bytesRead());
    }
    // Every line is read, bytes of the file with them: false when the user
    // stopped the load meanwhile.
    bool fileRead(qint64 bytes);
    // The load's last step under its window, before its records are kept
    // (finishWithSpatialIndex, engine/longwork.h): false when the user
    // stopped the load up to its end. True without a window.
    bool lastStep();
    // The load is the last step of its command (LoadProgress::last).
    bool endsCommand() const { return m_progress.last; }
    bool stopped() const { return m_stopped; }

private:
    bool report(qint64 bytes);
    bool advance(qint64 bytes);

    LoadProgress m_progress;
    bool m_stopped = false;
};
