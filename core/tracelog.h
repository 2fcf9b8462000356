#pragma once
// The trace log: one line per event, written only when tracing was switched
// on at start-up by a marker file in the temporary folder ("tyx_debug.txt"
// for Tyxmain, "qeleditor_debug.txt" for Qeleditor).
//
// A line is the time of day with milliseconds, " * " and the text, for
// example "14:03:27.045 * Vent..."; it ends with CR LF and is Windows-1252
// like the other files of the system. Lines from several threads never mix:
// each is written whole under one lock, straight to the file.
//
// The temporary folder is shared between users, so the marker is opened
// without following a symbolic link, and anything but a regular file of our
// own with a single name is refused. The file is locked while it is open, so
// a second running copy with tracing on cannot open it.

#include <QString>
#include <QTime>

#include <atomic>
#include <mutex>

// The open trace file. All members may be called from any thread.
class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile &) = delete;
    TraceFile &operator=(const TraceFile &) = delete;

    enum class OpenResult {
        Opened,
        InUse,    // another program holds the file open as its trace log
        Refused,  // not a regular file of ours, or cannot be opened at all
    };
    // Opens (creating with mode 0600) and empties the file, closing one open
    // before. error gets the reason of a failure.
    OpenResult open(const QString &path, QString *error = nullptr);
    void close();
    bool isOpen() const;
    QString path() const;

    // Writes the line and its CR LF at once. False when it failed.
    bool writeLine(const QString &line);

private:
    mutable std::mutex m_mutex;
    int m_fd = -1;
    QString m_path;
};

// Tracing is on: the trace file is open.
extern std::atomic<bool> traceOn;
extern TraceFile traceFile;

enum class TraceStart {
    Off,      // no marker file: tracing stays off
    On,       // the marker was opened (and emptied) as the trace log
    InUse,    // the marker is the trace log of another running copy
    Refused,  // the marker is not a regular file of ours, or cannot be opened
};

// Start-up of a program: when fileName exists in the folder (empty: the
// temporary folder), opens it as the trace log and switches tracing on.
// InUse and Refused leave tracing off; start-up then ends the program with
// traceLogBusyText().
TraceStart openTraceLog(const QString &fileName, const QString &folder = QString());
// Switches tracing off and closes the file.
void closeTraceLog();

// "Qel kører allerede i debug-mode..."
QString traceLogBusyText();

// Appends one line when tracing is on. Returns false only when a write failed.
bool traceLog(const QString &text);
// traceLog of text + " X=" + fmtXY(x) + " Y=" + fmtXY(y) + " Z=" + fmtZ(z).
bool traceXYZ(const QString &text, double x, double y, double z);

// The line traceLog writes for the text at this time of day.
QString traceLine(const QString &text, const QTime &time);

// For tests: tracing off, file closed.
void resetTraceLog();
