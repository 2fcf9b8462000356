// "Dan trekanter" of every point, as a user runs it right after opening a
// file, against the goal of 2 s for a million points (the peer is the goal;
// the ratio is ours / goal, at most 1.0 meets it).
//
// Each round is a fresh process (this program with --child): it opens the
// point file the way the program does (bench/benchpointfile.h: the bench's
// own file of that many points, or the file given, such as one of
// bench/independent_points.py), selects everything and runs the command:
// its dialog comes up with its defaults and is answered "OK", the model is
// built and its triangles written to the point list as one undo step, and
// the map is redrawn with the block keys worked out anew, as the main
// window does after the command. "OK" comes at once, as from a user who
// knows the dialog, and, in rounds of their own, after the dialog was up
// for a second with the event loop running, as from a user who reads it;
// that second is the user's and not counted. Shown are the first round and
// the median of the rounds: the dialog coming up (from the menu's action
// until it shows), the work after "OK", the redraw, and the command in all.
//
// Each round checks what it made: every triangle is four new records whose
// last repeats the first, in one group, and the document holds the points
// it had plus those. The bench's own points lie on a grid of 1000 columns
// 1.5 m apart, and the default longest side is twice the distance of the
// first two points (3 m), so every cell of the grid gives two triangles:
// 2 x 999 x (rows - 1) of them.
//
// With --limit MB (one round, no figures beside the goal) the program's
// address space is held to MB megabytes once the file is loaded, as on a
// machine with that much, and the command runs as its menu item runs it:
// it either makes its triangles or is refused by its name in Danish, the
// document as it was. The round tells which, its time and the peak of the
// address space and of the memory in use.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/tincommand_timing [points | file.pkt ...]
//      QT_QPA_PLATFORM=offscreen build/bin/tincommand_timing --limit 3000 file.pkt
//      (default 1000000), e.g. taskset -c 2,3 build/bin/tincommand_timing 1000000 /tmp/ind1m.pkt
//      after python3 bench/independent_points.py 1000000 /tmp/ind1m.pkt /tmp/ind1m.csv

#include "bench/benchcodetable.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "bench/benchview.h"
#include "calc/selection.h"
#include "commandfacets/memoryshortage.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "render/fullredraw.h"
#include "terrain/triangulation.h"
#include "terrain/triangulationdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr double goalMs = 2000.0;
constexpr int rounds = 3;

// Answers the command's dialog with "OK", at once or after the user's
// milliseconds with the event loop running, and notes when it came up and
// when it was answered; a message box is answered with its default and
// noted as a fault (the bench's inputs give none).
class AcceptDialog : public platform::DialogHandler {
public:
    AcceptDialog(const QElapsedTimer &clock, int userMs) : m_clock(clock), m_userMs(userMs) {}
    int modal(QDialog &dialog) override
    {
        if (dynamic_cast<TqelTrekantF *>(&dialog) == nullptr)
            return QDialog::Rejected;
        shownAtMs = m_clock.nsecsElapsed() / 1e6;
        if (m_userMs > 0) {
            QEventLoop reading;
            QTimer::singleShot(m_userMs, &reading, &QEventLoop::quit);
            reading.exec();
        }
        answeredAtMs = m_clock.nsecsElapsed() / 1e6;
        return QDialog::Accepted;
    }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        ++messages;
        return request.defaultButton;
    }
    double shownAtMs = -1.0, answeredAtMs = -1.0;
    int messages = 0;

private:
    const QElapsedTimer &m_clock;
    const int m_userMs;
};

// What the command added checks out: four records a triangle, the fourth on
// the first, all in the new group; the triangle count otherwise.
bool trianglesWritten(const punkttype *firstNew, int triangles)
{
    int records = 0;
    const punkttype *corner = nullptr;
    const int group = firstNew != nullptr ? firstNew->grp : 0;
    for (const punkttype *p = firstNew; p != nullptr; p = p->next, ++records) {
        if (p->grp != group || group == 0)
            return false;
        if (records % 4 == 0)
            corner = p;
        else if (records % 4 == 3 && (p->xp != corner->xp || p->yp != corner->yp || p->zp != corner->zp))
            return false;
    }
    return records == 4 * triangles;
}

// The input loaded as the program loads it, in the sample's code system,
// every point selected and the whole document in view; false when it could
// not be loaded.
bool loadAllSelected(const QString &input, const QTemporaryDir &dir, double *loadMs)
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    if (!dir.isValid() || !bench::loadAsTheProgramDoes(input, dir.path(), loadMs))
        return false;
    select_all(true);
    bench::showWholeDocument(bench::isBuiltHere(input));
    return true;
}

