// The wait the user feels: Tyxmain driven through the real main window as a
// user drives it over a large point file, and for each step the longest
// time the window answered no event outside a progress window. The peer is
// the goal of 100 ms; the ratio is ours / goal (at most 1.0 meets it).
//
// The steps, each through the window's own input (its menu item, its
// shortcut typed on the window, or the mouse on the map), its dialogs
// answered as a user answers them:
//   "Åbn"          "Å&bn..." of the point file (a copy of it in the run's
//                  project folder), all its points read;
//   "Vælg alle"    Ctrl+A, every point selected;
//   "Kopiér"       "&Kopiér" (Valgte > Redigér), its two picks on the map
//                  40 pixels apart, and Esc to end the command: as many
//                  points again, selected;
//   click          a click on the last copy: its point window shows
//                  (closed with "Annullér");
//   hover          the mouse moved onto a point on the map and rested, with
//                  "Punktnr &auto" on: the hover label names points;
//   Ctrl+Z         "Fortryd: ..." answered OK: the copies gone;
//   "Tilpas"       the view fitted: the first and last point on the map;
//   Ctrl+S         "&Gem": the file written, as many point lines as points;
//   print          "Print - &Sideopsætning", its button that places the
//                  area and a click in the middle of the map, its print
//                  button and the print dialog's OK:
//                  one page of the map written to a PDF file.
// Each step lasts from its first input to 3 s after its last, and at least
// until the work the program does while it waits for the user is done, so
// that what the idle time does after a step counts with the step.
//
// "The window answered no event": an application filter at the test's
// place (platform/applicationfilters.h) notes the time of every event the
// window's thread takes, and a 2 ms timer keeps events coming while
// nothing else does; the gap between two events
// is a time the thread took nothing. A gap is put
//   under a progress window when one showed as it began (its window
//     answers events a few times a second: not counted against the goal);
//   as the lead-in of a progress window when it ended with one showing,
//     or at most 50 ms before one showed (the window being made): the
//     work before its window shows (platform/progress.h);
//   in the map's redraw when a redraw ran as it began and as it ended (the
//     redraw takes its own look at the events: mainwindow/mapredraw.h);
//   else it holds the window, and the longest such gap is the step's
//     figure ("held"), with the event it began after; "afterwards" is the
//     longest of them that began once the step's last input had returned
//     (what the program did by itself after the command, such as taking
//     the copies into the search index while idle). A step's input is
//     given from a timer's event; the redraw's first slice, before its
//     first look at the events, counts with the gap it ends.
//
// Every run is a process of its own: Tyxmain started on a copy of the
// sample project as apps/tyxmain starts it (offscreen without a display),
// the main window shown at 1200 x 900 with the keyboard. The point files
// are written by bench/independent_points.py before the runs. A step whose
// result is wrong, or a dialog the script does not answer, fails the bench
// (exit status 1). Printed per size: the first run (a fresh process) and the
// median of the runs.
//
// Run: taskset -c 0,1 build/bin/userwaits_timing [--runs N] [--input DIR]
//                                                [points ...]
//      (default 1 run of 1000000 and 4000000 points; with --input the
//      point files are written into DIR once, named by their size, and read
//      from there by later runs)

#include "bench/benchprocess.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "bench/independentpoints.h"
#include "bench/scriptedanswers.h"
#include "commandfacets/commandstate.h"
#include "core/confirmwindows.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "mainwindow/hoverlabels.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/tyxmainform.h"
#include "platform/application.h"
#include "platform/applicationfilters.h"
#include "platform/dialogs.h"
#include "platform/heappolicy.h"
#include "platform/keyboardhandover.h"
#include "render/printerdevice.h"
#include "render/printsetupdialog.h"
#include "windows/objectdialogs.h"
#include "windows/snaplinewindow.h"
#include "windows/snappointwindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif
#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif

