// "Å&bn..." of a point file of 4 000 000 points and "&Sæt ind" of
// 1 000 000 record lines ("Hent som Qel punkt-format"), each over a
// document with unsaved changes and stopped by Esc at 10 %, 50 %, 99 % and
// in the index step at its end, as the step begins (where an Esc typed
// while the work before it ran without a look is read) and as it ends
// (where one typed during the step is read); beside them the same load run
// to its end without a stop (the peer). Both inputs are written by
// bench/independent_points.py, the record lines being the first 1 000 000
// lines of a file of its own, read as text onto the clipboard.
//
// Every run is a process of its own: Tyxmain started on a copy of the
// sample project and its demo.pkt as apps/tyxmain starts it (offscreen
// without a display), the main window shown with the keyboard. One point's
// height is changed in an undo step, a few points and a text selected, and
// the document saved with "Ge&m som..." to a file A (its name and changed
// mark kept). Then the command runs through its menu item, its dialogs
// answered as a user answers them ("Nej" to saving the document first, the
// file chosen, the reading chosen in "Valg"), under its real progress
// window, which shows at its first report and looks at the events at every
// one (platform/progress.h). At the look where the share is reached (or
// the index step's look) Esc is typed where the keyboard is (the window
// system's focus window); the progress window must have had the keyboard
// at every look. Afterwards the document is saved to a file B, which must
// be A byte for byte (but for the line with the time of the save), and the
// points, texts, selection, name, changed mark, undo levels and group must
// be as before; the status line says that the load was stopped and no
// error window shows. The peer must bring every point in (the paste: as
// one undo step, selected). A run that misses any of it fails the bench
// (exit status 1).
//
// Printed, for the first run (a fresh process, the input just written or
// read before) and the median of the runs: the share of the work reported
// at the Esc; the stop's latency, from the Esc typed to the command ended
// with the document back, and when the Esc was typed after the command
// began; for the peer the whole command and its window's last look (the
// load kept; the rest is the redraw and what follows it). Beside them, for
// the first run: when the progress window showed, and the resident peak of
// the process during the command (VmHWM, set back just before it); for the
// peer the index step, from the look that shows its label to the next.
//
// Run: tools/bench.sh loadstop_timing [--runs N] [--points N]
//                    [--paste-lines N] [--input DIR]
//      (default 3 runs, 4000000 points, 1000000 lines; with --input the two
//      files are written into DIR once, named by their size, and read from
//      there by later runs)

#include "bench/benchprocess.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "bench/independentpoints.h"
#include "bench/phasetimer.h"
#include "bench/scriptedanswers.h"
#include "calc/selection.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/radioform.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/savemethods.h"
#include "engine/undo.h"
#include "mainwindow/tyxmainform.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/heappolicy.h"
#include "platform/keyboardhandover.h"
#include "platform/progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
const QString indexStepLabel = QStringLiteral("Søgeindekset opdateres ...");

// The loads, by the argument that names them to a child.
enum class Load { Open, Paste };
const char *loadArgument(Load load) { return load == Load::Open ? "open" : "paste"; }

// Where Esc is typed: at a share of the work reported (0 to 1); at the
// look that shows the index step's label, as the step begins (an Esc typed
// while the work before it ran without a look is read there); at the look
// after it, as the step ends (one typed during the step is read there); or
// never (the peer).
struct Stop {
    const char *name;
    const char *argument;
    double share;
};
constexpr double indexStepBegins = -1.0;
constexpr double indexStepEnds = -2.0;
constexpr double neverStopped = -3.0;
const Stop stops[] = {{"Esc at 10 %", "0.10", 0.10},
                      {"Esc at 50 %", "0.50", 0.50},
                      {"Esc at 99 %", "0.99", 0.99},
                      {"Esc, index step begins", "index-begins", indexStepBegins},
                      {"Esc, index step ends", "index-ends", indexStepEnds},
                      {"peer: run to its end", "none", neverStopped}};

