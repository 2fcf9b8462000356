#pragma once
// Batches of background downloads. A map, feature or coverage command runs
// its requests as one batch: one task per service, layer or area, all at
// the same time on the platform task layer, while the map window stays
// usable. Each batch has a kind (WMS, WFS, WCS); batches of different kinds
// may run side by side, and each task's end is counted by the kind that
// started it. When the last task of a batch has ended, the batch's end
// handler runs on the GUI thread.
//
// A task works on copies (its service record, the view state, the request)
// taken when the batch starts; it touches no global state but the result
// tables (resultlists.h, under their lock), the trace log and what it hands
// to the GUI thread without waiting (platform::postToGuiThread).
//
// DownloadBatches is the program's task monitor (FMessageDispatch in the
// texts; wmsCommandBatches() of commands/web/wmscommands.h) with
// its counters numWMSTask/numWMSTaskTerminated and their WFS and WCS twins.

#include "platform/tasks.h"
#include "webservices/httpdownload.h"
#include "webservices/resultlists.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>

enum class BatchKind { WMS, WFS, WCS };

// "WMS", "WFS", "WCS".
QString batchKindName(BatchKind kind);

// A task's work returns false when its download failed, or the reason of
// the failure as a text (anything else, or true, counts as success); one
// that throws has failed too.
struct BatchTask {
    QString name;         // "GetUrl" + service index, ...
    QVariantMap params;   // the task's named parameters ("idx", "showmap", "fname", ...)
    platform::TaskMonitor::Work work;
};

// What an end handler learns about its batch.
struct BatchEnd {
    BatchKind kind = BatchKind::WMS;
    int numTask = 0;
    QVariantMap lastParams;  // parameters of the task that ended last (all carry the same "showmap")
    QStringList taskErrors;  // the reasons that failed tasks gave or threw
    int failedTasks = 0;     // tasks that returned false or threw
};

class DownloadBatches : public QObject {
    Q_OBJECT
public:
    using EndHandler = std::function<void(const BatchEnd &)>;

    explicit DownloadBatches(QObject *parent = nullptr);

    // Starts a batch: its counters (and for WMS and WFS its result table)
    // start from zero, then the tasks run. A batch without tasks ends at
    // once (its end handler runs from the event loop). False, and nothing
    // started, while a batch of the same kind runs.
    bool start(BatchKind kind, QList<BatchTask> tasks, EndHandler onEnd);

    bool isRunning(BatchKind kind) const { return batch(kind).running; }
    int numTask(BatchKind kind) const { return batch(kind).numTask; }
    int numTaskTerminated(BatchKind kind) const { return batch(kind).numTaskTerminated; }

    platform::TaskMonitor &monitor() { return m_monitor; }

private:
    struct Batch {
        bool running = false;
        int numTask = 0;
        int numTaskTerminated = 0;
        QStringList taskErrors;
        int failedTasks = 0;
        EndHandler onEnd;
    };
    struct RunningTask {
        BatchKind kind;
        QVariantMap params;
    };

    Batch &batch(BatchKind kind) { return m_batches[size_t(kind)]; }
    const Batch &batch(BatchKind kind) const { return m_batches[size_t(kind)]; }
    void taskTerminated(int taskId, const QVariant &result, const QString &error);
    void finish(BatchKind kind, const QVariantMap &lastParams);

    platform::TaskMonitor m_monitor;
    std::array<Batch, 3> m_batches;
    QHash<int, RunningTask> m_tasks;
};

// A task that downloads one WMS image and records it in WmsImageFiles
// (entry.ok set from the outcome; a service's error answer or a refusal of
// the download rules, such as a login over http, as its serviceError; a full
// table records nothing and the task fails). Its result is true when the
// image was downloaded and recorded.
BatchTask wmsImageTask(const QString &name, const QVariantMap &params, const HttpRequest &request,
                       const WmsImageFile_Type &entry, bool showRec);

// The status line at the end of a batch of this kind that recorded
// `recorded` results of which `failed` failed: "OK...WMS-kort hentet..."
// only when none failed, "Fejl: WMS-kort ikke hentet" or "Fejl: alle 3
// WMS-hentninger fejlede" when all failed, "WMS-kort hentet, 1 af 4
// fejlede" when some did; short enough for the status line's panel.
QString batchEndStatus(BatchKind kind, int recorded, int failed);

// The reasons of a batch's failed tasks, shown whole: in the info window
// captioned "Fejl", one per line, which opens beside the window it was
// asked from. Returns the status to show.
QString showBatchFailures(const QString &status, const QStringList &reasons);

// What the end of a WMS batch does to the map window; the main window
// supplies it.
struct WmsBatchWindow {
    // Opens the image as a background picture; false when it is no picture.
    std::function<bool(const WmsImageFile_Type &)> openPicture;
    // Re-aligns the map image (when panning), redraws, enables the WMS
    // commands again and restores the command's cursor.
    std::function<void()> refresh;
    std::function<void(const QString &)> status;
};

// The end of a WMS batch: with "showmap", the images that downloaded open
// in service order; one that is no picture (a service's error answer) is
// shown as text in the info window captioned "Fejl", and so are the error
// answers and refusals that took the place of an image. Then the window is
// refreshed and the status line tells how the batch went.
void HandleWMSBatchEnd(const BatchEnd &end, const WmsBatchWindow &window);

// What the end of a WCS batch does to the map window.
struct WcsBatchWindow {
    // Loads the downloaded grid file as the elevation grid.
    std::function<void(const QString &fileName)> loadGrid;
    // Stops the WCS list's activity indicator, redraws, returns to the idle
    // command state and restores the cursor.
    std::function<void()> refresh;
    std::function<void(const QString &)> status;
};

// The end of a WCS batch (one task, parameter "fname"): the grid is loaded
// only when it downloaded, so that an older file of the same name is never
// taken for the answer; then the window is refreshed and the status line
// tells the outcome. The reason of a failure (the service's own words) is
// shown whole in the info window captioned "Fejl".
void HandleWCSBatchEnd(const BatchEnd &end, const WcsBatchWindow &window);