namespace {

const char *const childFlag = "--child";
constexpr double goalMs = 100.0;
constexpr int settleMs = 3000;      // after a step's last input
constexpr int stepLimitMs = 600000;  // a step that takes longer fails
constexpr int inputSpacingMs = 200;  // between a step's inputs

// ---------------------------------------------------------------------------
// The child: one run in a fresh Tyxmain.

// The gaps between the events the window's thread takes, sorted as the
// head of the file says, over the time a step is watched.
class HoldWatch : public QObject {
public:
    struct Figures {
        double holdMs = 0.0;     // the longest gap that held the window
        std::string holdAfter;   // the event it began after
        double afterwardsMs = 0.0;  // the longest of them that began once the last input returned
        double leadInMs = 0.0;   // the longest gap that ended with a progress window
        double progressMs = 0.0;  // the time under a progress window
        double redrawMs = 0.0;   // the longest gap inside the map's redraw
    };

    HoldWatch()
    {
        m_clock.start();
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(2);
        m_heartbeat.start();
        platform::installApplicationFilter(platform::ApplicationFilter::TestLook, *this);
    }
    ~HoldWatch() override { platform::removeApplicationFilter(*this); }

    void begin()
    {
        m_gaps.clear();
        m_progressMs = 0.0;
        m_inputsDoneNs = -1;
        m_watching = true;
        m_lastNs = m_clock.nsecsElapsed();
        m_lastWhat = "the step's start";
        m_progressAtLast = progressShows();
        m_redrawAtLast = modalBusy;
    }
    // The step's last input has returned: what holds the window from now
    // on is work the program does afterwards by itself.
    void inputsDone() { m_inputsDoneNs = m_clock.nsecsElapsed(); }

    Figures end()
    {
        note(nullptr, nullptr);
        m_watching = false;
        Figures figures;
        figures.progressMs = m_progressMs;
        for (const Gap &gap : m_gaps) {
            if (gap.kind == Kind::LeadIn)
                figures.leadInMs = std::max(figures.leadInMs, gap.ms);
            else if (gap.kind == Kind::Redraw)
                figures.redrawMs = std::max(figures.redrawMs, gap.ms);
            else {
                if (gap.ms > figures.holdMs) {
                    figures.holdMs = gap.ms;
                    figures.holdAfter = gap.after;
                }
                if (m_inputsDoneNs >= 0 && gap.endNs - qint64(gap.ms * 1e6) >= m_inputsDoneNs)
                    figures.afterwardsMs = std::max(figures.afterwardsMs, gap.ms);
            }
        }
        return figures;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *progress = qobject_cast<QProgressDialog *>(watched); progress && event->type() == QEvent::Show) {
            m_progress = progress;
            // The gaps that ended as the window was being made are its
            // lead-in: the work before it showed.
            const qint64 now = m_clock.nsecsElapsed();
            for (Gap &gap : m_gaps)
                if (gap.kind == Kind::Held && gap.endNs >= now - leadInReachNs)
                    gap.kind = Kind::LeadIn;
        }
        if (m_watching)
            note(watched, event);
        return false;
    }

private:
    enum class Kind { Held, LeadIn, Redraw };
    struct Gap {
        double ms;
        qint64 endNs;
        Kind kind;
        std::string after;
    };
    static constexpr double keptGapMs = 5.0;  // shorter gaps hold nobody
    static constexpr qint64 leadInReachNs = 50'000'000;

    bool progressShows() const { return !m_progress.isNull() && m_progress->isVisible(); }

    void note(QObject *watched, QEvent *event)
    {
        const qint64 now = m_clock.nsecsElapsed();
        const double gapMs = double(now - m_lastNs) / 1e6;
        const bool progressNow = progressShows();
        if (m_progressAtLast)
            m_progressMs += gapMs;
        else if (gapMs >= keptGapMs)
            m_gaps.push_back({gapMs, now,
                              progressNow                      ? Kind::LeadIn
                              : m_redrawAtLast && modalBusy ? Kind::Redraw
                                                               : Kind::Held,
                              m_lastWhat});
        m_lastNs = now;
        m_progressAtLast = progressNow;
        m_redrawAtLast = modalBusy;
        if (watched != nullptr && event != nullptr)
            m_lastWhat = describe(watched, event);
    }