double shareOf(const char *argument)
{
    if (std::strcmp(argument, "index-begins") == 0)
        return indexStepBegins;
    if (std::strcmp(argument, "index-ends") == 0)
        return indexStepEnds;
    if (std::strcmp(argument, "none") == 0)
        return neverStopped;
    return std::atof(argument);
}

// ---------------------------------------------------------------------------
// The child: one run of one load in a fresh Tyxmain.

// What a stop must leave as it was: the counts, the selection by object,
// the name, the changed mark, the undo levels and the group.
QStringList documentMarks()
{
    QStringList marks{QStringLiteral("points %1 texts %2 info %3 selected %4").arg(numPkt).arg(numTxt).arg(numInfo).arg(numSel),
                      QStringLiteral("name ") + dataFileName,
                      QStringLiteral("changed %1 undo levels %2 group %3").arg(dataChanged).arg(undoLevel).arg(aktGrp)};
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->selected)
            marks << QStringLiteral("selected point ") + p->pktnr;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->selected)
            marks << QStringLiteral("selected text ") + t->txt;
    return marks;
}

// The document as "Ge&m som..." writes it to file, its name and changed
// mark left as they were; without its first line, which holds the time of
// the save. Empty when it could not be saved.
QByteArray savedDocument(const QString &file)
{
    const QString name = dataFileName;
    const bool changed = dataChanged;
    bool ok = false;
    const SaveOutcome saved =
        Save_win(saveMethodSaveAs, ok, false, [file](const FileChoice &) { return std::optional<QString>(file); });
    dataFileName = name;
    dataChanged = changed;
    QFile written(file);
    if (saved.result != SaveResult::Saved || !written.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot save %s: %s\n", qPrintable(file), qPrintable(saved.messages.join(u'|')));
        return {};
    }
    const QByteArray bytes = written.readAll();
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// The dialogs of the two commands answered as the user answers them:
// "Nej" to saving the document first, the file dialog with the file, the
// choice window "Valg" with the record lines. Anything else is told and
// fails the run.
class Answers : public bench::ScriptedAnswers {
public:
    using ScriptedAnswers::ScriptedAnswers;

    int modal(QDialog &dialog) override
    {
        if (auto *choice = qobject_cast<TradioFrm *>(&dialog)) {
            choice->setItemIndex(0);  // "Hent som Qel punkt-format"
            choice->OKButton->click();
            return choice->result();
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

// Watches the looks of the progress window and types Esc where the
// keyboard is at the look the run stops at.
class EscAtLook {
public:
    explicit EscAtLook(double share) : m_share(share)
    {
        platform::setProgressWindowAtOnce(true);
        platform::setProgressLookHook([this](QWidget &window, const platform::ProgressReport &report) {
            look(window, report);
        });
        m_clock.start();
    }
    ~EscAtLook()
    {
        platform::setProgressLookHook({});
        platform::setProgressWindowAtOnce(false);
    }
    EscAtLook(const EscAtLook &) = delete;
    EscAtLook &operator=(const EscAtLook &) = delete;

    bool typed() const { return m_typedAtMs >= 0; }
    double typedAtMs() const { return m_typedAtMs; }
    // The first look, as the window showed.
    double shownAtMs() const { return m_shownAtMs; }
    // From the look that showed the index step's label to the look after
    // it (the last, as the work finishes); -1 when not seen.
    double indexStepMs() const { return m_indexEndMs >= 0 ? m_indexEndMs - m_indexBeginMs : -1.0; }
    // The look after the index step, the last of the work; -1 when not seen.
    double indexStepEndMs() const { return m_indexEndMs; }
    double typedAtShare() const { return m_typedAtShare; }
    bool keyboardAtEveryLook() const { return m_keyboard; }
    int looks() const { return m_looks; }
    double msNow() const { return double(m_clock.nsecsElapsed()) / 1e6; }

private:
    void look(QWidget &window, const platform::ProgressReport &report)
    {
        if (typed())
            return;
        const double now = msNow();
        if (m_looks++ == 0)
            m_shownAtMs = now;
        m_keyboard = m_keyboard && QApplication::activeWindow() == &window
                     && QGuiApplication::focusWindow() == window.windowHandle();
        const bool inIndexStep = report.label == indexStepLabel;
        if (inIndexStep && m_indexBeginMs < 0)
            m_indexBeginMs = now;
        else if (m_indexBeginMs >= 0 && m_indexEndMs < 0)
            m_indexEndMs = now;
        bool stop = m_share >= 0 && !inIndexStep && report.total > 0
                    && double(report.done) >= m_share * double(report.total);
        if (m_share == indexStepBegins)
            stop = inIndexStep;
        else if (m_share == indexStepEnds)
            stop = m_indexEndMs >= 0;
        if (!stop)
            return;
        m_typedAtShare = report.total > 0 ? double(report.done) / double(report.total) : -1.0;
        m_typedAtMs = now;
        if (QWindow *keyboard = QGuiApplication::focusWindow())
            QTest::keyClick(keyboard, Qt::Key_Escape);
    }

    const double m_share;
    QElapsedTimer m_clock;
    double m_typedAtMs = -1.0;
    double m_typedAtShare = -1.0;
    double m_shownAtMs = -1.0;
    double m_indexBeginMs = -1.0, m_indexEndMs = -1.0;
    bool m_keyboard = true;
    int m_looks = 0;
};

// The first lines of a point file as the clipboard text of the paste, and
// how many of them are points.
QString clipboardTextOf(const QString &file, int lines, int &points)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = input.readAll();
    qsizetype end = 0;
    points = 0;
    for (int n = 0; n < lines && end < bytes.size(); ++n) {
        points += bytes.mid(end, 3) == " 6 " ? 1 : 0;
        const qsizetype next = bytes.indexOf('\n', end);
        end = next < 0 ? bytes.size() : next + 1;
    }
    bytes.truncate(end);
    return QString::fromLatin1(bytes);
}

// argv: --child open|paste share|index|none project-copy input-file points|paste-lines
int runChild(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    platform::QelApplication app(argc, argv);
    if (argc < 7)
        return 2;
    const Load load = std::strcmp(argv[2], "open") == 0 ? Load::Open : Load::Paste;
    const double share = shareOf(argv[3]);
    const QString project = QString::fromLocal8Bit(argv[4]);
    const QString input = QString::fromLocal8Bit(argv[5]);
    const int size = std::atoi(argv[6]);
    QDir::setCurrent(project);  // the sample names its tables by bare file names
    const std::unique_ptr<TTyxMainForm> form = bench::startTyxmainOn(project);
    if (!form)
        return 1;
    form->show();
    form->RestoreMenusReg();
    platform::returnKeyboardTo(*form);
    QApplication::processEvents();

    // The document with unsaved changes: one point's height changed as a
    // command changes it, some points and a text selected.
    if (numPkt < 100 || txtFirst == nullptr) {
        std::fprintf(stderr, "the sample holds %d points and %d texts\n", numPkt, numTxt);
        return 1;
    }
    {
        UndoStepScope step(QStringLiteral("Flyt"));
        punkttype *changed = pktFirst;
        for (int i = 0; i < 10; ++i)
            changed = changed->next;
        changed->zp = changed->zp == undefReal ? 12.5 : changed->zp + 0.25;
        keepUndoStep();
    }
    int i = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++i)
        if (i % 7 == 0)
            setSelected(*p, true);
    setSelected(*txtFirst, true);
    dataChanged = true;
    const QByteArray saved = savedDocument(project + QStringLiteral("/A.pkt"));
    if (saved.isEmpty())
        return 1;
    const QStringList before = documentMarks();
    const int pointsBefore = numPkt;
    const int levelsBefore = undoLevel;

    int pastedPoints = 0;
    if (load == Load::Paste) {
        const QString text = clipboardTextOf(input, size, pastedPoints);
        if (text.isEmpty())
            return 1;
        QGuiApplication::clipboard()->setText(text);
    }

    Answers answers(input);
    platform::setDialogHandler(&answers);
    double typedAtMs = -1.0, typedAtShare = -1.0, endMs = 0.0, shownAtMs = -1.0, indexStepMs = -1.0,
           lastLookMs = -1.0;
    bool keyboard = false;
    int looks = 0;
    bench::resetPeak();
    {
        EscAtLook esc(share);
        form->menus.item(QLatin1String(load == Load::Open ? "Open1" : "Paste1"))->trigger();
        endMs = esc.msNow();
        typedAtMs = esc.typedAtMs();
        typedAtShare = esc.typedAtShare();
        keyboard = esc.keyboardAtEveryLook();
        looks = esc.looks();
        shownAtMs = esc.shownAtMs();
        indexStepMs = esc.indexStepMs();
        lastLookMs = esc.indexStepEndMs();
    }
    const double peakMiB = bench::statusMiB("VmHWM");
    platform::setDialogHandler(nullptr);

    bool ok = !answers.failed;
    const auto fail = [&ok](const QString &why) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        ok = false;
    };
    if (looks == 0)
        fail(QStringLiteral("no progress window showed"));
    if (!keyboard)
        fail(QStringLiteral("the progress window showed without the keyboard"));
    if (TerrFrm::current() != nullptr)
        fail(QStringLiteral("an error window showed: ") + TerrFrm::current()->lines().join(u'|'));
    if (share == neverStopped) {
        const int expected = load == Load::Open ? size : pointsBefore + pastedPoints;
        if (numPkt != expected)
            fail(QStringLiteral("the load left %1 points, not %2").arg(numPkt).arg(expected));
        if (load == Load::Paste && (undoLevel != levelsBefore + 1 || numSel != pastedPoints))
            fail(QStringLiteral("the paste left %1 undo levels and %2 selected").arg(undoLevel).arg(numSel));
        if (load == Load::Open && QDir::cleanPath(dataFileName) != QDir::cleanPath(input))
            fail(QStringLiteral("the document is named %1").arg(dataFileName));
    } else {
        if (typedAtMs < 0)
            fail(QStringLiteral("the load ended before its stop"));
        if (const QStringList after = documentMarks(); after != before)
            fail(QStringLiteral("the document is not as it was: %1 (was %2)")
                     .arg(after.mid(0, 3).join(u'|'), before.mid(0, 3).join(u'|')));
        if (savedDocument(project + QStringLiteral("/B.pkt")) != saved)
            fail(QStringLiteral("B is not A"));
        if (form->statusPanelText(2) != loadStoppedMessage())
            fail(QStringLiteral("the status line says \"%1\"").arg(form->statusPanelText(2)));
    }
    // The stop's latency and when Esc was typed, or the peer's whole
    // command and its last look; the share at the Esc, the peak, the
    // window's first look, the index step.
    const bool stopped = typedAtMs >= 0;
    std::printf("%.1f %.4f %.1f %.1f %.1f %.1f\n", stopped ? endMs - typedAtMs : endMs, typedAtShare, peakMiB,
                stopped ? typedAtMs : lastLookMs, shownAtMs, indexStepMs);
    std::fflush(stdout);
    // The figures are taken; closing down is not part of them.
    std::_Exit(ok ? 0 : 1);
}

// ---------------------------------------------------------------------------
// The parent: the input, then every run as a child.

struct Run {
    double ms = -1.0;       // the stop's latency, or the peer's whole command
    double share = -1.0;    // of the work reported at the Esc
    double peakMiB = -1.0;  // resident peak during the command
    double escAtMs = -1.0;  // from the command's start; the peer's last look
    double shownAtMs = -1.0;  // the progress window's first look, from the command's start
    double indexStepMs = -1.0;  // the peer's index step, look to look
};

std::optional<Run> runOnce(const QString &program, const QTemporaryDir &work, Load load, const Stop &stop,
                           const QString &input, int size, int number)
{
    const QString project = work.filePath(QStringLiteral("sample%1").arg(number));
    const QString home = work.filePath(QStringLiteral("home%1").arg(number));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home))
        return std::nullopt;
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const bench::ProcessRun run = bench::runProcess(
        program, {QString::fromLatin1(childFlag), QString::fromLatin1(loadArgument(load)),
                  QString::fromLatin1(stop.argument), project, input, QString::number(size)});
    QDir(project).removeRecursively();
    QDir(home).removeRecursively();
    const QList<QByteArray> fields = run.output.trimmed().split(' ');
    if (!run.ok || fields.size() != 6)
        return std::nullopt;
    return Run{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(),
               fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble()};
}