int runChild(const QString &input, int userMs)
{
    QTemporaryDir dir;
    double loadMs = 0.0;
    if (!loadAllSelected(input, dir, &loadMs))
        return 1;
    const int loaded = numPkt;
    const punkttype *const lastLoaded = pktLast;

    QElapsedTimer clock;
    AcceptDialog answers(clock, userMs);
    platform::setDialogHandler(&answers);
    clock.start();
    const int triangles = triangulateSelection(nullptr);
    const double writtenMs = clock.nsecsElapsed() / 1e6;
    // As the main window after the command: the block keys anew, then the map.
    RedrawSettings settings;
    settings.rebuildBlocks = true;
    QImage map(1000, 1000, QImage::Format_RGB32);
    redrawImage(map, 0, settings);
    const double drawnMs = clock.nsecsElapsed() / 1e6;
    platform::setDialogHandler(nullptr);

    const int expected = bench::isBuiltHere(input) ? 2 * 999 * (loaded / 1000 - 1) : triangles;
    if (triangles <= 0 || triangles != expected || answers.messages > 0 || answers.shownAtMs < 0 ||
        numPkt != loaded + 4 * triangles || undoLevel != 1 || !trianglesWritten(lastLoaded->next, triangles)) {
        std::fprintf(stderr, "%d triangles (%d expected), %d points of %d loaded, %d messages, %d undo levels\n",
                     triangles, expected, numPkt, loaded, answers.messages, undoLevel);
        return 1;
    }
    std::printf("points %d\ntriangles %d\nload %.3f\ndialog %.3f\nwork %.3f\nredraw %.3f\ncommand %.3f\n", loaded,
                triangles, loadMs, answers.shownAtMs, writtenMs - answers.answeredAtMs, drawnMs - writtenMs,
                drawnMs - (answers.answeredAtMs - answers.shownAtMs));
    return 0;
}

// A line of /proc/self/status in megabytes ("VmPeak", "VmHWM").
double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1.0;
}

// The command under a limit of the address space set after the load.
int runLimited(const QString &input, qint64 limitMb)
{
    QTemporaryDir dir;
    double loadMs = 0.0;
    if (!loadAllSelected(input, dir, &loadMs))
        return 1;
    const int loaded = numPkt;
    std::printf("points %d, loaded in %.1f s; address space %.0f MB, in use %.0f MB\n", loaded, loadMs / 1000.0,
                statusMegabytes("VmSize"), statusMegabytes("VmRSS"));
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(limitMb) << 20;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::fprintf(stderr, "cannot limit the address space\n");
        return 1;
    }
    QElapsedTimer clock;
    AcceptDialog answers(clock, 0);
    platform::setDialogHandler(&answers);
    clock.start();
    int triangles = 0;
    const bool done = runCommandWithinMemory(QStringLiteral("Dan trekanter"),
                                             [&triangles] { triangles = triangulateSelection(nullptr); });
    const double ms = clock.nsecsElapsed() / 1e6;
    platform::setDialogHandler(nullptr);
    std::printf("limit %lld MB: %s in %.1f s, %d triangles, %d points after\n", static_cast<long long>(limitMb),
                done && triangles > 0 ? "made" : "refused", ms / 1000.0, triangles, numPkt);
    for (const QString &message : errWinShownMessages())
        std::printf("  told: %s\n", qPrintable(message));
    std::printf("peak address space %.0f MB, peak in use %.0f MB, undo levels %d\n", statusMegabytes("VmPeak"),
                statusMegabytes("VmHWM"), undoLevel);
    return 0;
}

// One round in a fresh process: its figures by name; empty when it failed.
std::map<std::string, double> oneRound(const QString &input, int userMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), input, QString::number(userMs)});
    std::map<std::string, double> figures;
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            figures[fields[0].toStdString()] = fields[1].toDouble();
    }
    return figures;
}

void printRow(const char *what, double first, double median, bool measured)
{
    if (measured)
        std::printf("  %-28s first %10.1f ms   median %10.1f ms   goal %8.1f ms   ratio %.3f\n", what, first,
                    median, goalMs, median / goalMs);
    else
        std::printf("  %-28s first %10.1f ms   median %10.1f ms\n", what, first, median);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && QByteArray(argv[1]) == "--limit")
        return runLimited(QString::fromLocal8Bit(argv[3]), std::atoll(argv[2]));
    std::vector<QString> inputs;
    for (int i = 1; i < argc; ++i)
        inputs.push_back(QString::fromLocal8Bit(argv[i]));
    if (inputs.empty())
        inputs = {QStringLiteral("1000000")};
    std::printf("\"Dan trekanter\" of every point right after a load, %d fresh processes each; peer = the goal\n",
                rounds);
    for (const QString &input : inputs) {
        for (const int userMs : {0, 1000}) {
            std::map<std::string, std::vector<double>> figures;
            for (int r = 0; r < rounds; ++r) {
                const std::map<std::string, double> round = oneRound(input, userMs);
                if (round.empty()) {
                    std::fprintf(stderr, "the round on %s failed\n", qPrintable(input));
                    return 1;
                }
                for (const auto &[name, value] : round)
                    figures[name].push_back(value);
            }
            std::printf("%s: %.0f points, %.0f triangles, OK %s\n", qPrintable(input), figures["points"].front(),
                        figures["triangles"].front(), userMs > 0 ? "after the dialog was up 1 s" : "at once");
            const auto row = [&figures](const char *what, const char *name, bool measured) {
                printRow(what, figures[name].front(), bench::median(figures[name]), measured);
            };
            row("load (not the command)", "load", false);
            row("dialog up", "dialog", false);
            row("work after OK", "work", false);
            row("redraw with block keys", "redraw", false);
            row("the command in all", "command", true);
            std::fflush(stdout);
        }
    }
    return 0;
}