    static std::string describe(QObject *watched, QEvent *event)
    {
        const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        std::string what = std::string(type ? type : "event") + " to " + watched->metaObject()->className();
        if (!watched->objectName().isEmpty())
            what += " " + watched->objectName().toStdString();
        return what;
    }

    QElapsedTimer m_clock;
    QTimer m_heartbeat;
    QPointer<QProgressDialog> m_progress;
    std::vector<Gap> m_gaps;
    double m_progressMs = 0.0;
    qint64 m_inputsDoneNs = -1;
    bool m_watching = false;
    qint64 m_lastNs = 0;
    std::string m_lastWhat;
    bool m_progressAtLast = false;
    bool m_redrawAtLast = false;
};

// The dialogs answered as the user answers them: the file dialog with the
// file, "Nej" to saving first, "Ja" to "Snap Punkt" and "Snap Linie" (a
// pick on dense points meets some), OK to "Fortryd: ..." and to the print
// dialog, "Annullér" to a point's window (counted). Anything else is told
// and fails the run.
class Answers : public bench::ScriptedAnswers {
public:
    using ScriptedAnswers::ScriptedAnswers;
    int pointWindows = 0;

    int modal(QDialog &dialog) override
    {
        if (qobject_cast<QPrintDialog *>(&dialog) != nullptr || dynamic_cast<TacceptForm *>(&dialog) != nullptr)
            return QDialog::Accepted;
        // A pick of the copy on the map takes the point or line it meets.
        if (auto *point = dynamic_cast<TaccSPfrm *>(&dialog)) {
            point->JaButton->click();
            return point->result();
        }
        if (auto *line = dynamic_cast<TaccSLFrm *>(&dialog)) {
            line->JaButton->click();
            return line->result();
        }
        if (dynamic_cast<TredPunkt *>(&dialog) != nullptr) {
            ++pointWindows;
            return QDialog::Rejected;
        }
        return ScriptedAnswers::modal(dialog);
    }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *parent) override
    {
        if (request.buttons.testFlag(QMessageBox::No))
            return QMessageBox::No;
        return ScriptedAnswers::message(request, parent);
    }
};

// A step: its inputs given one after the other through the event loop
// (inputSpacingMs apart, each once the one before returned), then the loop
// run until settleMs after the last and the idle time's work done.
HoldWatch::Figures runStep(HoldWatch &watch, const std::vector<std::function<void()>> &inputs, bool &timedOut)
{
    QEventLoop loop;
    QElapsedTimer sinceLast;
    std::size_t given = 0;
    bool busy = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (busy)
            return;
        if (given < inputs.size()) {
            if (given > 0 && sinceLast.elapsed() < inputSpacingMs)
                return;
            busy = true;
            inputs[given++]();
            busy = false;
            sinceLast.start();
            if (given == inputs.size())
                watch.inputsDone();
            return;
        }
        if (sinceLast.elapsed() >= settleMs && !idlePreparationDue())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    timedOut = false;
    watch.begin();
    poll.start();
    limit.start(stepLimitMs);
    loop.exec();
    return watch.end();
}

QPoint pixelOf(const punkttype &point)
{
    int px = 0, py = 0;
    worldToScreen(point.xp, point.yp, px, py);
    return {px, py};
}

bool onMap(const TTyxMainForm &form, const punkttype &point)
{
    return form.Image1->rect().contains(pixelOf(point));
}