double median(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    return bench::median(values);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    QString inputDir;
    int runs = 3, points = 4'000'000, pasteLines = 1'000'000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--input") == 0)
            inputDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--points") == 0)
            points = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--paste-lines") == 0)
            pasteLines = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (points < 1 || pasteLines < 1)
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QDir inputs(inputDir.isEmpty() ? work.path() : inputDir);
    const QString openFile = inputs.absoluteFilePath(QStringLiteral("punkter%1.pkt").arg(points));
    const QString pasteFile = inputs.absoluteFilePath(QStringLiteral("punkter%1.pkt").arg(pasteLines));
    if (!bench::writeIndependentPoints(openFile, points) || !bench::writeIndependentPoints(pasteFile, pasteLines))
        return 1;

    bool failed = false;
    int number = 0;
    std::printf("Esc typed where the keyboard is, under the real progress window; first run (a fresh process) "
                "and median of %d\n",
                runs);
    for (const Load load : {Load::Open, Load::Paste}) {
        if (load == Load::Open)
            std::printf("\"Åbn\" of %d points over a changed document of the sample (\"Nej\" to saving it)\n", points);
        else
            std::printf("\"Sæt ind\" of %d record lines (\"Hent som Qel punkt-format\") over the same\n", pasteLines);
        std::printf("  %-22s %6s %20s %20s %9s %9s %17s\n", "", "share", "latency first / med",
                    "Esc at first / med", "window", "peak", "index step");
        for (const Stop &stop : stops) {
            std::vector<Run> done;
            for (int r = 0; r < runs; ++r) {
                const std::optional<Run> run = runOnce(QCoreApplication::applicationFilePath(), work, load, stop,
                                                       load == Load::Open ? openFile : pasteFile,
                                                       load == Load::Open ? points : pasteLines, number++);
                if (!run) {
                    std::printf("  %-22s run %d failed (its reason above)\n", stop.name, r + 1);
                    failed = true;
                    continue;
                }
                done.push_back(*run);
            }
            if (done.empty())
                continue;
            const Run &first = done.front();
            if (stop.share == neverStopped)
                std::printf("  %-22s %6s %7.0f / %6.0f ms %7.0f / %6.0f ms %6.0f ms %5.0f MiB %5.0f / %5.0f ms\n",
                            stop.name, "", first.ms, median(done, &Run::ms), first.escAtMs,
                            median(done, &Run::escAtMs), first.shownAtMs, first.peakMiB, first.indexStepMs,
                            median(done, &Run::indexStepMs));
            else
                std::printf("  %-22s %5.1f%% %7.0f / %6.0f ms %7.0f / %6.0f ms %6.0f ms %5.0f MiB\n", stop.name,
                            100.0 * first.share, first.ms, median(done, &Run::ms), first.escAtMs,
                            median(done, &Run::escAtMs), first.shownAtMs, first.peakMiB);
            std::fflush(stdout);
        }
    }
    std::printf("%s\n", failed ? "FAILED: a stop did not leave the document as it was (see above)"
                               : "every stop left the document as it was, saved byte for byte");
    return failed ? 1 : 0;
}