// The point lines of a written point file (type 6, as the reader takes
// them), counted here from the record-line layout.
int pointLinesOf(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return -1;
    int points = 0;
    while (!input.atEnd()) {
        const QByteArray line = input.readLine();
        points += line.startsWith(" 6 ") ? 1 : 0;
    }
    return points;
}

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// The mouse moved over a widget, the event handed to it as the window
// hands it on (QTest moves the offscreen cursor, which the window under it
// at the top may take instead).
void moveMouse(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// argv: --child project-copy input-file points
int runChild(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    platform::QelApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QString project = QString::fromLocal8Bit(argv[2]);
    const QString input = QString::fromLocal8Bit(argv[3]);
    const int points = std::atoi(argv[4]);
    QDir::setCurrent(project);  // the sample names its tables by bare file names
    const QString file = project + QStringLiteral("/punkter.pkt");
    const QString pdf = project + QStringLiteral("/side.pdf");
    if (!QFile::copy(input, file)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(input));
        return 1;
    }
    const std::unique_ptr<TTyxMainForm> form = bench::startTyxmainOn(project);
    if (!form)
        return 1;
    form->resize(1200, 900);
    form->show();
    form->RestoreMenusReg();
    platform::returnKeyboardTo(*form);
    QApplication::processEvents();
    QPrinter &printer = tyxPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    if (!runningCommand.autoLabelOn)
        form->menus.item(QStringLiteral("Punktnrauto1"))->trigger();

    Answers answers(file);
    platform::setDialogHandler(&answers);
    HoldWatch watch;
    QWidget *map = form->Image1;
    const auto item = [&form](const char *name) {
        return [&form, name] { form->menus.item(QLatin1String(name))->trigger(); };
    };
    const auto keys = [&form](Qt::Key key) {
        return [&form, key] { QTest::keyClick(form.get(), key, Qt::ControlModifier); };
    };
    QDateTime savedBefore;
    punkttype *hovered = nullptr;

    struct Step {
        const char *name;
        std::function<std::vector<std::function<void()>>()> inputs;  // made as the step begins
        std::function<QString()> check;  // empty when right
    };
    const std::vector<Step> steps{
        {"open (\"Åbn\")", [&] { return std::vector<std::function<void()>>{item("Open1")}; },
         [&] {
             return numPkt == points ? QString() : QStringLiteral("%1 points read, not %2").arg(numPkt).arg(points);
         }},
        {"select all (Ctrl+A)", [&] { return std::vector<std::function<void()>>{keys(Qt::Key_A)}; },
         [&] { return numSel == numPkt ? QString() : QStringLiteral("%1 of %2 selected").arg(numSel).arg(numPkt); }},
        {"copy (\"Kopiér\", two picks)",
         [&] {
             const QPoint from = map->rect().center();
             return std::vector<std::function<void()>>{item("Kopir1"), [map, from] { click(map, from); },
                                                       [map, from] { click(map, from + QPoint(40, 0)); },
                                                       [&form] { QTest::keyClick(form.get(), Qt::Key_Escape); }};
         },
         [&] {
             if (numPkt != 2 * points || numSel != points)
                 return QStringLiteral("the copy left %1 points, %2 selected").arg(numPkt).arg(numSel);
             if (runningCommand.cmdState != idleState)
                 return QStringLiteral("Esc left the command state %1").arg(runningCommand.cmdState);
             return QString();
         }},
        {"click on a copy",
         [&] {
             const QPoint at = pixelOf(*pktLast);
             return std::vector<std::function<void()>>{[map, at] { click(map, at); }};
         },
         [&] {
             if (QWidget *popup = QApplication::activePopupWidget()) {
                 popup->close();
                 return QStringLiteral("a pop-up menu showed");
             }
             return answers.pointWindows == 1 ? QString()
                                              : QStringLiteral("%1 point windows showed").arg(answers.pointWindows);
         }},
        {"hover on a point",
         [&] {
             hoverPkts.fill(nullptr);
             hovered = pktFirst;
             while (hovered->next != nullptr && !map->rect().adjusted(10, 10, -10, -10).contains(pixelOf(*hovered)))
                 hovered = hovered->next;
             const QPoint at = pixelOf(*hovered);
             return std::vector<std::function<void()>>{[map, at] { moveMouse(map, at - QPoint(3, 3)); },
                                                       [map, at] { moveMouse(map, at); }};
         },
         [&] {
             const QPoint at = pixelOf(*hovered);
             return hoverPkts[1] != nullptr
                        ? QString()
                        : QStringLiteral("the hover label named no point (mouse at %1,%2, point at %3,%4, state %5, hover %6)")
                              .arg(mouse.mouseX)
                              .arg(mouse.mouseY)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(runningCommand.cmdState)
                              .arg(hoverAllowed);
         }},
        {"undo (Ctrl+Z)", [&] { return std::vector<std::function<void()>>{keys(Qt::Key_Z)}; },
         [&] {
             return numPkt == points ? QString()
                                     : QStringLiteral("the undo left %1 points, not %2").arg(numPkt).arg(points);
         }},
        {"fit (\"Tilpas\")", [&] { return std::vector<std::function<void()>>{item("Tilpas1")}; },
         [&] {
             return onMap(*form, *pktFirst) && onMap(*form, *pktLast) ? QString()
                                                                      : QStringLiteral("the points are off the map");
         }},
        {"save (Ctrl+S)",
         [&] {
             savedBefore = QFileInfo(file).lastModified();
             return std::vector<std::function<void()>>{keys(Qt::Key_S)};
         },
         [&] {
             if (QFileInfo(file).lastModified() == savedBefore)
                 return QStringLiteral("the file was not written");
             const int written = pointLinesOf(file);
             if (written != numPkt || dataChanged)
                 return QStringLiteral("the file holds %1 point lines of %2 (changed mark %3)")
                     .arg(written)
                     .arg(numPkt)
                     .arg(dataChanged);
             return QString();
         }},
        {"print a page to PDF",
         [&] {
             QFile::remove(pdf);
             return std::vector<std::function<void()>>{
                 item("Print1"),
                 [] {
                     if (TprintFrm1 *setup = pageSetupDialog())
                         setup->placeButton->click();
                 },
                 [map] { click(map, map->rect().center()); },
                 [] {
                     if (TprintFrm1 *setup = pageSetupDialog())
                         setup->printButton->click();
                 }};
         },
         [&] {
             QFile written(pdf);
             if (!written.open(QIODevice::ReadOnly) || written.size() < 1000)
                 return QStringLiteral("no PDF written (%1 bytes)").arg(written.size());
             if (!written.readAll().trimmed().endsWith("%%EOF"))
                 return QStringLiteral("the PDF does not end");
             if (TprintFrm1 *setup = pageSetupDialog())
                 setup->closeButton->click();
             return QString();
         }},
    };

    bool ok = true;
    for (const Step &step : steps) {
        bool timedOut = false;
        const HoldWatch::Figures figures = runStep(watch, step.inputs(), timedOut);
        QString wrong = timedOut ? QStringLiteral("not done within %1 s").arg(stepLimitMs / 1000) : step.check();
        if (answers.failed)
            wrong = QStringLiteral("a window the script does not answer");
        if (!wrong.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", step.name, qPrintable(wrong));
            ok = false;
        }
        std::printf("%s\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%s\t%s\n", step.name, figures.holdMs, figures.afterwardsMs,
                    figures.leadInMs, figures.progressMs, figures.redrawMs, wrong.isEmpty() ? "ok" : "WRONG",
                    figures.holdAfter.empty() ? "(no gap of 5 ms)" : figures.holdAfter.c_str());
        std::fflush(stdout);
        if (!ok)
            break;
    }
    platform::setDialogHandler(nullptr);
    // The figures are taken; closing down is not part of them.
    std::_Exit(ok ? 0 : 1);
}

// ---------------------------------------------------------------------------
// The parent: the input, then every run as a child.

struct StepRun {
    std::string name;
    double holdMs = 0.0, afterwardsMs = 0.0, leadInMs = 0.0, progressMs = 0.0, redrawMs = 0.0;
    bool ok = false;
    std::string holdAfter;
};

std::optional<std::vector<StepRun>> runOnce(const QString &program, const QTemporaryDir &work, const QString &input,
                                           int points, int number)
{
    const QString project = work.filePath(QStringLiteral("sample%1").arg(number));
    const QString home = work.filePath(QStringLiteral("home%1").arg(number));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home))
        return std::nullopt;
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const bench::ProcessRun run =
        bench::runProcess(program, {QString::fromLatin1(childFlag), project, input, QString::number(points)});
    QDir(project).removeRecursively();
    QDir(home).removeRecursively();
    std::vector<StepRun> steps;
    for (const QByteArray &line : run.output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 8)
            continue;
        steps.push_back({fields[0].toStdString(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
                         fields[4].toDouble(), fields[5].toDouble(), fields[6] == "ok", fields[7].toStdString()});
    }
    if (!run.ok || steps.empty())
        return steps.empty() ? std::nullopt : std::optional(steps);
    return steps;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    QString inputDir;
    int runs = 1;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc)
            inputDir = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (const int points = std::atoi(argv[i]); points > 0)
            sizes.push_back(points);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {1'000'000, 4'000'000};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QDir inputs(inputDir.isEmpty() ? work.path() : inputDir);

    bool failed = false;
    int number = 0;
    std::printf("longest time the window answered no event, per step; peer = the goal, ratio = ours / goal; "
                "held: first run (a fresh process) and median of %d, the other columns of the first run\n",
                runs);
    for (const int points : sizes) {
        const QString input = inputs.absoluteFilePath(QStringLiteral("punkter%1.pkt").arg(points));
        if (!bench::writeIndependentPoints(input, points))
            return 1;
        std::vector<std::vector<StepRun>> done;
        for (int r = 0; r < runs; ++r) {
            const std::optional<std::vector<StepRun>> run =
                runOnce(QCoreApplication::applicationFilePath(), work, input, points, number++);
            if (!run) {
                std::printf("run %d of %d points failed (its reason above)\n", r + 1, points);
                failed = true;
                continue;
            }
            done.push_back(*run);
        }
        if (done.empty())
            continue;
        std::printf("%d points (bench/independent_points.py), Tyxmain on a copy of the sample\n", points);
        std::printf("  %-28s %21s %8s %7s %11s %15s %13s %11s  %s\n", "step", "held first / med", "goal", "ratio",
                    "afterwards", "lead-in/window", "under window", "map redraw", "held after");
        const std::vector<StepRun> &first = done.front();
        for (std::size_t s = 0; s < first.size(); ++s) {
            std::vector<double> holds;
            for (const std::vector<StepRun> &run : done)
                if (s < run.size())
                    holds.push_back(run[s].holdMs);
            const StepRun &step = first[s];
            const double med = bench::median(holds);
            std::printf("  %-28s %8.0f / %6.0f ms %5.0f ms %7.2f %8.0f ms %12.0f ms %10.0f ms %8.0f ms  %s%s\n",
                        step.name.c_str(), step.holdMs, med, goalMs, med / goalMs, step.afterwardsMs, step.leadInMs,
                        step.progressMs, step.redrawMs, step.holdAfter.c_str(), step.ok ? "" : "  (WRONG result)");
            failed = failed || !step.ok;
        }
        for (const std::vector<StepRun> &run : done)
            failed = failed || run.size() != first.size() || first.size() != 9;
        std::fflush(stdout);
    }
    std::printf("%s\n", failed ? "FAILED: a step's result was wrong (see above)" : "every step's result checked");
    return failed ? 1 : 0;
}
